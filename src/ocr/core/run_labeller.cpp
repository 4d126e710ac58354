#include "ocr/core/run_labeller.h"

#include <bit>
#include <cstring>

#include "ocr/core/node_pool.h"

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

    Labelling join(std::vector<InkRun> runs) {
        std::size_t above = 0;  // the first run of the row before that can still touch
        for (InkRun& run : runs) {
            const auto lies_behind = [&](const InkRun& other) {
                return other.row < run.row - 1 || (other.row < run.row && other.last + reach_ < run.first);
            };
            while (lies_behind(runs[above])) ++above;
            int owner = kNone;
            for (std::size_t i = above; runs[i].row < run.row && runs[i].first <= run.last + reach_; ++i) {
                const int touched = root_of(runs[i].component);
                owner = owner == kNone ? touched : merge(owner, touched);
            }
            run.component = add(run, owner);
        }
        return compacted(std::move(runs));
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
        absorbed_by_.push_back(static_cast<int>(found_.size()));
        found_.push_back({run.first, run.last, run.row, run.row, run.length()});
        return absorbed_by_.back();
    }

    static void widen(InkComponent& component, const InkComponent& piece) {
        component.left = std::min(component.left, piece.left);
        component.right = std::max(component.right, piece.right);
        component.first_row = std::min(component.first_row, piece.first_row);
        component.last_row = std::max(component.last_row, piece.last_row);
        component.pixel_count += piece.pixel_count;
    }

    // Each component found gets the index of the one that finally holds it, so that a run takes its index in one step.
    Labelling compacted(std::vector<InkRun> runs) {
        Labelling result;
        std::vector<int> final_index(found_.size());
        for (int i = 0; i < std::ssize(found_); ++i) {
            if (absorbed_by_[i] != i) continue;
            final_index[i] = static_cast<int>(result.components.size());
            result.components.push_back(found_[i]);
        }
        for (int i = 0; i < std::ssize(found_); ++i) final_index[i] = final_index[root_of(i)];
        for (InkRun& run : runs) run.component = final_index[run.component];
        result.runs = std::move(runs);
        return result;
    }

    Survivor survivor_;
    int reach_;  // 1 when a diagonal step connects
    std::vector<InkComponent> found_;
    std::vector<int> absorbed_by_;
};

}  // namespace

std::vector<int> Labelling::label_map(int width, int height) const {
    std::vector<int> labels(static_cast<std::size_t>(width) * height);
    for (const InkRun& run : runs)
        std::fill_n(&labels[static_cast<std::size_t>(run.row) * width + run.first], run.length(), run.component + 1);
    return labels;
}

// Word by word: a run begins or ends wherever a pixel differs from the one before it.
void append_ink_runs(const DibImage& binary, int y, int left, int right, std::vector<InkRun>& runs) {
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
    return RunJoiner(survivor).join(std::move(runs));
}

Labelling label_components(const DibImage& binary, const LayoutRect& area, Survivor survivor) {
    std::vector<InkRun> runs;
    for (int y = area.bottom; y <= area.top; ++y) append_ink_runs(binary, y, area.left, area.right, runs);
    return RunJoiner(survivor).join(std::move(runs));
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
    return RunJoiner(survivor).join(std::move(runs));
}

Labelling label_runs(std::vector<InkRun> runs, Connectivity connectivity) {
    return RunJoiner(Survivor::StartedFirst, connectivity).join(std::move(runs));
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
