#pragma once

#include <QPointer>

#include "app/camera/band_reader.h"
#include "app/camera/lookup_flow.h"
#include "ui/kit/view_controller.h"

class QStackedWidget;

namespace pg {

class LiveModeOverlayView;
class Navigator;
class StaticModeOverlayView;
class VXBarView;
class VXBusyView;
class VXButton;
class VXCameraView;

// The camera screen, on which the program starts. In the live mode it translates the word under the crosshair; in the
// static mode, the word that is clicked in a still or a picked photo. The camera runs only while this screen shows.
class MainViewController : public VXViewController {
    Q_OBJECT

public:
    explicit MainViewController(Navigator& navigator);

    // Leaves the static mode.
    void handleBack() override;
    // A picture file given from outside (the command line, a file manager) opens as a dropped one does; false when
    // the camera screen takes no picture now.
    bool openPictureFile(const QString& path);

protected:
    // Watches the window, since the camera rests while it is minimised or hidden.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A picture file dropped on the camera opens as one chosen with the gallery button does, and takes the place of a
    // still.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;

private:
    VXButton* makeButton(const char* name, const QString& icon, const char* titleKey, std::function<void()> action);
    void buildTopBar();
    void buildBottomBar();
    void connectFlow();
    void connectCamera();
    void connectKeys();
    void showEntry(const PGDictionaryPhraseModel& phrase);
    bool takesPicture() const;
    // Ctrl+V: a picture on the clipboard opens as a dropped one does; a text is looked up.
    void paste();

    void startCamera();
    void showCameraNotAvailableAlert();
    void showCameraAuthorizationAlert();
    void updateCamera();
    // The camera rests while a list, the wheel or a file dialog is open.
    void setChoosing(bool choosing);
    void switchUIToPreviewMode(PreviewMode mode);
    void takePhoto();
    void receiveStill(const QImage& still);
    void showStill(const QImage& image);
    void choosePicture(std::function<void(const QImage&)> use);
    void launchSelectControllerOfSourceForFullTextTranslation();

    void showFirstWordNotify();
    void showFullTextTranslationGuide();
    void offerPromotion();

    Navigator& navigator_;
    const Services& services_;
    LookupFlow flow_;
    BandReader reader_;

    VXCameraView* vxCameraView_;
    LiveModeOverlayView* liveModeOverlay_;
    StaticModeOverlayView* staticModeOverlay_;
    QStackedWidget* modes_;
    VXBarView* vxBarTop_;
    VXBarView* vxBarBottom_;
    VXButton* vxButtonSearchDictionary_ = nullptr;
    VXButton* vxButtonBackFromStaticMode_ = nullptr;
    VXButton* vxButtonFullTextTranslation_ = nullptr;
    QList<QWidget*> liveButtons_;
    QList<QWidget*> staticButtons_;
    QPointer<VXBusyView> shutterCover_;

    bool onScreen_ = false;
    bool cameraAvailable_ = true;
    bool stoppedWithWindow_ = false;
    bool pausedByUser_ = false;
    bool choosing_ = false;
    bool torchOn_ = false;
    bool isPromotionHasShown_ = false;
};

}  // namespace pg
