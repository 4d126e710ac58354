/*
 * Shows the imported dictionaries of one format in a table that is either browsed or edited. The
 * rows come from the preference behind dictionaries_, and isEditing_ decides both which buttons
 * the bar holds and whether a row gets a delete button. Importing is handed to the exchange flow,
 * after which the list is read again through viewWillAppear, while a deletion reads it again
 * itself. A change of mode only rebuilds the cells from the rows already in the table.
 */
#include "app/exchange/imported_dictionaries_view_controller.h"

#include "app/exchange/exchange_flow.h"
#include "app/navigator.h"
#include "app/utilities.h"
#include "ui/kit/bar_view.h"
#include "ui/kit/button.h"
#include "ui/kit/table_view.h"
#include "ui/kit/theme.h"
#include "ui/kit/toast.h"
#include "userdata/exchange/dictionary_exchange.h"

namespace pg {
namespace {

using Screen = SpecialDictionaryManagementViewController;
using strings::localized;

// The button starts hidden, since the mode decides which buttons belong in the bar; setEditing
// hands the bar its current set.
VXButton* barButton(QWidget* bar, const char* name, const char* icon, const char* descriptionKey) {
    VXButton* button = VXButton::withIcon(icon, localized(descriptionKey), VXButton::Look::OnAccent, bar);
    button->setObjectName(name);
    button->hide();
    return button;
}

}  // namespace

// Members are initialised in the order of their declaration, so bar_ must stay declared ahead of
// the three buttons, which are created with it.
Screen::SpecialDictionaryManagementViewController(Navigator& navigator, SpecialDictionaryType dictionaryType)
    : services_(navigator.services()),
      dictionaries_(services_.dictionary, dictionaryType),
      table_(new VXTableView(VXTableView::Style::Grouped)),
      bar_(addNavigationBar(
          localized(dictionaryType == SpecialDictionaryType::StarDict ? "MLS_StarDict" : "MLS_Lingoes"))),
      importButton_(barButton(bar_, "import", "file_download", "MLS_Import")),
      editButton_(barButton(bar_, "edit", "edit", "MLS_Edit")),
      doneButton_(barButton(bar_, "done", "check", "MLS_Done")) {
    connect(importButton_, &VXButton::clicked, this, &Screen::importDictionaries);
    // With no rows this asks for browse mode, so an empty list never enters editing from here.
    connect(editButton_, &VXButton::clicked, this, [this] { setEditing(table_->rowCount() > 0); });
    connect(doneButton_, &VXButton::clicked, this, [this] { setEditing(false); });

    table_->setRowHeight(56);
    table_->setEmptyState("menu_book", localized("MLS_NoSpecialDictionaryData"));
    table_->setCellFactory([this](const VXRowModel& row, IndexPath) {
        // The cast throws unless the row holds exactly this type, which is what prepareSections
        // stores; change both together.
        return cellFor(std::any_cast<const BaseSpecialDictionaryModel&>(row.object));
    });
    addContent(table_);
    // isEditing_ is false already; the call is needed to give the bar its first set of buttons.
    setEditing(false);
}

QWidget* Screen::cellFor(const BaseSpecialDictionaryModel& model) {
    auto* cell = new VXTableViewCell(model.displayName);
    cell->addIcon("menu_book");
    if (!isEditing_) return cell;

    VXButton* remove = VXButton::withIcon("delete_outline", localized("MLS_Delete"), VXButton::Look::OnLight);
    remove->setObjectName("delete:" + model.displayName);
    remove->setFixedSize(40, 40);
    remove->setForegroundColor(theme::kDanger);
    // The model is captured by value because deleting replaces the table's rows, and with them the
    // object that the reference came from.
    connect(remove, &VXButton::clicked, this, [this, model] { deleteDictionary(model); });
    cell->addTrailingView(remove);
    return cell;
}

void Screen::prepareSections() {
    VXSectionModel section;
    for (const BaseSpecialDictionaryModel& model : dictionaries_.preference().dictionaryModelArray())
        section.rowModels.push_back({.text = model.displayName, .object = model});
    table_->setSections({std::move(section)});
    // An empty list has nothing to edit, and the pencil says so.
    editButton_->setEnabled(table_->rowCount() > 0);
}

// The flag has to be set before reloadData, because cellFor reads it while the cells are rebuilt.
// Deleting the last row does not reset it: editing lasts until Done or back.
void Screen::setEditing(bool editing) {
    isEditing_ = editing;
    bar_->setViews({editing ? doneButton_ : bar_->backButton()}, VXBarView::Block::Leading);
    bar_->setViews(editing ? QList<QWidget*>() : QList<QWidget*>{importButton_, editButton_},
                   VXBarView::Block::Trailing);
    table_->reloadData();
}

void Screen::handleBack() {
    // The first back press only leaves edit mode; the next one leaves the screen.
    isEditing_ ? setEditing(false) : goBack();
}

// The list is read again when the flow's pickers have closed.
void Screen::importDictionaries() {
    std::shared_ptr<PGDataExchangeController> format;
    if (dictionaries_.type() == SpecialDictionaryType::StarDict) {
        format = std::make_shared<StarDictDataExchangeController>(services_.dictionary);
    } else {
        format = std::make_shared<LingoesDataExchangeController>(services_.dictionary);
    }
    PGDataExchangeFlowController::importDataWithRootViewController(*this, services_.cloud, services_.backgroundTasks,
                                                                   std::move(format));
}

void Screen::deleteDictionary(const BaseSpecialDictionaryModel& model) {
    // The check comes before the removal, so the dictionary in use stays untouched. With A and B
    // imported and A current, deleting A only shows the message for three seconds, while deleting
    // B goes on to remove it.
    if (model.dictionaryID == dictionaries_.preference().currentDictionaryID()) {
        const QString message = localized("MLS_CannotRemoveSelectedDictionaryMessage").arg(model.displayName);
        return PGToastController::showMessageToastFromSuperView(this, message, std::chrono::seconds(3));
    }
    utilities::reportFailure(this, dictionaries_.remove(model.dictionaryID));
    // Runs after a failed removal too, so the table shows what the preference really holds.
    prepareSections();
}

}  // namespace pg
