// Where the head line runs in each piece of a word, and what follows from that for the whole line.

#include <numeric>

#include "ocr/script/complex/devanagari/segment/passes.h"

namespace pg::ocr::script::devanagari {
namespace {

constexpr std::int64_t kOne = 1 << 16;         // of a slope: one row a column
constexpr std::int64_t kSteepestSlope = 9175;  // 0.14
constexpr int kCleanEnd = 3;                   // how far a bare bar may be from the expected thickness
constexpr int kBarSlack = 4;

// The row is one of the line, while the index counts from the segment's left edge.
struct Anchor {
    int index = 0;  // of the column in the segment
    int row = 0;
};

// The first answer for the columns `first`, `first + step` and so on.
std::optional<Anchor> first_anchor(int first, int step, int count, auto bar_row) {
    for (int index = first; count > 0; --count, index += step)
        if (const std::optional<int> row = bar_row(index)) return Anchor{index, *row};
    return std::nullopt;
}

// Fits a straight path to one node and writes it to the node's `headline_path`, where empty means
// that no path was found. It tries the bare bar at both ends first, then short runs of ink, then
// the rows with the most ink.
class PathFitter {
public:
    PathFitter(const SegmentLine& line, Segment& node)
        : line_(line),
          node_(node),
          box_(node.box),
          thickness_(node.headline_thickness),
          middle_((box_.top + box_.bottom) >> 1),
          last_(span_x(box_)) {}

    void fit() {
        const auto left = bare_end(0, 1);
        const auto right = bare_end(last_, -1);
        if (left && right) {
            // Ends that differ from the expected thickness by more than three rows are not trusted
            // to give the path, but they do send the search to the short runs.
            const bool is_clean = std::max(misfit(left->index), misfit(right->index)) <= kCleanEnd;
            const auto slope = is_clean ? fill_headline_path(*left, *right) : fit_to_thin_runs();
            // Only a missing end or too steep a slope leads on to the fullest rows. If the short
            // runs give no answer, the search ends here. A gentle slope ends it as well, even when
            // fill_headline_path has cleared the path for lying too low.
            if (!slope || std::abs(*slope) <= kSteepestSlope) return;
        }
        // follow_bar looks at one thickness of columns from each end, and this width keeps those
        // columns inside the node.
        if (span_x(box_) > 3 * thickness_) fit_to_fullest_rows();
    }

private:
    bool holds(int index, int y) const { return line_.holds(node_, box_.left + index, y); }
    int misfit(int index) const { return std::abs(node_.columns[index].span() - thickness_); }

    // Of the outer eighth, the column that looks most like the bar alone.
    std::optional<Anchor> bare_end(int first, int step) const {
        std::optional<Anchor> best;
        // This is also the bound for the misfit: at a width of 80, ten columns are tried and one
        // that is off by 10 or more is refused. On a tie the outermost column stays. Nodes
        // narrower than 8 columns have no bare end.
        int least = box_.width() / 8;
        for (int i = 0, index = first; i < box_.width() / 8; ++i, index += step) {
            if (node_.columns[index].bottom <= middle_ || misfit(index) >= least) continue;
            least = misfit(index);
            best = {index, node_.columns[index].middle()};
        }
        return best;
    }

    // Answers the slope.
    std::int64_t fill_headline_path(Anchor left, Anchor right) {
        // Both anchors can be the same column when a single one shows the bar, and the division
        // must not see that.
        const std::int64_t slope =
            left.index == right.index ? 0 : (right.row - left.row) * kOne / (right.index - left.index);
        // The line passes through the mean of the two rows at the middle of the box, so it meets
        // the anchors themselves only if they lie evenly about that middle. The added half rounds
        // to the nearest row. For rows 50 and 54 at the ends of columns 100 to 140, the slope is
        // 6553 and the path runs from 50 to 54.
        const std::int64_t origin =
            (((left.row + right.row) * kOne - slope * (box_.left + box_.right)) >> 1) + kOne / 2;
        std::vector<int>& path = node_.headline_path;
        path.clear();
        for (int x = box_.left; x <= box_.right; ++x)
            path.push_back(std::clamp(static_cast<int>((origin + slope * x) / kOne), 0, box_.top));
        // A bar less than three thicknesses over the node's bottom leaves no room for a letter, so
        // the path is dropped. The slope is answered all the same.
        if (std::min(path.front(), path.back()) < box_.bottom + 3 * thickness_) path.clear();
        return slope;
    }

    // Calls `visit(top, bottom)` for each run of a column's ink that could be the bar, until it answers true.
    void for_thin_runs(int index, int high, int low, auto visit) const {
        // Runs are visited from the top down. After the inner loop `y` is the row under the run,
        // so the run is `top - y` rows tall, at most 9 with a thickness of 5. A run that crosses
        // `low` is cut off there.
        for (int y = high; y >= low; --y) {
            const int top = y;
            while (y >= low && holds(index, y)) --y;
            if (y < top && top - y <= thickness_ + kBarSlack && visit(top, y + 1)) return;
        }
    }

    // Takes the topmost short run within a thickness of `row` and answers its middle row.
    std::optional<int> column_bar_anchor(int index, int row) const {
        std::optional<int> centre;
        const ColumnInk& column = node_.columns[index];
        for_thin_runs(index, std::min(row + thickness_, column.top), std::max(row - thickness_, column.bottom),
                      [&](int top, int bottom) {
                          centre = (top + bottom) >> 1;
                          return true;
                      });
        return centre;
    }

    std::optional<std::int64_t> fit_to_thin_runs() {
        // Every row counts the columns in which a short run covers it, and the row with the most
        // is taken for the bar.
        std::vector<int> rows(box_.top + 1);
        for (int index = 0; index <= last_; ++index) {
            const ColumnInk& column = node_.columns[index];
            for_thin_runs(index, column.top, std::max(column.bottom, middle_ + 1), [&](int top, int bottom) {
                // Ink just under the run means that it was cut off at the middle of the box. It is
                // really a longer stroke and gives no votes.
                if (!holds(index, bottom - 1))
                    for (int y = bottom; y <= top; ++y) ++rows[y];
                return false;
            });
        }
        const Peak bar = first_maximum(rows, 0, box_.top);
        // The bar must show in at least a third of the columns, 30 of 90 for instance, and votes
        // in the topmost row alone do not count.
        if (first_maximum(rows, 0, box_.top - 1).count == 0 || 3 * bar.count < box_.width()) return std::nullopt;
        const auto bar_row = [&](int index) { return column_bar_anchor(index, bar.index); };
        // Each anchor is the outermost column on its side that shows the bar near the chosen row.
        const auto left = first_anchor(0, 1, box_.width(), bar_row);
        const auto right = first_anchor(last_, -1, box_.width(), bar_row);
        if (!left || !right) return std::nullopt;
        return fill_headline_path(*left, *right);
    }

    // Measures the first ink met going up from `low`, cut off at `high`. A column without ink
    // there, or with a run too far from the expected thickness, gives no anchor.
    std::optional<int> upward_bar_anchor(int index, int low, int high) const {
        int start = low;
        while (start <= high && !holds(index, start)) ++start;
        int end = start;
        while (end < high && holds(index, end + 1)) ++end;
        if (start > high || std::abs(end - start - thickness_) >= high - low) return std::nullopt;
        return (start + end) >> 1;
    }

    void fit_to_fullest_rows() {
        std::vector<int> rows(box_.top + 1);
        // Only the upper half of the box is counted, because a bar there cannot be mistaken for
        // the foot of a letter.
        for (int y = middle_; y < box_.top; ++y)
            for (int index = 0; index <= last_; ++index) rows[y] += holds(index, y);

        for (int start = middle_; start <= box_.top;) {
            const Peak bar = first_maximum(rows, start, box_.top);
            if (bar.count == 0) return;
            const int low = std::max(middle_, bar.index - thickness_);
            const int high = std::min(box_.top, bar.index + thickness_);
            // Rows nearly as full as the fullest belong to the bar. The thickness must be at least
            // 1: then the fullest row passes its own test, and both searches below stop there at
            // the latest.
            const auto is_full = [&](int y) { return std::abs(rows[y] - bar.count) < (thickness_ + 1) / 2; };
            int lowest = low;
            int highest = high;
            while (!is_full(lowest)) ++lowest;
            while (!is_full(highest)) --highest;
            if (highest - lowest <= 2 * thickness_) return follow_bar(low, high, (lowest + highest) >> 1);
            start = std::max(start, lowest) + 1;
        }
    }

    // If either end shows no bar, the path is level at `centre`. Where that is not three
    // thicknesses clear of the bottom, the assignment has length 0 and leaves the path empty.
    void follow_bar(int low, int high, int centre) {
        const auto bar_row = [&](int index) { return upward_bar_anchor(index, low, high); };
        const auto left = first_anchor(0, 1, thickness_, bar_row);
        const auto right = first_anchor(last_, -1, thickness_, bar_row);
        if (left && right)
            fill_headline_path(*left, *right);
        else
            node_.headline_path.assign(centre > box_.bottom + 3 * thickness_ ? box_.width() : 0, centre);
    }

    const SegmentLine& line_;
    Segment& node_;
    const GlyphBox box_;
    const int thickness_;
    const int middle_;
    const int last_;
};

bool is_dot(const GlyphBox& box, int thickness) {
    const auto [shorter, longer] = std::minmax({box.width(), box.height()});
    // With a thickness of 10, a box of 8 by 13 is a dot, since 130 < 136, but 8 by 14 is not. A
    // shorter side of 7 is too thin.
    return 10 * shorter > 7 * thickness && 10 * longer < 17 * shorter;
}

bool is_dot_under_stroke(const GlyphBox& dot, const GlyphBox& stroke, int body_height) {
    const auto [shorter, longer] = std::minmax({dot.width(), dot.height()});
    const GlyphBox both = united(dot, stroke);
    const bool is_compact = 3 * longer < body_height && 10 * longer <= 15 * shorter;
    // With a body height of 40, a stroke 8 wide and 30 tall over a dot of 4 by 4 passes, as 300
    // exceeds 240, 104 and 200. If the stroke covers columns 100 to 107, the dot must keep within
    // 102 to 105, the middle half.
    const bool is_tall = 10 * stroke.height() > std::max({6 * body_height, 13 * stroke.width(), 50 * dot.height()});
    const bool is_under = stroke.bottom > dot.top && dot.left >= stroke.left + stroke.width() / 4 &&
                          dot.right <= stroke.right - stroke.width() / 4;
    return is_compact && is_tall && is_under && 10 * both.height() > 15 * both.width() &&
           10 * both.height() < 18 * body_height;
}

// In small print an anusvara can come out thinner than the head line. It still stands just over the head line of the
// letter under it.
bool is_small_dot_over_headline(const SegmentLine& line, SegmentAt mark) {
    const GlyphBox& box = mark->box;
    if (!line.is_small_print_dot(box.width(), box.height())) return false;
    const int centre = (box.left + box.right) >> 1;
    for (const Segment& letter : line.segments) {
        // The dot may stand up to two columns outside the letter, so headline_row is also asked
        // for columns just beyond the box.
        if (&letter == &*mark || !letter.has_path() || centre < letter.box.left - 2 || centre > letter.box.right + 2)
            continue;
        // With a thickness of 5 and a body height of 40, the dot must begin 6 to 20 rows above the
        // path.
        const int rise = box.bottom - letter.headline_row(centre);
        if (rise > line.thickness && rise <= line.body_height / 2) return true;
    }
    return false;
}

}  // namespace

// Nodes at least four times as tall as wide are left without a fit.
void fit_headline_paths(SegmentLine& line) {
    for (Segment& node : line.segments)
        if (node.is(SegmentKind::Headline) && node.box.height() < 4 * node.box.width()) PathFitter(line, node).fit();
}

// The body height is the mean of the largest group of similar heights, so a few odd nodes do not
// shift it. If no node qualifies, the line keeps the value it had.
void estimate_body_height(SegmentLine& line) {
    std::vector<int> heights;
    for (const Segment& node : line.segments)
        if (node.is(SegmentKind::Headline) && span_y(node.box) > 3 * node.headline_thickness)
            heights.push_back(node.has_path() ? node.path_middle() - node.box.bottom : node.box.height());
    std::ranges::sort(heights);

    std::ptrdiff_t most = 0;
    for (auto first = heights.begin(); first != heights.end(); ++first) {
        // The window is two thicknesses wide, with both ends included. For heights 30, 38, 40, 41
        // and 60 and a thickness of 4, the group from 38 wins with three members and gives 119 / 3
        // = 39. Between groups of equal size the lower one stays.
        const auto end = std::upper_bound(first, heights.end(), *first + 2 * line.thickness);
        if (end - first <= most) continue;
        most = end - first;
        line.body_height = std::accumulate(first, end, 0) / static_cast<int>(most);
    }
}

// This depends on the body height, so the estimate must come first. At 40, nodes with a span under
// 26 or over 100 lose their path and are then treated as having no head line.
void check_headline_paths(SegmentLine& line) {
    for (Segment& node : line.segments)
        if (span_y(node.box) < 2 * line.body_height / 3 || span_y(node.box) > 5 * line.body_height / 2)
            node.headline_path.clear();
}

// A path that misses its neighbours is replaced by a level one at their row, provided the
// neighbours agree with each other. Fewer than three paths cannot show which one is wrong.
void align_headline_paths(SegmentLine& line) {
    std::vector<Segment*> nodes;
    for (Segment& node : line.segments)
        if (node.has_path()) nodes.push_back(&node);
    if (nodes.size() < 3) return;

    const auto start = [&](std::size_t i) { return nodes[i]->headline_path.front(); };
    const auto end = [&](std::size_t i) { return nodes[i]->headline_path.back(); };
    const auto meet = [&](std::size_t a, std::size_t b) {
        return std::abs(end(a) - start(b)) <= 3 * line.thickness / 2;
    };
    // Paths are corrected in place, so a node is compared with a left neighbour that may already
    // have been moved.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        std::optional<int> row;
        if (i == 0) {
            if (meet(1, 2) && !meet(0, 1)) row = start(1);
        } else if (i + 1 == nodes.size()) {
            if (meet(i - 2, i - 1) && !meet(i - 1, i)) row = end(i - 1);
        } else if (meet(i - 1, i + 1) && !meet(i, i + 1) && !meet(i - 1, i)) {
            // With rows 60, 75 and 62 and a thickness of 4, the outer two meet within 6 rows and
            // the middle one meets neither, so it moves to 61.
            row = (end(i - 1) + start(i + 1)) >> 1;
        }
        // A row above the node's own ink cannot be its head line, so the path is then left as it
        // was.
        if (row && *row <= nodes[i]->box.top) std::ranges::fill(nodes[i]->headline_path, *row);
    }
}

// The body height and the paths must be settled before this runs, since both decide what stays.
void drop_specks(SegmentLine& line) {
    const int height = line.body_height;
    for (SegmentAt node = line.segments.begin(); node != line.segments.end();) {
        // With a body height of 40 an area of 26 is enough by itself. Anything smaller must pass
        // as a dot or a nukta. The test for the first node comes before std::prev, which has
        // nothing to step back to there.
        const bool stays =
            span_area(node->box) >= height * height / 60 || is_dot(node->box, line.thickness) ||
            (node != line.segments.begin() && is_dot_under_stroke(node->box, std::prev(node)->box, height)) ||
            is_small_dot_over_headline(line, node) || line.is_small_nukta_under_letter(node->box);
        node = stays ? std::next(node) : line.wipe(node);
    }
}

}  // namespace pg::ocr::script::devanagari
