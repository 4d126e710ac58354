#pragma once

#include <QPointer>
#include <QWidget>

#include "dictionary/phrase_model.h"

class QBoxLayout;

namespace pg {

class CandidateTableController;
class CandidateTableView;
class CrosshairView;
class VXBusyView;
class VXDictionaryTranslationController;
class VXImageScrollView;

// A still or a picked photo, in which a click asks for the word there, above or beside the candidates.
class StaticModeOverlayView : public QWidget {
    Q_OBJECT

public:
    enum class Rotation { Left = 1, Right = 2 };

    StaticModeOverlayView(VXDictionaryTranslationController& dictionary, const CandidateTableController& candidates,
                          QWidget* parent = nullptr);

    void setImageToRecognize(const QImage& image);
    // Turns the photo in the background; ignored while a turn runs.
    void rotateImageToRecognizeWithType(Rotation rotation);

    // The crosshair shows at the last click while it is animating.
    void setCrosshairPointViewAnimating(bool animating);
    // Marks a phrase, given in pixels of the photo. An empty rectangle takes the mark away.
    void showSelectionRect(const QRect& rect);
    QRect selectionRect() const { return selection_; }
    // Zooms about the middle of the view, within the photo's limits.
    void zoomBy(qreal factor);

signals:
    // `point` is in pixels of the photo.
    void requestRecognize(const QImage& photo, const QPointF& point);
    void didSelectedCandidateDictionaryPhrase(const pg::PGDictionaryPhraseModel& phrase);

protected:
    // A wide view has the candidates beside the photo, as the live mode does; a tall one has them below.
    void resizeEvent(QResizeEvent*) override;

private:
    void placeMarks();

    VXImageScrollView* staticImageScrollView_;
    QWidget* textSelectionRect_;
    CrosshairView* crosshairPointView_;
    CandidateTableView* candidateTable_;
    QBoxLayout* column_;
    QPointer<VXBusyView> vxBusyView_;
    QRect selection_;
    QPointF lastTap_;
};

}  // namespace pg
