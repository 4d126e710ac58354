/*
 * Decides from a bit mask which ways one screen may turn. The mask is copied from the policy's
 * default for the kind of device at construction, whereas the lock is read from the shared policy
 * at each question, so a lock set later takes effect at once.
 */
#include "foundation/interface_orientation_controller.h"

namespace pg {

using enum InterfaceOrientation;

VXInterfaceOrientationController::VXInterfaceOrientationController(const OrientationPolicy& policy, Idiom idiom)
    : policy_(policy), mask_(idiom == Idiom::Tablet ? policy.defaultMaskForiPad : policy.defaultMaskForiPhone) {}

bool VXInterfaceOrientationController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation to,
                                                                              InterfaceOrientation from) const {
    // Staying as it is passes even under the lock, but the orientation still has to be in the
    // mask.
    return (to == from || shouldAutorotate()) && allows(to);
}

quint64 VXInterfaceOrientationController::supportedInterfaceOrientations() const {
    quint64 supported = 0;
    for (const InterfaceOrientation orientation : {Portrait, UpsideDown, LandscapeRight, LandscapeLeft}) {
        // The enum's number gives the bit, not the mask's own layout: LandscapeLeft is 1 << 2 in
        // the mask and 1 << 4 = 16 here.
        if (allows(orientation)) supported |= quint64{1} << static_cast<int>(orientation);
    }
    return supported;
}

bool VXInterfaceOrientationController::allows(InterfaceOrientation orientation) const {
    switch (orientation) {
        case Portrait: return (mask_ & kMaskPortrait) != 0;
        case UpsideDown: return (mask_ & kMaskUpsideDown) != 0;
        case LandscapeRight: return (mask_ & kMaskLandscapeRight) != 0;
        case LandscapeLeft: return (mask_ & kMaskLandscapeLeft) != 0;
    }
    return false;
}

}  // namespace pg
