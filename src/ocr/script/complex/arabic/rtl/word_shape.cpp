/*
 * Decides from its ink whether a word looks like Arabic writing. WordInk first measures the word:
 * ink per row, the densest row and a typical tall height. These set most of the later thresholds,
 * so the measuring must be finished before a test runs. The search then goes from strong evidence
 * to weak: a long horizontal stroke at a dense row, which RtlBaselineTest must confirm, then a
 * series of digit shapes, and last, in words that are not too wide, single letter shapes. Rows
 * count upward, so a box's bottom is its smaller y and its top lies just past the last row.
 */
#include "ocr/script/complex/arabic/rtl/word_shape.h"

#include <cstdlib>
#include <optional>

#include "ocr/script/complex/arabic/rtl/ink_probes.h"

namespace pg::ocr::script::arabic {
namespace {

// A word and its row profile.
struct WordInk {
    WordInk(const RtlWordRecord& word, const DibImage& page)
        : ink(page), box(word.box), glyphs(word.glyphs), height(box.span_y()) {
        // The profile comes first, because the stroke ratio set by the second call depends on
        // densest_count.
        RtlRowInkProfile();
        RtlTypicalTallHeight();
    }

    // Rows outside the box count as empty, so callers may look a row or two past an edge. The
    // profile starts at box.bottom, hence the shift.
    int count_in(int row) const { return row >= box.bottom && row < box.top ? profile[row - box.bottom] : 0; }

    const PageInk ink;
    // Must stay declared before height, which is initialised from it.
    const LayoutRect box;
    // Refers to the record's own list, so the record must outlive this object.
    const std::vector<LayoutRect>& glyphs;
    const int height;
    std::vector<int> profile;
    int densest_row = 0;
    int densest_count = 0;
    int tall_height = 0;
    double stroke_ratio = 0;
    double long_stroke = 0;  // twice the length from which a stroke is longer than any in a Latin letter

private:
    void RtlRowInkProfile() {
        for (int y = box.bottom; y < box.top; ++y) {
            // Equal counts do not replace the earlier row, so the lowest of several equally dense
            // rows wins. A box without ink keeps row 0 and count 0.
            if (profile.emplace_back(ink.in_row(y, box)) <= densest_count) continue;
            densest_count = profile.back();
            densest_row = y;
        }
    }

    // Averages the glyphs taller than about 19/40 of the word, so dots and low letters do not pull
    // the value down. With no such glyph, that limit itself is the result.
    void RtlTypicalTallHeight() {
        const int usual = 19 * height / 40;
        int count = 0;
        int sum = 0;
        for (const LayoutRect& glyph : glyphs) {
            if (glyph.span_y() <= usual) continue;
            ++count;
            sum += glyph.span_y();
        }
        // One tall glyph among low ones says little about the rest. In a word 40 high the limit is
        // 19; if only one of three glyphs passes it, at 35, then 120 < 140 and 120 < 152 hold, and
        // 19 is used instead of 35.
        const bool is_lone_ascender =
            count == 1 && 3 * height < 4 * sum && 3 * height < 8 * usual && (glyphs.size() > 1 || sum < height);
        tall_height = count == 0 || is_lone_ascender ? usual : sum / count;
        // Wide words with a well filled row need a longer stroke. At a tall height of 30,
        // long_stroke is 52.5 instead of 43.5, so a stroke must reach 27 columns instead of 22.
        const bool is_long_and_dense = 48 * box.width() < 100 * densest_count && 35 * height < 10 * box.width();
        stroke_ratio = is_long_and_dense ? 1.75 : 1.45;
        long_stroke = tall_height * stroke_ratio;
    }
};

// Whether the longest stroke near a row is a joining stroke, and not a rule, a dash or the bar of a Latin letter.
class RtlBaselineTest {
public:
    RtlBaselineTest(const WordInk& word, const InkStretch& stroke, int row)
        : word_(word), ink_(word.ink), stroke_(stroke), row_(row), word_span_(word.box.span_x()) {}

    bool passes() const {
        // Within a block a long run proves little, so the runner-up must be long as well and the
        // densest row must cover over 45% of the word.
        if (is_solid_block())
            return 4 * stroke_.runner_up > 3 * word_.long_stroke && 45 * word_span_ < 100 * word_.densest_count;
        // Glyphs run from left to right, so the leftmost one holding the stroke is judged. A
        // stroke that belongs to no glyph passes, which also covers a word without glyphs.
        const auto glyph = std::ranges::find_if(word_.glyphs, [&](const LayoutRect& box) { return holds_stroke(box); });
        return glyph == word_.glyphs.end() || judge_glyph(static_cast<int>(glyph - word_.glyphs.begin()));
    }

private:
    struct Neighbours {
        const LayoutRect* left = nullptr;
        const LayoutRect* right = nullptr;
        int left_gap = 0;
        int right_gap = 0;
        int next_gap = 0;  // beyond the right neighbour
        bool is_twin = false;
    };

    // Measures the ink over the full word height, but only in the stroke's columns. Areas up to
    // 1300 are too small to judge, which also rules out a zero span.
    bool is_solid_block() const {
        const int height = word_.height;
        const int span = stroke_.end - stroke_.start;
        if (height * span <= 1300) return false;
        int dense_rows = 0;
        int total = 0;
        for (int y = word_.box.bottom; y < word_.box.top; ++y) {
            const int count = ink_.in_row(y, stroke_.start, stroke_.end);
            dense_rows += 10 * count > 7 * span;
            total += count;
        }
        const bool is_long = stroke_.length > 100;
        // How many rows must be over 70% inked, at least 12. For a height of 80 it is 16, or 17
        // when the stroke is longer than 100.
        const int many = std::max(12, is_long && height >= 100 ? height / 5 : (height + 3) / 5 + (is_long ? 1 : 0));
        // The first two cases are dense areas. The third is the reverse: under 10% ink, a
        // runner-up below 40% of the stroke, and an end in the right half of the image.
        return (dense_rows >= many && (10 * word_.densest_count < 5 * word_span_ || 6 * height * span < 10 * total)) ||
               dense_rows > std::max(12, 2 * height / 5) ||
               (10 * total < height * span && 25 * stroke_.runner_up < 10 * stroke_.length &&
                stroke_.end > ink_.width() / 2);
    }

    // The stroke must cover an end of the glyph and over three quarters of its width, or lie
    // wholly inside it. For a glyph 20 wide starting at 10, a stroke from 5 must end at 26 or
    // later.
    bool holds_stroke(const LayoutRect& glyph) const {
        const auto is_within = [&](int x) { return x >= stroke_.start && x <= stroke_.end; };
        const int most = 3 * glyph.span_x() / 4;
        return (is_within(glyph.left) && stroke_.end - glyph.left > most) ||
               (is_within(glyph.right) && glyph.right - stroke_.start > most) ||
               (glyph.left <= stroke_.start && glyph.right >= stroke_.end);
    }

    // A gap is 0 both when glyphs touch and when one of them does not exist, so callers that care
    // also check the pointer. If the first two boxes are identical, their real gap would be
    // negative; 3 is used so that they count as separate.
    Neighbours neighbours_of(int index) const {
        const auto at = [&](int i) { return i >= 0 && i < std::ssize(word_.glyphs) ? &word_.glyphs[i] : nullptr; };
        const auto gap_after = [&](int i) { return at(i) && at(i + 1) ? at(i + 1)->left - at(i)->right : 0; };
        const bool is_twin = index == 0 && at(1) && *at(0) == *at(1);
        return {at(index - 1),        at(index + 1), gap_after(index - 1), is_twin ? 3 : gap_after(index),
                gap_after(index + 1), is_twin};
    }

    // Unlike means six times the area, sizes that differ by half the glyph's width plus height, a
    // stroke more than ten rows above the glyph, or two boxes that both fill over 90% of the image
    // height.
    bool differs_from_neighbour(const LayoutRect& glyph, const LayoutRect& next) const {
        const int area = glyph.span_x() * glyph.span_y();
        const int next_area = next.span_x() * next.span_y();
        const int difference = std::abs(next.span_y() - glyph.span_y()) + std::abs(next.span_x() - glyph.span_x());
        return next_area > 6 * area || area > 6 * next_area || difference >= (glyph.span_x() + glyph.span_y()) / 2 ||
               glyph.top + 10 < row_ || 10 * std::min(glyph.span_y(), next.span_y()) > 9 * ink_.height();
    }

    bool is_dash_or_top_bar(const LayoutRect& glyph, const Neighbours& around) const {
        const int height = glyph.span_y();
        if (height < word_.height / 2 && height <= 14 && 4 * height < glyph.span_x()) return true;
        if (!around.right) return false;

        const LayoutRect& next = *around.right;
        const int length = stroke_.length;
        // The stroke is more than twice its runner-up, the densest row covers under half the word,
        // and the image is over four times as wide as high.
        const bool is_lone_stroke = 2 * (length - stroke_.runner_up) > length &&
                                    10 * word_.densest_count < 5 * word_span_ && 4 * ink_.height() < ink_.width();
        if (is_lone_stroke && differs_from_neighbour(glyph, next)) return true;
        const bool next_is_dash = next.span_y() >= 4 && next.span_y() <= 14 && 4 * next.span_y() <= next.span_x();
        if (next_is_dash && next.bottom < row_ && row_ < next.top && length <= 124) return true;

        const int above = glyph.top - row_;
        const int step = std::abs(next.top - glyph.top);
        // The remaining rules need a stroke below the glyph's top and at least six rows between
        // that top and the image's upper edge.
        if (above < 1 || ink_.height() - glyph.top < 6) return false;
        if (above <= 5 && word_.height >= length && 2 * std::min(height, next.span_y()) > length && step <= 5)
            return true;

        const bool follows_letter = around.left && around.left_gap >= 1 && 3 * around.left_gap < height &&
                                    around.left->span_x() * around.left->span_y() > 200;
        // The stroke may lie a quarter of the glyph's height below its top, but at least 9 and at
        // most 25 rows: 15 for a height of 60.
        return above <= std::max(9, std::min(height, 100) / 4) && follows_letter && step <= 15 &&
               (around.right_gap >= 1 || (around.next_gap >= 1 && 3 * around.next_gap < height));
    }

    // Picks out glyphs that judge_glyph must decide by their foot or by the word's narrowness, not
    // by stroke length. A missing neighbour counts as a gap, and a bar near the top makes up for
    // touching the right neighbour.
    bool stands_upright_and_apart(const LayoutRect& glyph, const Neighbours& around) const {
        const int width = glyph.span_x();
        const int height = glyph.span_y();
        const bool has_top_bar = glyph.top - row_ >= 1 && glyph.top - row_ < height / 4;
        const bool is_tall = 100 * stroke_.length < 105 * height &&
                             ((100 * height > 115 * width && 100 * height > 65 * word_.height) || around.is_twin);
        const bool is_upright =
            width < 30 || (word_.height < word_span_ && (is_tall || (width < 2 * height && has_top_bar)));
        return width > std::max(10, 3 * stroke_.length / 4) && is_upright && (around.left_gap > 0 || !around.left) &&
               (around.right_gap > 0 || !around.right || has_top_bar);
    }

    // Whether the glyph has a second stroke like the first at that row, as "E" and "Z" have.
    bool RtlRunCheck(const LayoutRect& glyph, int y) const {
        // The other stroke must have a similar length, overlap in columns and lie clearly apart in
        // rows, or the thickness of the first stroke would match itself. For a length of 40,
        // lengths from 37 to 59 match.
        const InkStretch other = RtlLongestInkRun(ink_, glyph, y);
        return 9 * stroke_.length / 10 < other.length && other.length < 3 * stroke_.length / 2 &&
               std::abs(y - row_) > std::max(5, (word_.box.top - word_.tall_height) / 8) && other.start < stroke_.end &&
               stroke_.start < other.end;
    }

    bool has_parallel_stroke(const LayoutRect& glyph) const {
        if (word_.densest_count <= word_span_ / 2 && 3 * glyph.span_y() / 2 <= glyph.span_x()) return false;
        const int middle = (glyph.top + glyph.bottom) / 2;
        // Searches the half away from the stroke, from its outer end to the middle. With a glyph
        // from 10 to 50 and a stroke at 45, rows 14, 16 and so on up to 28 are tried.
        const int step = glyph.top - row_ <= row_ - glyph.bottom ? 2 : -2;
        for (int y = step > 0 ? glyph.bottom + 4 : glyph.top - 4; (middle - y) * step > 0; y += step)
            if (RtlRunCheck(glyph, y)) return true;
        return false;
    }

    // As "A" does above its bar.
    bool narrows_upward(const LayoutRect& glyph) const {
        // Only a stroke in the lower half of the word, and at least three rows above the glyph's
        // foot, can be such a bar.
        if (word_.box.top - row_ <= 2 - word_.box.bottom + row_ || row_ - glyph.bottom < 3) return false;
        int width = glyph.span_x();
        for (int y = row_, steps = 0, first_left = 0; y < word_.box.top; y += std::max(1, word_.height / 15)) {
            const StrokeEdges edges = RtlRowStrokeEdges(ink_, glyph, y);
            if (!edges.found()) continue;
            if (edges.width() > width) return false;
            // A sudden drop to four fifths of the last width or less is skipped and leaves that
            // width in place, so a broken row does not end the climb. A row that gets wider does.
            if (edges.width() == width || (steps > 0 && edges.width() <= 4 * width / 5)) continue;
            if (steps == 0) first_left = edges.left;
            // Takes at least six narrowing rows, with the left edge more than two columns right of
            // where it was at the first.
            if (steps++ > 4 && edges.left > first_left + 2) return true;
            width = edges.width();
        }
        return false;
    }

    bool is_spaced_like_latin() const {
        const int pairs = static_cast<int>(word_.glyphs.size()) - 1;
        int close = 0;
        for (int i = 0; i < pairs; ++i) {
            const int gap = word_.glyphs[i + 1].left - 1 - word_.glyphs[i].right;
            close += gap >= 0 && gap < 9;
        }
        const bool stroke_is_on_right = 65 * word_span_ / 100 + word_.box.left < stroke_.end;
        const int allowance = !stroke_is_on_right ? 0 : pairs > 30 && pairs < 50 ? 2 : 1;
        // Over two thirds of at least 16 gaps must be 0 to 8 columns wide. With 19 gaps that takes
        // 13, or 14 when the stroke reaches the right part of the word.
        return pairs >= 16 && allowance + 2 * pairs < 3 * close;
    }

    bool judge_glyph(int index) const {
        const LayoutRect& glyph = word_.glyphs[index];
        const Neighbours around = neighbours_of(index);
        if (is_dash_or_top_bar(glyph, around)) return false;
        // This branch is final: an upright glyph does not reach the length rule below.
        if (stands_upright_and_apart(glyph, around)) {
            const bool is_narrow_word =
                10 * word_span_ <= 6 * word_.height && 95 * (word_span_ + 1) >= 100 * word_.densest_count;
            return word_span_ < 3 * word_.height && (RtlFootTest(ink_, glyph) || is_narrow_word);
        }
        // Strokes this long are accepted without the checks for Latin shapes and spacing. At a
        // tall height of 40 and a ratio of 1.45 the limit is 50.75, so 51 columns suffice; it does
        // not rise above 100.
        if (std::min(std::max(30, word_.tall_height) * word_.stroke_ratio * 7 / 8, 100.0) <= stroke_.length)
            return true;
        // A glyph touching its neighbours skips the two shape checks, but not the spacing check. A
        // missing right neighbour counts as touching, a missing left one does not.
        const bool is_joined = around.left && around.left_gap < 1 && around.right_gap < 1;
        return (is_joined || (!has_parallel_stroke(glyph) && !narrows_upward(glyph))) && !is_spaced_like_latin();
    }

    const WordInk& word_;
    const PageInk& ink_;
    const InkStretch stroke_;
    const int row_;
    const int word_span_;
};

// The first row from `from` up to `end` where a dense band of the profile begins or ends.
std::optional<int> RtlBandEdgeRow(const WordInk& word, int from, int end) {
    // The limits keep y - 1 and y + 2 inside the box. An edge is two falls in a row, or a rise of
    // over 1.5% of the word's width, which is 4 pixels at a width of 200.
    for (int y = std::max(from, word.box.bottom + 1); y < std::min(end, word.box.top - 2); ++y) {
        const int count = word.count_in(y);
        const bool falls = word.count_in(y + 1) < count && word.count_in(y + 2) < word.count_in(y + 1);
        const bool rises = 1000 * (count - word.count_in(y - 1)) > 15 * word.box.width();
        if (20 * count > 13 * word.densest_count && std::abs(y - word.densest_row) > 5 && (falls || rises)) return y;
    }
    return std::nullopt;
}

// Another dense row, away from the densest: first below it, then above. 0 when there is none.
int RtlSecondBandRow(const WordInk& word) {
    for (const auto& [from, end] : {std::pair(word.box.bottom, word.densest_row), {word.densest_row, word.box.top}}) {
        // Starts at 1 at the lowest, since 0 means that nothing was found. Rows within five of the
        // densest belong to the same band.
        for (int y = std::max(1, from); y < end; ++y)
            if (10 * word.count_in(y) > 9 * word.densest_count && std::abs(y - word.densest_row) > 5) return y;
        if (const auto edge = RtlBandEdgeRow(word, from, end)) return *edge;
    }
    return 0;
}

bool has_joining_stroke(const WordInk& word) {
    const int highest_row = word.box.top - 4;
    // The upper limit is applied last, so it wins over the minimum of 3 in a box that ends very
    // low.
    InkStretch stroke = RtlLongestInkRun(word.ink, word.box, std::min(std::max(word.densest_row, 3), highest_row));
    // A long stroke at the densest row settles the answer either way; the second band is tried
    // only when this one is too short.
    if (2 * stroke.length > word.long_stroke || (stroke.length > 50 && 2 * stroke.length == word.long_stroke))
        return RtlBaselineTest(word, stroke, word.densest_row).passes();

    if (word.densest_count < 1 || 100 * word.densest_count >= 35 * word.box.width()) return false;
    const int row = RtlSecondBandRow(word);
    // Also catches the 0 that stands for no second band.
    if (row < 6) return false;
    // Only the length is cleared; the other values of the first stroke go into the second search.
    stroke.length = 0;
    stroke = RtlLongestInkRun(word.ink, word.box, std::min(row, highest_row), stroke);
    return 10 * stroke.length > 9 * word.tall_height && RtlBaselineTest(word, stroke, row).passes();
}

// The upper edges of the strokes that a column crosses, from the bottom.
std::vector<int> RtlColumnRunTops(const PageInk& ink, const LayoutRect& glyph, int x) {
    std::vector<int> tops;
    // A stroke needs two inked rows, so single specks are ignored. The row stored is the first one
    // above it: ink in rows 10 to 14 gives 15. At the glyph's top a stroke counts even if it has
    // not ended.
    for (int y = glyph.bottom; y <= glyph.top - 3; ++y)
        if (ink(x, y) && ink(x, y + 1) && (!ink(x, y + 2) || y + 3 == glyph.top)) tops.push_back(y + 2);
    return tops;
}

// The columns of a glyph's upright strokes.
std::vector<int> find_stems(const PageInk& ink, const LayoutRect& glyph) {
    std::vector<int> stems;
    bool has_dipped = false;
    for (int x = glyph.left; x < glyph.right; ++x) {
        int rows = 0;
        for (int y = glyph.bottom; y < glyph.top; ++y) {
            const bool is_inked = ink.in_row(y, x - 1, x + 2) > 0;
            // Only the lowest run of ink is measured, so a separate mark under a stem hides it.
            if (!is_inked && rows > 0) break;
            rows += is_inked;
        }
        has_dipped |= rows < glyph.span_y() / 3;
        if (rows <= 7 * glyph.span_y() / 10) continue;
        // A new stem needs a column with ink under a third of the height since the last stem, and
        // a distance of over a fifth of the width. Otherwise one thick stem would be counted at
        // each of its columns.
        if (!stems.empty() && (!has_dipped || x - stems.back() <= glyph.width() / 5)) continue;
        stems.push_back(x);
        has_dipped = false;
    }
    return stems;
}

// Whether the glyph grows steadily wider, and to the left, over the rows from `from` towards `end`.
bool widens_leftward(const PageInk& ink, const LayoutRect& glyph, int from, int end) {
    // The sign of the step lets the same loop climb or descend.
    const int step = std::max(1, glyph.span_y() / 15) * (from < end ? 1 : -1);
    for (int y = from, width = 0, steps = 0, first_left = 0; (end - y) * step > 0; y += step) {
        const StrokeEdges edges = RtlRowStrokeEdges(ink, glyph, y);
        if (!edges.found() || edges.width() == width) continue;
        if (edges.width() < width) return false;
        width = edges.width();
        if (steps == 0) first_left = edges.left;
        // The first inked row counts as a step. Widths 4, 6, 6, 8, 10, 12 reach five steps at 12,
        // and the left edge must by then have moved two columns.
        if (++steps >= 5 && first_left - edges.left >= 2) return true;
    }
    return false;
}

// The shapes of the Arabic-Indic digits: a bar on a stem, or a wedge.
bool looks_like_indic_digit(const WordInk& word, const LayoutRect& glyph, int probe_row) {
    const int width = glyph.span_x();
    const int height = glyph.span_y();
    // The column lies just right of the middle; the number of strokes it crosses separates the
    // shapes.
    const std::vector<int> tops = RtlColumnRunTops(word.ink, glyph, glyph.left + 11 * glyph.width() / 20);
    bool has_bar = false;
    for (int y = probe_row; y > (word.box.top + word.box.bottom) / 2 && !has_bar; y -= 2)
        has_bar = RtlLongestInkRun(word.ink, glyph, y).length >= 7 * width / 10;

    if (!has_bar || width > height)
        return width < 11 * height / 10 && tops.size() == 1 &&
               (widens_leftward(word.ink, glyph, word.box.bottom, word.box.top) ||
                widens_leftward(word.ink, glyph, word.box.top, word.box.bottom));

    const std::vector<int> stems = find_stems(word.ink, glyph);
    if (stems.size() != 1 || tops.size() != 2)
        return stems.size() == tops.size() && !stems.empty() && stems.size() <= 2;
    // With one stem and two crossings, the stem must stand right of the centre or the lower stroke
    // end in the lower half, and the upper stroke must end in the top quarter.
    return (glyph.left + glyph.right + 1 < 2 * stems[0] || 2 * tops[0] <= glyph.top + glyph.bottom + 1) &&
           glyph.bottom + 3 * height / 4 < tops[1];
}

bool RtlStrokeGlyphTest(const WordInk& word) {
    const int page_height = word.ink.height();
    const int above_foot = word.densest_row - word.box.bottom;
    // A densest row at middle height is no place to look for a top bar, so a row near the top is
    // used, unless the word fills over about 36% of the image height. At a height of 60 in an
    // image of 200, a densest row 25 above the foot gives box.top - 4.
    const bool probes_densest_row = above_foot > 2 * word.height / 3 || above_foot <= 275 * word.height / 1000 ||
                                    275 * word.height >= 100 * page_height;
    const int probe_row = probes_densest_row ? word.densest_row : word.box.top - 4;
    if (100 * word.densest_count >= 55 * word.box.width() || 10 * word.count_in(probe_row) <= word.box.width() ||
        word.box.bottom <= std::min(10, page_height / 15))
        return false;

    int tall = 0;
    int hits = 0;
    // The last glyph has no successor to be apart from, so it is not counted. Writing i + 1 also
    // keeps an empty list from wrapping below zero.
    for (std::size_t i = 0; i + 1 < word.glyphs.size(); ++i) {
        const LayoutRect& glyph = word.glyphs[i];
        if (glyph.span_y() <= word.tall_height / 2) continue;
        hits += glyph.right < word.glyphs[i + 1].left && looks_like_indic_digit(word, glyph, probe_row);
        tall += glyph.span_x() / 4 < glyph.span_y() && glyph.span_x() < 3 * glyph.span_y() / 2;
    }
    // Four tall glyphs need three hits, ten need seven.
    return tall >= 4 && tall <= 24 && hits > 2 && hits >= 7 * tall / 10;
}

bool looks_like_final_letter(const WordInk& word, const LayoutRect& glyph) {
    const int width = glyph.span_x();
    const int height = glyph.span_y();
    if (width >= height || 10 * height <= 7 * word.height) return false;
    const bool hangs_low = 7 * width < 4 * height && 10 * (word.box.top - glyph.top) > 3 * word.height;
    return RtlTwoStrokeColumnTest(word.ink, glyph) || RtlRightColumnTest(word.ink, glyph) ||
           (hangs_low && RtlLeftRunTest(word.ink, glyph));
}

// Each outside test runs only on glyphs of fitting proportions: the foot test needs a densest row
// over 55% of the word's width, and the wide-row test a glyph under 60% of its height.
bool looks_like_arabic_letter(const WordInk& word, const LayoutRect& glyph) {
    const int width = glyph.span_x();
    const int height = glyph.span_y();
    return (100 * word.densest_count > 55 * word.box.width() && RtlFootTest(word.ink, glyph)) ||
           (10 * width > 3 * height && 100 * glyph.top < 95 * word.ink.height() && RtlHeadTest(word.ink, glyph)) ||
           (10 * width > 7 * height && 10 * height < 6 * word.height && RtlWideRowTest(word.ink, glyph));
}

}  // namespace

bool RtlArabicShapeTest(const RtlWordRecord& record, const DibImage& page) {
    const WordInk word(record, page);
    if (has_joining_stroke(word) || RtlStrokeGlyphTest(word)) return true;
    // Single letter shapes are weak evidence, so they count only in words less than three times as
    // wide as high. The check for an empty list must come before front().
    if (word.box.width() >= 3 * word.height || word.glyphs.empty()) return false;
    // Arabic runs from right to left, so the leftmost glyph is the one that ends the word.
    return looks_like_final_letter(word, word.glyphs.front()) ||
           std::ranges::any_of(word.glyphs,
                               [&](const LayoutRect& glyph) { return looks_like_arabic_letter(word, glyph); });
}

}  // namespace pg::ocr::script::arabic
