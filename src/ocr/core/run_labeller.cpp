#include "ocr/core/run_labeller.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "base/vectorised.h"
#include "ocr/core/node_pool.h"
#include "ocr/core/shared_work.h"

namespace pg::ocr {
namespace {

// The 64 pixels of a row from byte `first` on, the leftmost in the highest bit, a set bit for ink. The row has
// `bytes` bytes; what lies beyond them reads as paper.
std::uint64_t ink_from(const std::uint8_t* row, int bytes, int first) {
    std::uint64_t pixels = 0;
    if (first + 8 <= bytes) {
        std::memcpy(&pixels, row + first, sizeof pixels);
        if constexpr (std::endian::native == std::endian::little) pixels = __builtin_bswap64(pixels);
    } else {
        for (int i = 0; i < 8; ++i) pixels = pixels << 8 | (first + i < bytes ? row[first + i] : 0xFF);
    }
    return ~pixels;
}

// What a search through a row of bytes looks for: ink is any byte but 0.
enum class Wanted { Ink, Paper };
constexpr Wanted is_ink = Wanted::Ink;
constexpr Wanted is_paper = Wanted::Paper;

// The first column from `x` on whose byte is what is wanted, or `end`. Eight bytes are tested at once while eight
// remain: a byte of 0 is found as the lowest byte whose top bit the borrow of subtracting one from each byte sets
// while the byte itself lacks it; a byte above a true 0 may be flagged by its borrow, but never one below it.
int first_where(const std::uint8_t* row, int x, int end, Wanted wanted) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kTops = 0x8080808080808080u;
    for (; x + 8 <= end; x += 8) {
        std::uint64_t word;
        std::memcpy(&word, row + x, sizeof word);
        if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
        const std::uint64_t hits = wanted == Wanted::Ink ? word : (word - kOnes) & ~word & kTops;
        if (hits != 0) return x + std::countr_zero(hits) / 8;
    }
    for (; x < end; ++x)
        if ((row[x] != 0) == (wanted == Wanted::Ink)) return x;
    return end;
}

// Gives runs, taken row by row, their components. An absorbed component points to the one that took it.
class RunJoiner {
public:
    explicit RunJoiner(Survivor survivor, Connectivity connectivity = Connectivity::Eight)
        : survivor_(survivor), reach_(connectivity == Connectivity::Eight ? 1 : 0) {}

    Labelling label(std::vector<InkRun> runs) {
        Labelling result;
        result.components = components_of(runs);
        result.runs = std::move(runs);
        return result;
    }

    // The components of `runs`, in the order in which they were first met; each run is given the index of its own.
    // Each run is held against the runs of the row just before its own, from the first of them that it can still
    // touch: the runs of a row come left to right, so one that lies behind a run lies behind the runs after it too.
    std::vector<InkComponent> components_of(std::span<InkRun> runs) {
        const int reach = reach_;
        InkRun* const end = runs.data() + runs.size();
        InkRun* row_start = runs.data();  // the runs of the row of the run before
        InkRun* above = row_start;        // the first run of the row before that can still touch
        InkRun* above_end = row_start;    // one past the last run of the row before, or `above` for none
        int row = std::numeric_limits<int>::min();
        for (InkRun* run = runs.data(); run != end; ++run) {
            if (run->row != row) {
                above = run->row - 1 == row ? row_start : run;
                above_end = run;
                row_start = run;
                row = run->row;
            }
            const int first = run->first - reach;
            const int last = run->last + reach;
            while (above != above_end && above->last < first) ++above;
            int owner = kNone;
            for (const InkRun* touching = above; touching != above_end && touching->first <= last; ++touching) {
                // A run already held by the owner, itself a root, changes nothing: its root is the owner, found with
                // no step to shorten, and merging the owner with itself keeps it.
                if (touching->component == owner) continue;
                const int touched = root_of(touching->component);
                owner = owner == kNone ? touched : merge(owner, touched);
            }
            run->component = add(*run, owner);
        }
        return compacted(runs);
    }

private:
    static constexpr int kNone = -1;

    int root_of(int index) {
        while (absorbed_by_[index] != index) index = absorbed_by_[index] = absorbed_by_[absorbed_by_[index]];
        return index;
    }

    int merge(int kept, int absorbed) {
        if (kept == absorbed) return kept;
        if (survivor_ == Survivor::StartedFirst && found_[absorbed].first_row < found_[kept].first_row)
            std::swap(kept, absorbed);
        widen(found_[kept], found_[absorbed]);
        absorbed_by_[absorbed] = kept;
        ++absorbed_;
        return kept;
    }

    int add(const InkRun& run, int owner) {
        if (owner != kNone) {
            // Runs come row by row, so the owner began on this row or before it, and this is its last row.
            InkComponent& component = found_[owner];
            component.left = std::min(component.left, run.first);
            component.right = std::max(component.right, run.last);
            component.last_row = run.row;
            component.pixel_count += run.length();
            return owner;
        }
        const int index = static_cast<int>(absorbed_by_.size());
        absorbed_by_.push_back(index);
        found_.push_back({run.first, run.last, run.row, run.row, run.length()});
        return index;
    }

    // Each component found gets the index of the one that finally holds it, so that a run takes its index in one step.
    std::vector<InkComponent> compacted(std::span<InkRun> runs) {
        std::vector<InkComponent> components;
        components.reserve(found_.size() - absorbed_);
        std::vector<int> final_index(found_.size());
        for (int i = 0; i < std::ssize(found_); ++i) {
            if (absorbed_by_[i] != i) continue;
            final_index[i] = static_cast<int>(components.size());
            components.push_back(found_[i]);
        }
        for (int i = 0; i < std::ssize(found_); ++i) final_index[i] = final_index[root_of(i)];
        for (InkRun& run : runs) run.component = final_index[run.component];
        return components;
    }

    Survivor survivor_;
    int reach_;  // 1 when a diagonal step connects
    std::vector<InkComponent> found_;
    std::vector<int> absorbed_by_;
    std::size_t absorbed_ = 0;  // of the components found
};

// Components of several strips of rows, joined where a run of a strip's last row touches one of the next strip's first.
// Each set of joined components is held by the one of them that comes first, strip by strip.
class StripJoiner {
public:
    StripJoiner(std::span<const InkRun> runs, std::span<const std::size_t> bounds,
                const std::vector<std::vector<InkComponent>>& strips, Connectivity connectivity)
        : runs_(runs), bounds_(bounds), reach_(connectivity == Connectivity::Eight ? 1 : 0) {
        offsets_.push_back(0);
        for (const auto& components : strips) offsets_.push_back(offsets_.back() + static_cast<int>(components.size()));
        held_by_.resize(offsets_.back());
        for (int i = 0; i < std::ssize(held_by_); ++i) held_by_[i] = i;
        for (std::size_t strip = 1; strip + 1 < bounds_.size(); ++strip) join_across(strip);

        final_index_.resize(held_by_.size());
        for (std::size_t strip = 0; strip < strips.size(); ++strip) {
            for (int i = 0; i < std::ssize(strips[strip]); ++i) {
                const int index = offsets_[strip] + i;
                const int holder = holder_of(index);
                if (holder == index) {
                    final_index_[index] = static_cast<int>(components_.size());
                    components_.push_back(strips[strip][i]);
                } else {
                    final_index_[index] = final_index_[holder];  // the holder comes first, so it is settled
                    widen(components_[final_index_[index]], strips[strip][i]);
                }
            }
        }
    }

    std::vector<InkComponent> take_components() { return std::move(components_); }
    // The final index of a component of a strip.
    int final_index(std::size_t strip, int component) const { return final_index_[offsets_[strip] + component]; }

private:
    int holder_of(int index) {
        while (held_by_[index] != index) index = held_by_[index] = held_by_[held_by_[index]];
        return index;
    }

    void unite(int one, int other) {
        const int a = holder_of(one), b = holder_of(other);
        if (a != b) held_by_[std::max(a, b)] = std::min(a, b);
    }

    // Joins the runs of the last row of the strip before `strip` to those of its own first row that they touch.
    void join_across(std::size_t strip) {
        const std::size_t middle = bounds_[strip];
        const int upper_row = runs_[middle - 1].row;
        if (runs_[middle].row != upper_row + 1) return;
        std::size_t upper = middle - 1;
        while (upper > bounds_[strip - 1] && runs_[upper - 1].row == upper_row) --upper;
        for (std::size_t lower = middle; lower < bounds_[strip + 1] && runs_[lower].row == upper_row + 1; ++lower) {
            const InkRun& run = runs_[lower];
            while (upper < middle && runs_[upper].last + reach_ < run.first) ++upper;
            for (std::size_t i = upper; i < middle && runs_[i].first <= run.last + reach_; ++i)
                unite(offsets_[strip - 1] + runs_[i].component, offsets_[strip] + run.component);
        }
    }

    std::span<const InkRun> runs_;
    std::span<const std::size_t> bounds_;
    int reach_;
    std::vector<int> offsets_;  // of each strip's components, and one past the last
    std::vector<int> held_by_;
    std::vector<int> final_index_;
    std::vector<InkComponent> components_;
};

// Where the runs are cut into about equal strips of whole rows, first and last bounds included; no strip is empty.
std::vector<std::size_t> strip_bounds(std::span<const InkRun> runs, int strips) {
    std::vector<std::size_t> bounds{0};
    for (int strip = 1; strip < strips; ++strip) {
        std::size_t bound = std::max(runs.size() * strip / strips, bounds.back() + 1);
        while (bound < runs.size() && runs[bound].row == runs[bound - 1].row) ++bound;
        if (bound < runs.size()) bounds.push_back(bound);
    }
    bounds.push_back(runs.size());
    return bounds;
}

}  // namespace

std::vector<int> Labelling::label_map(int width, int height) const {
    std::vector<int> labels(static_cast<std::size_t>(width) * height);
    for (const InkRun& run : runs)
        std::fill_n(&labels[static_cast<std::size_t>(run.row) * width + run.first], run.length(), run.component + 1);
    return labels;
}

// Word by word: a run begins or ends wherever a pixel differs from the one before it. Compiled for current processors
// too, which find the highest set bit of a word in one instruction.
PG_VECTORISED void append_ink_runs(const DibImage& binary, int y, int left, int right, std::vector<InkRun>& runs) {
    if (y < 0 || y >= binary.height()) return;
    const std::uint8_t* row = binary.row(y);
    const auto bytes = static_cast<int>(binary.stride());
    const int begin = std::max(left, 0);
    const int end = std::min(right + 1, binary.width());
    bool inside = false;  // a run that began before the word
    int start = 0;
    for (int base = begin & ~7; base < end; base += 64) {
        const int low = std::max(begin - base, 0);
        const int high = std::min(end - base, 64);
        const std::uint64_t wanted = (~std::uint64_t{0} >> low) & ~(high == 64 ? 0 : ~std::uint64_t{0} >> high);
        const std::uint64_t ink = ink_from(row, bytes, base >> 3) & wanted;
        for (std::uint64_t changes = ink ^ (ink >> 1 | std::uint64_t{inside} << 63); changes != 0;) {
            const int at = std::countl_zero(changes);
            changes &= ~(std::uint64_t{1} << (63 - at));
            if (!inside) {
                start = base + at;
            } else {
                runs.push_back({y, start, base + at - 1});
            }
            inside = !inside;
        }
    }
    if (inside) runs.push_back({y, start, end - 1});
}

Labelling label_components(const DibImage& binary, ScanOrder order, Survivor survivor) {
    if (order == ScanOrder::BottomUp) return label_components(binary, binary.bounds(), survivor);
    std::vector<InkRun> runs;
    for (int row = 0; row < binary.height(); ++row) {
        const std::size_t first = runs.size();
        append_ink_runs(binary, binary.height() - 1 - row, 0, binary.width() - 1, runs);
        for (InkRun& run : std::span(runs).subspan(first)) run.row = row;
    }
    return RunJoiner(survivor).label(std::move(runs));
}

Labelling label_components(const DibImage& binary, const LayoutRect& area, Survivor survivor) {
    std::vector<InkRun> runs;
    for (int y = area.bottom; y <= area.top; ++y) append_ink_runs(binary, y, area.left, area.right, runs);
    return RunJoiner(survivor).label(std::move(runs));
}

Labelling label_components(std::span<const std::uint8_t> pixels, int width, int height, Survivor survivor) {
    std::vector<InkRun> runs;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = first_where(row, 0, width, is_ink); x < width;) {
            const int end = first_where(row, x, width, is_paper);
            runs.push_back({y, x, end - 1});
            x = first_where(row, end, width, is_ink);
        }
    }
    return RunJoiner(survivor).label(std::move(runs));
}

Labelling label_runs(std::vector<InkRun> runs, Connectivity connectivity) {
    return RunJoiner(Survivor::StartedFirst, connectivity).label(std::move(runs));
}

Labelling label_runs(std::vector<InkRun> runs, Connectivity connectivity, int threads) {
    // Fewer runs than this to a strip cost more in hand-offs and joins across strips than they save, so the runs of
    // a page of ordinary height are labelled on the calling thread.
    constexpr std::size_t kLeastRunsOfStrip = 16384;
    const auto strips =
        static_cast<int>(std::clamp<std::size_t>(runs.size() / kLeastRunsOfStrip, 1, std::max(threads, 1)));
    if (strips == 1) return label_runs(std::move(runs), connectivity);

    const std::vector<std::size_t> bounds = strip_bounds(runs, strips);
    std::vector<std::vector<InkComponent>> components(bounds.size() - 1);
    const auto strip_runs = [&](std::size_t strip) {
        return std::span(runs).subspan(bounds[strip], bounds[strip + 1] - bounds[strip]);
    };
    for_each_part(static_cast<int>(components.size()), [&](int strip) {
        components[strip] = RunJoiner(Survivor::StartedFirst, connectivity).components_of(strip_runs(strip));
    });
    StripJoiner joined(runs, bounds, components, connectivity);
    for_each_part(static_cast<int>(components.size()), [&](int strip) {
        for (InkRun& run : strip_runs(strip)) run.component = joined.final_index(strip, run.component);
    });
    return {joined.take_components(), std::move(runs)};
}

LayoutNode* add_component_line(NodePool& pool, std::span<const InkComponent> components, const LayoutRect& line_box) {
    LayoutNode* block = pool.addBlock(nullptr, pool.firstBlock(), {});
    LayoutNode* line = pool.addLine(block, nullptr, nullptr, line_box);
    LayoutNode* last = nullptr;
    for (const InkComponent& component : components) {
        last = pool.addChar(line, last, nullptr, component.bottom_up_box());
        last->tag = component.pixel_count;
    }
    return line;
}

}  // namespace pg::ocr
