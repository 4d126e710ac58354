#pragma once

#include <optional>

#include "app/photo/text_selection.h"

namespace pg {

// Where a selection's cursors lie in a view that shows its whole page. Zooming enlarges the view, so margins, cursors
// and the zones in which they answer keep their size on screen. The selection must outlive this object.
class SelectionLayout {
public:
    static constexpr qreal kBarWidth = 1.5;

    SelectionLayout(const TextSelection& selection, QSizeF viewSize) : selection_(selection), bounds_({}, viewSize) {}

    QPointF toPage(QPointF point) const { return selection_.contextModel().convertPointFromRect(point, bounds_); }
    QPointF toView(QPointF point) const { return selection_.contextModel().convertPointToRect(point, bounds_); }
    QRectF toView(const QRectF& rect) const { return selection_.contextModel().convertRectToRect(rect, bounds_); }

    // The selection with room for its cursors; null without one.
    QRectF selectRect() const;
    // The cursor that a press here takes hold of.
    std::optional<SelectionCursor> cursorAt(QPointF point) const;
    // Whether a click here was meant for a cursor rather than for a line.
    bool isNearCursor(QPointF point) const;

    // These need a selection.
    // The flag by which a cursor is dragged: the front one stands on its point, the rear one hangs from it.
    QRectF flagFrame(SelectionCursor cursor) const;
    // The stroke across the line, just outside the selection; `inset` takes that much off its leading side.
    QRectF barFrame(SelectionCursor cursor, qreal inset = 0) const;
    // What the loupe shows: the middle of the line at this end.
    QPointF loupeTarget(SelectionCursor cursor) const;

private:
    QPointF viewDragPointWithTouchPointType(SelectionCursor cursor) const;
    qreal distanceToHandle(SelectionCursor cursor, QPointF point) const;

    // Of the view, in the reading frame.
    QPointF pointOf(SelectionCursor cursor) const;
    QRectF lineOf(SelectionCursor cursor) const;

    const TextSelection& selection_;
    QRectF bounds_;
};

}  // namespace pg
