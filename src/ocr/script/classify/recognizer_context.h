#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "ocr/script/classify/glyph_classifier.h"
#include "ocr/script/classify/script_profile.h"

namespace pg::ocr {
class WordLexicon;
}

namespace pg::ocr::script {

// Everything that the passes share while they read one line. It lives for that line, on one thread.
struct RecognizerContext {
    const ScriptProfile& profile;
    const ClassTable& classes;
    Language language;
    GlyphClassifier classifier;
    const WordLexicon* lexicon = nullptr;  // the language's word list; null where lines are read without one

    GlyphBitmap image;  // the whole line; the repair of a crumbled line rewrites it
    int scale = 1;      // the image's size for its print's: 2 where the line or its picture was doubled
    GlyphLine line;

    // The yardstick of the passes, measured between them. From the splitting passes on, its width is at least two
    // thirds of its height.
    GlyphSize size;
    bool wide_line = false;  // the glyphs were wide for their height before any was split

    // As of the last refresh of the line's metrics: what position flags are measured against.
    LineMetrics metrics;
    GlyphSize typical_size;

    bool measured_italic = false;
    bool italic = false;     // what most passes go by: the measure, but never set on a Vietnamese line
    int typicalWordGap = 0;  // no gap up to this was taken for a space

    // The words that the passes have checked against the word list, with the verdicts, for they check many again;
    // the list and the language do not change while the line is read.
    struct WordHash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view word) const { return std::hash<std::u16string_view>{}(word); }
    };
    mutable std::unordered_map<std::u16string, bool, WordHash, std::equal_to<>> checked_words;

    Script script() const { return profile.script; }
    const Charset& charset() const { return classifier.charset(); }

    // A trial reading against the passes' yardstick.
    std::optional<GlyphCandidates> classify_box(const GlyphBitmap& bitmap, const GlyphBox& box) const {
        return classifier.classify_box(bitmap, box, size);
    }
};

// The record of a node read as `character`, with the node's box and confidence.
ScriptCharRecord char_record(const RecognizerContext& context, const GlyphNode& glyph, char16_t character);

// Stores each glyph's reading in its `code`, and frees the glyphs that have none. False when nothing is left.
bool classes_to_codes(RecognizerContext& context);

}  // namespace pg::ocr::script
