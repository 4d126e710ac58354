/*
 * Gives each store test its own history and bookmark controllers over one shared folder, with
 * helpers that build a phrase and list records' source words in order.
 */
#pragma once

#include <gmock/gmock.h>

#include "tests/support/qt_main/printers.h"
#include "tests/support/temp_dir.h"
#include "userdata/bookmark_store.h"
#include "userdata/history_store.h"

namespace pg::test {

inline PGDictionaryPhraseModel phrase(const QString& text, const QString& translation = "Übersetzung") {
    return {.sourcePhrase = text, .targetPhrase = translation, .sourceLanguage = "en", .targetLanguage = "de"};
}

template <typename Record>
QStringList wordsOf(const std::vector<Record>& records) {
    QStringList words;
    for (const Record& record : records) words << record.sourcePhrase;
    return words;
}

class Stores : public testing::Test {
protected:
    // Declaration order matters: the folder comes from home and both controllers from the folder,
    // and destruction runs in reverse.
    TempDir home;
    QString folder = QString::fromStdString(home.path() / "stores");
    PGHistoryDataController history{folder};
    PGBookmarkDataController bookmarks{folder};
};

}  // namespace pg::test
