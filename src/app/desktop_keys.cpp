/*
 * Binds key combinations to actions on the whole window, through shortcuts that the window owns.
 * The actions hold references to the window and the navigator, so the navigator has to stay alive
 * as long as the keys can be pressed.
 */
#include "app/desktop_keys.h"

#include <QLineEdit>
#include <QShortcut>

#include "app/navigator.h"
#include "dictionary/phrase_model.h"
#include "ui/kit/navigation_controller.h"

namespace pg {
namespace {

void onKeys(QWidget& window, const QList<QKeySequence>& keys, std::function<void()> action) {
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, &window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &window, action);
    }
}

}  // namespace

void installDesktopKeys(VXNavigationController& window, Navigator& navigator) {
    onKeys(window, {QKeySequence(Qt::CTRL | Qt::Key_Q), QKeySequence(Qt::CTRL | Qt::Key_W)},
           [&window] { window.close(); });
    onKeys(window, {QKeySequence(Qt::CTRL | Qt::Key_F)}, [&window, &navigator] {
        // The entry screen that is open already keeps what it shows; its word is selected to be typed over.
        VXViewController* top = window.topViewController();
        // A screen may own a search field that it does not show, as the dictionary does for a
        // fixed headword, so the field must also be visible; otherwise an empty dictionary screen
        // opens.
        if (auto* search = top ? top->findChild<QLineEdit*>("search") : nullptr; search && search->isVisible()) {
            search->setFocus(Qt::ShortcutFocusReason);
            search->selectAll();
            return;
        }
        navigator.showDictionary({});
    });
    onKeys(window, {QKeySequence(Qt::Key_F1)}, [&navigator] { navigator.showHelp(); });
}

}  // namespace pg
