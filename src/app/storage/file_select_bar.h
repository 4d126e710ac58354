#pragma once

#include "ui/kit/bar_view.h"

namespace pg {

// The file picker's bar: Back, Edit and Import, or while the list is being edited, Done alone.
class VXStorageFileSelectNavigationBarView : public VXNavigationBarView {
    Q_OBJECT

public:
    enum class Mode { SingleSelection, MultipleSelection, Editing };

    // Titled as the picker of exchange files to import, until the picker gives it a title of its own.
    VXStorageFileSelectNavigationBarView();

    void setMode(Mode mode, bool showsBack, bool showsEdit);

    VXButton* doneButton() const { return doneButton_; }
    VXButton* editButton() const { return editButton_; }
    VXButton* importButton() const { return importButton_; }

private:
    VXButton* doneButton_;
    VXButton* editButton_;
    VXButton* importButton_;
};

}  // namespace pg
