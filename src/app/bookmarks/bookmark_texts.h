/*
 * Supplies the bookmark screens with localised texts, and gives a tag the name and icon it is
 * shown with.
 */
#pragma once

#include "foundation/strings.h"
#include "userdata/records.h"

namespace pg {

inline QString bookmarkText(const char* key) {
    return strings::localizedFromTable(key, "PGBookmarkViewController");
}

// The built-in tags have localised names.
inline QString shownNameOfTag(const PGBookmarkTagModel& tag) {
    if (!tag.isBuiltIn()) return tag.tag;
    return bookmarkText(tag.tagID == PGBookmarkTagModel::kAllID ? "MLS_AllCategory" : "MLS_UnfiledCategory");
}

inline QString iconOfTag(const PGBookmarkTagModel& tag) {
    if (!tag.isBuiltIn()) return "label";
    // Treats a built-in tag other than kAllID as the unfiled one.
    return tag.tagID == PGBookmarkTagModel::kAllID ? "bookmarks" : "inbox";
}

}  // namespace pg
