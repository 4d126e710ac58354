#include "app/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "app/preference_controller.h"

namespace pg::window_placement {
namespace {

constexpr char kGeometryKey[] = "DesktopWindowGeometry";
// What the desktop's frame and title bar take beyond the window's own area, which a window does not know before it
// has been shown.
constexpr QSize kFrameAllowance{16, 48};

QRect freeArea(const QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(QPoint(), kFirst);
}

}  // namespace

void restore(QWidget& window, const PreferenceController& preferences) {
    const QSize room = freeArea(window).size() - kFrameAllowance;
    window.setMinimumSize(kSmallest.boundedTo(room));
    if (const auto kept = preferences.dataValueWithKey(kGeometryKey); kept && window.restoreGeometry(*kept)) return;

    // As tall as the free area allows, keeping the first size's shape down to the smallest width.
    const int height = std::min(kFirst.height(), room.height());
    const int width = std::clamp(kFirst.width() * height / kFirst.height(), window.minimumWidth(), kFirst.width());
    window.resize(QSize(width, height).boundedTo(room).expandedTo(window.minimumSize()));
    QRect placed({}, window.size());
    placed.moveCenter(freeArea(window).center());
    window.move(placed.topLeft());
}

void keep(const QWidget& window, PreferenceController& preferences) {
    preferences.setDataValue(window.saveGeometry(), kGeometryKey);
}

}  // namespace pg::window_placement
