#pragma once

#include <optional>
#include <string_view>

#include "ocr/script/word/word_collection.h"

// What the case passes of all scripts have in common.
namespace pg::ocr::script {

// The capital of a small letter or the small form of a capital; null when the script has none.
const GlyphClass* other_case_class(const RecognizerContext& context, char16_t letter);

// The place of the glyph's other case among its first `places` candidates, if that is a good match or lies within
// `tenths` of the best distance.
std::optional<int> find_other_case(const RecognizerContext& context, const GlyphNode& glyph, int places, int tenths);

// Between two capitals, or the first of a word with two capitals after it.
bool stands_among_capitals(const GlyphNode& glyph);

// After a small letter with none but a small letter following, or second in a capitalised word.
enum class Signs { AreNeutral, StartWords };
bool stands_among_small_letters(const GlyphNode& glyph, Signs signs);

// The first of a word, and clearly higher than the letter after it.
bool towers_over_next(const GlyphNode& glyph);

enum class WordCase { Unclear, Capitals, SmallAfterFirst };

// Goes by the letters whose two cases differ in shape, and otherwise by the majority.
WordCase case_of_word(const CollectedWord& word, std::u16string_view distinct_capitals,
                      std::u16string_view distinct_small_letters);

// Whether the glyph at `place` is in the wrong case for such a word.
bool is_in_wrong_case(const CollectedWord& word, int place, WordCase word_case);

// Promotes the class if it is a candidate; otherwise it takes the place and the distance of the last one.
void change_case(GlyphNode& glyph, const GlyphClass& cls);

}  // namespace pg::ocr::script
