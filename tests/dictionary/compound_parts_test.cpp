#include "dictionary/compound_parts.h"

#include <gtest/gtest.h>

#include <QSet>

namespace pg::test {
namespace {

// A dictionary of a few headwords, each meaning itself in capitals; an inflected part is found by a plural's -en
// or -n taken off.
CompoundPartFinder dictionaryOf(const QStringList& headwords) {
    return [headwords](const QString& part, bool inflected) -> std::optional<CompoundPart> {
        QStringList forms{part};
        if (inflected) forms = {part.chopped(std::min<qsizetype>(2, part.size())), part.chopped(1)};
        for (const QString& form : forms)
            if (headwords.contains(form)) return CompoundPart{form, form.toUpper() + ", other sense"};
        return std::nullopt;
    };
}

QString split(const QString& word, const QString& language, const QStringList& headwords) {
    return headwordOfParts(compoundParts(word, language, dictionaryOf(headwords)));
}

TEST(CompoundParts, SplitIntoHeadwordsWithTheLinksOfTheLanguage) {
    const struct {
        const char *language, *word, *parts;
    } cases[] = {
        {"MLS_Dutch", "bestandsnaam", "bestand + naam"},     // a linking s taken off
        {"MLS_Dutch", "boekenkast", "boek + kast"},          // a linking en
        {"MLS_Dutch", "zoekopdracht", "zoeken + opdracht"},  // a verb's ending put back
        {"MLS_German", "Schulbuch", "schule + buch"},        // a noun's e put back
        {"MLS_German", "Dateinamen", "datei + name"},        // the last part inflected
        {"MLS_German", "Kurzschluss", "kurz + schluss"},     // the last part as long as it can be
        {"MLS_Swedish", "flickskola", "flicka + skola"},
        {"MLS_Dutch", "wachtwoordbeheer", "wacht + woord + beheer"},  // three parts when two will not do
        {"MLS_Dutch", "verdiep", ""},                                 // a verb's prefix is no part
        {"MLS_Dutch", "naamlijk", ""},                                // nor an ending that makes adjectives
        {"MLS_Danish", "festligt", ""},                               // nor one that an inflected last part ends in
        {"MLS_Finnish", "maasika", ""},                               // nor in Finnish a part of three letters
        {"MLS_Dutch", "bestandxq", ""},                               // every part must be a headword
        {"MLS_English", "bookcase", ""},                              // English writes no compounds so
        {"MLS_Dutch", "e-mailnaam", ""},                              // nor is a word with a hyphen split
    };
    const QStringList headwords = {"bestand", "naam",  "boek",  "kast",  "zoeken",  "opdracht", "schule",
                                   "buch",    "datei", "name",  "kurz",  "schluss", "schluß",   "luss",
                                   "flicka",  "skola", "wacht", "woord", "beheer",  "diep",     "ver",
                                   "lijk",    "maa",   "sika",  "book",  "case",    "fest",     "lig"};
    for (const auto& c : cases) EXPECT_EQ(split(c.word, c.language, headwords).toStdString(), c.parts) << c.word;
}

TEST(CompoundParts, TheMeaningIsThePartsFirstSenses) {
    const auto parts = compoundParts("„bestandsnaam“.", "MLS_Dutch", dictionaryOf({"bestand", "naam"}));
    EXPECT_EQ(headwordOfParts(parts), "bestand + naam");
    EXPECT_EQ(meaningOfParts(parts), "BESTAND + NAAM");
    EXPECT_TRUE(writesCompoundsAsOneWord("MLS_Norwegian"));
    EXPECT_FALSE(writesCompoundsAsOneWord("MLS_French"));
}

// A run of letters longer than any compound is no word: trying its every split point took minutes.
TEST(CompoundParts, ARunLongerThanAnyCompoundIsNotTried) {
    for (const auto& [language, run] : {std::pair{"MLS_German", QString("haus").repeated(25)},
                                        {"MLS_Finnish", QString("s").repeated(3000)},
                                        {"MLS_Dutch", QString("en").repeated(5000)}}) {
        int asked = 0;
        const CompoundPartFinder counted = [&](const QString&, bool) -> std::optional<CompoundPart> {
            ++asked;
            return std::nullopt;
        };
        EXPECT_TRUE(compoundParts(run, language, counted).empty());
        EXPECT_EQ(asked, 0) << language << ' ' << run.size();
    }
    EXPECT_EQ(split("Donaudampfschifffahrtsgesellschaftskapitän", "MLS_German",
                    {"donaudampfschifffahrtsgesellschaft", "kapitän"}),
              "donaudampfschifffahrtsgesellschaft + kapitän")
        << "a long compound still splits";
}

}  // namespace
}  // namespace pg::test
