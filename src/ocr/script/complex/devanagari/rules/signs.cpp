/*
 * Compares glyph boxes along a line to tell whether two marks form a pair of quotes, and measures
 * how high such a pair sits against the nearest glyph of letter size.
 */
#include "ocr/script/complex/devanagari/rules/signs.h"

#include <algorithm>

namespace pg::ocr::script::devanagari {

const GlyphNode* nearest_of_height(const GlyphNode& glyph, int above, int below) {
    // The whole left side is searched first, so a distant glyph there wins over an adjacent one on
    // the right.
    for (const auto onward : {&GlyphNode::prev, &GlyphNode::next})
        for (const GlyphNode* node = glyph.*onward; node; node = node->*onward)
            if (!node->blank && node->height() > above && node->height() < below) return node;
    return nullptr;
}

bool is_quote_pair(const GlyphNode& left, const GlyphNode& right) {
    constexpr std::u16string_view kQuotes = u"',`‘’";
    const auto [lower, higher] = std::minmax({left.height(), right.height()});
    // Heights of 10 and 15 pass, 10 and 16 do not.
    return left.reads_any(kQuotes) && right.reads_any(kQuotes) && 10 * higher < 16 * lower &&
           shared_rows(left.box, right.box) > lower / 2;
}

bool is_raised_pair(const GlyphNode& left, const GlyphNode& right, int letter_size) {
    if (!is_quote_pair(left, right)) return false;
    const GlyphNode* letter = nearest_of_height(left, 8 * letter_size / 10, 25 * letter_size / 10);
    // With no letter to compare against, the pair counts as raised.
    return !letter || sits_high_beside(left, *letter);
}

}  // namespace pg::ocr::script::devanagari
