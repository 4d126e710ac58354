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
    // Hindi nasals: the anusvara as the nasal of the next consonant's class, and the other way round.
    EXPECT_EQ(other_spellings(Language::Hindi, u"संबंध", u"संबंध"), Spellings{u"सम्बन्ध"});
    EXPECT_EQ(other_spellings(Language::Hindi, u"सम्बन्ध", u"सम्बन्ध"), Spellings{u"संबंध"});
    EXPECT_EQ(other_spellings(Language::Hindi, u"संसार", u"संसार"), Spellings{});  // no class before स
    EXPECT_EQ(other_spellings(Language::Greek, u"ΣΠΙΤΙ", u"σπιτι"),
              (Spellings{u"σπίτι", u"σπιτί"}));                                         // the tonos on each vowel
    EXPECT_EQ(other_spellings(Language::Greek, u"ΛΟΓΟΣ", u"λογοσ").front(), u"λογος");  // the final sigma first
    EXPECT_EQ(other_spellings(Language::Greek, u"σπίτι", u"σπίτι"), Spellings{});
    EXPECT_EQ(other_spellings(Language::Arabic, u"مدرســة", u"مدرســة"), Spellings{u"مدرسة"});
    EXPECT_EQ(other_spellings(Language::Arabic, u"اسلام", u"اسلام"), (Spellings{u"أسلام", u"إسلام"}));
    EXPECT_EQ(other_spellings(Language::Arabic, u"الاسلام", u"الاسلام"),
              (Spellings{u"الأسلام", u"الإسلام", u"اسلام", u"أسلام", u"إسلام"}));
}

TEST(PrintSpellings, ArabicParticlesComeOffOutermostFirst) {
    // Before the article they are surely particles, and the words inside are spellings of the word.
    EXPECT_EQ(other_spellings(Language::Arabic, u"وبالكتاب", u"وبالكتاب"), (Spellings{u"بالكتاب", u"الكتاب", u"كتاب"}));
    EXPECT_EQ(other_spellings(Language::Arabic, u"للكتاب", u"للكتاب"), (Spellings{u"الكتاب", u"كتاب"}));
    EXPECT_EQ(other_spellings(Language::Arabic, u"بالاسلام", u"بالاسلام"),
              (Spellings{u"الاسلام", u"الأسلام", u"الإسلام", u"اسلام", u"أسلام", u"إسلام"}));
    EXPECT_EQ(words_inside(Language::Arabic, u"بالكتاب"), Spellings{});
    // Without it they are guesses.
    EXPECT_EQ(other_spellings(Language::Arabic, u"وكتاب", u"وكتاب"), Spellings{});
    EXPECT_EQ(words_inside(Language::Arabic, u"وكتاب"), (Spellings{u"كتاب", u"تاب"}));
    EXPECT_EQ(words_inside(Language::Arabic, u"بل"), Spellings{});  // too short to hold a word
    EXPECT_EQ(words_inside(Language::German, u"bei"), Spellings{});
}

}  // namespace
}  // namespace pg::ocr
