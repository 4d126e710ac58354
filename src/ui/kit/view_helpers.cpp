/*
 * Stateless helpers for fonts, arrow outlines, numbered labels and text dumps of a widget tree.
 * The numbering functions work as a pair: the prefix found by one is measured by the other to set
 * the indent.
 */
#include "ui/kit/view_helpers.h"

#include <QLabel>
#include <QLineF>
#include <QRegularExpression>

#include "ui/kit/theme.h"

namespace pg::views {

QFont systemFontOfPixel(qreal pixels) {
    constexpr qreal kLowerCaseHeightInEms = 0.523;
    // A height of 10 pixels asks for 10 / 0.523 = 19.1, rounded to a font size of 19.
    return theme::font(qRound(pixels / kLowerCaseHeightInEms));
}

QPainterPath bezierPathWithArrowFromPoint(const QPointF& start, const QPointF& end, qreal tailWidth, qreal headWidth,
                                          qreal headLength) {
    const qreal length = QLineF(start, end).length();
    const qreal neck = length - headLength;
    // The outline is first drawn along the x axis, with the middle of its tail at 0 and its tip at
    // `length`, then turned and moved into place.
    const QPolygonF alongX({{0, tailWidth / 2},
                            {neck, tailWidth / 2},
                            {neck, headWidth / 2},
                            {length, 0},
                            {neck, -headWidth / 2},
                            {neck, -tailWidth / 2},
                            {0, -tailWidth / 2}});
    // A unit vector, so the transform turns the arrow without scaling it; the division needs a
    // length above zero. From (0,0) to (0,10) the direction is (0,1), and the tip (10,0) lands on
    // (0,10).
    const QPointF direction = (end - start) / length;
    const QTransform place(direction.x(), direction.y(), -direction.y(), direction.x(), start.x(), start.y());
    QPainterPath path;
    path.addPolygon(place.map(alongX));
    path.closeSubpath();
    return path;
}

QString numberingPrefixWithString(const QString& text) {
    // The dot stands for any one character, so "3) Go" gives "3) ".
    static const QRegularExpression prefix("\\A[0-9]+. ");
    return prefix.match(text).captured();
}

void setNumberingText(QLabel* label, const QString& text, int leftInset) {
    if (text.isEmpty()) return;
    const int prefixWidth = label->fontMetrics().horizontalAdvance(numberingPrefixWithString(text));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    // The margin moves every line and the negative indent pulls the first one back: with an inset
    // of 10 and a prefix 20 wide, the number starts at 10 and wrapped lines at 30. The text is
    // filled in last, so a "%1" inside it is left alone.
    label->setText(QStringLiteral("<p style='margin-left:%1px; text-indent:%2px'>%3</p>")
                       .arg(leftInset + prefixWidth)
                       .arg(-prefixWidth)
                       .arg(text.toHtmlEscaped()));
}

QString stringOfHierarchyLevel(const QWidget* view, int level) {
    const QRectF frame = view->geometry();
    QString text = u'\n' + QStringLiteral("\t|").repeated(level) +
                   QString::asprintf("view:%s [x:%f y:%f width:%f height:%f]", view->metaObject()->className(),
                                     frame.x(), frame.y(), frame.width(), frame.height());
    for (const QWidget* child : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        text += stringOfHierarchyLevel(child, level + 1);
    return text;
}

}  // namespace pg::views
