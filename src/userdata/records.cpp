#include "userdata/records.h"

namespace pg {
namespace {

constexpr qint64 kStartOf2001Ms = 978'307'200'000;

}  // namespace

double storedTimeFromDate(const QDateTime& date) {
    return static_cast<double>(date.toMSecsSinceEpoch() - kStartOf2001Ms) / 1000;
}

QDateTime dateFromStoredTime(double seconds) {
    // Imported times can be anything; these bounds are some thirty thousand years away.
    return QDateTime::fromMSecsSinceEpoch(kStartOf2001Ms + qRound64(qBound(-1e12, seconds, 1e12) * 1000));
}

double currentStoredTime() {
    return storedTimeFromDate(QDateTime::currentDateTimeUtc());
}

PGBookmarkDataModel PGBookmarkDataModel::bookmarkModelFromDictionaryPhrase(const PGDictionaryPhraseModel& phrase,
                                                                           BookmarkType type) {
    PGBookmarkDataModel bookmark{phrase};
    bookmark.bookmarkType = type;
    return bookmark;
}

PGHistoryDataModel PGHistoryDataModel::historyDataModelFromDictionaryPhrase(const PGDictionaryPhraseModel& phrase) {
    PGHistoryDataModel entry{phrase};
    entry.sourcePhonetic.clear();
    entry.targetPhonetic.clear();
    entry.historyAddTime = currentStoredTime();
    return entry;
}

bool PGBookmarkTagModel::isTagStringPreservedWord(const QString& name) {
    static const QStringList reserved{"all", "全部", "すべて", "모두", "unfiled", "未分類", "未分类", "미분류"};
    return reserved.contains(name.toLower());
}

}  // namespace pg
