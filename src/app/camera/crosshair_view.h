#pragma once

#include <QTimer>
#include <QWidget>

namespace pg {

// Marks the point that is read, and blinks while a recognition runs.
class CrosshairView : public QWidget {
    Q_OBJECT

public:
    explicit CrosshairView(QWidget* parent);

    void centerOn(const QPointF& point);
    void setAnimating(bool animating);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QTimer blink_;
    bool targeted_ = false;
};

}  // namespace pg
