#pragma once

#include <cstdint>
#include <vector>

#include "ocr/core/run_labeller.h"
#include "ocr/image/pixel_bits.h"

namespace pg::ocr {

// The 4-connected components of a mask held as bits, labelled without holding the mask's runs: each run's component
// is kept as one number, by the run's place in the order of the mask's runs, row by row and left to right, and the
// runs are found again from the bits where they are needed. A quarter of the memory of the runs themselves, for the
// ink of a tall page at twice its size.
//
// The components are those that label_runs finds, with the same boxes and pixel counts, but perhaps in another order,
// which depends on the number of threads: only for callers that do not depend on the order. The mask must not change
// while they are used.
class BitComponents {
public:
    // `threads` share the labelling.
    BitComponents(const PixelBits& mask, int threads);

    int size() const { return static_cast<int>(components_.size()); }
    const std::vector<InkComponent>& components() const { return components_; }
    const InkComponent& operator[](int index) const { return components_[index]; }
    // The first of a component's runs, row by row and left to right.
    const InkRun& first_run(int index) const { return first_runs_[index]; }

    // Clears from `mask`, the mask that was labelled, the pixels of each component that is 0 among `kept`, which
    // holds a 0 or 1 for each. `threads` share its rows.
    void clear_erased(PixelBits& mask, const std::vector<std::uint8_t>& kept, int threads) const;

private:
    struct Strip {
        int first_row;
        int end_row;
    };
    struct StripComponents;

    StripComponents label_strip(const PixelBits& mask, const Strip& strip);
    void join(const PixelBits& mask, std::vector<StripComponents>& strips);

    std::vector<std::size_t> row_starts_;  // the place of each row's first run among all the runs, and one past
    std::vector<Strip> strips_;
    std::vector<int> labels_;  // the component of each run
    std::vector<InkComponent> components_;
    std::vector<InkRun> first_runs_;
};

}  // namespace pg::ocr
