/*
 * Turns history entries into a property list of string-keyed maps and back. save maps the queue
 * through fieldsOf and writes it whole; load reads the list and passes its items through entryOf,
 * in the same order. The two mappings must agree on the key names, because a key missing on
 * reading yields a default value and no error.
 */
#include "userdata/waiting_lookups_file.h"

#include <QFile>

#include "platform/property_list.h"
#include "platform/qt_error.h"

namespace pg {
namespace {

// historyID and linkedBookmarkID are left out, so a loaded entry has 0 and an empty string there.
QVariantMap fieldsOf(const PGHistoryDataModel& entry) {
    return {
        {"word", entry.sourcePhrase},
        {"wordTranslate", entry.targetPhrase},
        {"sourceLanguage", entry.sourceLanguage},
        {"targetLanguage", entry.targetLanguage},
        {"SearchTimes", entry.historyAddTime},
        {"searchCount", entry.searchCount},
        {"translateSourceType", static_cast<int>(entry.translateSourceType)},
        {"webContent", entry.optionString},
        {"specialDictName", entry.specialDictionaryName},
    };
}

std::optional<PGHistoryDataModel> entryOf(const QVariant& item) {
    if (item.typeId() != QMetaType::QVariantMap) return std::nullopt;
    const QVariantMap fields = item.toMap();
    PGHistoryDataModel entry;
    entry.sourcePhrase = fields.value("word").toString();
    entry.targetPhrase = fields.value("wordTranslate").toString();
    entry.sourceLanguage = fields.value("sourceLanguage").toString();
    entry.targetLanguage = fields.value("targetLanguage").toString();
    entry.historyAddTime = fields.value("SearchTimes").toDouble();
    // An item without a count is taken as searched once; toInt on a missing value would give 0.
    entry.searchCount = fields.value("searchCount", 1).toInt();
    entry.translateSourceType = static_cast<TranslateSourceType>(fields.value("translateSourceType").toInt());
    entry.optionString = fields.value("webContent").toString();
    entry.specialDictionaryName = fields.value("specialDictName").toString();
    // An item lacking the word or its language is dropped, and the rest of the list is still
    // loaded.
    if (entry.sourcePhrase.isEmpty() || entry.sourceLanguage.isEmpty()) return std::nullopt;
    return entry;
}

}  // namespace

std::deque<PGHistoryDataModel> WaitingLookupsFile::load() const {
    std::deque<PGHistoryDataModel> entries;
    if (!QFile::exists(path_)) return entries;
    const Result<QVariant> stored = plist::read(path_);
    if (!stored) return entries;
    for (const QVariant& item : stored->toList())
        if (std::optional<PGHistoryDataModel> entry = entryOf(item)) entries.push_back(std::move(*entry));
    return entries;
}

Status WaitingLookupsFile::save(const std::deque<PGHistoryDataModel>& entries) const {
    if (entries.empty()) {
        // Saving an empty queue twice succeeds, since a file that is already gone is no failure.
        if (QFile::exists(path_) && !QFile::remove(path_)) return failure("PGHistoryDataController", path_);
        return {};
    }
    QVariantList items;
    for (const PGHistoryDataModel& entry : entries) items << fieldsOf(entry);
    return plist::write(path_, items);
}

}  // namespace pg
