/*
 * Breaks plain text into a limited number of lines and elides what is too wide as it paints. The
 * height, the cut test and the painting all take their lines from linesAt, so they agree on where
 * each one ends. The breaks are worked out anew on each call, so a new text, font or width leaves
 * nothing stale.
 */
#include "ui/kit/line_label.h"

#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include "ui/kit/theme.h"

namespace pg {

LineLabel::LineLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setText(text);
    setFont(font);
    theme::setTextColor(this, color);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void LineLabel::setMaximumLines(int lines) {
    maximumLines_ = std::max(lines, 1);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(hasHeightForWidth());
    setSizePolicy(policy);
    updateGeometry();
}

QStringList LineLabel::linesAt(int width) const {
    const QString text = this->text().simplified();
    if (maximumLines_ == 1) return {text};
    QTextLayout layout(text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The last line allowed takes all the text that is left, so that painting can elide it and
        // isCut can measure it. With two lines allowed, this holds when the second begins.
        if (lines.size() + 1 == maximumLines_) {
            lines << text.mid(line.textStart());
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // The list is never empty, because isCut reads its last line.
    return lines.isEmpty() ? QStringList{QString()} : lines;
}

bool LineLabel::isCut() const {
    const QRect area = contentsRect();
    const QStringList lines = linesAt(area.width());
    const bool tooLow = lines.size() > 1 && heightForWidth(area.width()) > area.height();
    return tooLow || QFontMetricsF(font()).horizontalAdvance(lines.back()) > area.width() + 0.5;
}

// A label of several lines asks again for the height that its new width needs.
void LineLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    // A label that already has the wanted height asks for nothing, which ends the round of
    // resizing.
    if (hasHeightForWidth() && heightForWidth(width()) != height()) updateGeometry();
}

int LineLabel::heightForWidth(int width) const {
    const QFontMetricsF metrics(font());
    const auto lines = static_cast<qreal>(linesAt(width).size());
    // With a height of 16 and a spacing of 18, three lines take 16 + 2 * 18 + 3 = 55.
    return qCeil(metrics.height() + (lines - 1) * metrics.lineSpacing()) + 3;
}

QSize LineLabel::sizeHint() const {
    // Room for the taller glyphs of the fallback fonts that draw Thai, Hindi and CJK text.
    const QFontMetricsF metrics(font());
    const int height = hasHeightForWidth() && width() > 0 ? heightForWidth(width()) : qCeil(metrics.height()) + 3;
    return {qCeil(metrics.horizontalAdvance(text().simplified())) + 1, height};
}

QSize LineLabel::minimumSizeHint() const {
    // No least width: a layout may squeeze the label, and the ellipsis takes up the loss.
    return {0, sizeHint().height()};
}

void LineLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect area = contentsRect();
    const QFontMetricsF metrics(font());
    const QStringList lines = linesAt(area.width());
    // A single line gets the whole height, so that the vertical alignment can place it.
    const int lineHeight = lines.size() == 1 ? area.height() : qCeil(metrics.lineSpacing());
    for (int index = 0; index < lines.size(); ++index) {
        const QRect place(area.left(), area.top() + index * lineHeight, area.width(),
                          index + 1 == lines.size() ? area.height() - index * lineHeight : lineHeight);
        const QString shown = metrics.elidedText(lines[index], Qt::ElideRight, area.width());
        painter.drawText(place, static_cast<int>(alignment()) | Qt::AlignAbsolute | Qt::TextSingleLine, shown);
    }
}

}  // namespace pg
