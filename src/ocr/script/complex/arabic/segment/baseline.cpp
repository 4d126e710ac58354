// The baseline is traced through the joining strokes: stretches as thick as the pen, between two higher parts.

#include <cmath>
#include <map>
#include <optional>

#include "ocr/script/complex/arabic/segment/passes.h"

namespace pg::ocr::script::arabic {
namespace {

constexpr std::size_t kMostPoints = 2048;
// In rows per column: at most 7 rows up or down over 100 columns.
constexpr double kSteepestSlope = 0.07;
constexpr int kFarthestFromTrend = 3;  // rows

struct Point {
    int x = 0;
    int y = 0;
    int length = 0;  // of the stroke that it stands for
    const GlyphNode* letter = nullptr;
};
using Points = std::vector<Point>;

// Columns as thick as the pen, with at most two others between them.
struct StrokeRun {
    int first = 0;
    int last = 0;
    std::map<int, int> count_of_top;

    // The map is sorted by row and rows count upward, so its first key is the lowest top. A run
    // gets a column as soon as it is made, so the map is not empty here.
    int lowest() const { return count_of_top.begin()->first; }
    int highest() const { return count_of_top.rbegin()->first; }
    int row() const {
        const int commonest = std::ranges::max_element(count_of_top, {}, [](auto& top) { return top.second; })->first;
        // Tops of 10 once, 11 once and 13 four times give 10, since the commonest is also the
        // highest and lies more than two rows up. Tops of 10 twice and 11 four times give (10 + 11
        // + 1) / 2 = 11.
        return commonest == highest() && lowest() + 2 < highest() ? lowest() : (lowest() + commonest + 1) / 2;
    }
};

// The left end of a group is the tail of its last letter, which is as thin as a joining stroke but lies elsewhere.
int columns_of_tail(const GlyphNode& letter, int stroke) {
    const auto& columns = traits(letter).columns;
    const int width = letter.width();
    // A pen of 5 gives 9 and a pen of 20 gives 28; the two terms are equal at a pen of 10.
    const int thick = std::max(stroke + 4, 14 * stroke / 10);
    const bool starts_thin = std::all_of(columns.begin(), columns.begin() + std::min(3, width),
                                         [&](const Column& column) { return column.span() < 2 * stroke; });
    const int least = std::min(thick, width) / (starts_thin ? 2 : 1);
    const int most = std::min(35 * least / 10, width - 1);
    for (int c = 1; c < most; ++c) {
        // A tall stem ends the tail at once, even before `least` columns have passed; a merely
        // thick column ends it only after them. The result stays below the width, so the caller
        // starts on a real column.
        const bool is_stem = columns[c].span() >= 2 * thick && 10 * columns[c].top > 8 * letter.box.top;
        if (is_stem || (c >= least && columns[c].span() >= thick)) return c + 1;
    }
    return most;
}

// Scans one group from the end of its tail to the right, collecting pen-thick columns in a run and
// noting how high the columns between runs reach. A run yields a point only if it came down from
// something at least as high and something higher follows, or the run itself climbs. Points of all
// groups go to one list, so its last entry may belong to an earlier letter.
class PointFinder {
public:
    PointFinder(const GlyphNode& letter, int stroke, Points& points)
        : letter_(letter), columns_(traits(letter).columns), stroke_(stroke), points_(points) {}

    void find() {
        for (int c = columns_of_tail(letter_, stroke_); c < letter_.width(); ++c) {
            // With a pen of 6, spans of 4 to 6 count as joining stroke.
            if (std::abs(columns_[c].span() + 1 - stroke_) <= 1)
                take_stroke_column(c);
            else
                take_other_column(c);
        }
        // The column index below is counted from this letter's left edge, so the last point must
        // be its own.
        if (points_.empty() || points_.back().letter != &letter_) return;
        const int least_top = points_.back().y + (stroke_ < 6 ? stroke_ / 2 : 3);
        // A last point with nothing higher to its right is not between two letters. With a pen of
        // 4 and a point at row 20, some column from there on must top row 22.
        if (std::none_of(columns_.begin() + (points_.back().x - letter_.box.left), columns_.end(),
                         [&](const Column& column) { return column.top > least_top; }))
            points_.pop_back();
    }

private:
    void take_stroke_column(int c) {
        if (!run_ || c - run_->last > 3) {
            run_ = StrokeRun{.first = c};
            // When a run is given up without being closed, the highest column seen before it still
            // counts for the next one, along with those seen since.
            top_before_run_ = std::max(top_before_run_, top_after_run_);
        }
        run_->last = c;
        ++run_->count_of_top[columns_[c].top];
        top_after_run_ = -1;
    }

    void take_other_column(int c) {
        top_after_run_ = std::max(top_after_run_, columns_[c].top);
        if (!run_) return;
        const bool has_risen = c - run_->last >= 3 && top_after_run_ > run_->highest();
        // The run has climbed by itself: its tops spread over more than half the pen, and the
        // column right after it is level with the highest.
        const bool has_climbed =
            c - run_->last == 1 && columns_[c].top == run_->highest() && run_->highest() - run_->lowest() > stroke_ / 2;
        if (has_risen || has_climbed) close_run();
    }

    void close_run() {
        const int y = run_->row();
        const bool must_rise = has_closed_run_ && !points_.empty() && points_.back().y >= y - stroke_;
        // A run with no other column before it has -1 here, which is below every row, so it gives
        // no point. After an earlier run in the letter, the column before must be strictly higher,
        // unless this run lies more than a pen above the last point.
        const bool follows_letter = top_before_run_ >= run_->lowest() + (must_rise ? 1 : 0);
        // A stretch in the top tenth of the letter is part of its head, not a joining stroke.
        if (follows_letter && y < letter_.box.top - letter_.height() / 10 && points_.size() < kMostPoints)
            points_.push_back(
                {letter_.box.left + (run_->first + run_->last) / 2, y, run_->last - run_->first + 1, &letter_});
        run_.reset();
        has_closed_run_ = true;
        top_before_run_ = -1;
    }

    const GlyphNode& letter_;
    const std::vector<Column>& columns_;
    const int stroke_;
    Points& points_;

    std::optional<StrokeRun> run_;
    bool has_closed_run_ = false;
    int top_before_run_ = -1;  // the highest of the other columns
    int top_after_run_ = -1;
};

struct StraightLine {
    double at_zero = 0;
    double slope = 0;

    double distance(const Point& point) const { return std::abs(point.y - at_zero - slope * point.x); }
};

// The line through one of the points that most of the strokes lie on. It decides which of two points is the outlier.
StraightLine consensus(const Points& points, int stroke) {
    constexpr int kSlopes = 28;
    constexpr std::size_t kMostAnchors = 32;
    const double reach = 1 + stroke / 2.0;
    StraightLine best;
    double best_support = -1;
    for (int step = -kSlopes; step <= kSlopes; ++step) {
        // Tries 57 slopes from -0.07 to 0.07, in steps of 0.0025.
        const double slope = kSteepestSlope * step / kSlopes;
        // Bounds the work: 100 points are tried in steps of 4, which makes 25 anchors, and the
        // full 2048 in steps of 65, which makes 32.
        for (std::size_t i = 0; i < points.size(); i += 1 + points.size() / kMostAnchors) {
            const StraightLine trial{points[i].y - slope * points[i].x, slope};
            double support = 0;
            // With a pen of 4 the reach is 3, so a stroke 20 long counts as 12, and as 6 when it
            // lies 1.5 rows off the line. The cap keeps one long stroke from outvoting the others.
            for (const Point& point : points)
                support += std::min(point.length, 3 * stroke) * std::max(0.0, 1 - trial.distance(point) / reach);
            support *= 1 - 3 * std::abs(slope);  // level lines are likelier
            if (support <= best_support) continue;
            best = trial;
            best_support = support;
        }
    }
    return best;
}

bool leaves_band(const Point& from, const Point& to, int line_height) {
    const int run = to.x - from.x;
    const int rise = std::abs(to.y - from.y);
    // With a line height of 40 and points 40 columns apart, the limit is 4 + 120 / 80 = 5 in whole
    // numbers. A rise of 8 less 2.8 for the slope is 5.2 and leaves the band; a rise of 7 stays.
    return rise - (rise > 2 ? kSteepestSlope * run : 0) > 4 + (line_height + 2 * run) / (2 * line_height);
}

// Of two points of one letter that disagree, drops the one that is farther from the others; then a last point that
// lies within `head_share` of the letter's top.
void drop_outliers_within_letters(Points& points, const StraightLine& trend, int line_height, double head_share) {
    Points kept;
    for (const Point& point : points) {
        if (kept.empty() || kept.back().letter != point.letter || !leaves_band(kept.back(), point, line_height))
            kept.push_back(point);
        else if (trend.distance(point) < trend.distance(kept.back()))
            kept.back() = point;
    }
    points.clear();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const GlyphNode& letter = *kept[i].letter;
        const bool is_last = i + 1 == kept.size() || kept[i + 1].letter != &letter;
        // For a letter 40 high with its top at row 50, a share of 0.25 drops a last point above
        // row 40.
        if (!is_last || kept[i].y <= letter.box.top - head_share * letter.height()) points.push_back(kept[i]);
    }
}

void drop_outliers(Points& points, int stroke, int line_height) {
    const StraightLine trend = consensus(points, stroke);
    // The second round is stricter, and also tests points that became the last of their letter
    // when the first round dropped the one after them.
    for (const double head_share : {0.25, 0.35}) drop_outliers_within_letters(points, trend, line_height, head_share);
    std::erase_if(points, [&](const Point& point) { return trend.distance(point) > kFarthestFromTrend; });
    // Groups may overlap, so their points can be out of order, while row_between searches by x.
    std::ranges::stable_sort(points, {}, &Point::x);
}

// Straight from point to point; level before the first, and along the whole line's slope after the last.
int row_between(const Points& points, int x) {
    const auto after = std::ranges::upper_bound(points, x, {}, &Point::x);
    // The list must not be empty, or there is no point to read here; the caller asks only when it
    // has at least two.
    if (after == points.begin()) return after->y;
    const Point& near = *(after - 1);
    const Point& from = after == points.end() ? points.front() : near;
    const Point& to = after == points.end() ? near : *after;
    const double slope = to.x == from.x ? 0 : 1.0 * (to.y - from.y) / (to.x - from.x);
    // Beyond the last point the slope is held to 0.035: with points (0, 10) and (100, 20), column
    // 160 gets 20 + 2.1, rounded to 22. Between points 1e6 is no real limit.
    const double limit = after == points.end() ? kSteepestSlope / 2 : 1e6;
    return static_cast<int>(near.y + std::clamp(slope, -limit, limit) * (x - near.x) + 0.5);
}

// The densest rows of the wide groups; row 0 when they lie too high to be joining strokes.
int densest_row(ArabicLine& line) {
    const int stroke = line.measures.stroke;
    std::vector<int> ink_in_row(line.labels.height());
    int highest = 0;
    int lowest = line.labels.height();
    for (const GlyphNode* letter : line.letters()) {
        // Takes only groups more than 1.2 times as wide as high, where joining strokes make up
        // much of the ink.
        if (12 * letter->height() >= 10 * letter->width()) continue;
        highest = std::max(highest, letter->box.top);
        lowest = std::min(lowest, letter->box.bottom);
        for (int y = letter->box.bottom; y <= letter->box.top; ++y)
            for (int x = letter->box.left + 2 * stroke; x <= letter->box.right - 2 * stroke; ++x)
                ink_in_row[y] += line.has_ink(*letter, x, y);
    }

    const int window = std::max(1, stroke / 2);
    int densest = 0;
    int most_ink = 0;
    // Goes from the top down and replaces only on more ink, so of equal windows the highest wins.
    // With no wide group the loop does not run and the row stays 0.
    for (int y = highest; y >= lowest + window - 1; --y) {
        int ink = 0;
        for (int row = y - window + 1; row <= y; ++row) ink += ink_in_row[row];
        if (ink <= most_ink) continue;
        most_ink = ink;
        densest = y;
    }
    // With the highest top at row 40, row 30 is kept and row 31 gives 0.
    return 75 * highest < 100 * densest ? 0 : densest;
}

}  // namespace

void trace_baseline(ArabicLine& line) {
    const int stroke = line.measures.stroke;
    Points points;
    for (const GlyphNode* letter : line.letters())
        if (letter->height() < 2 * letter->width()) PointFinder(*letter, stroke, points).find();
    drop_outliers(points, stroke, line.glyphs.box.height());

    int level = points.size() < 2 ? densest_row(line) : 0;
    // The lone point can only lower the densest row, not raise it.
    if (points.size() == 1) level = std::min(level, points.front().y);
    for (GlyphNode* letter : line.letters()) {
        // Letters too tall to give points get a baseline too. The clamp matters past the last
        // point, where the extended slope could leave the line.
        for (int x = letter->box.left; Column & column : traits(*letter).columns)
            column.baseline = std::clamp(points.size() < 2 ? level : row_between(points, x++), 0, line.glyphs.box.top);
    }
}

}  // namespace pg::ocr::script::arabic
