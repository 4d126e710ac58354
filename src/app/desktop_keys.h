#pragma once

namespace pg {

class Navigator;
class VXNavigationController;

// The keys that work on every screen of the window: Ctrl+Q and Ctrl+W close it, Ctrl+F goes to the search field of
// the dictionary, F1 opens the help. Esc, which goes back, is the window's own.
void installDesktopKeys(VXNavigationController& window, Navigator& navigator);

}  // namespace pg
