/*
 * Opens a menu of actions on a list row and makes the usual actions for a phrase. The menu hands
 * back the identifier of the chosen item, which is looked up among the actions to run the right
 * one.
 */
#include "app/common/row_menu.h"

#include <QClipboard>
#include <QGuiApplication>

#include "dictionary/phrase_model.h"
#include "foundation/strings.h"
#include "ui/kit/select_controller.h"

namespace pg {

void showRowMenu(QWidget* owner, QWidget* row, std::vector<RowAction> actions) {
    std::vector<SelectItem> items;
    for (const RowAction& action : actions) items.push_back({action.identifier, action.text, {}, action.iconName});
    VXSelectController::showFromViewController(
        owner, std::move(items),
        [actions = std::move(actions)](const QString& identifier) {
            const auto chosen = std::ranges::find(actions, identifier, &RowAction::identifier);
            if (chosen != actions.end()) chosen->run();
        },
        row);
}

void copyPhrase(const PGDictionaryPhraseModel& phrase) {
    // A translation of spaces alone counts as none, and then the clipboard gets the source phrase
    // without a line break.
    const QString translation = phrase.targetPhrase.trimmed();
    QGuiApplication::clipboard()->setText(translation.isEmpty() ? phrase.sourcePhrase
                                                                : phrase.sourcePhrase + u'\n' + translation);
}

std::vector<RowAction> phraseActions(std::function<void()> open, std::function<void()> bookmark,
                                     const PGDictionaryPhraseModel& phrase) {
    using strings::localized;
    std::vector<RowAction> actions;
    if (open) actions.push_back({"open", localized("MLS_OpenEntry"), "menu_book", std::move(open)});
    if (bookmark) actions.push_back({"bookmark", localized("MLS_Bookmark"), "bookmark_border", std::move(bookmark)});
    // The phrase is captured by value, because the action runs later, when the caller's reference
    // may be gone.
    actions.push_back({"copy", localized("MLS_Copy"), "content_copy", [phrase] { copyPhrase(phrase); }});
    return actions;
}

}  // namespace pg
