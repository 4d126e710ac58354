#pragma once

#include <string_view>
#include <vector>

#include "ocr/script/classify/recognizer_context.h"

// Thai has no spaces between its words, so the word list is asked about stretches of a run of letters.
namespace pg::ocr::script::thai {

// Where each cluster starts, and then the length of the text. No word begins or ends inside a cluster: a consonant
// with its marks and the vowels before and after it. There is always at least one.
std::vector<int> thai_cluster_bounds(std::u16string_view text);

// Whether a listed word covers the `length` characters from `start`, or two of them meet inside those.
bool find_word_span(const RecognizerContext& context, std::u16string_view text, int start, int length);

// The splitter's PieceWordCheck.
bool check_thai_piece_word(const RecognizerContext& context, const GlyphNode& glyph, const GlyphClass& left,
                           const GlyphClass& right);

// Promotes close runners-up where that lets a run of letters fall into fewer and longer words.
void choose_readings_by_words(RecognizerContext& context);

}  // namespace pg::ocr::script::thai
