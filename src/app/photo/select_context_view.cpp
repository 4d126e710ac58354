/*
 * Turns mouse input over the photo into changes of the text selection and paints the outcome, with
 * places computed afresh from the selection and the widget's present size. A press on a cursor
 * sets dragged_; moves then resize the selection, scroll the photo and shift the loupe until the
 * left button's release, hiding or clearing ends the drag. Mouse events that concern no cursor are
 * ignored, which lets Qt pass them on to the parent, while clicks come back through the photo's
 * tapped signal and select a line.
 */
#include "app/photo/select_context_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/kit/image_scroll_view.h"
#include "ui/kit/magnifier_view.h"

namespace pg {
namespace {

using enum SelectionCursor;

constexpr QColor kOutline{0xf2, 0x8e, 0x00};
constexpr QColor kHighlight{0xf2, 0x8e, 0x00, 51};
constexpr QColor kCursor{0x09, 0x9a, 0xff};
constexpr QColor kCursorShade{36, 113, 222};
constexpr QPoint kFrontLoupeOffset{0, -70};
constexpr QPoint kRearLoupeOffset{0, -30};
constexpr qreal kScrollMargin = 5;

// How far a position has gone into the margin at either end of a side; negative at its start.
qreal depthInMargin(qreal position, int length) {
    // In a side of 300, position 2 gives -3, 150 gives 0 and 298 gives 3. Outside the side the
    // depth keeps growing, so -10 gives -15.
    if (position < kScrollMargin) return position - kScrollMargin;
    return std::max(0.0, position - (length - kScrollMargin));
}

// The least change of an offset that brings a stretch into view, or at least its start.
int offsetShowing(int start, int end, int offset, int length) {
    // For a stretch from 400 to 500 in a length of 300, offset 0 becomes 200 and offset 450
    // becomes 400. A stretch from 100 to 600 does not fit, and the outer minimum settles on its
    // start, 100.
    return std::min(start, std::max(offset, end - length));
}

}  // namespace

VXSelectContextView::VXSelectContextView(VXImageScrollView& photo, QWidget* screen)
    : photo_(photo), vxMagnifierView_(new VXMagnifierView(screen)) {
    // Moves must arrive without a pressed button too, or the open hand would not show over a
    // cursor.
    setMouseTracking(true);
    photo_.setImageOverlay(this);
    connect(&photo_, &VXImageScrollView::tapped, this, &VXSelectContextView::onViewTouched);
}

void VXSelectContextView::setContextModel(ContextModel page, bool rightToLeft) {
    // Ends a drag as well, since a dragged_ left over from the old page would go on to move an end
    // of the new selection.
    clear();
    selection_ = TextSelection(std::move(page), rightToLeft);
    selection_.selectTextWhenOCRRecognizeFinished();
    if (!selection_.isEmpty()) scrollToSelection();
}

void VXSelectContextView::clear() {
    releaseCursor();
    selection_ = TextSelection();
    markers_.clear();
    update();
}

void VXSelectContextView::addMarker(const QRectF& line) {
    markers_.push_back(line);
    update(photo_.viewRectFromImage(line).toAlignedRect());
}

void VXSelectContextView::onViewTouched(QPointF pagePoint) {
    const SelectionLayout places = selectionLayout();
    // The clearance is measured in view coordinates, so the page point is converted first. A click
    // that just misses a cursor leaves the selection alone instead of replacing it with a line.
    if (dragged_ || places.isNearCursor(places.toView(pagePoint))) return;
    selection_.selectLineAt(pagePoint);
    update();
}

void VXSelectContextView::mousePressEvent(QMouseEvent* event) {
    // A second button during a drag is swallowed: the event stays accepted and does not reach the
    // photo.
    if (dragged_) return;
    if (event->button() == Qt::LeftButton) dragged_ = selectionLayout().cursorAt(event->position());
    if (!dragged_) return event->ignore();

    setCursor(Qt::ClosedHandCursor);
    vxMagnifierView_->setOffset(dragged_ == Front ? kFrontLoupeOffset : kRearLoupeOffset);
    vxMagnifierView_->setTargetView(photo_.imageView());
    showLoupe();
}

void VXSelectContextView::mouseMoveEvent(QMouseEvent* event) {
    const SelectionLayout places = selectionLayout();
    if (!dragged_) {
        setCursor(places.cursorAt(event->position()) ? Qt::OpenHandCursor : Qt::ArrowCursor);
        return event->ignore();
    }
    // Outside the page the drag pauses, and the selection keeps the end that the last point inside
    // gave it.
    if (!rect().contains(event->pos())) return;
    selection_.resizeSelectRectFromContextCurrentTouchPoint(*dragged_, places.toPage(event->position()));
    // The margins belong to the visible photo area, not to this view, which grows with the zoom;
    // hence the mapping.
    scrollWhenNearEdge(mapTo(&photo_, event->position()));
    showLoupe();
    update();
}

void VXSelectContextView::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragged_) return event->ignore();
    if (event->button() == Qt::LeftButton) releaseCursor();
}

void VXSelectContextView::releaseCursor() {
    // Does nothing without a drag, so clear() and hiding may call it at any time.
    if (!std::exchange(dragged_, std::nullopt)) return;
    unsetCursor();
    vxMagnifierView_->setTargetView(nullptr);
}

// The loupe shows the photo at its own pixels or at a double click's zoom, but never smaller than the screen does.
void VXSelectContextView::showLoupe() {
    const qreal zoom =
        std::max(photo_.maximumZoomScale() / photo_.maximumZoomScaleForImageSize(), photo_.doubleTapZoomScale());
    // With a wanted zoom of 2, a photo at 0.5 is magnified 4 times; at 4 the quotient of 0.5 is
    // raised to 1.
    vxMagnifierView_->setMagnifyRatio(std::max(zoom / photo_.zoomScale(), 1.0));
    vxMagnifierView_->setTargetPoint(selectionLayout().loupeTarget(*dragged_));
}

void VXSelectContextView::scrollWhenNearEdge(QPointF position) {
    const QPointF depth(depthInMargin(position.x(), photo_.width()), depthInMargin(position.y(), photo_.height()));
    // One step for each move of the pointer: a depth of 3 at zoom 2 shifts the offset by 6, and a
    // pointer held still scrolls no further.
    photo_.setContentOffset(photo_.contentOffset() + (depth * photo_.zoomScale()).toPoint());
}

void VXSelectContextView::scrollToSelection() {
    const QRect wanted = selectionLayout().selectRect().toAlignedRect();
    const QPoint offset = photo_.contentOffset();
    photo_.setContentOffset({offsetShowing(wanted.left(), wanted.right(), offset.x(), photo_.width()),
                             offsetShowing(wanted.top(), wanted.bottom(), offset.y(), photo_.height())});
}

void VXSelectContextView::paintEvent(QPaintEvent*) {
    const SelectionLayout places = selectionLayout();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QRectF& marker : markers_) painter.fillRect(photo_.viewRectFromImage(marker), kHighlight);

    // One pixel wide in the loupe too, where a magnified outline would hide the print.
    QPen outline(kOutline, devicePixelRatio());
    outline.setCosmetic(true);
    painter.setPen(outline);
    for (const BlockModel& block : selection_.contextModel().blockModels) painter.drawRect(places.toView(block.frame));

    if (selection_.isEmpty()) return;
    for (const QRectF& part : selection_.selectedParts()) painter.fillRect(places.toView(part), kHighlight);
    paintCursor(painter, Front);
    paintCursor(painter, Rear);
}

void VXSelectContextView::paintCursor(QPainter& painter, SelectionCursor cursor) const {
    const SelectionLayout places = selectionLayout();
    painter.fillRect(places.barFrame(cursor), kCursor);
    // The inset of 1 leaves 0.5 of the bar's 1.5, so a thin shade lies along its far side.
    painter.fillRect(places.barFrame(cursor, 1), kCursorShade);

    // The flag is a pin whose head points away from the line, and whose stem continues the bar of a row.
    constexpr qreal kStem = SelectionLayout::kBarWidth;
    // The flag is centred on the cursor's point, but the bar lies wholly to one side of it. Half a
    // bar's width, 0.75, brings the stem in line with the bar.
    const QRectF flag = places.flagFrame(cursor).translated(cursor == Front ? -kStem / 2 : kStem / 2, 0);
    // The head is a circle as wide as the flag, at the top for the front cursor and at the bottom
    // for the rear one.
    const qreal headTop = cursor == Front ? flag.top() : flag.bottom() - flag.width();
    painter.fillRect(QRectF(flag.center().x() - kStem / 2, flag.top(), kStem, flag.height()), kCursor);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kCursor);
    painter.drawEllipse(QRectF(flag.left(), headTop, flag.width(), flag.width()));
}

}  // namespace pg
