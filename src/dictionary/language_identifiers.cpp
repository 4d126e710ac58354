/*
 * Converts between the spellings of a language and pairs translation sources with engines. One
 * constant list of languages is expanded, on the first call that needs it, into three hashes that
 * are not changed afterwards. The spelling conversions are single lookups there, with the argument
 * itself as the default value, while removing an orientation only cuts a suffix. The source and
 * engine conversions leave the hashes alone: two scan a shared list of pairs in opposite
 * directions and the third is a switch.
 */
#include "dictionary/language_identifiers.h"

#include <QHash>

namespace pg {
namespace {

struct Language {
    const char* name;
    const char* code;
    bool isOriented = false;  // printed in rows or in columns
};

constexpr bool kOriented = true;

// Each row yields the identifier "MLS_" + name, so a changed name changes the identifier too. Row
// order is the order that `protoLanguages` returns.
constexpr Language kLanguages[] = {
    {"Afrikaans", "af"},
    {"Albanian", "sq"},
    {"Arabic", "ar"},
    {"Armenian", "hy"},
    {"Azerbaijani", "az"},
    {"Basque", "eu"},
    {"Belarusian", "be"},
    {"Bengali", "bn"},
    {"Bulgarian", "bg"},
    {"Catalan", "ca"},
    {"ChineseHongKong", "zh-HK", kOriented},
    {"ChineseSimplified", "zh-CN", kOriented},
    {"ChineseTraditional", "zh-TW", kOriented},
    {"Croatian", "hr"},
    {"Czech", "cs"},
    {"Danish", "da"},
    {"Dutch", "nl"},
    {"English", "en"},
    {"Estonian", "et"},
    {"Filipino", "tl"},
    {"Finnish", "fi"},
    {"French", "fr"},
    {"Galician", "gl"},
    {"Georgian", "ka"},
    {"German", "de"},
    {"Greek", "el"},
    {"Hebrew", "iw"},
    {"Hindi", "hi"},
    {"Hungarian", "hu"},
    {"Icelandic", "is"},
    {"Indonesian", "id"},
    {"Irish", "ga"},
    {"Italian", "it"},
    {"Japanese", "ja", kOriented},
    {"Korean", "ko"},
    {"Latvian", "lv"},
    {"Lithuanian", "lt"},
    {"Macedonian", "mk"},
    {"Malay", "ms"},
    {"Maltese", "mt"},
    {"Norwegian", "no"},
    {"Persian", "fa"},
    {"Polish", "pl"},
    {"Portuguese", "pt"},
    {"Romanian", "ro"},
    {"Russian", "ru"},
    {"Serbian", "sr"},
    {"Slovak", "sk"},
    {"Slovenian", "sl"},
    {"Spanish", "es"},
    {"Swahili", "sw"},
    {"Swedish", "sv"},
    {"Thai", "th"},
    {"Turkish", "tr"},
    {"Ukrainian", "uk"},
    {"Urdu", "ur"},
    {"Vietnamese", "vi"},
    {"Welsh", "cy"},
};

constexpr char kLandscape[] = "(Landscape)";
constexpr char kPortrait[] = "(Portrait)";

// The hashes behind the spelling conversions. `plainCode` takes names, identifiers and codes alike
// as keys, so its callers need not say which spelling they hold.
struct Tables {
    QHash<QString, QString> identifierOfCode;
    QHash<QString, QString> codeOfIdentifier;
    QHash<QString, QString> plainCode;

    // An oriented row gives three pairs: Japanese gives "ja", "ja_Landscape" and "ja_Portrait",
    // each with its identifier, and all of them lead to the plain code "ja".
    Tables() {
        for (const Language& language : kLanguages) {
            const QString identifier = QString("MLS_") + language.name;
            const QString code = language.code;
            add(identifier, code, code);
            plainCode.insert(language.name, code);
            if (!language.isOriented) continue;
            add(identifier + kLandscape, code + "_Landscape", code);
            add(identifier + kPortrait, code + "_Portrait", code);
            // The oldest records mark vertical text this way.
            identifierOfCode.insert(code + "-Ver", identifier + kPortrait);
            // "ja-Ver" is entered by hand and not through `add`, which would replace the code of
            // the portrait identifier. So it is read but not written back: "ja-Ver" becomes
            // "MLS_Japanese(Portrait)", and that becomes "ja_Portrait".
            plainCode.insert(code + "-Ver", code);
        }
        // Stands outside the language list, so it converts like the others but does not appear in
        // `protoLanguages`. Its plain code is that of Korean.
        add("MLS_Korean+Hanja", "ko_Hanja", "ko");
    }

    void add(const QString& identifier, const QString& code, const QString& plain) {
        identifierOfCode.insert(code, identifier);
        codeOfIdentifier.insert(identifier, code);
        plainCode.insert(identifier, plain);
        plainCode.insert(code, plain);
    }
};

// Built on the first call; C++ makes that initialisation happen once even when threads race for
// it.
const Tables& tables() {
    static const Tables instance;
    return instance;
}

// The table decides which identifiers take an orientation. "MLS_French(Portrait)" is no key, so
// "MLS_French" comes back as it was. An identifier that already has an orientation also stays: to
// turn landscape into portrait, take the old suffix off first.
QString withOrientation(const QString& identifier, const char* orientation) {
    const QString oriented = identifier + orientation;
    return tables().codeOfIdentifier.contains(oriented) ? oriented : identifier;
}

// The sources that have an engine of their own.
constexpr std::pair<TranslateSourceType, DictionaryEngineType> kEngineOfSource[] = {
    {TranslateSourceType::Bing, DictionaryEngineType::Bing},
    {TranslateSourceType::Offline, DictionaryEngineType::VantaRex},
    {TranslateSourceType::Meridex, DictionaryEngineType::Meridex},
    {TranslateSourceType::Collins, DictionaryEngineType::Collins},
    {TranslateSourceType::Quillon, DictionaryEngineType::Quillon},
    {TranslateSourceType::Baidu, DictionaryEngineType::Baidu},
    {TranslateSourceType::StarDict, DictionaryEngineType::StarDict},
    {TranslateSourceType::Lingoes, DictionaryEngineType::Lingoes},
};

}  // namespace

QString LanguageIDs::mLSLanguageIDbyVXLanguageID(const QString& code) {
    return tables().identifierOfCode.value(code, code);
}

QString LanguageIDs::vxLanguageIDbyMLSLanguageID(const QString& identifier) {
    return tables().codeOfIdentifier.value(identifier, identifier);
}

QString LanguageIDs::languageIDbyLanguageID(const QString& language) {
    return tables().plainCode.value(language, language);
}

QString LanguageIDs::landscapeMLSLanguageIDFromProtoLanguage(const QString& identifier) {
    return withOrientation(identifier, kLandscape);
}

QString LanguageIDs::portraitMLSLanguageIDFromProtoLanguage(const QString& identifier) {
    return withOrientation(identifier, kPortrait);
}

// Returns an identifier, not a code: "MLS_Japanese(Landscape)" gives "MLS_Japanese". It goes by
// the ending alone and does not ask the table.
QString LanguageIDs::protoLanguageCodeFromMLSLanguageID(const QString& identifier) {
    for (const QLatin1String orientation : {QLatin1String(kLandscape), QLatin1String(kPortrait)})
        if (identifier.endsWith(orientation)) return identifier.chopped(orientation.size());
    return identifier;
}

QStringList LanguageIDs::protoLanguages() {
    QStringList identifiers;
    for (const Language& language : kLanguages) identifiers.append(QString("MLS_") + language.name);
    return identifiers;
}

TranslateSourceType LanguageIDs::dataSourceTypeFromEngineType(DictionaryEngineType type) {
    for (const auto& [source, engine] : kEngineOfSource)
        if (engine == type) return source;
    // Yahoo has no pair in the list, as it converts in this direction only: the Yahoo source gets
    // `DefaultOnline` below.
    return type == DictionaryEngineType::Yahoo ? TranslateSourceType::Yahoo : TranslateSourceType::Google;
}

DictionaryEngineType LanguageIDs::dictionaryEngineTypeFromDataSourceType(TranslateSourceType source) {
    for (const auto& [candidate, engine] : kEngineOfSource)
        if (candidate == source) return engine;
    return DictionaryEngineType::DefaultOnline;
}

// Unlike the dictionary engine, the translation engine follows the source only for Baidu and Bing.
// Collins, for one, looks words up with its own engine but translates with Google.
DictionaryEngineType LanguageIDs::translationEngineTypeFromDataSourceType(TranslateSourceType source) {
    switch (source) {
        case TranslateSourceType::Baidu: return DictionaryEngineType::Baidu;
        case TranslateSourceType::Bing: return DictionaryEngineType::Bing;
        default: return DictionaryEngineType::Google;
    }
}

}  // namespace pg
