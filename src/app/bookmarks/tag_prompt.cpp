/*
 * Builds the alert that asks for a tag's name and checks the text against the store. An empty old
 * name means a new tag, which also decides the label of the confirming button.
 */
#include "app/bookmarks/tag_prompt.h"

#include <QLineEdit>

#include "app/bookmarks/bookmark_texts.h"
#include "ui/kit/alert_view.h"
#include "userdata/bookmark_store.h"

namespace pg {
namespace {

// Verdicts not named here give an empty text, which clears an earlier objection from the alert.
QString objectionTo(TagCheck verdict) {
    if (verdict == TagCheck::HasSeparator) return bookmarkText("MLS_CategoryContainsComma");
    if (verdict == TagCheck::Exists || verdict == TagCheck::Reserved) return bookmarkText("MLS_CategoryExisted");
    return {};
}

}  // namespace

void askForTagName(QWidget* owner, PGBookmarkDataController& store, const QString& oldName,
                   std::function<void(const QString&)> onNamed) {
    auto* alert = new VXAlertView(owner, bookmarkText("MLS_NameOfCategory"), {});
    QLineEdit* field = alert->addTextField(oldName);
    field->setMaxLength(PGBookmarkDataController::kLongestTag);
    alert->addAction(strings::localized("MLS_Cancel"), VXAlertView::Role::Cancel);
    alert->addAction(strings::localized(oldName.isEmpty() ? "MLS_New" : "MLS_Done"), VXAlertView::Role::Default,
                     [field, onNamed = std::move(onNamed)] { onNamed(field->text()); });
    alert->setTextCheck([alert, &store, oldName](const QString& name) {
        // A tag's own name already exists in the store, so it is let through here. The test for
        // empty text matters for a new tag, whose old name is empty too: without it, a blank name
        // would count as unchanged.
        const TagCheck verdict = !name.isEmpty() && name == oldName ? TagCheck::Valid : store.checkTagString(name);
        alert->setMessage(objectionTo(verdict));
        return verdict == TagCheck::Valid;
    });
    alert->present();
}

}  // namespace pg
