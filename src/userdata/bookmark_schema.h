/*
 * Four tables joined by `BookmarkID` and `TagID`, and the two tags that a database starts with. No
 * foreign keys tie them together, so code that deletes a bookmark has to clear its rows in the
 * other tables too.
 */
#pragma once

// The statements that make a bookmark database; the upgrades of older ones use them too.
namespace pg::bookmark_schema {

inline constexpr char kBookmarkTable[] =
    "CREATE TABLE IF NOT EXISTS tbBookmark (Row INTEGER PRIMARY KEY AUTOINCREMENT, word TEXT, "
    "WordDescription TEXT, sourceLanguage TEXT, targetLanguage TEXT, ModifyTimes double, "
    "translateSourceType INTEGER, searchCount INTEGER DEFAULT(0), bookmarkType INTEGER DEFAULT (1), "
    "rating INTEGER DEFAULT(0), webContent TEXT, specialDictName TEXT, BookmarkID TEXT UNIQUE);";

inline constexpr char kFirstLetterTable[] =
    "CREATE TABLE IF NOT EXISTS tbFirstLetterOfBookmark (Row INTEGER PRIMARY KEY AUTOINCREMENT, BookmarkID TEXT, "
    "English SMALLINT, Zuyin SMALLINT, Hanpin SMALLINT, Hiragana SMALLINT, Hangul SMALLINT);";

inline constexpr char kTagTable[] =
    "CREATE TABLE IF NOT EXISTS tbBookmarkTags (TagID INTEGER, Tag TEXT, OrderIndex INTEGER);";

// One row for each tag on a bookmark; the table itself does not stop a pair from being stored
// twice.
inline constexpr char kTagPairTable[] =
    "CREATE TABLE IF NOT EXISTS tbTagIDOfBookmark (BookmarkID TEXT, TagID INTEGER);";

// Unlike the tables, this has no guard against a second run, which would add both rows again.
inline constexpr char kBuiltInTags[] =
    "INSERT INTO tbBookmarkTags(TagID, Tag, OrderIndex) VALUES(-1, 'All', 0), (0, 'Unfiled', 1)";

}  // namespace pg::bookmark_schema
