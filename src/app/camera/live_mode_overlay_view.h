#pragma once

#include <QWidget>

#include "app/camera/band_geometry.h"
#include "dictionary/phrase_model.h"

class QLabel;

namespace pg {

class CandidateTableController;
class CandidateTableView;
class CrosshairView;
class PhraseBox;
class VXButton;
class PreferenceController;
struct Services;

// What lies over the live picture: a veil with the magnifier's lens cut out, the crosshair and its bubble, the camera's
// buttons and the candidates. It is a child of the camera view, which gets the clicks on its empty parts.
class LiveModeOverlayView : public QWidget {
    Q_OBJECT

public:
    LiveModeOverlayView(const Services& services, const CandidateTableController& candidates, QWidget* parent);

    // Where the lens lies now; it changes with the view's size.
    Magnifier magnifier() const { return magnifier_; }

    void refreshRecognizedTextLabelWithDictionaryPhrase(const PGDictionaryPhraseModel& phrase,
                                                        const QString& messageWhenTargetPhraseIsEmpty);
    void setCrosshairPointViewAnimating(bool animating);

    // What the buttons and the tip show.
    struct CameraState {
        bool available = true;
        bool paused = false;
        bool hasTorch = false;
        bool torchOn = false;
        bool movable = false;     // the camera is a picture that is dragged
        bool switchable = false;  // there are other cameras to choose
    };
    void showCameraState(const CameraState& state);
    // True while the gallery button shows and can be pressed.
    bool canPickImage() const;

signals:
    void magnifierMoved(const QPointF& center);
    void requestTakePhoto();
    void requestPickImage();
    void requestTogglePause();
    void requestToggleTorch();
    void requestSwitchCamera();
    void didSelectedCandidateDictionaryPhrase(const pg::PGDictionaryPhraseModel& phrase);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    VXButton* addRoundButton(const char* name, const QString& icon, const char* descriptionKey, int side);
    void drawBackdrop();

    void placeCandidates();
    // The tip shows while the camera runs, until it is closed, wherever the lens has room for it.
    void updateTip();

    PreferenceController& preferences_;
    Magnifier magnifier_;
    QPixmap backdrop_;
    CandidateTableView* candidateTable_;
    CrosshairView* crosshairPointView_;
    PhraseBox* recognizedPhraseView_;
    VXButton* vxButtonPickImage_;
    VXButton* vxButtonTakePhoto_;
    VXButton* vxButtonPausePreview_;
    VXButton* vxButtonTorchlight_;
    VXButton* vxButtonSwitchCamera_;
    QWidget* tipView_;
    QLabel* tipLabel_;
    bool tipWanted_ = false;
    bool tipFits_ = true;
};

}  // namespace pg
