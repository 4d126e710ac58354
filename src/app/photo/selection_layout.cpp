/*
 * Derives the frames and grab zones of the cursors from the selection and the view's size, storing
 * no results, so that a changed selection shows at the next call. Points go from page to view and
 * then into the reading frame, where rows and columns share the same arithmetic, and are turned
 * back before they are returned. Flags skip that turn and stay upright for vertical text too.
 */
#include "app/photo/selection_layout.h"

#include <QLineF>

namespace pg {
namespace {

using enum SelectionCursor;

constexpr QSizeF kFlagSize{9, 20};
constexpr qreal kFlagReach = 20;  // A press this far beside a flag still takes hold of it.
constexpr qreal kHandleRadius = 6;
constexpr qreal kClickClearance = 24;

}  // namespace

QPointF SelectionLayout::pointOf(SelectionCursor cursor) const {
    return selection_.readingFrame().from(toView(selection_.pointOf(cursor)));
}

QRectF SelectionLayout::lineOf(SelectionCursor cursor) const {
    return selection_.readingFrame().from(toView(selection_.lineOf(cursor).frame));
}

QRectF SelectionLayout::selectRect() const {
    if (selection_.isEmpty()) return {};
    const ReadingFrame reading = selection_.readingFrame();
    QRectF rect(pointOf(Front), pointOf(Rear));
    // Compares addresses, so this asks whether both ends lie in the very same line. If so, its
    // height bounds the selection; otherwise lines between the ends may run to the block's sides,
    // and the block gives the width.
    if (&selection_.lineOf(Front) == &selection_.lineOf(Rear)) {
        rect.setTop(lineOf(Front).top());
        rect.setBottom(lineOf(Front).bottom());
    } else {
        const QRectF block = reading.from(toView(selection_.block().frame));
        rect.setLeft(block.left());
        rect.setRight(block.right());
    }
    constexpr qreal kAlong = kBarWidth / 2 + kHandleRadius;
    constexpr qreal kAcross = 2 * kHandleRadius;
    return reading.back(rect.adjusted(-kAlong, -kAcross, kAlong, kAcross));
}

QPointF SelectionLayout::viewDragPointWithTouchPointType(SelectionCursor cursor) const {
    const qreal y = cursor == Front ? lineOf(Front).top() - kHandleRadius : lineOf(Rear).bottom() + kHandleRadius;
    return selection_.readingFrame().back(QPointF(pointOf(cursor).x(), y));
}

qreal SelectionLayout::distanceToHandle(SelectionCursor cursor, QPointF point) const {
    return QLineF(viewDragPointWithTouchPointType(cursor), point).length();
}

std::optional<SelectionCursor> SelectionLayout::cursorAt(QPointF point) const {
    if (selection_.isEmpty() || !bounds_.contains(point)) return std::nullopt;
    const auto reaches = [&](SelectionCursor cursor) {
        return flagFrame(cursor).adjusted(-kFlagReach, -kFlagReach, kFlagReach, kFlagReach).contains(point);
    };
    const qreal toFront = distanceToHandle(Front, point);
    const qreal toRear = distanceToHandle(Rear, point);
    // Only the nearer cursor can answer, which keeps overlapping zones of a short selection apart.
    // At equal distance the front one is tried first.
    if (toFront <= toRear && reaches(Front)) return Front;
    if (toRear <= toFront && reaches(Rear)) return Rear;
    return std::nullopt;
}

bool SelectionLayout::isNearCursor(QPointF point) const {
    return !selection_.isEmpty() &&
           std::min(distanceToHandle(Front, point), distanceToHandle(Rear, point)) <= kClickClearance;
}

QRectF SelectionLayout::flagFrame(SelectionCursor cursor) const {
    const QPointF corner =
        toView(selection_.pointOf(cursor)) - QPointF(kFlagSize.width() / 2, cursor == Front ? kFlagSize.height() : 0);
    // Pushed inside the view: a front cursor at y 5 would have its flag start at -15, and gets it
    // at 0 instead.
    return {QPointF(std::min(std::max(corner.x(), 0.0), bounds_.width() - kFlagSize.width()),
                    std::min(std::max(corner.y(), 0.0), bounds_.height() - kFlagSize.height())),
            kFlagSize};
}

QRectF SelectionLayout::barFrame(SelectionCursor cursor, qreal inset) const {
    // For a point at x 50 the front bar covers 48.5 to 50 and the rear one 50 to 51.5.
    const qreal x = pointOf(cursor).x() - (cursor == Front ? kBarWidth : 0);
    const QRectF line = lineOf(cursor);
    return selection_.readingFrame().back(QRectF(x + inset, line.top(), kBarWidth - inset, line.height()));
}

QPointF SelectionLayout::loupeTarget(SelectionCursor cursor) const {
    const qreal toMiddle = lineOf(cursor).height() / 2;
    // The front point lies near the top of its line and the rear one near the bottom, so half the
    // height is added for one and subtracted for the other.
    return selection_.readingFrame().back(pointOf(cursor) + QPointF(0, cursor == Front ? toMiddle : -toMiddle));
}

}  // namespace pg
