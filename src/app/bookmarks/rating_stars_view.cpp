/*
 * Draws a row of stars on a rounded card and turns pointer positions and arrow keys into a rating.
 * Painting and hit testing both take their places from starRect, so a change to the layout moves
 * the two together. Every new rating passes through setRating, which bounds it and schedules the
 * repaint.
 */
#include "app/bookmarks/rating_stars_view.h"

#include <QKeyEvent>
#include <QPainter>

#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "userdata/records.h"

namespace pg {
namespace {

constexpr int kStars = PGBookmarkDataModel::kHighestRating;
constexpr int kStarSide = 32;
constexpr int kStarGap = 16;

}  // namespace

RatingStarsView::RatingStarsView(int rating, QWidget* parent) : QWidget(parent) {
    setFixedHeight(56);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setRating(rating);
}

QRect RatingStarsView::starRect(int star) const {
    constexpr int kMiddleStar = (kStars + 1) / 2;
    // Places are counted from the middle star, which is centred in the view. With five stars that
    // is star 3, so star 1 lies 2 * 48 = 96 pixels to its left.
    const int left = (width() - kStarSide) / 2 + (star - kMiddleStar) * (kStarSide + kStarGap);
    return {left, (height() - kStarSide) / 2, kStarSide, kStarSide};
}

void RatingStarsView::setRating(int rating) {
    rating_ = std::clamp(rating, 0, kStars);
    update();
}

void RatingStarsView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme::kCard);
    painter.drawRoundedRect(rect().adjusted(theme::kMargin, 0, -theme::kMargin, 0), theme::kCardRadius,
                            theme::kCardRadius);
    for (int star = 1; star <= kStars; ++star) {
        const bool lit = star <= rating_;
        icons::paint(painter, lit ? "star" : "star_border", starRect(star), lit ? theme::kAccent : theme::kFaintText);
    }
}

void RatingStarsView::mouseMoveEvent(QMouseEvent* event) {
    // Goes down from the last star to the first whose left edge is not right of the pointer, so
    // the gap after star 2 still gives 2.
    int rating = kStars;
    while (rating > 0 && event->pos().x() < starRect(rating).left()) --rating;
    setRating(rating);
}

void RatingStarsView::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right) return QWidget::keyPressEvent(event);
    setRating(rating_ + (event->key() == Qt::Key_Right ? 1 : -1));
}

}  // namespace pg
