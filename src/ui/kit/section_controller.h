#pragma once

#include <QString>
#include <any>
#include <functional>
#include <optional>
#include <vector>

namespace pg {

struct IndexPath {
    int section = 0;
    int row = 0;

    friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

struct VXRowModel {
    int row = 0;  // An identifier of the owner's choice, not a position.
    QString text = {};
    QString detailText = {};
    std::any object = {};
};

struct VXSectionModel {
    int section = 0;     // An identifier of the owner's choice, not a position.
    QString title = {};  // A section without a title has no header.
    std::vector<VXRowModel> rowModels = {};
};

// The content of a sectioned list: the default sections, and those that show while the user searches.
// Questions about a place outside the list answer 0, an empty text or null.
class VXSectionController {
public:
    std::vector<VXSectionModel>& sectionModelsForDefault() { return default_; }
    std::vector<VXSectionModel>& sectionModelsForSearching(bool searching) { return searching ? searching_ : default_; }
    const std::vector<VXSectionModel>& sectionModelsForSearching(bool searching) const {
        return searching ? searching_ : default_;
    }

    int numberOfSectionsForSearching(bool searching) const;
    int numberOfRowsInSection(int section, bool searching) const;
    QString titleForHeaderInSection(int section, bool searching) const;
    int rowObjectsCountForSearching(bool searching) const;

    const VXRowModel* rowModelAtIndexPath(IndexPath path, bool searching) const;
    // `index` counts through all sections in order.
    const VXRowModel* rowModelAtIndex(int index, bool searching) const;
    // The place of the first row that matches.
    std::optional<IndexPath> indexPathForRowModel(const std::function<bool(const VXRowModel&)>& matches,
                                                  bool searching) const;

private:
    const VXSectionModel* sectionAt(int section, bool searching) const;

    std::vector<VXSectionModel> default_;
    std::vector<VXSectionModel> searching_;
};

}  // namespace pg
