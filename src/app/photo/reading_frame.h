#pragma once

#include <QRectF>

namespace pg {

// Coordinates in which text of either direction reads like a horizontal page: x runs along a line, and y from the first
// line to the last. Vertical text, whose first column is the rightmost, is turned a quarter counter-clockwise.
struct ReadingFrame {
    bool vertical = false;

    QPointF from(QPointF point) const { return vertical ? QPointF(point.y(), -point.x()) : point; }
    QPointF back(QPointF point) const { return vertical ? QPointF(-point.y(), point.x()) : point; }

    QRectF from(const QRectF& rect) const {
        return vertical ? QRectF(rect.top(), -rect.right(), rect.height(), rect.width()) : rect;
    }
    QRectF back(const QRectF& rect) const {
        return vertical ? QRectF(-rect.bottom(), rect.left(), rect.height(), rect.width()) : rect;
    }
};

}  // namespace pg
