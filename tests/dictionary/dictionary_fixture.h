/*
 * Gives the dictionary tests a controller that reads and writes only below a temporary folder,
 * along with names for the common languages. A test fills the folders through makeFolder(), sets
 * engine and languages with choose(), and then asks with lookUp(), which relies on that choice.
 */
#pragma once

#include <gtest/gtest.h>

#include <QDir>

#include "dictionary/translation_controller.h"
#include "tests/support/qt_main/printers.h"
#include "tests/support/temp_dir.h"

namespace pg {

// GoogleTest finds this by the namespace of its argument's types, so it has to stay in pg, outside
// pg::test.
inline void PrintTo(const Result<QString>& result, std::ostream* out) {
    *out << (result ? '"' + result->toStdString() + '"' : result.error().detailDescription());
}

}  // namespace pg

namespace pg::test {

inline const QString kEnglish = "MLS_English";
inline const QString kGerman = "MLS_German";
inline const QString kJapanese = "MLS_Japanese";
inline const QString kTraditional = "MLS_ChineseTraditional";
inline const QString kSimplified = "MLS_ChineseSimplified";
inline const QString kJapaneseRows = "MLS_Japanese(Landscape)";
inline const QString kTraditionalRows = "MLS_ChineseTraditional(Landscape)";
inline const QString kSimplifiedRows = "MLS_ChineseSimplified(Landscape)";

// A controller with settings of its own and empty dictionary folders. The folders' names are not ASCII.
class DictionaryFixture : public testing::Test {
protected:
    DictionaryFixture() { controller.setClassOfDataSourceRepository(repository); }

    QString path(const QString& name) const { return QString::fromStdString(home.path()) + "/詞典 é/" + name; }

    // Creates missing parents too, and returns the path so that a call can stand inside another
    // expression.
    QString makeFolder(const QString& folder) const {
        QDir().mkpath(folder);
        return folder;
    }

    // A language left out is set to empty, not kept from an earlier call.
    void choose(DictionaryEngineType type, const QString& from = {}, const QString& to = {}) {
        VXLanguagePreference& preference = controller.dictionaryLanguagePreference();
        preference.setEngineType(type);
        preference.setFromLanguage(from);
        preference.setToLanguage(to);
    }

    StyledHTMLResult lookUp(const QString& text) { return controller.styledHTMLResultWithOriginal(text, true); }

    // The order of these members matters: the settings and the repository take their paths from
    // home, and the controller takes the settings. They are destroyed in reverse, so the folder
    // outlasts its users.
    TempDir home;
    UserDefaults settings{QString::fromStdString(home / "settings.plist")};
    DictionaryDataSourceRepository repository{path("Dictionarys"), path("bundled")};
    VXDictionaryTranslationController controller{settings};
};

}  // namespace pg::test
