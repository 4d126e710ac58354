#pragma once

#include <variant>

#include "ocr/image/binarizer.h"
#include "ocr/image/bit_components.h"
#include "ocr/image/picture_size.h"
#include "ocr/image/pixel_bits.h"
#include "ocr/image/pixel_mask.h"

namespace pg::ocr {

// The binariser's last stage: drops the components of ink that are too faint, or of no shape that text has. The ink is
// a PixelMask or PixelBits; either gives the same answer.
template <typename Mask>
class ComponentFilter {
public:
    // `ink` must outlive the filter, and be clear along its border; filtering may clear what it erases from it. The
    // options' threads share the search for its runs, and their labelling too unless long components are to be
    // rescued: a rescue sees what was erased before it, so the components must then come in the order of one thread.
    // Filtering takes the same options.
    ComponentFilter(Mask& ink, PictureSize size, const BinarizeOptions& options);

    // The mean height of the components that could be characters; at least 15.
    int typical_height() const { return typical_height_; }

    // The 1-bit image of what stays. A component is faint when the mean gradient of `grey` along its outline is below
    // `least_gradient`. Filtering lets go of the components, so a filter filters once, and of the grey before the
    // image is made, so that the image may take its place.
    DibImage filter_components(DibImage grey, int least_gradient, const BinarizeOptions& options) &&;

private:
    int measure_typical_height() const;
    // 1 for each component that keeps its place, 0 for each that is erased unless rescued.
    std::vector<std::uint8_t> kept_components(const DibImage& grey, int least_gradient,
                                              const BinarizeOptions& options) const;
    int width_limit() const;
    int height_limit() const;
    bool has_text_shape(const InkComponent& component) const;
    bool could_be_underlined_text(const InkComponent& component) const;
    const std::vector<InkComponent>& components() const;
    const InkRun& first_run(int index) const;

    Mask& ink_;
    PictureSize size_;
    // With their runs; or, for ink held as bits whose components need not come in the order of one thread, by the
    // component of each run, which takes a quarter of the memory of the runs.
    std::variant<Regions, BitComponents> components_;
    int typical_height_;
    int least_dot_side_;  // of a round dot that is kept although small; 0 when none is
};

}  // namespace pg::ocr
