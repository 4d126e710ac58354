#pragma once

#include <QtGlobal>

namespace pg {

enum class InterfaceOrientation { Portrait = 1, UpsideDown = 2, LandscapeRight = 3, LandscapeLeft = 4 };

// The orientations that a screen allows.
enum OrientationMask : quint64 {
    kMaskPortrait = 1 << 0,
    kMaskUpsideDown = 1 << 1,
    kMaskLandscapeLeft = 1 << 2,
    kMaskLandscapeRight = 1 << 3,
    kMaskAllOrientations = kMaskPortrait | kMaskUpsideDown | kMaskLandscapeLeft | kMaskLandscapeRight,
};

// What all screens share. A change of a default reaches only the controllers that are made afterwards.
struct OrientationPolicy {
    quint64 defaultMaskForiPad = kMaskPortrait;
    quint64 defaultMaskForiPhone = kMaskAllOrientations;
    bool orientationLock = false;
    bool defaultOrientationMaskLock = false;
};

// Answers for one screen whether its interface may turn. The policy must outlive it. For the main thread.
class VXInterfaceOrientationController {
public:
    enum class Idiom { Phone, Tablet };

    explicit VXInterfaceOrientationController(const OrientationPolicy& policy, Idiom idiom = Idiom::Phone);

    quint64 mask() const { return mask_; }
    void setMask(quint64 mask) { mask_ = mask; }

    bool shouldAutorotate() const { return !policy_.orientationLock; }
    bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation to, InterfaceOrientation from) const;

    // The allowed orientations, each as the bit of its own number.
    quint64 supportedInterfaceOrientations() const;

private:
    bool allows(InterfaceOrientation orientation) const;

    const OrientationPolicy& policy_;
    quint64 mask_;
};

}  // namespace pg
