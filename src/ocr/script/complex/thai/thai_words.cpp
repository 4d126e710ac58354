/*
 * Asks the word list about text without spaces. The text is cut into clusters, and find_word_span
 * tries stretches of whole clusters around a given place. check_thai_piece_word uses this to judge
 * a cut: it spells the run of glyphs with the two pieces in place of the glyph and looks for words
 * there.
 */
#include "ocr/script/complex/thai/thai_words.h"

#include <algorithm>
#include <utility>

#include "ocr/script/complex/thai/thai_classes.h"
#include "ocr/script/word/word_checks.h"

namespace pg::ocr::script::thai {
namespace {

constexpr int kLongestWord = 20;
constexpr std::size_t kLongestContext = 256;

// A leading vowel opens a cluster even after another one, while the letter behind it belongs to
// it. "เก่า" is therefore one cluster: the consonant follows a leading vowel, and the rest never
// start one.
bool starts_cluster(char16_t previous, char16_t code) {
    if (is_leading_vowel(code)) return true;
    return !is_following_vowel(code) && !is_upper_mark(code) && !is_lower_mark(code) && !is_leading_vowel(previous);
}

bool is_word_glyph(const GlyphNode* glyph) {
    return !is_missing_or_blank(glyph) && !glyph->is_sign();
}

}  // namespace

// "เก่ามาก" gives 0, 4, 6 and 7: the final consonant forms a cluster of its own. An empty text
// gives 0 twice, which is one empty cluster.
std::vector<int> thai_cluster_bounds(std::u16string_view text) {
    std::vector<int> bounds{0};
    // Marks at the very start belong to the first letter.
    bool has_letter = !text.empty() && starts_cluster(u' ', text[0]);
    for (int i = 1; i < std::ssize(text); ++i)
        if (starts_cluster(text[i - 1], text[i]) && std::exchange(has_letter, true)) bounds.push_back(i);
    bounds.push_back(static_cast<int>(text.size()));
    return bounds;
}

bool find_word_span(const RecognizerContext& context, std::u16string_view text, int start, int length) {
    const std::vector<int> bounds = thai_cluster_bounds(text);
    const int clusters = static_cast<int>(bounds.size()) - 1;
    // Finds the clusters that hold the first and the last character of the span. With bounds 0, 4,
    // 6, 7, start 4 and length 3, first is 1 and last is 2.
    const int first = static_cast<int>(std::ranges::upper_bound(bounds, start) - bounds.begin()) - 1;
    const int last = static_cast<int>(std::ranges::lower_bound(bounds, start + length) - bounds.begin()) - 1;
    // A span that runs past the text makes last equal to the number of clusters, and bounds[last +
    // 1] would then lie outside the list.
    if (first > last || last >= clusters) return false;

    // Whether a word starts in a cluster from `from` back to `earliest`, and ends in one from `to` on to `latest`.
    const auto has_word = [&](int earliest, int from, int to, int latest) {
        // Both loops begin with the shortest stretch and grow outwards, so the first one that is
        // too long ends its loop.
        for (int a = from; a >= earliest && bounds[to + 1] - bounds[a] <= kLongestWord; --a)
            for (int b = to; b <= latest && bounds[b + 1] - bounds[a] <= kLongestWord; ++b)
                if (is_word(context, text.substr(bounds[a], bounds[b + 1] - bounds[a]))) return true;
        return false;
    };
    // Either one word covers all the clusters of the span, or one ends with the first cluster and
    // another starts with the last.
    return has_word(0, first, last, clusters - 1) ||
           (first < last && has_word(0, first, first, first) && has_word(last, last, last, clusters - 1));
}

bool check_thai_piece_word(const RecognizerContext& context, const GlyphNode& glyph, const GlyphClass& left,
                           const GlyphClass& right) {
    if (!is_word_glyph(&glyph) || !left.is_letter() || !right.is_letter()) return false;
    const auto sequence = [&](const GlyphClass& cls) { return std::u16string(context.classes.sequence(cls.id)); };
    std::u16string before;
    // The run ends at a blank or a sign. The limit is checked before a sequence is added, so the
    // context can exceed it by part of one.
    for (const GlyphNode* node = glyph.prev; is_word_glyph(node) && before.size() < kLongestContext; node = node->prev)
        before.insert(0, sequence(node->best_class()));
    std::u16string after;
    for (const GlyphNode* node = glyph.next; is_word_glyph(node) && after.size() < kLongestContext; node = node->next)
        after += sequence(node->best_class());
    // A single character standing alone has no neighbours to back up a cut. A stack is still
    // allowed, as it may well be two letters.
    if (before.empty() && after.empty() && !glyph.best_class().is_sequence) return false;

    // The sequences are joined as they are, without recomposing, because fused characters would
    // shift the start and length passed on below.
    const std::u16string pieces = sequence(left) + sequence(right);
    return find_word_span(context, before + pieces + after, static_cast<int>(before.size()),
                          static_cast<int>(pieces.size()));
}

}  // namespace pg::ocr::script::thai
