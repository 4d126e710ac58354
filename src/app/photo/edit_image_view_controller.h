#pragma once

#include "ui/kit/view_controller.h"

namespace pg {

class Navigator;
class VXImageBrowseView;

enum class PhotoOrigin { Taken, Picked };

// Shows a photo before its text is read: the user turns it upright, sets the languages, and uses it or gets another.
class EditImageForTranslationViewController : public VXViewController {
    Q_OBJECT

public:
    // A photo that was taken is shown over the screen that took it.
    EditImageForTranslationViewController(Navigator& navigator, const QImage& image, PhotoOrigin origin);

    // Leaves all photo screens.
    void handleBack() override { goRoot(); }

private:
    void pickAnother();
    void usePhoto();

    Navigator& navigator_;
    VXImageBrowseView* browseView_;
};

}  // namespace pg
