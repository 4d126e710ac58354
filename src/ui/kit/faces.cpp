#include "ui/kit/faces.h"

#include <QLocale>

namespace pg::faces {
namespace {

// Latin, Greek, Cyrillic and Vietnamese, and the digits, spaces and punctuation of every other script's text.
constexpr const char* kInterfaceFaces[] = {"Inter", "Noto Sans"};
// One for each other alphabet that the program reads or translates into; none shares a letter with another.
constexpr const char* kScriptFaces[] = {"Noto Sans Arabic",  "Noto Sans Devanagari", "Noto Sans Thai",
                                        "Noto Sans Hebrew",  "Noto Sans Bengali",    "Noto Sans Armenian",
                                        "Noto Sans Georgian"};

constexpr char kJapanese[] = "Noto Sans CJK JP";
constexpr char kKorean[] = "Noto Sans CJK KR";
constexpr char kSimplifiedChinese[] = "Noto Sans CJK SC";
constexpr char kTraditionalChinese[] = "Noto Sans CJK TC";
constexpr char kHongKongChinese[] = "Noto Sans CJK HK";
// All of them hold kana and Hangul as well as Han; they differ in the forms of the Han characters.
constexpr const char* kHanFaces[] = {kSimplifiedChinese, kTraditionalChinese, kJapanese, kKorean, kHongKongChinese};

// The Han face that draws the characters as readers of the language write them; none for a language without them.
const char* hanFaceOf(const QLocale& language) {
    switch (language.language()) {
        case QLocale::Japanese: return kJapanese;
        case QLocale::Korean: return kKorean;
        case QLocale::Chinese:
            if (language.territory() == QLocale::HongKong || language.territory() == QLocale::Macao)
                return kHongKongChinese;
            return language.script() == QLocale::TraditionalHanScript ? kTraditionalChinese : kSimplifiedChinese;
        default: return nullptr;
    }
}

}  // namespace

QStringList familiesForLanguages(const QStringList& languageTags) {
    const char* ownHan = nullptr;
    for (const QString& tag : languageTags)
        if (!ownHan && !tag.isEmpty()) ownHan = hanFaceOf(QLocale(tag));
    const char* desktopHan = hanFaceOf(QLocale::system());

    QStringList families;
    // The Han faces share the files of their weights. For a character that an earlier face lacks, Qt takes the first
    // face of the file that holds the one named, whichever it is; only a face that leads the list is drawn as named.
    if (ownHan) families << ownHan;
    for (const char* family : kInterfaceFaces) families << family;
    for (const char* family : kScriptFaces) families << family;
    if (!ownHan) families << (desktopHan ? desktopHan : kSimplifiedChinese);
    for (const char* family : kHanFaces)
        if (!families.contains(QLatin1String(family))) families << family;
    return families;
}

QFont inLanguages(QFont font, const QStringList& languageTags) {
    font.setFamilies(familiesForLanguages(languageTags));
    return font;
}

}  // namespace pg::faces
