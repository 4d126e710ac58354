// The bookmark database's way from its first form to the current one:
//
//     1.0  tbBookMarker and tbBookMarkFirstLetter
//     1.1  the dictionary that answered is kept
//     1.2  tbBookmark, with identifiers, kinds, ratings, and the keys of its tags as a text: ",3,5,"
//     1.3  tags are attached in a table of pairs, and look-ups are counted

#include "userdata/bookmark_schema.h"
#include "userdata/bookmark_store.h"

namespace pg {
namespace {

using namespace bookmark_schema;

PGBookmarkDataModel bookmarkInV11Row(const SQLiteStatement& row) {
    PGBookmarkDataModel bookmark;
    bookmark.sourcePhrase = row.string(0);
    bookmark.targetPhrase = row.string(1);
    bookmark.sourceLanguage = row.string(2);
    bookmark.targetLanguage = row.string(3);
    bookmark.BookmarkAddTime = row.real(4);
    bookmark.translateSourceType = static_cast<TranslateSourceType>(row.integer(5));
    bookmark.bookmarkType = BookmarkType::Word;
    return bookmark;
}

std::vector<qint64> arrayOfTagIDFromV12TagIDString(const QString& text) {
    std::vector<qint64> tagIDs;
    for (const QString& piece : text.split(u',')) {
        const PGBookmarkTagModel tag{.tagID = piece.toLongLong()};
        if (!tag.isBuiltIn()) tagIDs.push_back(tag.tagID);
    }
    if (tagIDs.empty()) tagIDs.push_back(PGBookmarkTagModel::kUnfiledID);
    return tagIDs;
}

}  // namespace

Status PGBookmarkDataController::alterDBV10ToV11() {
    return upgradeTo({1, 1}, {"ALTER TABLE tbBookMarker ADD translateSourceType INTEGER DEFAULT (0)"});
}

Status PGBookmarkDataController::alterDBV11ToV12() {
    return asOneChange([this] {
        return runCommands({kBookmarkTable, kFirstLetterTable})
            .and_then([this] { return addV11BookmarksToDB(); })
            .and_then([this] {
                return upgradeTo(
                    {1, 2}, {"DROP TABLE tbBookMarker", "DROP TABLE tbBookMarkFirstLetter", kTagTable, kBuiltInTags});
            });
    });
}

// Rows of the same phrase become one bookmark. An incomplete row is kept: it must not hold up all the others.
Status PGBookmarkDataController::addV11BookmarksToDB() {
    auto bookmarks = rows(
        "SELECT word, WordDescription, sourceLanguage, targetLanguage, ModifyTimes, translateSourceType "
        "FROM tbBookMarker ORDER BY rowid",
        {}, bookmarkInV11Row);
    if (!bookmarks) return fail(bookmarks.error());

    addIndexes();
    for (PGBookmarkDataModel& bookmark : *bookmarks) {
        if (storedBookmarkID(bookmark)) continue;
        if (Status status = insertAsNew(bookmark); !status) return status;
    }
    return {};
}

// Version 1.2 has two forms. The one that the program of that time wrote has the text of tag keys and no count; the
// one that `alterDBV11ToV12` writes already has the current bookmark table.
Status PGBookmarkDataController::alterDBV12ToV13() {
    return asOneChange([this] {
        const QStringList addCount{"ALTER TABLE tbBookmark ADD SearchCount INTEGER DEFAULT (0)"};
        return runCommand(kTagPairTable).and_then([this] { return convertTagOfBookmarkFromV12toV13(); }).and_then([&] {
            return upgradeTo({1, 3}, hasBookmarkColumn("SearchCount") ? QStringList() : addCount);
        });
    });
}

Status PGBookmarkDataController::convertTagOfBookmarkFromV12toV13() {
    const QString tagKeys = hasBookmarkColumn("TagID") ? "TagID" : "''";
    const auto bookmarks = rows("SELECT BookmarkID, " + tagKeys + " FROM tbBookmark", {},
                                [](const SQLiteStatement& row) { return std::pair(row.string(0), row.string(1)); });
    if (!bookmarks) return fail(bookmarks.error());

    addIndexes();
    for (const auto& [bookmarkID, keyText] : *bookmarks) {
        for (const qint64 tagID : arrayOfTagIDFromV12TagIDString(keyText)) {
            if (Status status = addTagID(tagID, bookmarkID); !status) return status;
        }
    }
    return {};
}

bool PGBookmarkDataController::hasBookmarkColumn(const QString& name) {
    return selectInteger("SELECT COUNT(*) FROM pragma_table_info('tbBookmark') WHERE name = ? COLLATE NOCASE", {name})
               .value_or(0) > 0;
}

}  // namespace pg
