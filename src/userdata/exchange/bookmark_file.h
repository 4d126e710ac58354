#pragma once

#include "base/result.h"
#include "userdata/exchange/proto/bookmarks.pb.h"
#include "userdata/records.h"

namespace pg {

using PBLexiroBookmarks = ::Bookmarks;
using PBLexiroBookmarks_Item = ::Bookmarks::Item;

// Between bookmarks and the items of an export file. The file knows no direction of print, no look-up count and no
// Quillon pages, and it has no number for Naver or Oxford: their bookmarks come back as Google's.
namespace PGBookmarkProtocolBufferController {

PBLexiroBookmarks_Item itemFromBookmarkModel(const PGBookmarkDataModel& bookmark, const QStringList& tagNames);

// The texts are whatever the file's author wrote, and may be empty.
PGBookmarkDataModel bookmarkModelFromItem(const PBLexiroBookmarks_Item& item);
QStringList tagNamesFromItem(const PBLexiroBookmarks_Item& item);

// Fails for a file that is missing, has no bytes or does not parse.
Result<PBLexiroBookmarks> bookmarkLoadFromFileNameWithPath(const QString& path);

}  // namespace PGBookmarkProtocolBufferController
}  // namespace pg
