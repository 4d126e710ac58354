#pragma once

#include <vector>

#include "ocr/script/classify/script_traits.h"
#include "ocr/script/repair/trial.h"

namespace pg::ocr::script {

// Why a glyph is handed to the lexicon splitter, which decides how much better than the whole its pieces must read.
enum class SplitMode {
    WideGlyph,        // before the context rules, for its width
    UnknownAscender,  // an "h" or "b" in an unknown word
    Ampersand,
    Doubtful,
    InUnknownWord,  // any other glyph of an unknown word, in the scripts that measure strokes
};

// Whether the word list vouches for the glyph's word with these two classes in the glyph's place.
using PieceWordCheck = bool (*)(const RecognizerContext& context, const GlyphNode& glyph, const GlyphClass& left,
                                const GlyphClass& right);

// That check for scripts that set their words apart.
bool check_piece_word(const RecognizerContext& context, const GlyphNode& glyph, const GlyphClass& left,
                      const GlyphClass& right);

// A comma never stands between two letters of a word, and a full stop only after a letter that stands alone, as in
// "e.g." or "A.D.". A cut that would set one there has shed a stroke or a speck of the letter, as when a worn "a" is
// read as "a," before the "t" of "Plat.".
bool wedges_mark_between_letters(const GlyphNode& glyph, const GlyphClass& left, const GlyphClass& right);

// Cuts glyphs that hold several touching characters. The pieces of a glyph share the columns at which it was cut; all
// but the last become new nodes in front of it. A full line leaves the rest uncut.
class GlyphSplitter {
public:
    explicit GlyphSplitter(RecognizerContext& context, PieceWordCheck piece_check = check_piece_word)
        : context_(context), piece_check_(piece_check) {}

    // Cuts the glyphs that are too wide for the context's `size`, or wide and poorly read.
    void split_wide_glyphs(bool shear_italics);

    // Tries the glyphs that still look like two letters, with the word list's help. Says whether any was cut.
    bool lexicon_split_pass();

    // Cuts at the joints that the glyph's profile shows, or else wherever the lexicon splitter finds best.
    void split_touching(GlyphNode& glyph, int stroke = 0);

    // Cuts in two at the thin column that gives the best pieces, if they beat `distance`.
    bool split_with_lexicon(GlyphNode& glyph, int distance, SplitMode mode, int stroke = 0);

    // The same with knowledge of particular letters in place of the stroke width.
    bool split_with_lexicon_by_letters(GlyphNode& glyph, int distance, SplitMode mode);

private:
    bool gives_back_a_stem(GlyphNode& glyph, int cut);

    RecognizerContext& context_;
    PieceWordCheck piece_check_;
};

// The scripts whose splitting also looks at the thickness of strokes.
inline bool measures_strokes(Script script) {
    return script_traits(script).measures_strokes;
}

// The passes, for scripts that set their words apart. Each round over the wide glyphs measures `size` anew; only the
// first shears italics, and the unsheared one serves the rounds after it.
void split_wide_glyphs(RecognizerContext& context);
void split_wide_glyphs_unsheared(RecognizerContext& context);
// Refreshes the line's metrics when it has cut something.
void lexicon_split_pass(RecognizerContext& context);

// Cuts a glyph that follows a digit, and is as wide as two to four of the line's digits, into the digits that touched,
// where each piece reads as a digit and better than the whole. A glyph that cannot be classified ends the pass.
void cut_runs_of_touching_digits(RecognizerContext& context);

}  // namespace pg::ocr::script
