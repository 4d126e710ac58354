/*
 * Keeps bookmarks in an SQLite database, with their first letters and tags in tables beside them.
 * Writes go through `asOneChange`, so that the rows of one bookmark change together. Reads turn a
 * filter or a phrase into a `Condition`, put its text into a SELECT and map each row to a record
 * by position. One identity rule decides when two phrases are the same, and adding, importing and
 * looking up all rely on it. Updates and deletions of a whole record are also announced through
 * the notification center.
 */
#include "userdata/bookmark_store.h"

#include "foundation/dates.h"
#include "foundation/strings.h"
#include "platform/notification_center.h"
#include "platform/qt_error.h"
#include "userdata/bookmark_schema.h"

namespace pg {
namespace {

QStringList schema() {
    using namespace bookmark_schema;
    // The insert of the built-in tags comes last because it needs the table of tags.
    return {kBookmarkTable, kFirstLetterTable, kTagTable, kTagPairTable, kBuiltInTags};
}

// The pair table is indexed both ways: by bookmark to find its tags, and by tag for the subquery
// in `conditionFor`. The phrase index begins with `word`, the one part that `identityOfBookmark`
// always compares.
QStringList indexes() {
    return {
        "CREATE INDEX IF NOT EXISTS ixBookmarkPhrase ON tbBookmark (word, sourceLanguage, targetLanguage)",
        "CREATE INDEX IF NOT EXISTS ixFirstLetterOfBookmark ON tbFirstLetterOfBookmark (BookmarkID)",
        "CREATE INDEX IF NOT EXISTS ixTagsOfBookmark ON tbTagIDOfBookmark (BookmarkID, TagID)",
        "CREATE INDEX IF NOT EXISTS ixBookmarksOfTag ON tbTagIDOfBookmark (TagID, BookmarkID)",
        // Without these an import that makes many tags, or an export that names them, reads every tag for each one.
        "CREATE INDEX IF NOT EXISTS ixTagName ON tbBookmarkTags (Tag)",
        "CREATE INDEX IF NOT EXISTS ixTagNumber ON tbBookmarkTags (TagID)",
    };
}

// In the order of `valuesOf` and `bookmarkInRow`.
QString columns(PhraseStore::Content content = PhraseStore::Content::WithHTML) {
    // Without HTML the column is replaced by an empty literal rather than left out, so the columns
    // after it keep their positions while the page text is never read. Statements that write need
    // the default, which names the real column.
    return QStringLiteral(
               "BookmarkID, word, WordDescription, sourceLanguage, targetLanguage, ModifyTimes, translateSourceType, "
               "searchCount, bookmarkType, rating, %1, specialDictName")
        .arg(content == PhraseStore::Content::WithHTML ? "webContent" : "''");
}

// Twelve marks, one for each name in `columns`. A new column has to be added here, in `columns`,
// in `valuesOf` and in `bookmarkInRow`, at the same position in each.
constexpr char kPlaceholders[] = "(?,?,?,?,?,?,?,?,?,?,?,?)";

SQLParameters valuesOf(const PGBookmarkDataModel& bookmark) {
    return {bookmark.BookmarkID,
            bookmark.sourcePhrase,
            bookmark.targetPhrase,
            bookmark.sourceLanguage,
            bookmark.targetLanguage,
            bookmark.BookmarkAddTime,
            static_cast<int>(bookmark.translateSourceType),
            bookmark.searchCount,
            static_cast<int>(bookmark.bookmarkType),
            bookmark.rating,
            bookmark.optionString,
            bookmark.specialDictionaryName};
}

// Reads by position, so it only fits a SELECT that lists `columns` in their order.
PGBookmarkDataModel bookmarkInRow(const SQLiteStatement& row) {
    PGBookmarkDataModel bookmark;
    bookmark.BookmarkID = row.string(0);
    bookmark.sourcePhrase = row.string(1);
    bookmark.targetPhrase = row.string(2);
    bookmark.sourceLanguage = row.string(3);
    bookmark.targetLanguage = row.string(4);
    bookmark.BookmarkAddTime = row.real(5);
    bookmark.translateSourceType = static_cast<TranslateSourceType>(row.integer(6));
    bookmark.searchCount = static_cast<int>(row.integer(7));
    bookmark.bookmarkType = static_cast<BookmarkType>(row.integer(8));
    bookmark.rating = static_cast<int>(row.integer(9));
    bookmark.optionString = row.string(10);
    bookmark.specialDictionaryName = row.string(11);
    return bookmark;
}

}  // namespace

PGBookmarkDataController::PGBookmarkDataController(const QString& folder)
    : PhraseStore("BookMarkerDB", folder, "PGBookmarkDataController", schema(), indexes()) {}

Result<PGBookmarkDataModel> PGBookmarkDataController::addBookmark(PGBookmarkDataModel bookmark) {
    if (!isStorable(bookmark)) return parameterInvalidity(errorDomain());
    // The lookup and the insert belong in the same change: apart, another writer could store the
    // phrase between them.
    const Status status = asOneChange([&]() -> Status {
        if (storedBookmarkID(bookmark)) return failure(errorDomain(), "The phrase is already bookmarked");
        return insertAsNew(bookmark);
    });
    if (!status) return fail(status.error());
    // `insertAsNew` works on this copy by reference, so the identifier and time it filled in are
    // returned to the caller.
    return bookmark;
}

Status PGBookmarkDataController::insertAsNew(PGBookmarkDataModel& bookmark) {
    if (bookmark.BookmarkAddTime == 0) bookmark.BookmarkAddTime = currentStoredTime();
    // An identifier that came with the record is replaced, so a copied or imported record does not
    // clash with the UNIQUE column.
    bookmark.BookmarkID = strings::GUID();
    // The first-letter row is written only once the bookmark itself is stored; a failure of either
    // is returned, for the enclosing change to see.
    return runCommand("INSERT INTO tbBookmark (" + columns() + ") VALUES " + kPlaceholders, valuesOf(bookmark))
        .and_then([&] {
            return runCommand(
                "INSERT INTO tbFirstLetterOfBookmark (BookmarkID, English, Zuyin, Hanpin, Hiragana, Hangul) "
                "VALUES (?,?,?,?,?,?)",
                firstLetterRow(bookmark.BookmarkID, bookmark.sourcePhrase));
        });
}

Result<PGBookmarkDataModel> PGBookmarkDataController::addBookmarkWithDictionaryPhrase(
    const PGDictionaryPhraseModel& phrase, BookmarkType type) {
    return addBookmark(PGBookmarkDataModel::bookmarkModelFromDictionaryPhrase(phrase, type));
}

// Every column is rewritten, `webContent` included. A record read without its HTML has an empty
// `optionString`, and passing it here would wipe the stored page.
Status PGBookmarkDataController::updateBookmark(PGBookmarkDataModel bookmark) {
    if (!isStorable(bookmark)) return parameterInvalidity(errorDomain());
    if (bookmark.BookmarkAddTime == 0) bookmark.BookmarkAddTime = currentStoredTime();
    // The twelve values fill the row and the identifier is appended as a thirteenth for the WHERE
    // clause.
    const Status status = asOneChange([&] {
        return runCommand("UPDATE tbBookmark SET (" + columns() + ") = " + kPlaceholders + " WHERE BookmarkID = ?",
                          valuesOf(bookmark) << bookmark.BookmarkID);
    });
    // The record is posted with the time filled in above, not as the caller passed it.
    post(kUpdateNotification, bookmark);
    return status;
}

Status PGBookmarkDataController::deleteBookmark(const PGBookmarkDataModel& bookmark) {
    const Status status = deleteBookmarkOfBookmarkID(bookmark.BookmarkID);
    if (status) post(kDeleteNotification, bookmark);
    return status;
}

// Clears the bookmark's rows from all three tables that carry its identifier, stopping at the
// first failure. It posts nothing; callers that want the deletion announced use `deleteBookmark`.
Status PGBookmarkDataController::deleteBookmarkOfBookmarkID(const QString& bookmarkID) {
    return asOneChange([&]() -> Status {
        for (const QString table : {"tbBookmark", "tbFirstLetterOfBookmark", "tbTagIDOfBookmark"}) {
            if (Status status = runCommand("DELETE FROM " + table + " WHERE BookmarkID = ?", {bookmarkID}); !status)
                return status;
        }
        return {};
    });
}

Result<bool> PGBookmarkDataController::importBookmark(PGBookmarkDataModel bookmark, const QStringList& tagNames) {
    // A bookmark of neither kind would show on no page.
    if (bookmark.bookmarkType != BookmarkType::Sentence) bookmark.bookmarkType = BookmarkType::Word;
    // The rating is brought into range rather than refused, so -2 is stored as 0.
    bookmark.rating = std::clamp(bookmark.rating, 0, PGBookmarkDataModel::kHighestRating);

    bool isNew = false;
    const Status stored = asOneChange([&]() -> Status {
        std::optional<QString> bookmarkID = storedBookmarkID(bookmark);
        // When the phrase is already there, its stored record stays as it is and only tags are
        // added to it.
        isNew = !bookmarkID;
        if (isNew) {
            // `addBookmark` opens a change of its own within this one, so `asOneChange` has to
            // allow nesting.
            const Result<PGBookmarkDataModel> added = addBookmark(bookmark);
            if (!added) return fail(added.error());
            bookmarkID = added->BookmarkID;
        }
        for (const QString& name : tagNames) {
            if (Status status = attachImportedTag(name, *bookmarkID, isNew); !status) return status;
        }
        // This has to follow the loop: names can be passed over, so only now is it known whether
        // the bookmark ended up with a tag.
        return unfileWhenUntagged(*bookmarkID);
    });
    if (!stored) return fail(stored.error());
    return isNew;
}

// Builds the condition shared by listing and counting, so that both agree for the same filter. A
// part of the filter that is not set adds nothing.
PhraseStore::Condition PGBookmarkDataController::conditionFor(const BookmarkFilter& filter) {
    Condition condition;
    if (filter.start.isValid() && filter.end.isValid())
        condition.add("ModifyTimes BETWEEN ? AND ?",
                      {storedTimeFromDate(filter.start), storedTimeFromDate(filter.end)});
    // Each tag other than `kAllID` is looked up in the pair table, so a bookmark is listed as
    // unfiled only if it has a pair row saying so. The subquery, unlike a join, lists a bookmark
    // once even if its pair is stored twice.
    if (filter.tagID != PGBookmarkTagModel::kAllID)
        condition.add("BookmarkID IN (SELECT BookmarkID FROM tbTagIDOfBookmark WHERE TagID = ?)", {filter.tagID});
    if (filter.bookmarkType == BookmarkType::Any) return condition;

    condition.add("bookmarkType = ?", {static_cast<int>(filter.bookmarkType)});
    // Searching for "cat" gives the pattern "%cat%" for sentences and "cat%" for words.
    const QString before = filter.bookmarkType == BookmarkType::Sentence ? "%" : "";
    if (!filter.searchString.isEmpty()) condition.add("word LIKE ?", {before + filter.searchString + u'%'});
    return condition;
}

Result<std::vector<PGBookmarkDataModel>> PGBookmarkDataController::queryBookmarks(const Condition& condition,
                                                                                  Content content) {
    // `Row` grows with each insert, so it gives the order of adding. `ModifyTimes` would not, as a
    // record may bring an older time with it.
    return selectOrFailure("SELECT " + columns(content) + " FROM tbBookmark" + condition.where() + " ORDER BY Row",
                           condition.parameters, bookmarkInRow);
}

std::vector<PGBookmarkDataModel> PGBookmarkDataController::bookmarksWhere(const Condition& condition, Content content) {
    // A failed query looks like an empty list here; `loadBookmarkModels` keeps the error for
    // callers that must tell the two apart.
    return queryBookmarks(condition, content).value_or(std::vector<PGBookmarkDataModel>());
}

std::vector<PGBookmarkDataModel> PGBookmarkDataController::readBookmarkModels(const BookmarkFilter& filter,
                                                                              Content content) {
    return bookmarksWhere(conditionFor(filter), content);
}

Result<std::vector<PGBookmarkDataModel>> PGBookmarkDataController::loadBookmarkModels(const BookmarkFilter& filter,
                                                                                      Content content) {
    return queryBookmarks(conditionFor(filter), content);
}

qint64 PGBookmarkDataController::numberOfBookmarksFromTag(const BookmarkFilter& filter) {
    const Condition condition = conditionFor(filter);
    // A count that fails is reported as 0.
    return selectInteger("SELECT COUNT(*) FROM tbBookmark" + condition.where(), condition.parameters).value_or(0);
}

std::optional<PGBookmarkDataModel> PGBookmarkDataController::bookmarkModelFromBookmarkID(const QString& bookmarkID) {
    if (bookmarkID.isEmpty()) return std::nullopt;
    return firstOf(bookmarksWhere(Condition{{"BookmarkID = ?"}, {bookmarkID}}, Content::WithHTML));
}

// Compares only the parts that the phrase has. For "Haus" with source language "de" and nothing
// else, the word and the source language are compared, so a stored bookmark matches whatever its
// target language is. The more parts are given, the narrower the match.
PGBookmarkDataController::Condition PGBookmarkDataController::identityOfBookmark(
    const PGDictionaryPhraseModel& phrase) {
    Condition identity;
    identity.add("word = ?", {phrase.sourcePhrase});
    for (const auto& [column, value] : {std::pair{"sourceLanguage = ?", phrase.sourceLanguage},
                                        std::pair{"targetLanguage = ?", phrase.targetLanguage},
                                        std::pair{"specialDictName = ?", phrase.specialDictionaryName}})
        if (!value.isEmpty()) identity.add(column, {value});
    // A negative type means that the source is not known, so it is left out of the comparison.
    if (const int type = static_cast<int>(phrase.translateSourceType); type >= 0)
        identity.add("translateSourceType = ?", {type});
    return identity;
}

std::optional<PGBookmarkDataModel> PGBookmarkDataController::bookmarkModelFromDictionaryPhrase(
    const PGDictionaryPhraseModel& phrase) {
    // `addBookmark` refuses a phrase that is not storable, so there is no point in searching for
    // one.
    return isStorable(phrase) ? firstOf(bookmarksWhere(identityOfBookmark(phrase), Content::WithHTML)) : std::nullopt;
}

std::optional<QString> PGBookmarkDataController::storedBookmarkID(const PGBookmarkDataModel& bookmark) {
    const Condition identity = identityOfBookmark(bookmark);
    // Only the identifier is selected, which spares reading the whole record, page text included,
    // for a duplicate check.
    return firstOf(select("SELECT BookmarkID FROM tbBookmark" + identity.where(), identity.parameters,
                          [](const SQLiteStatement& row) { return row.string(0); }));
}

bool PGBookmarkDataController::isBookmarkIDExistInBookmark(const QString& bookmarkID) {
    // A failed query answers false, the same as an identifier that is not stored.
    return selectInteger("SELECT COUNT(1) FROM tbBookmark WHERE BookmarkID = ?", {bookmarkID}).value_or(0) > 0;
}

QStringList PGBookmarkDataController::bookmarkTimeSectionTitles() {
    const auto dayOf = [](const SQLiteStatement& row) {
        return dates::stringWithFormat(dateFromStoredTime(row.real(0)), dates::kDayFormat);
    };
    // Times below 1, such as the 0 of a record without a time, give no title. Rows arrive newest
    // first and `removeDuplicates` keeps the first of equal titles, so the order holds: two
    // bookmarks from 3 May and one from 1 May give two titles, 3 May first.
    const auto days = select("SELECT ModifyTimes FROM tbBookmark WHERE ModifyTimes >= 1 ORDER BY 1 DESC", {}, dayOf);
    QStringList titles(days.begin(), days.end());
    titles.removeDuplicates();
    return titles;
}

void PGBookmarkDataController::post(const char* notification, const PGBookmarkDataModel& bookmark) {
    // The variant holds its own copy of the record, so observers do not depend on the caller's
    // object.
    NotificationCenter::defaultCenter().post(notification, {{kBookmarkModelKey, QVariant::fromValue(bookmark)}}, this);
}

}  // namespace pg
