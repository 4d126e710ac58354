// Letters that do not join to the left leave gaps inside a word, not much narrower than those between words.

#include <algorithm>
#include <optional>
#include <vector>

#include "ocr/script/complex/arabic/forms/passes.h"
#include "ocr/script/complex/arabic/forms/readings.h"

namespace pg::ocr::script::arabic {
namespace {

constexpr std::size_t kMostGaps = 256;
constexpr int kWidestNonSpace = 8;
constexpr int kAnyWidth = 1 << 30;

// Of the widths above `above` and up to `most`.
std::optional<int> mean_between(const std::vector<int>& widths, int above, int most) {
    int sum = 0;
    int count = 0;
    for (const int width : widths) {
        if (width <= above || width > most) continue;
        sum += width;
        ++count;
    }
    return count > 0 ? std::optional(sum / count) : std::nullopt;
}

// Gaps of two kinds, those inside words and word spaces, differ by more than half again: on lines of common words in
// faces that no model has met, the wider half of the gaps averages 1.9 times the narrower or more in 99 lines of 100
// that hold both, and less than 1.3 times in three of four that hold spaces alone.
bool are_two_kinds(int narrow, int wide) {
    return 2 * wide > 3 * narrow;
}

// Gaps all of one kind are word spaces when they average more than half the height of an alef, and gaps inside words
// when they do not: over those lines, gaps inside words average 0.3 of it and spaces 1.0.
int threshold_for_one_kind(const std::vector<int>& widths, int tall) {
    const int mean = *mean_between(widths, 0, kAnyWidth);
    const auto [narrowest, widest] = std::ranges::minmax(widths);
    return 2 * mean > tall ? std::min(tall / 2, narrowest - 1) : std::max(tall / 2, widest);
}

int threshold_between_gaps(const std::vector<int>& widths, int tall) {
    const int mean = *mean_between(widths, 0, kAnyWidth);
    const int narrow = *mean_between(widths, 0, mean);
    const auto wide = mean_between(widths, mean, kAnyWidth);
    // A line of a word or two, or of words without a letter that does not join, has gaps of one kind alone, which the
    // middle between the two halves would cut into both.
    if (!wide || !are_two_kinds(narrow, *wide)) return threshold_for_one_kind(widths, tall);
    if (4 * mean >= *wide) return (narrow + *wide) / 2;

    // A few huge gaps have pulled the mean away; the two kinds lie below them.
    const int guess = (mean + narrow) / 2;
    const auto spaces = mean_between(widths, guess, (mean + *wide) / 2 - 1);
    const auto others = mean_between(widths, 0, guess);
    return spaces && others ? (*spaces + *others) / 2 : others.value_or(spaces.value_or(guess));
}

// The gap less what the marks of the letter before it, in reading order, take of it: a hamza over the alef of a
// lam-alef hangs forward well past the ligature's side.
int width_under_marks(const GlyphNode& gap) {
    if (!gap.next) return gap.width();
    return std::clamp(gap.next->box.left - gap.box.left + 1, 0, gap.width());  // the gap ends on the next column
}

// The gap as the eye sees it: a tail or a crossbar reaches into it, and a "1" has room around it.
int apparent_width(const GlyphNode& gap, int threshold) {
    const GlyphNode& left = *gap.prev;
    const GlyphNode& right = *gap.next;
    int width = width_under_marks(gap);
    if (width <= threshold && reads(right, kReh.ending(), kZain.ending(), kWaw.ending())) {
        width += std::min(3 * width / 10, right.width() / 10);
        const bool follows_latin = is_latin_letter(left.character()) || reads(left, kAsciiDigits);
        if (width <= threshold && follows_latin && !left.reads_any(u"lI1")) width += 3;
    }
    if (width > threshold) return left.reads(u'1') ? 7 * width / 10 : width;
    return right.reads(u'T') ? 12 * width / 10 : width;
}

bool is_arabic_letter(const GlyphNode* node) {
    return node && is_letter(*node) && find_letter(node->character()) != nullptr;
}

// An alef standing alone, between two gaps or a gap and the line's end, is no word by itself: it is the article's
// before a lam, a conjunction's or a preposition's first letter, or a word's last after a letter that does not join. Of
// its two gaps, the narrower lies inside its word; at the line's end, the one that it has.
std::vector<const GlyphNode*> gaps_beside_lone_alefs(const GlyphLine& glyphs) {
    std::vector<const GlyphNode*> inside;
    for (const GlyphNode& node : glyphs) {
        if (!reads(node, kAlef.isolated, kAlefMadda.isolated, kAlefHamzaAbove.isolated, kAlefHamzaBelow.isolated))
            continue;
        const GlyphNode* left = node.prev;
        const GlyphNode* right = node.next;
        if ((left && !left->blank) || (right && !right->blank) || (!left && !right)) continue;
        const bool joins_left = left && (!right || width_under_marks(*left) < width_under_marks(*right));
        const GlyphNode* gap = joins_left ? left : right;
        if (is_arabic_letter(joins_left ? gap->prev : gap->next)) inside.push_back(gap);
    }
    return inside;
}

}  // namespace

void keep_word_spaces(ArabicLine& line) {
    const int tall = line.measures.tall_height;
    std::vector<int> widths;
    for (const GlyphNode& node : line.glyphs)
        if (node.blank && node.width() > 1 && node.width() < 2 * tall && widths.size() < kMostGaps)
            widths.push_back(node.width());

    // Without a gap to measure, those that are left are either wide or no gaps at all.
    const int measured = widths.empty() ? 0 : threshold_between_gaps(widths, tall);
    const int threshold = std::max(kWidestNonSpace, std::min(tall, measured));
    const std::vector<const GlyphNode*> inside = gaps_beside_lone_alefs(line.glyphs);
    for (GlyphNode& gap : line.glyphs) {
        if (!gap.blank) continue;
        const bool within_word = std::ranges::find(inside, &gap) != inside.end();
        if (!gap.prev || !gap.next || within_word) {
            line.glyphs.freeChar(&gap);
            continue;
        }
        const int width = apparent_width(gap, threshold);
        if (width <= threshold) {
            if (5 * width > 3 * threshold) line.gaps_inside_words.push_back(gap.box);
            line.glyphs.freeChar(&gap);
            continue;
        }
        // Where the letters on either side touch or overlap, as a wide mark can make them, the space lies between
        // their own edges, which are in the picture as the columns beyond them need not be.
        const int end_of_prev = gap.prev->box.right;
        const int start_of_next = gap.next->box.left;
        const bool has_room = end_of_prev + 1 <= start_of_next - 1;
        const int left = has_room ? end_of_prev + 1 : std::min(end_of_prev, start_of_next);
        const int right = has_room ? start_of_next - 1 : std::max(end_of_prev, start_of_next);
        gap.box = {left, gap.next->box.top, right, gap.next->box.bottom};
    }
}

}  // namespace pg::ocr::script::arabic
