#pragma once

#include <QFont>
#include <QPainterPath>

class QLabel;
class QWidget;

namespace pg::views {

// The interface font whose lower-case letters are this many pixels high.
QFont systemFontOfPixel(qreal pixels);

// The closed outline of an arrow between two different points.
QPainterPath bezierPathWithArrowFromPoint(const QPointF& start, const QPointF& end, qreal tailWidth, qreal headWidth,
                                          qreal headLength);

// The digits, the one character and the space that begin a numbered text ("12. "); empty when it has none.
QString numberingPrefixWithString(const QString& text);

// Shows a numbered text whose wrapped lines start under the text after the number.
void setNumberingText(QLabel* label, const QString& text, int leftInset);

// One line for the view and for each view inside it, for logs and failed tests.
QString stringOfHierarchyLevel(const QWidget* view, int level = 0);

}  // namespace pg::views
