#pragma once

#include <optional>

#include "platform/camera/motion_source.h"

namespace pg {

// Tells from accelerometer samples whether the device has been still for long enough. It starts as not stable.
class StabilityFilter {
public:
    static StabilityFilter forPreview() { return {0.05, 3}; }
    static StabilityFilter forStill() { return {0.04, 7}; }

    // Answers the motion since the sample before; nothing for the first sample.
    std::optional<double> add(Acceleration sample);

    // The view moved although no sample says so.
    void disturb();

    // Forgets the samples but not the verdict.
    void restart();

    bool isStable() const { return stable_; }

private:
    StabilityFilter(double motionLimit, int calmSamplesNeeded)
        : motionLimit_(motionLimit), calmSamplesNeeded_(calmSamplesNeeded) {}

    double motionLimit_;
    int calmSamplesNeeded_;
    std::optional<Acceleration> previous_;
    int calmSamples_ = 0;
    bool stable_ = false;
};

}  // namespace pg
