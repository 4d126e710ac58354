/*
 * Shows one photo to be turned, replaced or accepted, along with the language picker. The browse
 * view holds the current picture and its rotation, and the buttons act on it. usePhoto() takes the
 * turned image from there and opens text selection if it has enough pixels.
 */
#include "app/photo/edit_image_view_controller.h"

#include "app/language/language_picker_controller.h"
#include "app/navigator.h"
#include "app/photo/text_selection_view_controller.h"
#include "foundation/strings.h"
#include "ui/kit/alert_view.h"
#include "ui/kit/bar_view.h"
#include "ui/kit/button.h"
#include "ui/kit/image_browse_view.h"
#include "ui/kit/image_picker.h"

namespace pg {
namespace {

using strings::localized;
using Screen = EditImageForTranslationViewController;

// The print of a page with fewer pixels is too coarse to read.
constexpr qint64 kFewestPixels = 800 * 768;

}  // namespace

Screen::EditImageForTranslationViewController(Navigator& navigator, const QImage& image, PhotoOrigin origin)
    : navigator_(navigator), browseView_(new VXImageBrowseView) {
    browseView_->setImage(image);

    // `action` is generic so that one helper connects both member functions and lambdas.
    const auto button = [this](const char* name, const char* icon, const char* titleKey, auto action) {
        VXButton* made = VXButton::forToolBar(icon, localized(titleKey));
        made->setObjectName(name);
        connect(made, &VXButton::clicked, this, action);
        return made;
    };
    const auto rotate = [this] {
        browseView_->animateRotateImageViewWithOrientation(VXImageBrowseView::Turn::Clockwise);
    };

    auto* picker = new LanguagePickerController(navigator.services().dictionary, LanguagePickType::Translation);
    addNavigationBar({})->setViews({picker}, VXBarView::Block::Middle);
    addContent(browseView_, ContentWidth::Full);
    // The first button depends on the origin: a taken photo goes back to the screen beneath that
    // took it, while a picked one is replaced in place. Both are named "retake".
    addBar(VXBarView::toolBar({
        origin == PhotoOrigin::Taken ? button("retake", "photo_camera", "MLS_Retake", &Screen::goBack)
                                     : button("retake", "photo_library", "MLS_PickAnother", &Screen::pickAnother),
        button("rotate", "rotate_right", "MLS_RotateRight", rotate),
        button("usePhoto", "check_circle", "MLS_UsePhoto", &Screen::usePhoto),
    }));
}

void Screen::pickAnother() {
    pickImage(this, [this](const QImage& picture) {
        // A null image leaves the present photo as it is.
        if (!picture.isNull()) browseView_->setImage(picture);
    });
}

void Screen::usePhoto() {
    const QImage photo = browseView_->imageWithApplyRotation();
    // The limit is 800 * 768 = 614400 pixels in all, whatever the shape: 640 x 480 gives 307200
    // and is refused, 600 x 1024 gives just 614400 and passes. The product is taken in 64 bits, as
    // 50000 x 50000 would overflow an int. After a refusal the screen stays, so another photo can
    // be tried.
    if (qint64{photo.width()} * photo.height() < kFewestPixels) {
        VXAlertView::showWithMessage(this, {}, localized("MLS_ImageSizeNotSupport"));
    } else {
        navigator_.open<OCRTextSelectionViewController>(photo);
    }
}

}  // namespace pg
