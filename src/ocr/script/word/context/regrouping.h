#pragma once

#include <string_view>

#include "ocr/script/classify/recognizer_context.h"

// The context rules that change where one glyph ends and the next begins.
namespace pg::ocr::script {

struct MergeTerms {
    std::u16string_view wanted;  // the expected readings, which are favoured by a tenth of their distance
    bool accept_poor = false;    // merge however badly the union reads
    bool only_wanted = false;    // merge only when the union reads as expected by itself
};

// Joins the next glyph to this one if their union reads as a letter or a digit, and says whether it did.
bool try_merge_with_neighbour(RecognizerContext& context, GlyphNode& glyph, const MergeTerms& terms);

// Cuts a wide and badly read W or M at the necks of its outline. The glyph keeps the last piece.
void split_wide_letter(RecognizerContext& context, GlyphNode& glyph);

// Gives the columns of `bitmap` up to `cut` to `node` and the others to the node after it, and reads both anew.
void reclassify_split(const RecognizerContext& context, GlyphNode& node, GlyphBitmap bitmap, GlyphBox box, int cut);

// Greek: joins two small rings around a slash into one sign.
void join_percent_sign(RecognizerContext& context, GlyphNode& glyph);

// Greek: the arms of σ, π, τ and ν reach over their neighbours and are easily cut off with them.
void regroup_greek_letters(RecognizerContext& context, GlyphNode& glyph);

}  // namespace pg::ocr::script
