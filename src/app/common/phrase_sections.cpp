/*
 * Sorts records into titled sections for a list and offers the menu of ways to do so. Histories
 * and bookmarks share one template, which learns from member pointers where a record keeps its
 * time and rating. Sections are collected in a map by title, so they start in the text order of
 * their titles and are then adjusted to the mode.
 */
#include "app/common/phrase_sections.h"

#include <map>

#include "foundation/dates.h"
#include "foundation/indexing_controller.h"
#include "foundation/strings.h"
#include "ui/kit/select_controller.h"

namespace pg {
namespace {

// Formats each day once: lists are long, and neighbouring records are mostly of the same day.
class DayTitles {
public:
    // Answers from the cached title while the time lies between start_ and end_, the end excluded,
    // so midnight belongs to the new day. Both begin at 0, an empty span, so the first call always
    // formats.
    QString of(double storedTime) {
        if (storedTime < start_ || storedTime >= end_) {
            const QDateTime time = dateFromStoredTime(storedTime);
            start_ = storedTimeFromDate(time.date().startOfDay());
            // Asks for the start of the next date instead of adding 24 hours, since a day on which
            // the clocks change is shorter or longer.
            end_ = storedTimeFromDate(time.date().addDays(1).startOfDay());
            title_ = dates::stringWithFormat(time, dates::kDayFormat);
        }
        return title_;
    }

private:
    double start_ = 0;
    double end_ = 0;
    QString title_;
};

// Two stars give "★ ★". None gives a single space, which sorts before a star and so comes last
// once group reverses the sections.
QString starsOf(int rating) {
    const int stars = std::clamp(rating, 0, PGBookmarkDataModel::kHighestRating);
    return stars == 0 ? " " : QStringLiteral("★ ").repeated(stars).trimmed();
}

template <typename Record>
std::vector<VXSectionModel> group(std::vector<Record> records, ListMode mode, double Record::*time,
                                  int Record::*rating) {
    DayTitles days;
    std::map<QString, VXSectionModel> byTitle;
    for (Record& record : records) {
        const QString title = mode == ListMode::Alphabetical
                                  ? VXIndexingController::indexOfString(record.sourcePhrase, IndexStyle::Latin)
                              : mode == ListMode::ByRating ? starsOf(rating ? record.*rating : 0)
                                                           : days.of(record.*time);
        VXSectionModel& section = byTitle[title];
        section.title = title;
        // The members are initialized in order, so the phrase is copied into the text before the
        // record is moved away.
        section.rowModels.push_back({.text = record.sourcePhrase, .object = std::move(record)});
    }

    std::vector<VXSectionModel> sections;
    for (auto& [title, section] : byTitle) sections.push_back(std::move(section));
    // Reverses the sections, not the records in them. Days come out in order only if kDayFormat
    // gives titles that sort as text the way the days do.
    if (mode == ListMode::NewestFirst || mode == ListMode::ByRating) std::ranges::reverse(sections);
    // Done after the reversal, so that the other titles come last in either direction.
    std::ranges::stable_partition(
        sections, [](const VXSectionModel& section) { return section.title != VXIndexingController::kOtherTitle; });
    return sections;
}

SelectItem menuItemOf(ListMode mode) {
    const auto item = [](const char* key, const char* icon) {
        return SelectItem{key, strings::localized(key), {}, icon};
    };
    switch (mode) {
        case ListMode::NewestFirst: return item("MLS_ListByTime_NearToFar", "schedule");
        case ListMode::OldestFirst: return item("MLS_ListByTime_FarToNear", "history");
        case ListMode::Alphabetical: return item("MLS_ListByAlphabet", "sort_by_alpha");
        case ListMode::ByRating: break;
    }
    return item("MLS_ListByRating", "star");
}

}  // namespace

std::vector<VXSectionModel> sectionsOfRecords(std::vector<PGHistoryDataModel> records, ListMode mode) {
    // The type is named because it cannot be deduced from a nullptr.
    return group<PGHistoryDataModel>(std::move(records), mode, &PGHistoryDataModel::historyAddTime, nullptr);
}

std::vector<VXSectionModel> sectionsOfRecords(std::vector<PGBookmarkDataModel> records, ListMode mode) {
    return group(std::move(records), mode, &PGBookmarkDataModel::BookmarkAddTime, &PGBookmarkDataModel::rating);
}

void showListModeMenu(QWidget* owner, const std::vector<ListMode>& modes, ListMode current,
                      std::function<void(ListMode)> onChosen, QWidget* anchor) {
    std::vector<SelectItem> items;
    for (const ListMode mode : modes) {
        items.push_back(menuItemOf(mode));
        items.back().checked = mode == current;
    }
    const auto choose = [modes, onChosen = std::move(onChosen)](const QString& identifier) {
        // Leads from the chosen key back to its mode: "MLS_ListByAlphabet" gives Alphabetical.
        onChosen(*std::ranges::find(modes, identifier, [](ListMode mode) { return menuItemOf(mode).identifier; }));
    };
    VXSelectController::showFromViewController(owner, std::move(items), choose, anchor);
}

}  // namespace pg
