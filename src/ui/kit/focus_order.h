#pragma once

#include <QList>

class QWidget;

namespace pg::views {

// The controls inside `area` that Tab stops at, in the order a reader meets them: line by line from the top, and
// left to right along a line. Views that stand side by side, such as a list beside the camera's lens, are each gone
// through whole before the next; a view's own controls keep together. Only enabled, visible controls that take the
// focus by Tab count, and none that the edges of its scroll area or window hide.
QList<QWidget*> tabStopsInReadingOrder(QWidget& area);

// Moves the keyboard focus to the next stop of `area` after the focused one (or the one before it), going round; from
// outside the stops it goes to the first (or the last). False, and nothing happens, when `area` has no stop.
bool focusNextTabStop(QWidget& area, bool next);

}  // namespace pg::views
