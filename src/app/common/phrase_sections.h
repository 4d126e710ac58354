#pragma once

#include "app/preference_controller.h"
#include "ui/kit/section_controller.h"
#include "userdata/records.h"

class QWidget;

namespace pg {

// Groups records by day, first letter or rating. Within a section the records keep the order in which they are
// handed over, the store's: by day newest first still lists a day's records oldest first. Each row's object is its
// record. Any thread may call these.
std::vector<VXSectionModel> sectionsOfRecords(std::vector<PGHistoryDataModel> records, ListMode mode);
std::vector<VXSectionModel> sectionsOfRecords(std::vector<PGBookmarkDataModel> records, ListMode mode);

// Lets the user choose among the modes. The items are identified by the keys of their texts.
void showListModeMenu(QWidget* owner, const std::vector<ListMode>& modes, ListMode current,
                      std::function<void(ListMode)> onChosen, QWidget* anchor);

}  // namespace pg
