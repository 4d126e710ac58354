#pragma once

#include <QPointer>

#include "ui/kit/view_controller.h"

namespace pg {

class Navigator;
class VXBusyView;
class VXButton;
class VXCameraView;

// The still camera for photographing a page. The whole still, not just what the preview shows of it, goes on to the
// edit screen. The camera runs only while this screen shows.
class FakeSystemCameraViewController : public VXViewController {
    Q_OBJECT

public:
    explicit FakeSystemCameraViewController(Navigator& navigator);

protected:
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    void setFlashState(size_t state);
    void takePhoto();
    void receiveStill(const QImage& still);

    Navigator& navigator_;
    VXCameraView* cameraView_;
    VXButton* flashButton_;
    size_t flashState_ = 0;
    QPointer<VXBusyView> shutterCover_;
};

}  // namespace pg
