/*
 * Shows a photo beside or above a table of candidates and lays two marks over it, a rectangle
 * around a phrase and a crosshair at the last tap. A tap is stored and sent out with the photo as
 * a signal; the rectangle comes in through showSelectionRect. Both are kept in pixels of the
 * photo, and placeMarks converts them to view coordinates after a tap, a zoom or a new rectangle.
 * A turn runs in the background and ends in setImageToRecognize, like any new photo.
 */
#include "app/camera/static_mode_overlay_view.h"

#include <QBoxLayout>
#include <QPainter>

#include "app/camera/candidate_table_view.h"
#include "app/camera/crosshair_view.h"
#include "foundation/images.h"
#include "foundation/strings.h"
#include "platform/dispatch.h"
#include "ui/kit/busy_view.h"
#include "ui/kit/image_scroll_view.h"
#include "ui/kit/theme.h"

namespace pg {
namespace {

// In view pixels, added after the conversion from the photo, so the margin is the same at every
// zoom: a mark of 40 by 20 is drawn 46 by 26.
constexpr int kMarkOverhang = 3;

class SelectionMark : public QWidget {
public:
    // Without this attribute a click on the marked phrase would end at the mark and not reach the
    // image under it.
    explicit SelectionMark(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 128, 0, 110));
        painter.drawRoundedRect(rect(), 4, 4);
    }
};

}  // namespace

StaticModeOverlayView::StaticModeOverlayView(VXDictionaryTranslationController& dictionary,
                                             const CandidateTableController& candidates, QWidget* parent)
    : QWidget(parent),
      staticImageScrollView_(new VXImageScrollView),
      textSelectionRect_(new SelectionMark(staticImageScrollView_->imageView())),
      crosshairPointView_(new CrosshairView(staticImageScrollView_->imageView())),
      candidateTable_(new CandidateTableView(candidates, dictionary, strings::localized("MLS_ClickWordHint"))),
      column_(new QBoxLayout(QBoxLayout::TopToBottom, this)) {
    staticImageScrollView_->imageView()->setCursor(Qt::CrossCursor);
    theme::setBackgroundColor(staticImageScrollView_, theme::kPaperPressed);
    crosshairPointView_->hide();
    connect(staticImageScrollView_, &VXImageScrollView::zoomChanged, this, &StaticModeOverlayView::placeMarks);
    connect(staticImageScrollView_, &VXImageScrollView::tapped, this, [this](QPointF point) {
        // The crosshair is moved before the signal goes out, so a slot that starts its animation
        // at once shows it at the new place.
        lastTap_ = point;
        placeMarks();
        emit requestRecognize(staticImageScrollView_->image(), point);
    });

    connect(candidateTable_, &CandidateTableView::didSelectDictionaryPhrase, this,
            &StaticModeOverlayView::didSelectedCandidateDictionaryPhrase);
    column_->setContentsMargins({});
    column_->setSpacing(0);
    column_->addWidget(staticImageScrollView_, 1);
    column_->addWidget(candidateTable_);
}

void StaticModeOverlayView::resizeEvent(QResizeEvent*) {
    if (const std::optional<int> besidePhoto = CandidateTableView::widthBesidePicture(size())) {
        column_->setDirection(QBoxLayout::LeftToRight);
        candidateTable_->setFixedWidth(*besidePhoto);
        // A fixed size sets both a minimum and a maximum, so the limits of the other layout have
        // to be lifted, or the table would stay two rows high beside the photo.
        candidateTable_->setMinimumHeight(0);
        candidateTable_->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        column_->setDirection(QBoxLayout::TopToBottom);
        candidateTable_->setMinimumWidth(0);
        candidateTable_->setMaximumWidth(QWIDGETSIZE_MAX);
        candidateTable_->setFixedHeight(CandidateTableView::heightForRows(2));
    }
}

void StaticModeOverlayView::setImageToRecognize(const QImage& image) {
    // A turn that is still running belongs to the photo before; its answer goes with the busy view.
    delete vxBusyView_;
    showSelectionRect({});
    staticImageScrollView_->setImage(image);
}

void StaticModeOverlayView::rotateImageToRecognizeWithType(Rotation rotation) {
    if (vxBusyView_) return;
    showSelectionRect({});
    vxBusyView_ = new VXBusyView(staticImageScrollView_);
    const double degrees = rotation == Rotation::Left ? -90 : 90;
    dispatch::inBackground(
        vxBusyView_,
        [photo = staticImageScrollView_->image(), degrees] { return images::imageRotatedByDegrees(photo, degrees); },
        [this](const QImage& turned) {
            // The pointer is emptied before setImageToRecognize runs, which would otherwise delete
            // the busy view that is being dismissed. This also lets the next turn start.
            std::exchange(vxBusyView_, nullptr)->dismiss();
            setImageToRecognize(turned);
        });
}

void StaticModeOverlayView::setCrosshairPointViewAnimating(bool animating) {
    crosshairPointView_->setAnimating(animating);
    crosshairPointView_->setVisible(animating);
}

void StaticModeOverlayView::showSelectionRect(const QRect& rect) {
    selection_ = rect;
    crosshairPointView_->hide();
    placeMarks();
}

void StaticModeOverlayView::zoomBy(qreal factor) {
    staticImageScrollView_->setZoomScale(staticImageScrollView_->zoomScale() * factor,
                                         QRectF(staticImageScrollView_->rect()).center());
}

void StaticModeOverlayView::placeMarks() {
    // toAlignedRect rounds outwards, so no edge of the phrase is cut: 10.4 to 20.2 becomes 10 to
    // 21.
    const QRect mark = staticImageScrollView_->viewRectFromImage(selection_).toAlignedRect();
    textSelectionRect_->setGeometry(mark.adjusted(-kMarkOverhang, -kMarkOverhang, kMarkOverhang, kMarkOverhang));
    // The selection decides, not the mark, which the overhang makes 6 pixels larger each way even
    // when nothing is selected.
    textSelectionRect_->setVisible(!selection_.isEmpty());
    crosshairPointView_->centerOn(staticImageScrollView_->viewRectFromImage({lastTap_, QSizeF(0, 0)}).topLeft());
}

}  // namespace pg
