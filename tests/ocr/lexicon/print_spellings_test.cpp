#include "ocr/lexicon/print_spellings.h"

#include <gtest/gtest.h>

namespace pg::ocr {
namespace {

using Spellings = std::vector<std::u16string>;

TEST(PrintSpellings, PronounsComeOffVerbsOnly) {
    const struct {
        Language language;
        std::u16string_view word;
        Spellings verbs;
    } cases[] = {
        {Language::Spanish, u"dámelo", {u"dame", u"da"}},
        {Language::Spanish, u"cómpralo", {u"compra"}},
        {Language::Spanish, u"darles", {u"dar"}},
        {Language::Spanish, u"hazlo", {u"haz"}},
        // Plurals and adjectives that end as pronouns do.
        {Language::Spanish, u"penales", {}},
        {Language::Spanish, u"vinos", {}},
        {Language::Spanish, u"integrante", {}},
        {Language::Portuguese, u"fazê-lo", {u"fazer", u"fazê"}},
        {Language::Portuguese, u"disse-me", {u"disse"}},
        {Language::Portuguese, u"bem-vindo", {}},
        {Language::Italian, u"dámelo", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(verbs_before_pronouns(c.language, c.word), c.verbs);
}

TEST(PrintSpellings, DictionarySpellingsOfPrintedOnes) {
    EXPECT_EQ(other_spellings(Language::German, u"STRASSE", u"strasse"), Spellings{u"straße"});
    EXPECT_EQ(other_spellings(Language::German, u"Schlossstrasse", u"schlossstrasse"),
              (Spellings{u"schloßstrasse", u"schlossstraße", u"schloßstraße"}));
    EXPECT_EQ(other_spellings(Language::German, u"Haus", u"haus"), Spellings{});
    // Hindi: the nukta put under each letter that takes one, and a single character taken apart.
    EXPECT_EQ(other_spellings(Language::Hindi, u"सडक", u"सडक"), (Spellings{u"सड़क", u"सडक़"}));
    const std::u16string single = u"\u095Eिल्म";  // फ़िल्म with फ़ as one character
    EXPECT_EQ(other_spellings(Language::Hindi, single, single).front(), u"फ़िल्म");
    EXPECT_EQ(other_spellings(Language::Greek, u"ΣΠΙΤΙ", u"σπιτι"),
              (Spellings{u"σπίτι", u"σπιτί"}));                                         // the tonos on each vowel
    EXPECT_EQ(other_spellings(Language::Greek, u"ΛΟΓΟΣ", u"λογοσ").front(), u"λογος");  // the final sigma first
    EXPECT_EQ(other_spellings(Language::Greek, u"σπίτι", u"σπίτι"), Spellings{});
    EXPECT_EQ(other_spellings(Language::Arabic, u"وبالكتاب", u"وبالكتاب"), (Spellings{u"بالكتاب", u"الكتاب", u"كتاب"}));
    EXPECT_EQ(other_spellings(Language::Arabic, u"للكتاب", u"للكتاب"), (Spellings{u"الكتاب", u"كتاب"}));
    EXPECT_EQ(other_spellings(Language::Arabic, u"بل", u"بل"), Spellings{});  // too short to hold a word
}

}  // namespace
}  // namespace pg::ocr
