#pragma once

#include <cstdint>
#include <vector>

#include "ocr/core/run_labeller.h"
#include "ocr/core/shared_work.h"
#include "ocr/image/pixel_bits.h"
#include "ocr/image/pixel_mask.h"

namespace pg::ocr {

// The components of a mask held as bits, labelled without holding the mask's runs: each run's component is kept as
// one number, by the run's place in the order of the runs, row by row and left to right, and the runs are found again
// from the bits where they are needed. A quarter of the memory of the runs themselves, for the edges and the ink of a
// tall page at twice its size.
//
// The components are those that label_runs finds from the same runs, with the same boxes and pixel counts, but perhaps
// in another order, which depends on the number of threads: only for callers that do not depend on the order. A row's
// runs are found from the mask as it stands, so a row must not change before its runs are last needed.
class BitComponents {
public:
    enum class Runs {
        Marked,
        // The clear runs between the marked ones, as PixelBits::clear_runs gives them: one more a row than the marked
        // runs, the first and the last perhaps empty.
        Clear,
    };

    // `threads` share the labelling.
    BitComponents(const PixelBits& mask, int threads, Runs runs = Runs::Marked,
                  Connectivity connectivity = Connectivity::Four);

    int size() const { return static_cast<int>(components_.size()); }
    const std::vector<InkComponent>& components() const { return components_; }
    const InkComponent& operator[](int index) const { return components_[index]; }
    // The first of a component's runs, row by row and left to right.
    const InkRun& first_run(int index) const { return first_runs_[index]; }

    // The components with their runs, found again from `mask`, the mask that was labelled, and held in lists of a
    // few components each rather than in one. The labels are let go.
    Regions regions(const PixelBits& mask) &&;

    // The component of the marked pixel at `x`, `y` of the mask that was labelled; -1 for a clear one. Only for marked
    // runs.
    int component_at(const PixelBits& mask, int x, int y) const;

    // Clears from `mask`, the mask that was labelled, the pixels of each component that is 0 among `kept`, which
    // holds a 0 or 1 for each. `threads` share its rows.
    void clear_erased(PixelBits& mask, const std::vector<std::uint8_t>& kept, int threads) const;
    // Marks in `mask`, the mask that was labelled, the runs of each component that `wanted(component)` answers true
    // for. `threads` share its rows.
    template <typename Wanted>
    void mark_wanted(PixelBits& mask, int threads, Wanted wanted) const {
        visit_runs(mask, threads, [&](const InkRun& run, int component) {
            if (wanted(components_[component])) mask.mark(run);
        });
    }

private:
    struct Strip {
        int first_row;
        int end_row;
    };
    struct StripComponents;

    StripComponents label_strip(const PixelBits& mask, const Strip& strip);
    void join(const PixelBits& mask, std::vector<StripComponents>& strips);
    // The runs of row `y`, in place of those that `row` held.
    void runs_of_row(const PixelBits& mask, int y, std::vector<InkRun>& row) const;
    // Hands `visit` each run with its component, row by row, once all the runs of the run's row are found, so that
    // it may change the row. Each strip of rows visits only its own, whose words no other row shares.
    template <typename Visit>
    void visit_runs(const PixelBits& mask, int threads, Visit visit) const {
        for_each_row_strip(0, mask.height(), threads, [&](int first, int end) {
            std::vector<InkRun> row;
            for (int y = first; y < end; ++y) {
                runs_of_row(mask, y, row);
                const int* labels = labels_.data() + row_starts_[y];
                for (std::size_t i = 0; i < row.size(); ++i) visit(row[i], labels[i]);
            }
        });
    }

    Runs runs_;
    int reach_;  // 1 when a diagonal step connects

    std::vector<std::size_t> row_starts_;  // the place of each row's first run among all the runs, and one past
    std::vector<Strip> strips_;
    std::vector<int> labels_;  // the component of each run
    std::vector<InkComponent> components_;
    std::vector<InkRun> first_runs_;
};

}  // namespace pg::ocr
