/*
 * Draws a column of texts around a fixed middle band and turns input into a row to stop at.
 * `position_` is where the wheel stands, in rows and fractions, and is what gets painted;
 * `selectedRow_` is the row it rests on or heads for. Keys, notches and mouse releases end in
 * `turnTo`, which moves the selection at once and lets `turning_` bring the position after it.
 */
#include "ui/kit/picker_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include "ui/kit/theme.h"

namespace pg {

VXPickerView::VXPickerView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    turning_.setDuration(160);
    turning_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&turning_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // Setting the ends of a stopped animation can send this signal too; such values must not
        // overwrite `position_`.
        if (turning_.state() == QAbstractAnimation::Running) position_ = value.toReal();
        update();
    });
}

void VXPickerView::setRows(const QStringList& rows) {
    // The same rows again leave a running turn alone. With row 9 selected, a new list of 5 ends at
    // row 4.
    if (std::exchange(rows_, rows) != rows) selectRow(selectedRow_);
}

void VXPickerView::selectRow(int row) {
    turning_.stop();
    position_ = selectedRow_ = nearestRow(row);
    update();
}

int VXPickerView::nearestRow(qreal position) const {
    // The inner `max` keeps the bounds in order for an empty list, which answers 0, so a selected
    // row does not prove that one exists.
    return std::clamp(qRound(position), 0, std::max(0, static_cast<int>(rows_.size()) - 1));
}

void VXPickerView::turnTo(int row) {
    const int previous = selectedRow_;
    const qreal from = position_;
    // This jumps to the row, brought into range, so the starting place is saved before it and
    // `position_` put back after the end value is read.
    selectRow(row);
    if (theme::animates()) {
        turning_.setStartValue(from);
        turning_.setEndValue(position_);
        position_ = from;
        turning_.start();
    }
    if (selectedRow_ != previous) emit rowSelected(selectedRow_);
}

// Letters typed in quick succession spell the start of a row, as in any desktop list; one letter typed again and again
// goes from row to row of those that start with it.
void VXPickerView::findTyped(const QString& text) {
    if (!sinceTyped_.isValid() || sinceTyped_.hasExpired(QApplication::keyboardInputInterval())) typed_.clear();
    sinceTyped_.start();
    typed_ += text;
    // True for a single letter too, so "b" looks from the next row on, while "be" may stay on the
    // selected one.
    const bool oneLetterAgain = typed_.count(typed_.front(), Qt::CaseInsensitive) == typed_.size();
    const QString start = oneLetterAgain ? typed_.left(1) : typed_;
    // With 3 rows and row 2 selected, steps 1 to 3 try rows 0, 1 and 2. The remainder needs a list
    // with rows, which `keyPressEvent` checks.
    for (int step = oneLetterAgain ? 1 : 0; step <= rows_.size(); ++step) {
        const auto row = static_cast<int>((selectedRow_ + step) % rows_.size());
        if (rows_[row].startsWith(start, Qt::CaseInsensitive)) return turnTo(row);
    }
}

int VXPickerView::rowsInView() const {
    return std::max(1, height() / kRowHeight);
}

void VXPickerView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF middle(6, (height() - kRowHeight) / 2.0, width() - 12, kRowHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme::kCard);
    painter.drawRoundedRect(middle, 10, 10);
    // The wheel that the arrow keys and letters turn shows it, as a focused button does.
    if (hasFocus()) {
        painter.setPen(QPen(theme::kText, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(middle.adjusted(2, 2, -2, -2), 8, 8);
    }

    painter.setPen(theme::kText);
    // The distance at which a row is wholly out of sight and its opacity reaches 0: 3 rows for a
    // height of 200.
    const qreal rowsToEdge = height() / 2.0 / kRowHeight + 0.5;
    for (int row = 0; row < rows_.size(); ++row) {
        const qreal distance = std::abs(row - position_);
        if (distance > rowsToEdge) continue;
        QFont font = theme::font(16, distance < 0.5 ? QFont::DemiBold : QFont::Normal);
        while (font.pixelSize() > 11 && QFontMetrics(font).horizontalAdvance(rows_[row]) > maxWidthForComponent())
            font.setPixelSize(font.pixelSize() - 1);
        painter.setFont(font);
        painter.setOpacity(1 - distance / rowsToEdge);
        painter.drawText(middle.translated(0, (row - position_) * kRowHeight), Qt::AlignCenter,
                         QFontMetrics(font).elidedText(rows_[row], Qt::ElideMiddle, maxWidthForComponent()));
    }
}

void VXPickerView::mousePressEvent(QMouseEvent* event) {
    turning_.stop();
    pressY_ = event->position().y();
    pressPosition_ = position_;
    dragging_ = false;
}

void VXPickerView::mouseMoveEvent(QMouseEvent* event) {
    const qreal moved = event->position().y() - pressY_;
    dragging_ = dragging_ || std::abs(moved) >= QApplication::startDragDistance();
    if (dragging_) {
        // The wheel may be pulled half a row past either end; `nearestRow` brings it back on
        // release.
        position_ = std::clamp(pressPosition_ - moved / kRowHeight, -0.5, static_cast<qreal>(rows_.size()) - 0.5);
        update();
    }
}

void VXPickerView::mouseReleaseEvent(QMouseEvent* event) {
    // At a height of 200, a click at 150 is 1.25 rows below the middle: from position 2 it turns
    // to row 3.
    const qreal rowsFromMiddle = (event->position().y() - height() / 2.0) / kRowHeight;
    turnTo(nearestRow(dragging_ ? position_ : position_ + rowsFromMiddle));
}

void VXPickerView::wheelEvent(QWheelEvent* event) {
    // Fine-grained devices send parts of a notch, which add up here: three deltas of 50 make one
    // notch of 120 and leave 30.
    wheelRemainder_ += event->angleDelta().y();
    if (const int notches = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep) turnTo(selectedRow_ - notches);
    wheelRemainder_ %= QWheelEvent::DefaultDeltasPerStep;
}

void VXPickerView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up)
        turnTo(selectedRow_ - 1);
    else if (event->key() == Qt::Key_Down)
        turnTo(selectedRow_ + 1);
    else if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown)
        turnTo(selectedRow_ + (event->key() == Qt::Key_PageUp ? -1 : 1) * rowsInView());
    else if (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)
        turnTo(event->key() == Qt::Key_Home ? 0 : static_cast<int>(rows_.size()) - 1);
    else if (!event->text().isEmpty() && event->text().front().isLetterOrNumber() && !rows_.isEmpty())
        findTyped(event->text());
    else
        QWidget::keyPressEvent(event);
}

}  // namespace pg
