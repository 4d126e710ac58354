#include "ocr/lexicon/lookup_endings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pg::ocr {
namespace {

// Where a candidate stands among the others; past the end when it is not among them.
std::size_t place(const std::vector<std::u16string>& candidates, std::u16string_view form) {
    return static_cast<std::size_t>(std::ranges::find(candidates, form) - candidates.begin());
}

std::string utf8(std::u16string_view text) {
    std::string bytes;
    for (const char16_t unit : text) bytes += unit < 0x80 ? static_cast<char>(unit) : '?';
    return bytes;
}

// Each word's right base comes before the wrong one that its letters also make.
TEST(LookupEndings, TurkishTakesTheRightStemFirst) {
    const struct {
        std::u16string_view word, right, wrong;
    } cases[] = {
        {u"dizinin", u"dizin", u"diz"},           // the longest stem
        {u"kılar", u"kılmak", u"kıl"},            // a verb where a verb's ending came off
        {u"gösterir", u"göstermek", u"gösteri"},  // though the noun keeps more letters
        {u"yapılan", u"yapmak", u"yapı"},         // no noun before a person's ending
        {u"kitapları", u"kitap", u"kitaplar"},    // the singular before the plural
        {u"kitabı", u"kitap", u"kitabımak"},      // a softened consonant hardened
        {u"demlerle", u"dem", u"demek"},          // a person's ending follows only a tense
    };
    for (const auto& c : cases) {
        const std::vector<std::u16string> stems = turkish_stems(c.word, {});
        EXPECT_LT(place(stems, c.right), stems.size()) << utf8(c.word);
        EXPECT_LT(place(stems, c.right), place(stems, c.wrong)) << utf8(c.word);
    }
    // A spelling dictionary's base goes after the stems that keep more of the word, never the word itself.
    const std::vector<std::u16string> stems = turkish_stems(u"dizinin", {u"diz"});
    EXPECT_LT(place(stems, u"dizin"), place(stems, u"diz"));
    EXPECT_EQ(place(stems, u"dizinin"), stems.size());
    EXPECT_TRUE(turkish_stems(u"ev", {}).empty());  // too short to lose an ending
}

TEST(LookupEndings, DutchPluralsAndParticiplesLeadToTheirDictionaryForms) {
    const struct {
        std::u16string_view word, base;
    } cases[] = {
        {u"wijzigingen", u"wijziging"}, {u"katten", u"kat"},           {u"brieven", u"brief"},
        {u"huizen", u"huis"},           {u"bomen", u"boom"},           {u"mogelijkheden", u"mogelijkheid"},
        {u"gevonden", u"vinden"},       {u"geschreven", u"schrijven"}, {u"gekozen", u"kiezen"},
        {u"gemaakt", u"maken"},         {u"gezet", u"zetten"},         {u"geleefd", u"leven"},
        {u"geland", u"landen"},         {u"bereikt", u"bereiken"},     {u"ontdekt", u"ontdekken"},
        {u"verboden", u"verbieden"},    {u"aangemaakt", u"aanmaken"},  {u"geïnstalleerd", u"installeren"},
    };
    for (const auto& c : cases)
        EXPECT_LT(place(dutch_bases(c.word), c.base), dutch_bases(c.word).size()) << utf8(c.word);
    // A participle that keeps the infinitive's vowel comes before the strong verbs whose vowel it may have changed.
    const std::vector<std::u16string> bases = dutch_bases(u"gelopen");
    EXPECT_LT(place(bases, u"lopen"), place(bases, u"liepen"));
}

}  // namespace
}  // namespace pg::ocr
