#include "ocr/engine/line/cut_off_neighbours.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "ocr/core/run_labeller.h"

namespace pg::ocr {
namespace {

// The letters that tell the baseline are at least a quarter of the line's height: not dots, marks or specks.
constexpr int kLeastLetterInLineQuarters = 1;
// The tops of the next line begin well under the baseline, a third of the way down to the edge at least, where a
// comma, or the foot of a letter that the picture blurred, begins on it.
constexpr int kLeastDepthInThirds = 1;
constexpr int kLeastDepth = 2;
// And the edge cuts them: a stroke that the edge cuts is wide there, more than a third of its widest (a serif's), where
// the tip of a tail or a dot narrows to its end.
constexpr int kCutWidthOverThirds = 1;
// Over a line's upper edge, the glyph of the line above whose foot the edge cut off rises a third of the height of the
// line's tall letters at least; a dot or an accent of the line's own, which a tight box cut, ends sooner.
constexpr int kGlyphAboveInThirds = 1;

// The baseline, as the row under most letters; rows count from the top. None in a line without letters.
std::optional<int> baseline_of(const Labelling& labelling, int line_height) {
    std::vector<int> bottoms;
    for (const InkComponent& component : labelling.components)
        if (4 * component.height() >= kLeastLetterInLineQuarters * line_height) bottoms.push_back(component.last_row);
    if (bottoms.empty()) return std::nullopt;
    std::ranges::nth_element(bottoms, bottoms.begin() + bottoms.size() / 2);
    return bottoms[bottoms.size() / 2];
}

// The ink of each component in its widest row and in its last one.
struct RowWidths {
    int row = -1;
    int current = 0;
    int widest = 0;

    void add(const InkRun& run) {
        if (run.row != row) row = run.row, current = 0;
        current += run.length();
        widest = std::max(widest, current);
    }
};

}  // namespace

void erase_cut_off_line_below(DibImage& line_image) {
    if (line_image.empty() || !line_image.is_binary()) return;
    const Labelling labelling = label_components(line_image, ScanOrder::TopDown);
    const auto baseline = baseline_of(labelling, line_image.height());
    if (!baseline) return;
    const int last_row = line_image.height() - 1;
    const int depth = std::max(kLeastDepth, kLeastDepthInThirds * (last_row - *baseline) / 3);
    std::vector<RowWidths> widths(labelling.components.size());
    for (const InkRun& run : labelling.runs) widths[run.component].add(run);

    std::vector<bool> cut_off(labelling.components.size());
    for (std::size_t i = 0; i < labelling.components.size(); ++i) {
        const InkComponent& piece = labelling.components[i];
        const bool cut = 3 * widths[i].current > kCutWidthOverThirds * widths[i].widest;
        cut_off[i] = piece.last_row == last_row && piece.first_row >= *baseline + depth && cut;
    }
    for (const InkRun& run : labelling.runs)
        if (cut_off[run.component])
            for (int x = run.first; x <= run.last; ++x) line_image.set_ink(x, last_row - run.row, false);
}

void erase_cut_off_line_above(DibImage& line_image, const DibImage& above) {
    erase_cut_off_line_above(line_image, [&] { return above; });
}

void erase_cut_off_line_above(DibImage& line_image, const std::function<DibImage()>& cut_above) {
    if (line_image.empty() || !line_image.is_binary()) return;
    const Labelling labelling = label_components(line_image, ScanOrder::TopDown);
    const int height = line_image.height();
    // The highest top of this line's own letters: those the edge does not touch.
    std::optional<int> ascender_line;
    for (const InkComponent& component : labelling.components)
        if (component.first_row > 0 && 4 * component.height() >= kLeastLetterInLineQuarters * height)
            ascender_line = std::min(ascender_line.value_or(component.first_row), component.first_row);
    const auto baseline = baseline_of(labelling, height);
    if (!ascender_line || !baseline || *baseline <= *ascender_line) return;
    const int letter_height = *baseline - *ascender_line + 1;

    std::vector<bool> cut_off(labelling.components.size());
    for (std::size_t i = 0; i < labelling.components.size(); ++i) {
        const InkComponent& piece = labelling.components[i];
        cut_off[i] = piece.first_row == 0 && piece.last_row < *ascender_line;
    }
    // Only a piece cut off is erased, and only what lies above decides which are, so most lines need not look there.
    if (std::ranges::find(cut_off, true) == cut_off.end()) return;
    const DibImage above = cut_above();
    if (above.empty() || !above.is_binary()) return;
    // The columns of the page's last row above the line that belong to tall glyphs.
    const Labelling over = label_components(above, ScanOrder::TopDown);
    const int last_over = above.height() - 1;
    std::vector<bool> tall_foot(above.width());
    for (const InkRun& run : over.runs) {
        const InkComponent& glyph = over.components[run.component];
        if (run.row == last_over && 3 * glyph.height() >= kGlyphAboveInThirds * letter_height)
            for (int x = run.first; x <= run.last; ++x) tall_foot[x] = true;
    }
    // The piece goes on into one of them, straight up or aslant.
    std::vector<bool> goes_on(labelling.components.size());
    for (const InkRun& run : labelling.runs)
        if (run.row == 0 && cut_off[run.component])
            for (int x = std::max(0, run.first - 1); x <= std::min(above.width() - 1, run.last + 1); ++x)
                goes_on[run.component] = goes_on[run.component] || tall_foot[x];
    for (const InkRun& run : labelling.runs)
        if (cut_off[run.component] && goes_on[run.component])
            for (int x = run.first; x <= run.last; ++x) line_image.set_ink(x, height - 1 - run.row, false);
}

}  // namespace pg::ocr
