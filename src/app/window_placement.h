#pragma once

#include <QSize>

class QWidget;

namespace pg {

class PreferenceController;

// Where the window opens: where the user left it, else upright and as tall as the screen's free area allows. The
// size and place are kept when the window closes.
namespace window_placement {

// The smallest window whose screens still work; smaller on a screen that has less free room.
inline constexpr QSize kSmallest{360, 600};
// The first size, that of something held upright.
inline constexpr QSize kFirst{414, 736};

void restore(QWidget& window, const PreferenceController& preferences);
void keep(const QWidget& window, PreferenceController& preferences);

}  // namespace window_placement
}  // namespace pg
