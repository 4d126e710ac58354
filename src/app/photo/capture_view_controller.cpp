/*
 * Takes one photo at a time and passes it to the edit screen. takePhoto() covers the screen,
 * pauses the preview and asks for a still; the answer arrives by signal in receiveStill(), which
 * lifts the cover and either opens the edit screen or lets the preview run on. The preview starts
 * and stops with the screen's appearance.
 */
#include "app/photo/capture_view_controller.h"

#include "app/camera/camera_view.h"
#include "app/navigator.h"
#include "app/photo/edit_image_view_controller.h"
#include "app/preference_controller.h"
#include "app/utilities.h"
#include "foundation/strings.h"
#include "ui/kit/alert_view.h"
#include "ui/kit/bar_view.h"
#include "ui/kit/busy_view.h"
#include "ui/kit/button.h"
#include "ui/kit/theme.h"

namespace pg {
namespace {

using strings::localized;
using Screen = FakeSystemCameraViewController;

constexpr int kBarHeight = 90;
constexpr int kShutterSide = 68;

// One step of the flash button. The two flags go to turnOnFlash() as they are, so automatic flash
// needs both set.
struct FlashState {
    const char* icon;
    const char* titleKey;
    bool on;
    bool automatic;
};

// In the order in which the button steps through them.
constexpr std::array kFlashStates{
    FlashState{"flash_auto", "MLS_FlashAuto", true, true},
    FlashState{"flash_on", "MLS_FlashOn", true, false},
    FlashState{"flash_off", "MLS_FlashOff", false, false},
};

VXButton* makeShutter() {
    VXButton* shutter = VXButton::withIcon("photo_camera", localized("MLS_TakePhoto"), VXButton::Look::OnLight);
    shutter->setObjectName("takePhoto");
    shutter->setBackgroundColors(theme::kCard, theme::kPaperPressed);
    shutter->setFixedSize(kShutterSide, kShutterSide);
    shutter->setCornerRadius(kShutterSide);
    shutter->setIconSide(32);
    return shutter;
}

}  // namespace

Screen::FakeSystemCameraViewController(Navigator& navigator)
    : navigator_(navigator),
      cameraView_(new VXCameraView(navigator.services().makeFrameSource)),
      flashButton_(new VXButton) {
    // Cropping is off so that text outside the visible part of the preview is not lost.
    cameraView_->setNeedCropImageByPreviewSize(false);
    cameraView_->setFocusImage("crop_free");
    connect(cameraView_, &VXCameraView::didGetStillImage, this, &Screen::receiveStill);

    flashButton_->setObjectName("flash");
    flashButton_->setFixedSize(56, 48);
    // Steps in a circle: with three states, state 2 leads to (2 + 1) % 3 = 0, the automatic flash.
    connect(flashButton_, &VXButton::clicked, this, [this] { setFlashState((flashState_ + 1) % kFlashStates.size()); });
    VXButton* shutter = makeShutter();
    connect(shutter, &VXButton::clicked, this, &Screen::takePhoto);
    VXButton* cancel = VXButton::withTitle(localized("MLS_Cancel"));
    cancel->setObjectName("cancel");
    cancel->setFont(theme::font(18, QFont::DemiBold));
    connect(cancel, &VXButton::clicked, this, &Screen::goBack);

    auto* bar = new VXBarView(VXBarView::Style::Spread);
    bar->setFixedHeight(kBarHeight);
    bar->setViews({flashButton_, shutter, cancel}, VXBarView::Block::Middle);
    addContent(cameraView_, ContentWidth::Full);
    addBar(bar);
}

// A camera that does not start is reported when the shutter is pressed.
void Screen::viewWillAppear() {
    cameraView_->startCameraPreview();
    // Sets the flash back to automatic at each appearance, also on return from the edit screen. It
    // also gives the button its icon and description, which the constructor leaves unset.
    setFlashState(0);
}

void Screen::viewWillDisappear() {
    cameraView_->stopCameraPreview();
}

// Keeps icon, description and camera in agreement. `state` must be below the number of states, as
// the array is read without a check.
void Screen::setFlashState(size_t state) {
    flashState_ = state;
    const FlashState& flash = kFlashStates[state];
    flashButton_->setImageWithName(flash.icon);
    flashButton_->setDescription(localized(flash.titleKey));
    cameraView_->turnOnFlash(flash.on, flash.automatic);
}

void Screen::takePhoto() {
    // The cover goes up before the capture is asked for, so that receiveStill() finds it even if
    // the answer comes at once.
    shutterCover_ = new VXBusyView(this);
    cameraView_->pauseCameraPreview();
    cameraView_->captureStillImageWithStableCheck(false);
}

void Screen::receiveStill(const QImage& still) {
    // The member is emptied before the cover is dismissed. The test also covers a still that
    // arrives with no cover up, or after the cover was destroyed.
    if (shutterCover_) std::exchange(shutterCover_, nullptr)->dismiss();
    if (still.isNull()) {
        // takePhoto() paused the preview, and with a null image the user stays here, so it has to
        // run again. After a good still it stays paused, as the edit screen opens.
        cameraView_->resumeCameraPreview();
        VXAlertView::showWithMessage(this, {}, localized("MLS_FailedToTakePhoto"));
        return;
    }
    // What is saved is the still as taken, before any turn on the edit screen.
    if (navigator_.services().preferences.autoSaveToAlbum()) utilities::saveToPhotosWithImage(window(), still);
    navigator_.open<EditImageForTranslationViewController>(still, PhotoOrigin::Taken);
}

}  // namespace pg
