#pragma once

#include "userdata/phrase_store.h"

namespace pg {

// Which bookmarks a listing or a count is about.
struct BookmarkFilter {
    QDateTime start = {};  // the dates count only when both are valid, and both are inside the range
    QDateTime end = {};
    // Words that begin with it, or sentences that contain it; ignored for `Any`. "%" and "_" are wildcards.
    QString searchString = {};
    BookmarkType bookmarkType = BookmarkType::Any;
    qint64 tagID = PGBookmarkTagModel::kAllID;
};

// The verdict on a proposed tag name.
enum class TagCheck { Valid, Empty, HasSeparator, Exists, TooLong, Reserved };

// The user's bookmarks and tags, in the database "BookMarkerDB". A phrase is bookmarked once, whatever its kind.
// Queries that fail find nothing.
class PGBookmarkDataController : public PhraseStore {
public:
    static constexpr int kLongestTag = 40;

    // Posted on the caller's thread, with the PGBookmarkDataModel under the key: after every attempt to update a
    // bookmark, and after `deleteBookmark` has succeeded.
    static constexpr char kUpdateNotification[] = "PGBookmarkDataController_BookmarkUpdateNotification";
    static constexpr char kDeleteNotification[] = "PGBookmarkDataController_BookmarkDeleteNotification";
    static constexpr char kBookmarkModelKey[] = "PGBookmarkDataController_NotificationUserInfoKey_BookmarkModel";

    explicit PGBookmarkDataController(const QString& folder = defaultFolder());

    // Answers the record as stored: with a new identifier, the current time if it had none, and no tag.
    // Fails for a phrase that is incomplete or already bookmarked.
    Result<PGBookmarkDataModel> addBookmark(PGBookmarkDataModel bookmark);
    Result<PGBookmarkDataModel> addBookmarkWithDictionaryPhrase(const PGDictionaryPhraseModel& phrase,
                                                                BookmarkType type);
    // Rewrites the bookmark with that identifier; its tags stay.
    Status updateBookmark(PGBookmarkDataModel bookmark);
    Status deleteBookmark(const PGBookmarkDataModel& bookmark);
    Status deleteBookmarkOfBookmarkID(const QString& bookmarkID);

    // Adds an untrusted record unless its phrase is bookmarked, and attaches the tags, making those that are new.
    // It never takes a tag away from a bookmark that was there before. A name that cannot be a tag is passed over.
    // Answers whether a bookmark was added, rather than the tags given to one that was there.
    Result<bool> importBookmark(PGBookmarkDataModel bookmark, const QStringList& tagNames);

    // In the order in which they were added.
    std::vector<PGBookmarkDataModel> readBookmarkModels(const BookmarkFilter& filter = {},
                                                        Content content = Content::WithHTML);
    // The same, or why the bookmarks cannot be read.
    Result<std::vector<PGBookmarkDataModel>> loadBookmarkModels(const BookmarkFilter& filter, Content content);
    qint64 numberOfBookmarksFromTag(const BookmarkFilter& filter = {});
    std::optional<PGBookmarkDataModel> bookmarkModelFromBookmarkID(const QString& bookmarkID);
    std::optional<PGBookmarkDataModel> bookmarkModelFromDictionaryPhrase(const PGDictionaryPhraseModel& phrase);
    // The identifier of the stored bookmark of the same phrase.
    std::optional<QString> storedBookmarkID(const PGBookmarkDataModel& bookmark);
    bool isBookmarkIDExistInBookmark(const QString& bookmarkID);
    // The local days that have bookmarks, as "yyyy/MM/dd", newest first.
    QStringList bookmarkTimeSectionTitles();

    TagCheck checkTagString(const QString& name);
    // Answers the new tag, which comes last. Fails for a name that does not pass the check.
    Result<PGBookmarkTagModel> addBookmarkTagModel(const QString& name);
    // Stores the name and the place in the order.
    Status updateBookmarkTagModel(const PGBookmarkTagModel& tag);
    // Bookmarks that are left without a tag become unfiled. Built-in tags cannot be deleted.
    Status deleteBookmarkTagModel(const PGBookmarkTagModel& tag);

    std::optional<qint64> tagIDFromTag(const QString& name);
    std::optional<QString> tagFromTagID(qint64 tagID);
    std::optional<PGBookmarkTagModel> bookmarkTagModelFromTagString(const QString& name);
    // All tags in the user's order, each with the number of its bookmarks between the dates.
    std::vector<PGBookmarkTagModel> bookmarkTagModelsList(const QDateTime& start = {}, const QDateTime& end = {});
    qint64 numberOfBookmarkTags();

    // A bookmark is either unfiled or carries tags of the user's: attaching one kind takes the other away, and
    // a bookmark that loses its last tag becomes unfiled.
    Status addTagID(qint64 tagID, const QString& bookmarkID);
    Status deleteTagID(qint64 tagID, const QString& bookmarkID);
    Status deleteAllTagIDOfBookmarkID(const QString& bookmarkID);
    bool isExistedTagID(qint64 tagID, const QString& bookmarkID);
    std::vector<qint64> tagIDListOfBookmarkID(const QString& bookmarkID);
    QStringList tagListOfBookmark(const PGBookmarkDataModel& bookmark);

    Status alterDBV10ToV11() override;
    Status alterDBV11ToV12() override;
    Status alterDBV12ToV13() override;

private:
    // Gives the record an identifier, and a time if it has none, and stores it unchecked.
    Status insertAsNew(PGBookmarkDataModel& bookmark);
    static Condition conditionFor(const BookmarkFilter& filter);
    // The phrase's identity, from the parts that it has: a phrase of an imported dictionary has no target language.
    static Condition identityOfBookmark(const PGDictionaryPhraseModel& phrase);
    Result<std::vector<PGBookmarkDataModel>> queryBookmarks(const Condition& condition, Content content);
    std::vector<PGBookmarkDataModel> bookmarksWhere(const Condition& condition, Content content);
    Status attachImportedTag(const QString& name, const QString& bookmarkID, bool mayUnfile);
    Status unfileWhenUntagged(const QString& bookmarkID);
    void post(const char* notification, const PGBookmarkDataModel& bookmark);

    Status addV11BookmarksToDB();
    Status convertTagOfBookmarkFromV12toV13();
    bool hasBookmarkColumn(const QString& name);
};

}  // namespace pg
