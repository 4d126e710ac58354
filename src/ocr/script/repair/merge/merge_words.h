#pragma once

#include <optional>
#include <string>

#include "ocr/script/classify/recognizer_context.h"

// The words that the merging passes ask the word list about. Unlike elsewhere, stops, commas, apostrophes and hyphens
// stay inside them, for those are what the pieces of a broken letter are read as.
namespace pg::ocr::script {

// The small letter of a capital, as far as the script's merging rules fold case.
char16_t fold_for_merging(const RecognizerContext& context, char16_t character);

// Whether the glyph stands inside a word: it is there, no space, and no separator.
bool is_in_word(const GlyphNode* glyph);

// The glyph's letter as the merging passes spell their words: folded, and in English a "0" as "o" and a tall "1" as
// "l".
char16_t letter_of(const RecognizerContext& context, const GlyphNode& glyph);

struct MergeWord {
    std::u16string text;
    const GlyphNode* after = nullptr;  // the node behind the space or separator that ends it
};

// The first word that begins at or after `start`, in small letters.
MergeWord collect_word_at(const RecognizerContext& context, const GlyphNode* start);

struct WordAround {
    std::u16string text;
    std::size_t position = 0;  // where the glyph stood
};

// The word that holds `glyph`, without that glyph's own letter. Nothing for a separator.
std::optional<WordAround> collect_word_before(const RecognizerContext& context, const GlyphNode& glyph);

// Two glyphs that each read well stand for two letters even when the word they make is not in the word list, as a
// name often is not: "Schöll" must not become "Schön" because an "n" would make a known word of it. A joined glyph
// that reads half again worse than the worse of its parts is no letter that fell apart.
bool parts_outread_merge(const GlyphNode& first, const GlyphNode& second, int merged_distance);

// Whether the word list would accept the word if `first` and the glyph after it became the one glyph `merged`,
// which must be nearer than `threshold` and not merely one of the two with the other swallowed.
bool check_merge_word(const RecognizerContext& context, const GlyphNode& first, const GlyphCandidates& merged,
                      int same_row_gap, int threshold);

// Leads a pass from left to right over the pairs of neighbours in the words that the word list rejects.
class RejectedPairs {
public:
    explicit RejectedPairs(const RecognizerContext& context) : context_(context) {}

    // The first glyph of the next such pair at or after `from`; null at the end of the line. A word keeps the verdict
    // it had on entering, whatever is merged in it.
    GlyphNode* seek(GlyphNode* from);

    // Whether the current word is one that the word list could vouch for after a merge.
    bool word_can_be_checked() const;

private:
    const RecognizerContext& context_;
    MergeWord word_;
    bool in_word_ = false;
    bool accepted_ = false;
};

}  // namespace pg::ocr::script
