#pragma once

#include <QWidget>

namespace pg {

// Five stars that follow a click, a drag, or the left and right arrow keys. Left of the first star is no star.
class RatingStarsView : public QWidget {
    Q_OBJECT

public:
    explicit RatingStarsView(int rating, QWidget* parent = nullptr);

    int rating() const { return rating_; }
    // Stars count from 1.
    QRect starRect(int star) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override { mouseMoveEvent(event); }
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setRating(int rating);

    int rating_ = 0;
};

}  // namespace pg
