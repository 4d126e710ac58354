/*
 * Works out which language pairs an engine offers. The groups of its property list are expanded
 * into single pairs, hasData() drops those without data, and the from-languages are then given in
 * both orientations.
 */
#include "dictionary/engine.h"

#include "dictionary/language_identifiers.h"
#include "platform/bundle.h"

namespace pg {
namespace {

// The property lists name languages by their codes, separated by blanks.
QStringList identifiersIn(const QVariant& codes) {
    // Runs of blanks and line breaks count as one separator, so a list may be wrapped freely.
    QStringList identifiers = codes.toString().simplified().split(' ', Qt::SkipEmptyParts);
    for (QString& identifier : identifiers) identifier = LanguageIDs::mLSLanguageIDbyVXLanguageID(identifier);
    return identifiers;
}

}  // namespace

LanguagePairs BaseDictionaryTranslationEngine::languagePairs(const DictionaryDataSourceRepository& repository) const {
    if (fileNameOfPlist().isEmpty()) return {};
    // A list that can't be read counts as an empty one and gives no pairs.
    const QVariantMap plist = Bundle::main().propertyList(fileNameOfPlist()).value_or(QVariantMap());

    LanguagePairs plainPairs;
    for (const QVariant& item : plist["LanguagePairs"].toList()) {
        const QVariantMap group = item.toMap();
        const QStringList toLanguages = identifiersIn(group["To"]);
        // From "de en" to "en fr" come de-en, de-fr and en-fr; en-en is left out.
        for (const QString& from : identifiersIn(group["From"]))
            for (const QString& to : toLanguages)
                if (from != to && hasData(repository, from, to)) plainPairs[from].append(to);
    }

    // Sorting waits until all groups are in, as several may add to the same from-language. Where
    // both calls give the same identifier, the second assignment just writes the same list again.
    LanguagePairs pairs;
    for (auto& [from, toLanguages] : plainPairs) {
        toLanguages.sort();
        pairs[LanguageIDs::landscapeMLSLanguageIDFromProtoLanguage(from)] = toLanguages;
        pairs[LanguageIDs::portraitMLSLanguageIDFromProtoLanguage(from)] = toLanguages;
    }
    return pairs;
}

}  // namespace pg
