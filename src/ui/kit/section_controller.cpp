/*
 * Answers a list's questions about its sections and rows by looking them up in one of two sets of
 * models, chosen by `searching`. Places are checked in `sectionAt` and `rowModelAtIndexPath`, and
 * the other lookups build on these. An index or path holds only for the set it came from.
 */
#include "ui/kit/section_controller.h"

namespace pg {

// The pointer leads into the vector itself, so it is good only until the sections are changed.
const VXSectionModel* VXSectionController::sectionAt(int section, bool searching) const {
    const bool exists = section >= 0 && section < numberOfSectionsForSearching(searching);
    return exists ? &sectionModelsForSearching(searching)[section] : nullptr;
}

int VXSectionController::numberOfSectionsForSearching(bool searching) const {
    return static_cast<int>(sectionModelsForSearching(searching).size());
}

int VXSectionController::numberOfRowsInSection(int section, bool searching) const {
    const VXSectionModel* model = sectionAt(section, searching);
    return model ? static_cast<int>(model->rowModels.size()) : 0;
}

QString VXSectionController::titleForHeaderInSection(int section, bool searching) const {
    const VXSectionModel* model = sectionAt(section, searching);
    return model ? model->title : QString();
}

int VXSectionController::rowObjectsCountForSearching(bool searching) const {
    int count = 0;
    for (int section = 0; section < numberOfSectionsForSearching(searching); ++section)
        count += numberOfRowsInSection(section, searching);
    return count;
}

const VXRowModel* VXSectionController::rowModelAtIndexPath(IndexPath path, bool searching) const {
    // A section that does not exist counts 0 rows, so this test fails for it and `sectionAt` is
    // not null below.
    const bool exists = path.row >= 0 && path.row < numberOfRowsInSection(path.section, searching);
    return exists ? &sectionAt(path.section, searching)->rowModels[path.row] : nullptr;
}

const VXRowModel* VXSectionController::rowModelAtIndex(int index, bool searching) const {
    for (int section = 0; section < numberOfSectionsForSearching(searching); ++section) {
        if (const VXRowModel* row = rowModelAtIndexPath({section, index}, searching)) return row;
        // With sections of 3 and 2 rows, index 4 misses the first, becomes 1 and finds the second
        // row of the next. A negative index only falls further and ends in null.
        index -= numberOfRowsInSection(section, searching);
    }
    return nullptr;
}

std::optional<IndexPath> VXSectionController::indexPathForRowModel(
    const std::function<bool(const VXRowModel&)>& matches, bool searching) const {
    for (int section = 0; section < numberOfSectionsForSearching(searching); ++section) {
        for (int row = 0; row < numberOfRowsInSection(section, searching); ++row) {
            if (matches(*rowModelAtIndexPath({section, row}, searching))) return IndexPath{section, row};
        }
    }
    return std::nullopt;
}

}  // namespace pg
