#include "ui/kit/line_label.h"

#include <QPainter>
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

QSize LineLabel::sizeHint() const {
    // Room for the taller glyphs of the fallback fonts that draw Thai, Hindi and CJK text.
    const QFontMetricsF metrics(font());
    return {qCeil(metrics.horizontalAdvance(text().simplified())) + 1, qCeil(metrics.height()) + 3};
}

QSize LineLabel::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

void LineLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect area = contentsRect();
    const QString shown = QFontMetricsF(font()).elidedText(text().simplified(), Qt::ElideRight, area.width());
    painter.drawText(area, static_cast<int>(alignment()) | Qt::AlignAbsolute | Qt::TextSingleLine, shown);
}

}  // namespace pg
