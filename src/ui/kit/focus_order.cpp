#include "ui/kit/focus_order.h"

#include <QWidget>
#include <algorithm>
#include <vector>

namespace pg::views {
namespace {

bool isTabStop(const QWidget& view) {
    return view.isEnabled() && (view.focusPolicy() & Qt::TabFocus) && !view.focusProxy() &&
           !view.visibleRegion().isEmpty();
}

// A view and the stops inside it, placed where those stops are, in the coordinates of the area.
struct Group {
    QRect bounds;
    QList<QWidget*> stops;
};

using Groups = std::vector<Group>;
using Span = std::pair<int, int>;  // From the first pixel to the one after the last, across or down.

// Sorts the groups along the one direction, and answers where the widest gap that no group crosses parts them; `end`
// when there is none.
Groups::iterator widestGap(Groups::iterator begin, Groups::iterator end, Span (*span)(const QRect&)) {
    std::stable_sort(begin, end, [&](const Group& one, const Group& other) {
        return span(one.bounds).first < span(other.bounds).first;
    });
    Groups::iterator widest = end;
    int widestGap = -1;
    int reach = span(begin->bounds).second;
    for (auto group = std::next(begin); group != end; ++group) {
        const Span place = span(group->bounds);
        if (place.first - reach > widestGap && place.first >= reach) {
            widest = group;
            widestGap = place.first - reach;
        }
        reach = std::max(reach, place.second);
    }
    return widest;
}

Span down(const QRect& bounds) {
    return {bounds.top(), bounds.top() + bounds.height()};
}
Span across(const QRect& bounds) {
    return {bounds.left(), bounds.left() + bounds.width()};
}

// Reading order: what a gap across the whole parts goes from the top down, then what a gap down the whole parts from
// left to right, at the widest gap first, and so on inside each part; groups that overlap both ways go by their tops.
void putInReadingOrder(Groups::iterator begin, Groups::iterator end) {
    if (std::distance(begin, end) < 2) return;
    for (Span (*span)(const QRect&) : {down, across}) {
        const Groups::iterator gap = widestGap(begin, end, span);
        if (gap == end) continue;
        putInReadingOrder(begin, gap);
        putInReadingOrder(gap, end);
        return;
    }
    std::stable_sort(begin, end, [](const Group& one, const Group& other) {
        return std::pair(one.bounds.top(), one.bounds.left()) < std::pair(other.bounds.top(), other.bounds.left());
    });
}

Group groupOf(QWidget& view, const QWidget& area) {
    Group group;
    if (isTabStop(view)) {
        group.stops << &view;
        group.bounds = QRect(view.mapTo(&area, QPoint()), view.size());
    }
    Groups inside;
    for (QObject* object : view.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || !child->isVisible()) continue;
        if (Group part = groupOf(*child, area); !part.stops.isEmpty()) inside.push_back(std::move(part));
    }
    putInReadingOrder(inside.begin(), inside.end());
    for (Group& part : inside) {
        group.bounds |= part.bounds;
        group.stops << part.stops;
    }
    return group;
}

}  // namespace

QList<QWidget*> tabStopsInReadingOrder(QWidget& area) {
    return groupOf(area, area).stops;
}

bool focusNextTabStop(QWidget& area, bool next) {
    const QList<QWidget*> stops = tabStopsInReadingOrder(area);
    if (stops.isEmpty()) return false;
    const qsizetype count = stops.size();
    const qsizetype current = stops.indexOf(area.window()->focusWidget());
    const qsizetype target = current < 0 ? (next ? 0 : count - 1) : (current + (next ? 1 : count - 1)) % count;
    stops[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace pg::views
