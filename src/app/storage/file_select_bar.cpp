/*
 * Supplies the file picker's navigation bar with its buttons and decides which of them are shown
 * on which side. The buttons start hidden, and the picker calls setMode whenever its state
 * changes, which lays out both sides afresh.
 */
#include "app/storage/file_select_bar.h"

#include "foundation/strings.h"
#include "ui/kit/button.h"

namespace pg {
namespace {

VXButton* barButton(QWidget* bar, const char* name, const char* icon, const char* descriptionKey) {
    VXButton* button = VXButton::withIcon(icon, strings::localized(descriptionKey), VXButton::Look::OnAccent, bar);
    button->setObjectName(name);
    button->hide();
    return button;
}

}  // namespace

VXStorageFileSelectNavigationBarView::VXStorageFileSelectNavigationBarView()
    : VXNavigationBarView(strings::localized("MLS_ImportCardivoreExchangeFile")),
      doneButton_(barButton(this, "done", "check", "MLS_Done")),
      editButton_(barButton(this, "edit", "edit", "MLS_Edit")),
      importButton_(barButton(this, "import", "download", "MLS_Import")) {}

void VXStorageFileSelectNavigationBarView::setMode(Mode mode, bool showsBack, bool showsEdit) {
    QList<QWidget*> leading;
    QList<QWidget*> trailing;
    // Editing disregards both flags. Otherwise they apply, so multiple selection with both set has
    // Back leading, and Edit followed by Import trailing.
    if (mode == Mode::Editing) {
        leading << doneButton_;
    } else {
        if (showsBack) leading << backButton();
        if (showsEdit) trailing << editButton_;
        if (mode == Mode::MultipleSelection) trailing << importButton_;
    }
    setViews(leading, Block::Leading);
    setViews(trailing, Block::Trailing);
}

}  // namespace pg
