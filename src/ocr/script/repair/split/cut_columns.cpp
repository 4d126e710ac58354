/*
 * Looks for places to cut a glyph by counting the ink in each column and the height which that ink
 * spans. find_cut_columns marks thin columns and sudden changes of height, settles on a cut in
 * each thin run, drops cuts that crowd each other, and then goes back to the first marks to see
 * how far each cut could move right. thin_columns is a coarser search that shares only the ink
 * counts.
 */
#include "ocr/script/repair/split/cut_columns.h"

#include "ocr/script/glyph/ink_profiles.h"

namespace pg::ocr::script {
namespace {

constexpr std::size_t kMostCuts = 100;
constexpr std::size_t kMostThinColumns = 255;

enum class Mark { None, Bridge, Cut };

std::vector<Mark> mark_columns(const GlyphBitmap& bitmap, const InkProfile& ink, int margin) {
    const InkProfile spans = column_ink_spans(bitmap);
    const int height = bitmap.height();
    std::vector<Mark> marks(ink.size());
    // Stops at least one column short of the right edge, even without a margin, because x + 1 is
    // read below.
    for (int x = margin; x < bitmap.width() - std::max(1, margin); ++x) {
        // The gaps must be shorter than half the ink: 10 inked rows that span 14 are one run (4 <
        // 5), but spanning 15 they are not.
        const bool is_one_run = ink[x] < 3 || spans[x] - ink[x] < ink[x] / 2;
        const bool is_bar = is_one_run && 4 * ink[x] <= height && spans[x] < height / 3;
        const bool is_two_serifs = 6 * ink[x] <= height && 2 * spans[x] > height;
        // The span changes by more than half the height from one column to the next, as where a
        // stem begins. The column with less ink takes the cut, the right one if they are equal.
        if (is_one_run && 2 * std::abs(spans[x] - spans[x + 1]) > height)
            marks[ink[x] < ink[x + 1] ? x : x + 1] = Mark::Cut;
        else if (is_bar || is_two_serifs)
            marks[x] = Mark::Bridge;
    }
    return marks;
}

// Among equally thin columns, the one nearest the middle of the glyph.
void cut_each_bridge(std::vector<Mark>& marks, const InkProfile& ink) {
    const int width = static_cast<int>(marks.size());
    for (int x = 0; x < width; ++x) {
        if (marks[x] != Mark::Bridge) continue;
        int thinnest = x;
        // In a glyph 20 wide, equal columns 4 to 8 give 8, and equal columns 12 to 15 give 12.
        for (; x < width && marks[x] != Mark::None; ++x)
            if (ink[x] < ink[thinnest] || (ink[x] == ink[thinnest] && 2 * x < width)) thinnest = x;
        marks[thinnest] = Mark::Cut;
    }
}

// The marked columns from `column` on, no further than `reach` from it.
Joint joint_at(const std::vector<Mark>& marks, int column, int reach) {
    Joint joint{column, column};
    const int last = std::min(static_cast<int>(marks.size()) - 1, column + reach);
    while (joint.bridge_end < last && marks[joint.bridge_end + 1] != Mark::None) ++joint.bridge_end;
    return joint;
}

}  // namespace

std::vector<Joint> find_cut_columns(const GlyphBitmap& bitmap, int typical_width, int margin) {
    if (bitmap.width() < 2 || bitmap.height() < 2) return {};
    const InkProfile ink = column_ink_counts(bitmap);
    const std::vector<Mark> thin = mark_columns(bitmap, ink, margin);
    std::vector<Mark> marks = thin;
    cut_each_bridge(marks, ink);

    std::vector<int> cuts;
    for (int x = 1; x < bitmap.width(); ++x) {
        if (marks[x] != Mark::Cut) continue;
        // With a typical width of 32, cuts at 10 and 15 stand closer than 8, so only the one with
        // less ink stays, the left one if they are equal.
        if (cuts.empty() || 4 * (x - cuts.back()) >= typical_width)
            cuts.push_back(x);
        else if (ink[x] < ink[cuts.back()])
            cuts.back() = x;
    }
    cuts.resize(std::min(cuts.size(), kMostCuts));

    std::vector<Joint> joints;
    joints.reserve(cuts.size());
    for (int cut : cuts) joints.push_back(joint_at(thin, cut, typical_width / 8));
    return joints;
}

std::vector<int> thin_columns(const GlyphBitmap& bitmap, int typical_width, int margin) {
    if (bitmap.empty()) return {};
    const InkProfile ink = column_ink_counts(bitmap);
    // The limit is 1.25 times the mean ink of a column, but at most three quarters of the height:
    // 100 inked pixels in 10 columns of height 20 give min(60, 50) / 4 = 12.
    const int thick = std::min(3 * bitmap.height(), 5 * (bitmap.ink_count() / bitmap.width())) / 4;
    const int step = std::max(1, (typical_width + 10) / 16);
    std::vector<int> columns;
    for (int x = margin; x < bitmap.width() - margin && columns.size() < kMostThinColumns; x += step)
        if (ink[x] < thick) columns.push_back(x);
    return columns;
}

}  // namespace pg::ocr::script
