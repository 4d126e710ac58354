#include "ocr/image/bit_components.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <utility>

#include "ocr/core/shared_work.h"

namespace pg::ocr {
namespace {

// Fewer runs than this to a strip cost more in hand-offs and joins across strips than they save.
constexpr std::size_t kLeastRunsOfStrip = 16384;

// Sets that are joined, each held by the least of its members: a component met first stays ahead of those it takes in.
class HeldSets {
public:
    int add() {
        held_by_.push_back(static_cast<int>(held_by_.size()));
        return held_by_.back();
    }
    void add_all(int count) {
        held_by_.resize(static_cast<std::size_t>(count));
        std::iota(held_by_.begin(), held_by_.end(), 0);
    }
    int holder_of(int index) {
        while (held_by_[index] != index) index = held_by_[index] = held_by_[held_by_[index]];
        return index;
    }
    // Answers the holder of both.
    int unite(int one, int other) {
        const int a = holder_of(one), b = holder_of(other);
        const auto [holder, held] = std::minmax(a, b);
        held_by_[held] = holder;
        return holder;
    }
    int size() const { return static_cast<int>(held_by_.size()); }

private:
    std::vector<int> held_by_;
};

}  // namespace

// A strip's components, in the order in which they were first met, with their first runs.
struct BitComponents::StripComponents {
    std::vector<InkComponent> components;
    std::vector<InkRun> first_runs;
};

BitComponents::BitComponents(const PixelBits& mask, int threads, Runs runs, Connectivity connectivity)
    : runs_(runs), reach_(connectivity == Connectivity::Eight ? 1 : 0), row_starts_(mask.height() + 1) {
    const int height = mask.height();
    // The runs are counted first, so that each strip writes the labels of its own runs in their places.
    const std::size_t more_of_row = runs == Runs::Clear ? 1 : 0;
    for_each_row_strip(0, height, threads, [&](int first, int end) {
        for (int y = first; y < end; ++y) row_starts_[y + 1] = mask.count_runs(y) + more_of_row;
    });
    std::partial_sum(row_starts_.begin(), row_starts_.end(), row_starts_.begin());
    const std::size_t all_runs = row_starts_.back();
    labels_.resize(all_runs);

    // Strips of whole rows of about equal runs; none is empty.
    const auto strips =
        static_cast<int>(std::clamp<std::size_t>(all_runs / kLeastRunsOfStrip, 1, std::max(threads, 1)));
    int first_row = 0;
    for (int strip = 1; strip < strips; ++strip) {
        const auto bound = std::ranges::lower_bound(row_starts_, all_runs * strip / strips);
        const int row = std::max(static_cast<int>(bound - row_starts_.begin()), first_row + 1);
        if (row >= height) break;
        strips_.push_back({first_row, row});
        first_row = row;
    }
    strips_.push_back({first_row, height});

    std::vector<StripComponents> labelled(strips_.size());
    for_each_part(static_cast<int>(strips_.size()),
                  [&](int strip) { labelled[strip] = label_strip(mask, strips_[strip]); });
    join(mask, labelled);
}

void BitComponents::runs_of_row(const PixelBits& mask, int y, std::vector<InkRun>& row) const {
    row.clear();
    mask.append_runs(y, y + 1, row);
    if (runs_ == Runs::Marked) return;
    // The clear runs are the gaps before, between and after the marked ones, written over them as they are read.
    const std::size_t marked = row.size();
    row.resize(marked + 1);
    int end = mask.width() - 1;
    for (std::size_t i = marked; i > 0; --i) {
        const InkRun run = row[i - 1];
        row[i] = {y, run.last + 1, end};
        end = run.first - 1;
    }
    row[0] = {y, 0, end};
}

// Each run is held against the runs of the row before, from the first of them that it can still touch: the runs of a
// row come left to right, so one that lies behind a run lies behind the runs after it too.
BitComponents::StripComponents BitComponents::label_strip(const PixelBits& mask, const Strip& strip) {
    std::vector<InkComponent> found;
    std::vector<InkRun> first_found;
    HeldSets sets;
    std::vector<InkRun> before, row;
    const int* labels_before = nullptr;
    for (int y = strip.first_row; y < strip.end_row; ++y) {
        runs_of_row(mask, y, row);
        int* labels = labels_.data() + row_starts_[y];
        std::size_t above = 0;
        for (std::size_t i = 0; i < row.size(); ++i) {
            const InkRun& run = row[i];
            const int first = run.first - reach_;
            const int last = run.last + reach_;
            while (above < before.size() && before[above].last < first) ++above;
            int owner = -1;
            for (std::size_t touching = above; touching < before.size() && before[touching].first <= last; ++touching) {
                const int touched = sets.holder_of(labels_before[touching]);
                if (owner < 0 || touched == owner) {
                    owner = touched;
                    continue;
                }
                const int holder = sets.unite(owner, touched);
                widen(found[holder], found[holder == owner ? touched : owner]);
                owner = holder;
            }
            if (owner < 0) {
                owner = sets.add();
                found.push_back({run.first, run.last, y, y, 0});
                first_found.push_back(run);
            }
            InkComponent& component = found[owner];
            component.left = std::min(component.left, run.first);
            component.right = std::max(component.right, run.last);
            component.last_row = std::max(component.last_row, y);
            component.pixel_count += run.length();
            labels[i] = owner;
        }
        before.swap(row);
        labels_before = labels;
    }

    // A set's holder is its first member, so it holds the set's box and its first run.
    StripComponents components;
    std::vector<int> final_index(found.size());
    for (int i = 0; i < sets.size(); ++i) {
        if (sets.holder_of(i) != i) continue;
        final_index[i] = static_cast<int>(components.components.size());
        components.components.push_back(found[i]);
        components.first_runs.push_back(first_found[i]);
    }
    for (int i = 0; i < sets.size(); ++i) final_index[i] = final_index[sets.holder_of(i)];
    for (std::size_t run = row_starts_[strip.first_row]; run < row_starts_[strip.end_row]; ++run)
        labels_[run] = final_index[labels_[run]];
    return components;
}

// Joins the components of each strip's first row to those of the last row of the strip before that they touch, and
// numbers the joined components strip by strip.
void BitComponents::join(const PixelBits& mask, std::vector<StripComponents>& strips) {
    std::vector<int> offsets{0};
    for (const StripComponents& strip : strips)
        offsets.push_back(offsets.back() + static_cast<int>(strip.components.size()));
    HeldSets sets;
    sets.add_all(offsets.back());
    std::vector<InkRun> lower, upper;
    for (std::size_t strip = 1; strip < strips_.size(); ++strip) {
        const int row = strips_[strip].first_row;
        runs_of_row(mask, row - 1, lower);
        runs_of_row(mask, row, upper);
        const int* lower_labels = labels_.data() + row_starts_[row - 1];
        const int* upper_labels = labels_.data() + row_starts_[row];
        std::size_t from = 0;
        for (std::size_t i = 0; i < upper.size(); ++i) {
            const int first = upper[i].first - reach_;
            const int last = upper[i].last + reach_;
            while (from < lower.size() && lower[from].last < first) ++from;
            for (std::size_t j = from; j < lower.size() && lower[j].first <= last; ++j)
                sets.unite(offsets[strip - 1] + lower_labels[j], offsets[strip] + upper_labels[i]);
        }
    }

    // A holder comes first, in an earlier strip or earlier in its own, so its first run is the set's.
    std::vector<int> final_index(offsets.back());
    for (std::size_t strip = 0; strip < strips.size(); ++strip) {
        for (int i = 0; i < static_cast<int>(strips[strip].components.size()); ++i) {
            const int index = offsets[strip] + i;
            const int holder = sets.holder_of(index);
            if (holder == index) {
                final_index[index] = static_cast<int>(components_.size());
                components_.push_back(strips[strip].components[i]);
                first_runs_.push_back(strips[strip].first_runs[i]);
            } else {
                final_index[index] = final_index[holder];
                widen(components_[final_index[index]], strips[strip].components[i]);
            }
        }
    }
    strips.clear();
    if (strips_.size() == 1) return;
    for_each_part(static_cast<int>(strips_.size()), [&](int strip) {
        for (std::size_t run = row_starts_[strips_[strip].first_row]; run < row_starts_[strips_[strip].end_row]; ++run)
            labels_[run] = final_index[offsets[strip] + labels_[run]];
    });
}

Regions BitComponents::regions(const PixelBits& mask) && {
    // Lists of about this many runs, 1 MB, fit the room that other blocks leave in the heap; a larger component has a
    // list of its own.
    constexpr int kRunsOfList = 65536;
    const int count = size();
    std::vector<int> starts(static_cast<std::size_t>(count) + 1);
    for (const int label : labels_) ++starts[label + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    std::vector<int> first_components;
    std::vector<std::vector<InkRun>> lists;
    std::vector<InkRun*> next(static_cast<std::size_t>(count));  // where each component's next run goes
    for (int first = 0; first < count;) {
        int end = first + 1;
        while (end < count && starts[end + 1] - starts[first] <= kRunsOfList) ++end;
        first_components.push_back(first);
        std::vector<InkRun>& list = lists.emplace_back(static_cast<std::size_t>(starts[end] - starts[first]));
        for (int i = first; i < end; ++i) next[i] = list.data() + (starts[i] - starts[first]);
        first = end;
    }
    if (lists.empty()) {
        first_components.push_back(0);
        lists.emplace_back();
    }
    std::vector<InkRun> row;
    for (int y = 0; y < mask.height(); ++y) {
        runs_of_row(mask, y, row);
        const int* labels = labels_.data() + row_starts_[y];
        for (std::size_t i = 0; i < row.size(); ++i) *next[labels[i]]++ = {y, row[i].first, row[i].last, labels[i]};
    }
    labels_ = {};
    return {std::move(components_), std::move(lists), std::move(first_components), std::move(starts)};
}

int BitComponents::component_at(const PixelBits& mask, int x, int y) const {
    if (!mask.is_marked(x, y)) return -1;
    // The runs that begin at or before the pixel, counted from the nearer end of the row.
    const std::uint64_t* words = mask.row(y);
    const int word = x >> 6;
    const auto starts_in = [&](int at) { return words[at] & ~(words[at] << 1 | (at > 0 ? words[at - 1] >> 63 : 0)); };
    const std::uint64_t up_to_x = x % 64 == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (x % 64 + 1)) - 1;
    std::size_t begun = 0;
    if (2 * x < mask.width()) {
        for (int at = 0; at < word; ++at) begun += static_cast<std::size_t>(std::popcount(starts_in(at)));
        begun += static_cast<std::size_t>(std::popcount(starts_in(word) & up_to_x));
    } else {
        std::size_t after = static_cast<std::size_t>(std::popcount(starts_in(word) & ~up_to_x));
        for (int at = word + 1; at < mask.words_per_row(); ++at)
            after += static_cast<std::size_t>(std::popcount(starts_in(at)));
        begun = row_starts_[y + 1] - row_starts_[y] - after;
    }
    return labels_[row_starts_[y] + begun - 1];
}

void BitComponents::clear_erased(PixelBits& mask, const std::vector<std::uint8_t>& kept, int threads) const {
    visit_runs(mask, threads, [&](const InkRun& run, int component) {
        if (!kept[component]) mask.clear(run);
    });
}

}  // namespace pg::ocr
