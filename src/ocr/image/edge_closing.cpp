#include "ocr/image/edge_closing.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "ocr/core/shared_work.h"
#include "ocr/image/bit_components.h"
#include "ocr/image/edge_analysis.h"

namespace pg::ocr {
namespace {

// One of the four lines just inside the rim.
struct FrameLine {
    bool is_row;
    int position;

    bool holds(int x, int y) const { return is_row ? y == position : x == position; }
};

// The 4-connected regions of an edge map whose frame lines are being closed. The map is labelled once; each stretch
// that is closed then joins the regions that it touches, so that the regions are always those that labelling the map
// as it stands would find.
class FrameRegions {
public:
    FrameRegions(int width, int height, std::vector<InkRun> runs, int threads)
        : width_(width), height_(height), labelling_(label_runs(std::move(runs), Connectivity::Four, threads)) {
        row_starts_.assign(static_cast<std::size_t>(height) + 1, 0);
        for (const InkRun& run : labelling_.runs) ++row_starts_[run.row + 1];
        for (std::size_t y = 1; y < row_starts_.size(); ++y) row_starts_[y] += row_starts_[y - 1];
        first_joined(static_cast<int>(labelling_.components.size()));
    }
    // The same for a map held as bits, labelled without holding its runs. Only the pixels within one of the frame lines
    // are ever asked for, so their regions are looked up once, before closing marks any of them.
    FrameRegions(const PixelBits& edges, std::span<const FrameLine> lines, int threads)
        : width_(edges.width()), height_(edges.height()), in_bits_(true) {
        const BitComponents regions(edges, threads);
        for (const FrameLine& line : lines) {
            for (const int position : {line.position - 1, line.position, line.position + 1}) {
                auto& near = line.is_row ? near_rows_ : near_columns_;
                const int length = line.is_row ? width_ : height_;
                if (position < 0 || position >= (line.is_row ? height_ : width_) || near.contains(position)) continue;
                std::vector<int> along(static_cast<std::size_t>(length));
                for (int i = 0; i < length; ++i)
                    along[i] = line.is_row ? regions.component_at(edges, i, position)
                                           : regions.component_at(edges, position, i);
                near.emplace(position, std::move(along));
            }
        }
        first_joined(regions.size());
    }

    // The region of a marked pixel.
    int region_at(int x, int y) { return root_of(element_at(x, y)); }

    // Records that `edges` has been marked from `first` to `last` along the line.
    void closed(const FrameLine& line, int first, int last) {
        const int stretch = static_cast<int>(joined_to_.size());
        joined_to_.push_back(stretch);
        stretches_.push_back({line, first, last});
        for (int i = first; i <= last; ++i) {
            const int x = line.is_row ? i : line.position;
            const int y = line.is_row ? line.position : i;
            for (const auto& [dx, dy] : {std::pair(0, 0), {1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int element = element_at(x + dx, y + dy);
                if (element != kPaper) join(stretch, element);
            }
        }
    }

    // The runs that the map was labelled from, in their order; the regions are no longer known once they are taken.
    std::vector<InkRun> take_runs() { return std::move(labelling_.runs); }

    // Whether each row holds a pixel that has been closed.
    std::vector<bool> closed_rows() const {
        std::vector<bool> rows(static_cast<std::size_t>(height_));
        for (const Stretch& stretch : stretches_) {
            if (stretch.line.is_row)
                rows[stretch.line.position] = true;
            else
                std::fill(rows.begin() + stretch.first, rows.begin() + stretch.last + 1, true);
        }
        return rows;
    }

private:
    static constexpr int kPaper = -1;

    struct Stretch {
        FrameLine line;
        int first, last;
    };

    void first_joined(int regions) {
        regions_ = regions;
        joined_to_.resize(static_cast<std::size_t>(regions));
        for (std::size_t i = 0; i < joined_to_.size(); ++i) joined_to_[i] = static_cast<int>(i);
    }

    // The region of the first labelling that holds the pixel, or kPaper.
    int region_of(int x, int y) const {
        if (in_bits_) {
            if (const auto row = near_rows_.find(y); row != near_rows_.end()) return row->second[x];
            return near_columns_.at(x)[y];
        }
        const auto row_runs = std::span(labelling_.runs).subspan(row_starts_[y], row_starts_[y + 1] - row_starts_[y]);
        const auto after = std::ranges::upper_bound(row_runs, x, {}, &InkRun::first);
        if (after != row_runs.begin() && std::prev(after)->last >= x) return std::prev(after)->component;
        return kPaper;
    }

    // A region of the first labelling, or a closed stretch, that holds the pixel.
    int element_at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return kPaper;
        if (const int region = region_of(x, y); region != kPaper) return region;
        for (std::size_t i = 0; i < stretches_.size(); ++i) {
            const Stretch& stretch = stretches_[i];
            const int along = stretch.line.is_row ? x : y;
            if (stretch.line.holds(x, y) && stretch.first <= along && along <= stretch.last)
                return regions_ + static_cast<int>(i);
        }
        return kPaper;
    }

    int root_of(int element) {
        while (joined_to_[element] != element) element = joined_to_[element] = joined_to_[joined_to_[element]];
        return element;
    }

    void join(int one, int other) { joined_to_[root_of(one)] = root_of(other); }

    int width_, height_;
    bool in_bits_ = false;
    Labelling labelling_;                  // of a map of bytes
    std::vector<std::size_t> row_starts_;  // of each row's runs, and one past the last
    // Of a map held as bits, the regions of the pixels of the rows and columns within one of the frame lines.
    std::map<int, std::vector<int>> near_rows_, near_columns_;
    int regions_ = 0;             // of the first labelling
    std::vector<int> joined_to_;  // the regions of the labelling, then the closed stretches
    std::vector<Stretch> stretches_;
};

// Closes the line from the first to the last place where each region crosses it, unless an earlier region's closing
// reaches there already.
template <typename Mask>
void close_along(Mask& edges, FrameRegions& regions, const FrameLine& line) {
    std::map<int, std::pair<int, int>> reach_of_region;
    const auto crossing = [&](int x, int y, std::pair<int, int> here) {
        reach_of_region.try_emplace(regions.region_at(x, y), here).first->second.second = here.second;
    };
    if (line.is_row) {
        const auto marked = [&](int x) { return edges.is_marked(x, line.position); };
        for (int x = 0; x < edges.width(); ++x) {
            if (!marked(x)) continue;
            const int first = x;
            while (x + 1 < edges.width() && marked(x + 1)) ++x;
            crossing(first, line.position, {first, x});
        }
    } else {
        for (int y = 0; y < edges.height(); ++y)
            if (edges.is_marked(line.position, y)) crossing(line.position, y, {y, y});
    }
    int closed_up_to = -1;
    std::map<int, int> stretches;
    for (const auto& [region, reach] : reach_of_region) stretches.insert(reach);
    for (const auto& [first, last] : stretches) {
        if (first <= closed_up_to) continue;
        for (int i = first; i <= last; ++i) line.is_row ? edges.set(i, line.position) : edges.set(line.position, i);
        regions.closed(line, first, last);
        closed_up_to = last;
    }
}

template <typename Mask>
int stretches_on(const Mask& edges, const FrameLine& line) {
    const auto at = [&](int i) {
        return line.is_row ? edges.is_marked(i, line.position) : edges.is_marked(line.position, i);
    };
    int stretches = 0;
    for (int i = 1; i < (line.is_row ? edges.width() : edges.height()); ++i) stretches += at(i) > at(i - 1);
    return stretches;
}

// Where the marked runs of the rows from `row` on begin.
std::size_t first_marked_of_row(const std::vector<InkRun>& marked, int row) {
    return static_cast<std::size_t>(std::ranges::lower_bound(marked, row, {}, &InkRun::row) - marked.begin());
}

// Each row holds one clear run more than marked ones, the first and the last perhaps empty, so the clear runs of the
// rows from `y` on begin after those of the marked runs before them and one more a row. The rows are written in
// strips, on the threads that take them.
std::vector<InkRun> runs_between(const std::vector<InkRun>& marked, int width, int height, int threads) {
    const auto write_rows = [&](int first, int end, auto out) {
        auto run = marked.begin() + static_cast<std::ptrdiff_t>(first_marked_of_row(marked, first));
        for (int y = first; y < end; ++y) {
            int x = 0;
            for (; run != marked.end() && run->row == y; ++run) {
                *out++ = {y, x, run->first - 1};
                x = run->last + 1;
            }
            *out++ = {y, x, width - 1};
        }
    };
    std::vector<InkRun> clear;
    const std::size_t count = marked.size() + static_cast<std::size_t>(height);
    // One thread appends the runs, which is quicker than writing them over runs made first.
    if (threads <= 1) {
        clear.reserve(count);
        write_rows(0, height, std::back_inserter(clear));
        return clear;
    }
    clear.resize(count);
    for_each_sweep_strip(0, height, threads, [&](int first, int end) {
        const std::size_t first_marked = first_marked_of_row(marked, first);
        write_rows(first, end, clear.begin() + static_cast<std::ptrdiff_t>(first_marked + first));
    });
    return clear;
}

// Appends `run` to `runs`, joined to the last when it continues that in its row; an empty run adds nothing.
[[gnu::always_inline]] inline void add_joined(std::vector<InkRun>& runs, const InkRun& run) {
    if (run.first > run.last) return;
    if (!runs.empty() && runs.back().row == run.row && runs.back().last + 1 == run.first)
        runs.back().last = run.last;
    else
        runs.push_back({run.row, run.first, run.last});
}

// The largest clear area, in pixels across and down, that is a hole.
struct HoleSize {
    int width, height;
};

bool is_hole(const InkComponent& area, HoleSize limits) {
    const bool enclosed = area.first_row > 0;  // the rim joins everything else to the first row
    return enclosed && area.width() <= limits.width && area.height() <= limits.height;
}

// Fills the holes of the rows from `first` to `end` (exclusive) in `edges`, and answers the rows' marked runs, each
// filled hole joined to the runs on either side of it. In each row the clear runs and the marked ones take turns,
// from a clear one at the left edge, perhaps empty, to one at the right, so the marked runs are the gaps between the
// clear ones of a row.
std::vector<InkRun> filled_rows(PixelMask& edges, const Labelling& clear, HoleSize limits, int first, int end) {
    const auto row_start = [&](int y) {
        return static_cast<std::size_t>(std::ranges::lower_bound(clear.runs, y, {}, &InkRun::row) - clear.runs.begin());
    };
    const std::span rows = std::span(clear.runs).subspan(row_start(first), row_start(end) - row_start(first));
    std::vector<InkRun> filled;
    filled.reserve(rows.size() - static_cast<std::size_t>(end - first));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const InkRun& run = rows[i];
        if (is_hole(clear.components[run.component], limits)) {
            edges.mark(run);
            add_joined(filled, run);
        }
        if (i + 1 < rows.size() && rows[i + 1].row == run.row)
            add_joined(filled, {run.row, run.last + 1, rows[i + 1].first - 1});
    }
    return filled;
}

// The runs of the map as it stands, from those before it was closed: closing marks only the rows that it closes.
template <typename Mask>
void rows_closed_again(const Mask& edges, const FrameRegions& regions, std::vector<InkRun>& runs) {
    const std::vector<bool> closed = regions.closed_rows();
    std::vector<InkRun> updated;
    updated.reserve(runs.size() + 2 * static_cast<std::size_t>(std::ranges::count(closed, true)));
    auto run = runs.begin();
    for (int y = 0; y < edges.height(); ++y) {
        auto row_end = run;
        while (row_end != runs.end() && row_end->row == y) ++row_end;
        if (closed[y])
            edges.append_runs(y, y + 1, updated);
        else
            updated.insert(updated.end(), run, row_end);
        run = row_end;
    }
    runs = std::move(updated);
}

HoleSize largest_hole(int width, int height, PictureSize size) {
    const auto page_limit = [](int side) { return std::max(400, side / 4); };
    if (size == PictureSize::Band) return {3 * width / 4, 19 * height / 20};
    return {page_limit(width), page_limit(height)};
}

}  // namespace

template <typename Mask>
bool close_frame_components(Mask& edges, int threads, std::vector<InkRun>* runs) {
    if (std::min(edges.width(), edges.height()) <= 2 * kEdgeMapRim) return false;
    const FrameLine lines[] = {{true, kEdgeMapRim},
                               {false, edges.width() - 1 - kEdgeMapRim},
                               {true, edges.height() - 1 - kEdgeMapRim},
                               {false, kEdgeMapRim}};
    std::optional<FrameRegions> regions;  // labelled when a line first needs closing
    for (const FrameLine& line : lines) {
        if (stretches_on(edges, line) <= 1) continue;
        // The runs, when given, are labelled in their own memory, and taken back once the lines are closed; a map of
        // bits is labelled without them.
        if (!regions) {
            if constexpr (std::is_same_v<Mask, PixelBits>) {
                if (!runs) regions.emplace(edges, lines, threads);
            }
            if (!regions)
                regions.emplace(edges.width(), edges.height(), runs ? std::move(*runs) : edges.runs(threads), threads);
        }
        close_along(edges, *regions, line);
    }
    if (regions && runs) {
        *runs = regions->take_runs();
        rows_closed_again(edges, *regions, *runs);
    }
    return regions.has_value();
}

std::vector<InkRun> fill_holes(PixelMask& edges, std::vector<InkRun> marked, PictureSize size, int threads) {
    const auto [max_width, max_height] = largest_hole(edges.width(), edges.height(), size);

    // Only the box of each clear area counts, not the order of the areas, so threads may share their labelling.
    const int height = edges.height();
    std::vector<InkRun> between = runs_between(marked, edges.width(), height, threads);
    marked = {};  // the clear runs tell the marked ones
    const Labelling clear = label_runs(std::move(between), Connectivity::Eight, threads);
    // A filled hole joins the marked runs on either side of it, and nothing beyond its row, so the rows are filled in
    // strips, each on the thread that takes it, into runs of its own, which are then joined in the order of the rows.
    std::mutex adding;
    std::vector<std::pair<int, std::vector<InkRun>>> strips;
    for_each_sweep_strip(0, height, threads, [&](int first, int end) {
        std::vector<InkRun> filled = filled_rows(edges, clear, {max_width, max_height}, first, end);
        const std::scoped_lock lock(adding);
        strips.emplace_back(first, std::move(filled));
    });
    if (strips.size() == 1) return std::move(strips.front().second);
    std::ranges::sort(strips, {}, &std::pair<int, std::vector<InkRun>>::first);
    std::size_t count = 0;
    for (const auto& strip : strips) count += strip.second.size();
    std::vector<InkRun> filled;
    filled.reserve(count);
    for (const auto& strip : strips) filled.insert(filled.end(), strip.second.begin(), strip.second.end());
    return filled;
}

void fill_holes(PixelBits& edges, PictureSize size, int threads) {
    const HoleSize limits = largest_hole(edges.width(), edges.height(), size);
    {
        // Only the box of each clear area counts, not the order of the areas, so threads may share their labelling,
        // which keeps the area of each clear run rather than the runs; a hole is marked in its own row, once the row's
        // clear runs are found, so the rows are marked in strips on the threads that take them.
        const BitComponents clear(edges, threads, BitComponents::Runs::Clear, Connectivity::Eight);
        clear.mark_wanted(edges, threads, [&](const InkComponent& area) { return is_hole(area, limits); });
    }
}

template bool close_frame_components(PixelMask& edges, int threads, std::vector<InkRun>* runs);
template bool close_frame_components(PixelBits& edges, int threads, std::vector<InkRun>* runs);

}  // namespace pg::ocr
