/*
 * Answers a request by choosing a reader from the language pair, looking the text up, and turning
 * the marked-up result into HTML. Both public lookups go through one shared path and differ in the
 * mask they pass and in how they treat the marks that come back. That path finds the data folder,
 * opens a dictionary for this one call and drops it again, so no state is kept between requests.
 * Failures travel as error results through the chain, and an empty text becomes an error at its
 * end.
 */
#include "dictionary/offline/meridex/meridex_engine.h"

#include <QFileInfo>

#include "dictionary/language_identifiers.h"
#include "dictionary/lookup_error.h"
#include "dictionary/offline/meridex/english_dictionary.h"
#include "dictionary/offline/meridex/japanese_dictionary.h"
#include "platform/bundle.h"

namespace pg {
namespace {

using namespace meridex;

constexpr char kDomain[] = "MeridexDictionaryTranslationEngine";
constexpr char kChinese[] = "MLS_ChineseSimplified";
constexpr char kEnglish[] = "MLS_English";
constexpr char kJapanese[] = "MLS_Japanese";

Result<QString> enchsTranslateWithString(const QString& word, const ResultMask& mask, const QString& folder) {
    const auto dictionary = EnglishDictionary::IniDict(folder);
    if (!dictionary)
        return invalidParameter(kDomain, QString("IniDict failed, errorCode:%1").arg(dictionary.error().code));
    return dictionary->lookupEnglishWithPhonetics(mask, word);
}

// The error text carries the reader's own code, so a missing index reads "iInitDictJC failed,
// errorCode:-2" and a wrong one ends in -4.
Result<QString> jpchsTranslateWithString(const QString& word, const ResultMask& mask,
                                         JapaneseDictionary::Direction direction, const QString& folder) {
    const auto dictionary = JapaneseDictionary::iInitDictJC(folder);
    if (!dictionary)
        return invalidParameter(kDomain, QString("iInitDictJC failed, errorCode:%1").arg(dictionary.error().code));
    return dictionary->lookupJapanese(mask, direction, word);
}

Result<QString> lookupWithString(const LookupRequest& request, const ResultMask& mask) {
    using enum JapaneseDictionary::Direction;
    const QString from = LanguageIDs::protoLanguageCodeFromMLSLanguageID(request.fromLanguage);
    const QString& to = request.toLanguage;
    return request.repository.dbPathWithEngineType(DictionaryEngineType::Meridex, from, to)
        .and_then([&](const QString& folder) -> Result<QString> {
            // One side must be Chinese, and the other side picks the reader. With Chinese on
            // neither side this is an empty string, and with Chinese on both it is Chinese again;
            // both cases fall through to the unsupported pair error.
            const QString other = from == kChinese ? to : to == kChinese ? from : QString();
            if (other == kEnglish) return enchsTranslateWithString(request.text, mask, folder);
            if (other != kJapanese) return invalidParameter(kDomain, "Not supported language pair.");
            return jpchsTranslateWithString(request.text, mask, to == kJapanese ? ChineseToJapanese : JapaneseToChinese,
                                            folder);
        })
        .and_then([](const QString& text) -> Result<QString> {
            // The readers report an unknown word as an empty text, which callers of this engine
            // must see as an error.
            if (text.isEmpty()) return invalidParameter(kDomain, "iResult:0");
            return text;
        });
}

// Explanation items are separated by CR LF. Dropping the CR first makes each pair a single break,
// so "a\r\nb" becomes "a<BR>b".
QString withLineBreaks(QString text) {
    return text.remove('\r').replace('\n', "<BR>");
}

// The HTML of the marked-up text of one or more entries.
QString dictionaryStringWithSourceString(const QString& text) {
    const QString label =
        Bundle::main().localizedString("MLS_Meridex_DictionaryResult_Explain", "VXDictionaryTranslationController");
    QString html;
    // Escaping comes before any tag is added, so characters such as "<" in the entry stay text
    // while the tags added below keep working. The marks contain nothing that escaping changes, so
    // splitting still finds them.
    for (const QString& entry : text.toHtmlEscaped().split("@P:", Qt::SkipEmptyParts)) {
        // There are several explanations when the entries that follow have no reading.
        QStringList explanations = entry.split("@E:");
        // Whatever stands before the first "@E:" is the reading. "abc@E:x" gives " [abc]<BR>",
        // then the label, a break, "x" and a break.
        if (const QString reading = explanations.takeFirst(); !reading.isEmpty()) html += " [" + reading + "]<BR>";
        // The caller puts the headword directly in front of this HTML. Without a reading in the
        // first entry, this break keeps the label off the headword's line.
        if (html.isEmpty()) html = "<BR>";
        for (const QString& explanation : explanations) html += label + "<BR>" + explanation + "<BR>";
    }
    return withLineBreaks(html);
}

}  // namespace

bool MeridexDictionaryTranslationEngine::hasData(const DictionaryDataSourceRepository& repository,
                                                 const QString& fromLanguage, const QString& toLanguage) const {
    const auto folder = repository.dbPathWithEngineType(engineType(), fromLanguage, toLanguage);
    // The file tested must belong to the reader that a lookup in this direction would open; a pair
    // without English is taken to be Japanese.
    const char* file = fromLanguage == kEnglish ? "/ecdict.key"
                       : toLanguage == kEnglish ? "/cedict.key"
                                                : "/jpdict.idx";
    return folder && QFileInfo::exists(*folder + file);
}

Result<QString> MeridexDictionaryTranslationEngine::dictionaryWithString(const LookupRequest& request) const {
    return lookupWithString(request, kFullEntry).map([&](const QString& text) {
        return request.text.toHtmlEscaped() + dictionaryStringWithSourceString(text);
    });
}

Result<QString> MeridexDictionaryTranslationEngine::translationWithString(const LookupRequest& request) const {
    // The brief mask asks for no reading and no notes, so the explanation mark is the one to strip
    // here.
    return lookupWithString(request, kBriefEntry).map([](QString text) { return withLineBreaks(text.remove("@E:")); });
}

}  // namespace pg
