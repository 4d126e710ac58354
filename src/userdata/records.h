#pragma once

#include <QDateTime>
#include <QStringList>

#include "dictionary/phrase_model.h"

namespace pg {

// The stores keep times as seconds since the start of 2001, UTC. 0 stands for a time that is not set.
double storedTimeFromDate(const QDateTime& date);
QDateTime dateFromStoredTime(double seconds);
double currentStoredTime();

// The numbers are stored.
enum class BookmarkType { Any = 0, Word = 1, Sentence = 2 };

struct PGBookmarkDataModel : PGDictionaryPhraseModel {
    static constexpr int kHighestRating = 5;

    static PGBookmarkDataModel bookmarkModelFromDictionaryPhrase(const PGDictionaryPhraseModel& phrase,
                                                                 BookmarkType type = BookmarkType::Any);

    static QStringList arrayFromTagString(const QString& tags) { return tags.split(u',', Qt::SkipEmptyParts); }
    static QString tagStringFromArray(const QStringList& names) { return names.join(u','); }

    QString BookmarkID;  // given by the store; empty before
    double BookmarkAddTime = 0;
    BookmarkType bookmarkType = BookmarkType::Any;
    int rating = 0;
    QString tags;  // names joined by commas, on their way to or from a file; the store does not use them

    bool operator==(const PGBookmarkDataModel&) const = default;
};

struct PGHistoryDataModel : PGDictionaryPhraseModel {
    // Without the phonetics, and at the current time.
    static PGHistoryDataModel historyDataModelFromDictionaryPhrase(const PGDictionaryPhraseModel& phrase);

    qint64 historyID = 0;
    double historyAddTime = 0;
    QString linkedBookmarkID;  // may name a bookmark that has been deleted since

    bool operator==(const PGHistoryDataModel&) const = default;
};

struct PGBookmarkTagModel {
    static constexpr qint64 kAllID = -1;     // every bookmark; never attached to one
    static constexpr qint64 kUnfiledID = 0;  // the bookmarks without a tag of the user's

    static PGBookmarkTagModel tagModelOfAll() { return {"All", kAllID}; }
    static PGBookmarkTagModel tagModelOfUnfiled() { return {"Unfiled", kUnfiledID}; }

    // Whether the name is that of a built-in tag, in any case and in any language that the program has had.
    static bool isTagStringPreservedWord(const QString& name);

    bool isBuiltIn() const { return tagID == kAllID || tagID == kUnfiledID; }

    QString tag;
    qint64 tagID = 0;
    qint64 orderIndex = 0;
    qint64 bookmarkCountOfTag = 0;

    bool operator==(const PGBookmarkTagModel&) const = default;
};

}  // namespace pg
