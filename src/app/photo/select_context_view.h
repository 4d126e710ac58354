#pragma once

#include <QWidget>

#include "app/photo/selection_layout.h"

namespace pg {

class VXImageScrollView;
class VXMagnifierView;

// Lies over the photo of a page, outlines its blocks of text and lets the user select in them: a click selects a line,
// and the two cursors are dragged under a loupe. Any other use of the mouse pans and zooms the photo.
class VXSelectContextView : public QWidget {
    Q_OBJECT

public:
    // Becomes the overlay of `photo`. The loupe floats inside `screen`.
    VXSelectContextView(VXImageScrollView& photo, QWidget* screen);

    // Shows the page with one of its lines selected and in view, and removes the markers.
    void setContextModel(ContextModel page, bool rightToLeft);
    // Forgets the page, the selection and the markers.
    void clear();
    // Lights up a line, given in pixels of the photo, while the page is being read.
    void addMarker(const QRectF& line);
    const std::vector<QRectF>& markers() const { return markers_; }

    const TextSelection& selection() const { return selection_; }
    // Good until the next zoom.
    SelectionLayout selectionLayout() const { return {selection_, size()}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent*) override { releaseCursor(); }

private:
    void onViewTouched(QPointF pagePoint);
    void releaseCursor();
    void showLoupe();
    void scrollWhenNearEdge(QPointF position);
    void scrollToSelection();
    void paintCursor(QPainter& painter, SelectionCursor cursor) const;

    VXImageScrollView& photo_;
    VXMagnifierView* vxMagnifierView_;
    TextSelection selection_;
    std::vector<QRectF> markers_;
    std::optional<SelectionCursor> dragged_;
};

}  // namespace pg
