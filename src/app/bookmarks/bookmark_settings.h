/*
 * Keeps the bookmark screen's choices in the settings controller it is given, with a separate list
 * order for words and sentences.
 */
#pragma once

#include "app/preference_controller.h"
#include "userdata/records.h"

namespace pg {

// What the bookmark screen remembers. A stored number that means nothing reads as the first choice.
class BookmarkSettings {
public:
    // Keeps a reference, so the settings controller must outlive this object.
    explicit BookmarkSettings(VXSettingsController& settings) : settings_(settings) {}

    ListMode listMode(BookmarkType page) const {
        const qint64 stored = settings_.integerValueWithKey(listModeKey(page));
        // Relies on NewestFirst being the lowest mode and ByRating the highest. A mode outside
        // that range could be stored but would read back as NewestFirst.
        const bool valid = stored >= qint64(ListMode::NewestFirst) && stored <= qint64(ListMode::ByRating);
        return valid ? static_cast<ListMode>(stored) : ListMode::NewestFirst;
    }
    void setListMode(BookmarkType page, ListMode mode) { settings_.setIntegerValue(qint64(mode), listModeKey(page)); }

    BookmarkType shownPage() const {
        const bool sentences = settings_.integerValueWithKey(kShownPage) == qint64(BookmarkType::Sentence);
        return sentences ? BookmarkType::Sentence : BookmarkType::Word;
    }
    void setShownPage(BookmarkType page) { settings_.setIntegerValue(qint64(page), kShownPage); }

    // The name of the tag that filters both pages.
    QString selectedTag() const { return settings_.stringValueWithKey(kSelectedTag).value_or("All"); }
    // Stores the name, not the ID, so a renamed tag is no longer found under it.
    void setSelectedTag(const QString& name) { settings_.setStringValue(name, kSelectedTag); }

private:
    // The keys' exact spelling ties them to stored values; with a changed key the old choice would
    // no longer be read.
    static constexpr char kShownPage[] = "PGBookmarkViewControllr_SettingsKey_BookmarkType";
    static constexpr char kSelectedTag[] = "PGBookmarkViewControllr_SettingsKey_SelectedTag";

    static const char* listModeKey(BookmarkType page) {
        return page == BookmarkType::Sentence ? "PGBookmarkViewControllr_SettingsKey_ListMode_Sentence"
                                              : "PGBookmarkViewControllr_SettingsKey_ListMode_Word";
    }

    VXSettingsController& settings_;
};

}  // namespace pg
