// The bookmark store's tags, and which bookmark carries which.

#include "platform/qt_error.h"
#include "userdata/bookmark_store.h"

namespace pg {
namespace {

constexpr qint64 kAllID = PGBookmarkTagModel::kAllID;
constexpr qint64 kUnfiledID = PGBookmarkTagModel::kUnfiledID;

// Row reader for queries whose first column is an integer, such as a TagID.
qint64 firstInteger(const SQLiteStatement& row) {
    return row.integer(0);
}

QString firstString(const SQLiteStatement& row) {
    return row.string(0);
}

// Expects the columns in the order TagID, Tag, OrderIndex, so a query that uses this reader must
// select them that way. The bookmark count is not read here; callers that need it fill it in
// afterwards.
PGBookmarkTagModel tagInRow(const SQLiteStatement& row) {
    return {.tag = row.string(1), .tagID = row.integer(0), .orderIndex = row.integer(2)};
}

}  // namespace

// The first rule broken decides the answer, so a stored name that is also too long gives Exists,
// not TooLong. Only the first test trims: a name of blanks is Empty, while the other tests see the
// name with its outer blanks. A name of exactly kLongestTag UTF-16 units is still Valid.
TagCheck PGBookmarkDataController::checkTagString(const QString& name) {
    if (name.trimmed().isEmpty()) return TagCheck::Empty;
    if (name.contains(u',')) return TagCheck::HasSeparator;
    if (PGBookmarkTagModel::isTagStringPreservedWord(name)) return TagCheck::Reserved;
    if (tagIDFromTag(name)) return TagCheck::Exists;
    return name.size() > kLongestTag ? TagCheck::TooLong : TagCheck::Valid;
}

Result<PGBookmarkTagModel> PGBookmarkDataController::addBookmarkTagModel(const QString& name) {
    PGBookmarkTagModel tag{name};
    // The check, the search for the largest key and the insertion form one change, so the key and
    // the name are still free when the row is written. The lambda fills in the outer tag, which is
    // returned only on success.
    const Status status = asOneChange([&]() -> Status {
        if (checkTagString(name) != TagCheck::Valid) return parameterInvalidity(errorDomain());
        return selectInteger("SELECT max(TagID) FROM tbBookmarkTags").and_then([&](qint64 largestID) {
            tag.tagID = largestID + 1;
            // The order index starts one above the key: with a largest TagID of 7, the new tag
            // gets TagID 8 and OrderIndex 9.
            tag.orderIndex = largestID + 2;
            return runCommand("INSERT INTO tbBookmarkTags (TagID, Tag, OrderIndex) VALUES (?,?,?)",
                              {tag.tagID, tag.tag, tag.orderIndex});
        });
    });
    if (!status) return fail(status.error());
    return tag;
}

Status PGBookmarkDataController::updateBookmarkTagModel(const PGBookmarkTagModel& tag) {
    if (tag.tag.isEmpty()) return parameterInvalidity(errorDomain());
    return asOneChange([&] {
        return runCommand("UPDATE tbBookmarkTags SET Tag = ?, OrderIndex = ? WHERE TagID = ?",
                          {tag.tag, tag.orderIndex, tag.tagID});
    });
}

Status PGBookmarkDataController::deleteBookmarkTagModel(const PGBookmarkTagModel& tag) {
    if (tag.isBuiltIn()) return parameterInvalidity(errorDomain());
    return asOneChange([&] {
        // Each pair goes through deleteTagID, not one DELETE for all, because a bookmark that
        // loses its last tag must become unfiled. With tag 12 deleted, a bookmark tagged 11 and 12
        // keeps 11, and one tagged 12 alone gets kUnfiledID. The tag's own row goes last.
        for (const QString& bookmarkID :
             select("SELECT BookmarkID FROM tbTagIDOfBookmark WHERE TagID = ?", {tag.tagID}, firstString)) {
            if (Status status = deleteTagID(tag.tagID, bookmarkID); !status) return status;
        }
        return runCommand("DELETE FROM tbBookmarkTags WHERE TagID = ?", {tag.tagID});
    });
}

std::optional<qint64> PGBookmarkDataController::tagIDFromTag(const QString& name) {
    return firstOf(select("SELECT TagID FROM tbBookmarkTags WHERE Tag = ?", {name}, firstInteger));
}

std::optional<QString> PGBookmarkDataController::tagFromTagID(qint64 tagID) {
    return firstOf(select("SELECT Tag FROM tbBookmarkTags WHERE TagID = ?", {tagID}, firstString));
}

std::optional<PGBookmarkTagModel> PGBookmarkDataController::bookmarkTagModelFromTagString(const QString& name) {
    auto tag = firstOf(select("SELECT TagID, Tag, OrderIndex FROM tbBookmarkTags WHERE Tag = ?", {name}, tagInRow));
    // This count is bounded by the tag alone, with no start or end, and is queried only when the
    // name was found.
    if (tag) tag->bookmarkCountOfTag = numberOfBookmarksFromTag({.tagID = tag->tagID});
    return tag;
}

// The dates limit the counts, not the list: a tag with no bookmark in the period is still
// returned. Tags with equal OrderIndex follow their TagID, which keeps the order stable. Each tag
// costs one more query for its count.
std::vector<PGBookmarkTagModel> PGBookmarkDataController::bookmarkTagModelsList(const QDateTime& start,
                                                                                const QDateTime& end) {
    auto tags = select("SELECT TagID, Tag, OrderIndex FROM tbBookmarkTags ORDER BY OrderIndex, TagID", {}, tagInRow);
    for (PGBookmarkTagModel& tag : tags)
        tag.bookmarkCountOfTag = numberOfBookmarksFromTag({.start = start, .end = end, .tagID = tag.tagID});
    return tags;
}

qint64 PGBookmarkDataController::numberOfBookmarkTags() {
    // A failed query reads as 0, the same as an empty table.
    return selectInteger("SELECT COUNT(*) FROM tbBookmarkTags").value_or(0);
}

// Keeps kUnfiledID exclusive: a bookmark has either that one or other tags. From tags 11 and 12,
// adding kUnfiledID leaves it alone; adding 11 after that removes it again. kAllID succeeds
// without storing a pair.
Status PGBookmarkDataController::addTagID(qint64 tagID, const QString& bookmarkID) {
    if (tagID == kAllID) return {};
    return asOneChange([&]() -> Status {
        const Status displaced = tagID == kUnfiledID
                                     ? deleteAllTagIDOfBookmarkID(bookmarkID)
                                     : runCommand("DELETE FROM tbTagIDOfBookmark WHERE BookmarkID = ? AND TagID = ?",
                                                  {bookmarkID, kUnfiledID});
        // A failed removal is returned as it is. If the pair exists already, the successful status
        // is returned instead, so attaching a tag twice stores one pair.
        if (!displaced || isExistedTagID(tagID, bookmarkID)) return displaced;
        return runCommand("INSERT INTO tbTagIDOfBookmark (BookmarkID, TagID) VALUES (?,?)", {bookmarkID, tagID});
    });
}

// Taking away kUnfiledID from a bookmark that has no other tag puts it straight back, since the
// list is then empty.
Status PGBookmarkDataController::deleteTagID(qint64 tagID, const QString& bookmarkID) {
    return asOneChange([&] {
        return runCommand("DELETE FROM tbTagIDOfBookmark WHERE BookmarkID = ? AND TagID = ?", {bookmarkID, tagID})
            .and_then([&] { return unfileWhenUntagged(bookmarkID); });
    });
}

// Leaves the bookmark with no pair at all, not even kUnfiledID; a caller that keeps the bookmark
// has to attach something next, as addTagID does.
Status PGBookmarkDataController::deleteAllTagIDOfBookmarkID(const QString& bookmarkID) {
    return asOneChange([&] { return runCommand("DELETE FROM tbTagIDOfBookmark WHERE BookmarkID = ?", {bookmarkID}); });
}

Status PGBookmarkDataController::unfileWhenUntagged(const QString& bookmarkID) {
    return tagIDListOfBookmarkID(bookmarkID).empty() ? addTagID(kUnfiledID, bookmarkID) : Status();
}

Status PGBookmarkDataController::attachImportedTag(const QString& name, const QString& bookmarkID, bool mayUnfile) {
    // Filing under kUnfiledID would clear the tags attached before it, so a reserved word does
    // this only when the caller allows it; otherwise it is ignored.
    if (PGBookmarkTagModel::isTagStringPreservedWord(name))
        return mayUnfile ? addTagID(kUnfiledID, bookmarkID) : Status();
    // Must come before checkTagString, which would answer Exists for a known name and so have it
    // dropped.
    if (const std::optional<qint64> known = tagIDFromTag(name)) return addTagID(*known, bookmarkID);
    // A name that cannot become a tag is left out with success, so it does not stop the import of
    // its bookmark.
    if (checkTagString(name) != TagCheck::Valid) return {};
    return addBookmarkTagModel(name).and_then(
        [&](const PGBookmarkTagModel& tag) { return addTagID(tag.tagID, bookmarkID); });
}

bool PGBookmarkDataController::isExistedTagID(qint64 tagID, const QString& bookmarkID) {
    return std::ranges::count(tagIDListOfBookmarkID(bookmarkID), tagID) > 0;
}

// The rowid order is the order in which the tags were attached; tagListOfBookmark sorts the same
// way.
std::vector<qint64> PGBookmarkDataController::tagIDListOfBookmarkID(const QString& bookmarkID) {
    return select("SELECT TagID FROM tbTagIDOfBookmark WHERE BookmarkID = ? ORDER BY rowid", {bookmarkID},
                  firstInteger);
}

// The join yields names only for pairs whose TagID has a row in tbBookmarkTags.
QStringList PGBookmarkDataController::tagListOfBookmark(const PGBookmarkDataModel& bookmark) {
    const auto names = select(
        "SELECT Tag FROM tbTagIDOfBookmark AS pair JOIN tbBookmarkTags USING (TagID) "
        "WHERE BookmarkID = ? ORDER BY pair.rowid",
        {bookmark.BookmarkID}, firstString);
    return {names.begin(), names.end()};
}

}  // namespace pg
