#pragma once

#include <QPointer>
#include <QWidget>

namespace pg {

// A loupe that floats above a point of another view and shows its surroundings enlarged.
class VXMagnifierView : public QWidget {
    Q_OBJECT
public:
    // The loupe floats inside `host`, usually the screen, which owns it. It is hidden until it has a target.
    explicit VXMagnifierView(QWidget* host);

    // The view to enlarge, with its children; it must not contain the loupe. Null hides the loupe.
    void setTargetView(QWidget* view);

    // Moves the loupe over this point of the target view and draws it anew.
    void setTargetPoint(const QPointF& point);
    void setOffset(const QPoint& offset) { offset_ = offset; }
    void setMagnifyRatio(qreal ratio) { magnifyRatio_ = ratio; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPointer<QWidget> targetView_;
    QPoint offset_{0, -20};
    qreal magnifyRatio_ = 2;
    QPixmap enlarged_;
};

}  // namespace pg
