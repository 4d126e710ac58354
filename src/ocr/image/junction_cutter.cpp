/*
 * Finds where characters join the line they stand on, and answers the runs at which to part them.
 * The component is redrawn with its small gaps bridged and held as one list of records per row. A
 * long run leads to the rule, whose runs are marked; runs that widen downwards near it become
 * candidate cuts, and each candidate is then spared, left or moved up its stroke. The steps pass
 * their findings on through the marks of the shared records, so their order matters.
 */
#include "ocr/image/junction_cutter.h"

#include "ocr/image/pixel_mask.h"

namespace pg::ocr {
namespace {

constexpr int kRuleRunLength = 50;  // a run of a rule is longer
constexpr int kMaxJunctions = 100;

// `Cut` is provisional until settle() has seen the candidates, and `Kept` is a place given up
// again.
enum class RunMark { None, Cut, Kept, Rule };

struct RunRecord {
    int row, first, last;
    RunMark mark = RunMark::None;

    int length() const { return last - first + 1; }
    bool overlaps(int left, int right) const { return first <= right && left <= last; }
    // The column of slack on either side lets runs of neighbouring rows touch at a corner: 10 to
    // 12 touches 13 to 20.
    bool touches(const RunRecord& other) const { return overlaps(other.first - 1, other.last + 1); }
    bool is_near_target() const { return overlaps(200, 400); }
};

using Runs = std::vector<RunRecord*>;

// Fills the gaps of at most `widest` pixels between marked pixels of `source` along one row or column.
void bridge_gaps(const std::uint8_t* source, std::uint8_t* target, int count, int step, int widest) {
    int last_marked = -1;
    for (int i = 0; i < count; ++i) {
        if (!source[i * step]) continue;
        // Marks at 2 and 6 leave a gap of 3, which is filled when `widest` is 3. Nothing is filled
        // before the first mark or after the last.
        if (last_marked >= 0 && i - last_marked - 1 <= widest)
            for (int gap = last_marked + 1; gap < i; ++gap) target[gap * step] = 1;
        last_marked = i;
    }
}

class JunctionCutter {
public:
    JunctionCutter(const InkComponent& component, std::span<const InkRun> runs, int window_height)
        : component_(component), rows_(window_height) {
        PixelMask own(component.right + 1, window_height);
        for (const InkRun& run : runs) own.mark(run);
        // Both passes read `own` and write to the copy, so pixels filled along the rows cannot
        // help to bridge a column. The runs answered come from the copy and may cover pixels that
        // were not ink.
        PixelMask bridged = own;
        for (int y = 0; y < own.height(); ++y) bridge_gaps(own.row(y), bridged.row(y), own.width(), 1, 3);
        for (int x = 0; x < own.width(); ++x)
            bridge_gaps(own.row(0) + x, bridged.row(0) + x, own.height(), own.width(), 2);
        for (const InkRun& run : bridged.runs()) rows_[run.row].push_back({run.row, run.first, run.last});
    }

    std::vector<InkRun> junctions() {
        RunRecord* rule = find_rule_run();
        if (!rule) return {};
        mark_rule_runs(*rule);
        // Settling waits until the candidates are all marked and takes them from the top row down,
        // because settle() reads the marks of the runs above.
        for (RunRecord* junction : mark_junctions(rule->row)) settle(*junction);

        std::vector<InkRun> cut;
        for (const auto& row : rows_)
            for (const RunRecord& run : row)
                if (run.mark == RunMark::Cut) cut.push_back({run.row, run.first, run.last});
        return cut;
    }

private:
    static constexpr int kUp = -1;
    static constexpr int kDown = 1;

    int height() const { return static_cast<int>(rows_.size()); }

    int ink_in_row(int y) const {
        int ink = 0;
        for (const RunRecord& run : rows_[y]) ink += run.length();
        return ink;
    }

    // The runs of the next row up or down that touch one of `from`, which all lie in one row.
    Runs touching(const Runs& from, int direction) {
        Runs found;
        // `from` must hold a run, which the loops ensure by stopping at an empty level. Each call
        // moves one row, so they end at the window's edge at the latest.
        const int y = from.front()->row + direction;
        if (y < 0 || y >= height()) return found;
        for (RunRecord& run : rows_[y])
            if (std::ranges::any_of(from, [&](const RunRecord* other) { return run.touches(*other); }))
                found.push_back(&run);
        return found;
    }

    // The longest run near the target, from the bottom up. Above the rule a run must be much longer to count.
    RunRecord* find_rule_run() {
        RunRecord* longest = nullptr;
        bool above_rule = false;
        for (int y = component_.last_row; y >= component_.first_row + 15; --y) {
            for (RunRecord& run : rows_[y]) {
                if (run.length() <= kRuleRunLength || !run.is_near_target()) continue;
                // Equal lengths keep the lower run. Once a row with little ink has been passed, a
                // run of 200 gives way only to one of 301 or more, so that long strokes higher up
                // do not displace the rule.
                if (!longest || 2 * run.length() > (above_rule ? 3 : 2) * longest->length()) longest = &run;
            }
            above_rule = above_rule || (longest && ink_in_row(y) < kRuleRunLength);
        }
        return longest;
    }

    // Everything that hangs below the seeds is rule, and so are the long runs stacked on them.
    void spread_rule(const Runs& seeds) {
        for (Runs level = seeds; !level.empty(); level = touching(level, kDown))
            for (RunRecord* run : level) run->mark = RunMark::Rule;

        for (Runs level = seeds; !level.empty();) {
            const Runs above = touching(level, kUp);
            const auto longer_than = [&](int length) {
                Runs chosen = above;
                std::erase_if(chosen, [&](const RunRecord* run) { return run->length() <= length; });
                return chosen;
            };
            level = longer_than(kRuleRunLength);
            for (RunRecord* run : level) run->mark = RunMark::Rule;
            // When no single run is long but the row still holds much ink, the climb goes on
            // through the middling runs without marking them. A row of 45 and 20 passes through
            // the 45, and a run of 60 above it is still marked.
            if (level.empty() && !above.empty() && ink_in_row(above.front()->row) > kRuleRunLength)
                level = longer_than(35);
        }
    }

    void mark_rule_runs(RunRecord& rule) {
        Runs seeds;
        for (RunRecord& run : rows_[rule.row])
            if (run.length() > kRuleRunLength && run.length() > rule.length() / 2) seeds.push_back(&run);
        spread_rule(seeds);

        for (int y = rule.row; y < height() - 10; ++y) {
            bool any_unmarked = false;
            for (RunRecord& run : rows_[y]) {
                if (!run.is_near_target() || run.mark == RunMark::Rule) continue;
                any_unmarked = true;
                // Takes in further pieces of the rule that the seeds did not reach: beside a rule
                // of 200, a run of 161 qualifies and one of 160 does not.
                if (run.length() > kRuleRunLength && 10 * run.length() > 8 * rule.length()) spread_rule({&run});
            }
            if (!any_unmarked) break;
        }
    }

    // The box of what can be reached from `run` by going up only.
    LineBox structure_above(RunRecord* run) {
        LineBox box{run->first, run->row, run->last, run->row};
        for (Runs level{run}; !level.empty(); level = touching(level, kUp))
            for (const RunRecord* part : level) box = united(box, {part->first, part->row, part->last, part->row});
        return box;
    }

    bool is_char_above(RunRecord& run) {
        if (run.row < 10 || run.mark == RunMark::Rule || !run.overlaps(100, 500)) return false;
        const Runs above = touching({&run}, kUp);
        if (above.empty() || std::ranges::count(above, RunMark::Rule, &RunRecord::mark) > 0) return false;
        bool any_small = false;
        // One structure taller than 10 is enough, whatever stands beside it. Failing that, a
        // single low or flat one rules the run out: a box 8 high and 40 wide is flat, as 40 is
        // more than 4 times 8.
        for (RunRecord* start : above) {
            const LineBox box = structure_above(start);
            if (box.height() > 10) return true;
            const bool flat = box.width() > kRuleRunLength || box.width() > 4 * box.height();
            any_small = any_small || box.height() < 6 || (box.height() < 10 && flat);
        }
        return !any_small;
    }

    Runs mark_junctions(int rule_row) {
        Runs found;
        for (int y = std::max(rule_row - 15, 0); y <= std::min(rule_row + 20, height() - 1); ++y) {
            for (RunRecord& run : rows_[y]) {
                const bool widens_below = std::ranges::any_of(touching({&run}, kDown), [&](const RunRecord* below) {
                    // A run of 10 needs one of at least 18 below it.
                    return below->length() > 9 && 10 * below->length() >= 18 * run.length();
                });
                if (!widens_below || !is_char_above(run)) continue;
                run.mark = RunMark::Cut;
                found.push_back(&run);
                if (std::ssize(found) == kMaxJunctions) return found;
            }
        }
        return found;
    }

    bool leads_down_to_rule(RunRecord& run) {
        for (Runs level{&run}; !level.empty(); level = touching(level, kDown))
            if (std::ranges::count(level, RunMark::Rule, &RunRecord::mark) > 0) return true;
        return false;
    }

    // Spares a junction that cuts nothing loose, and moves the others up to the narrowest place of their stroke.
    void settle(RunRecord& junction) {
        Runs above = touching({&junction}, kUp);
        // If the runs above are all cut and narrower, the stroke is already parted there and a
        // second cut would free nothing.
        const bool already_cut = std::ranges::all_of(above, [&](const RunRecord* run) {
            return run->mark == RunMark::Cut && run->length() < junction.length();
        });
        if (already_cut || !leads_down_to_rule(junction)) {
            junction.mark = RunMark::Kept;
            return;
        }
        // Climbs while the stroke neither forks nor widens: from 10 through 5 to 4, stopping below
        // a 6. If the 5 was a candidate too, it has already moved its cut to the 4 and is no
        // longer marked as cut, so the 10 climbs to the same place and both share one cut.
        for (RunRecord* cut = &junction; above.size() == 1 && above.front()->length() < cut->length();) {
            cut->mark = RunMark::Kept;
            cut = above.front();
            cut->mark = RunMark::Cut;
            above = touching({cut}, kUp);
        }
    }

    InkComponent component_;
    // Filled only by the constructor. The other methods hold pointers to these records, so no row
    // may grow or shrink afterwards.
    std::vector<std::vector<RunRecord>> rows_;
};

}  // namespace

std::vector<InkRun> find_junction_runs(const InkComponent& component, std::span<const InkRun> runs, int window_height) {
    return JunctionCutter(component, runs, window_height).junctions();
}

}  // namespace pg::ocr
