#pragma once

#include <string>
#include <vector>

#include "ocr/script/classify/recognizer_context.h"

namespace pg::ocr::script {

// A run of glyphs between spaces and punctuation, spelled as the lexicon is asked about it.
struct CollectedWord {
    // In small letters, and cut at the script's `longest_collected_word` characters.
    std::u16string text;
    std::vector<GlyphNode*> glyphs;  // those that the text stands for
    GlyphNode* first = nullptr;      // null when the line holds no further word
    GlyphNode* ender = nullptr;      // the space or sign that ended the word; null at the end of the line
    GlyphNode* after = nullptr;      // the node after that one, from which to go on

    int length() const { return static_cast<int>(text.size()); }
    explicit operator bool() const { return first != nullptr; }
};

// Whether the glyph's best class is a sign that ends a word.
bool is_punctuation(const RecognizerContext& context, const GlyphNode& glyph);

// The first word at or after `start`, which may be null. On an italic line a slash before a letter is part of it.
// English spells a zero as "o" and a tall one as "l".
CollectedWord collect_word(const RecognizerContext& context, GlyphNode* start);

// The same from the glyphs' codes, for the passes after `classes_to_codes`.
CollectedWord collect_word_codes(const RecognizerContext& context, GlyphNode* start);

}  // namespace pg::ocr::script
