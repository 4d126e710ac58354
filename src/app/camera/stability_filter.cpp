/*
 * Judges stillness from the summed change per axis between successive samples: enough calm ones in
 * a row set the stable flag, and one at the limit or above clears it.
 */
#include "app/camera/stability_filter.h"

#include <cmath>

namespace pg {

std::optional<double> StabilityFilter::add(Acceleration sample) {
    const std::optional<Acceleration> previous = std::exchange(previous_, sample);
    if (!previous) return std::nullopt;

    const auto motion = static_cast<float>(std::abs(sample.x - previous->x) + std::abs(sample.y - previous->y) +
                                           std::abs(sample.z - previous->z));
    if (motion >= motionLimit_) {
        disturb();
    } else if (++calmSamples_ >= calmSamplesNeeded_) {
        stable_ = true;
    }
    return motion;
}

void StabilityFilter::disturb() {
    calmSamples_ = 0;
    stable_ = false;
}

void StabilityFilter::restart() {
    // The next sample then only becomes the new reference and yields no motion; the stable flag
    // keeps its value.
    previous_.reset();
    calmSamples_ = 0;
}

}  // namespace pg
