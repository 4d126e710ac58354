#pragma once

#include "ui/kit/view_controller.h"
#include "userdata/exchange/imported_dictionaries.h"

namespace pg {

class Navigator;
class VXButton;
class VXTableView;
struct Services;

// Lists the imported dictionaries of one format, imports more, and deletes any but the one chosen for lookups.
class SpecialDictionaryManagementViewController : public VXViewController {
    Q_OBJECT

public:
    SpecialDictionaryManagementViewController(Navigator& navigator, SpecialDictionaryType dictionaryType);

    void handleBack() override;

protected:
    void viewWillAppear() override { prepareSections(); }

private:
    QWidget* cellFor(const BaseSpecialDictionaryModel& model);
    void prepareSections();
    void setEditing(bool editing);
    void importDictionaries();
    void deleteDictionary(const BaseSpecialDictionaryModel& model);

    const Services& services_;
    ImportedDictionaries dictionaries_;
    bool isEditing_ = false;
    VXTableView* table_;
    VXNavigationBarView* bar_;
    VXButton* importButton_;
    VXButton* editButton_;
    VXButton* doneButton_;
};

}  // namespace pg
