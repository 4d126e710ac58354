#include <gtest/gtest.h>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/lexicon/word_lexicon.h"
#include "ocr/script/repair/merge/glyph_pair.h"
#include "ocr/script/repair/merge/merge_rules.h"
#include "ocr/script/repair/merge/merge_words.h"
#include "tests/ocr/script/support/script_lines.h"

namespace pg::test {
namespace {

using namespace ocr;
using namespace ocr::script;

TEST(GlyphPair, MeasuresBetweenTheInkAndNotTheBoxes) {
    const GlyphNode left{.box = {10, 5, 13, 1}, .bitmap = drawn({"####", "#...", "#...", "#...", "#..."})};
    const GlyphNode under{.box = {13, 4, 14, 1}, .bitmap = drawn({"##", "##", "##", "##"})};
    const GlyphNode far_above{.box = {13, 9, 14, 8}, .bitmap = drawn({"##", "##"})};
    EXPECT_EQ(pair_cut_profile(left, under, 10).same_row, 2);
    EXPECT_EQ(pair_cut_profile(left, under, 10).nearest, -1);
    EXPECT_EQ(pair_cut_profile(left, under, 5).nearest, 2);  // the line's top row is left out
    EXPECT_EQ(pair_cut_profile(left, far_above, 10).nearest, 20);
}

// The first tick of a line's opening quote is often left unplaced; beside a high tick on the same rows it is high too.
TEST(GlyphPair, TakesAnUnplacedTickBesideAHighOneForAQuote) {
    for (const auto& [first_box, is_quote] :
         {std::pair{GlyphBox{0, 40, 4, 29}, true}, {GlyphBox{0, 30, 4, 19}, false}}) {
        RecognizerContext context = context_for(Language::English);
        GlyphNode& first = add_glyph(context, u"'", first_box);
        GlyphNode& second = add_glyph(context, u"'", {7, 40, 11, 29});
        add_glyph(context, u"P", {16, 40, 33, 10});
        context.line.box = {0, 40, 33, 10};
        context.size = {18, 30};
        first.positionFlags = position::ShortUnplaced;
        second.positionFlags = position::SmallMark | position::HighMark;
        EXPECT_EQ(reason_to_merge(GlyphPair(context, first)) == MergeReason::QuoteTicks, is_quote) << first_box.top;
    }
}

TEST(GlyphPair, IsNotMergedIntoWhatItMerelyResembles) {
    const struct {
        Language language;
        std::u16string_view parts;
        char16_t merged;
        bool accepted;
    } cases[] = {
        {Language::English, u"o.", u'a', false},  {Language::English, u"c.", u'a', true},
        {Language::Greek, u"λλ", u'M', false},    {Language::Greek, u"λλ", u'N', true},
        {Language::English, u"\"l", u'7', false}, {Language::Polish, u"\"l", u'7', true},
    };
    for (const auto& [language, parts, reading, accepted] : cases) {
        RecognizerContext context = context_for(language);
        context.size = {16, 20};
        const GlyphNode& first = add_glyph(context, parts.substr(0, 1), {0, 20, 9, 0}, 2000);
        add_glyph(context, parts.substr(1), {11, 20, 15, 0}, 2000);
        Trial merged{.distance = 1200};
        merged.candidates.push_back({context.classes[reading], 1200});
        EXPECT_EQ(accepts_merge(GlyphPair(context, first), MergeReason::Doubtful, merged), accepted) << to_utf8(parts);
    }
}

// The right half of a broken letter reads poorly as a stroke, and a letter beside it that reads well is no piece of
// it: "a" broken into "tl" before "ll" must not leave "tdl". The stem of a "d" whose bowl broke off still joins the
// bowl where the join reads nearly as well as the stem.
TEST(GlyphPair, DoesNotSwallowAWellReadLetterIntoAPoorPiece) {
    const struct {
        char16_t first;
        int first_distance, second_distance, merged_distance;
        bool accepted;
    } cases[] = {
        {u'l', 2600, 800, 2150, false},
        {u'l', 2600, 1500, 2150, true},
        {u'c', 2600, 800, 1900, true},
    };
    for (const auto& [first_reading, first_distance, second_distance, merged_distance, accepted] : cases) {
        RecognizerContext context = context_for(Language::English);
        context.size = {16, 20};
        const GlyphNode& first = add_glyph(context, std::u16string(1, first_reading), {0, 20, 9, 0}, first_distance);
        add_glyph(context, u"l", {14, 20, 18, 0}, second_distance);
        Trial merged{.distance = merged_distance};
        merged.candidates.push_back({context.classes[u'd'], merged_distance});
        EXPECT_EQ(accepts_merge(GlyphPair(context, first), MergeReason::Doubtful, merged), accepted)
            << first_distance << " " << second_distance;
    }
}

TEST(MergeWords, VouchOnlyForAMergeThatMakesAWord) {
    const WordLexicon lexicon = WordLexicon::load(ocr_data_directory(), Language::English).value();
    RecognizerContext context = context_for(Language::English);
    context.lexicon = &lexicon;
    for (char16_t letter : std::u16string_view(u"the farrn")) add_glyph(context, {&letter, 1}, {0, 20, 9, 0}, 1500);
    const GlyphNode& r = *context.line.last()->prev;
    const auto vouches = [&](char16_t letter, int distance) {
        GlyphCandidates merged;
        merged.push_back({context.classes[letter], distance});
        return check_merge_word(context, r, merged, 1, 2100);
    };
    EXPECT_TRUE(vouches(u'm', 2099));
    EXPECT_FALSE(vouches(u'm', 2100));
    EXPECT_FALSE(vouches(u'w', 1000));
    EXPECT_EQ(RejectedPairs(context).seek(context.line.first())->character(), u'f');
}

// "ciog" would be "dog" with "ci" merged, but it is "clog" when the "i" reads nearly as well as an "l": the two glyphs
// are two letters of a known word already, and the merge would only spell another.
TEST(MergeWords, DoNotVouchForAMergeWhenTheTwoGlyphsAlreadySpellAWord) {
    const WordLexicon lexicon = WordLexicon::load(ocr_data_directory(), Language::English).value();
    for (const auto& [readings_of_i, vouched] : {std::pair{u"i", true}, {u"il", false}, {u"iz", true}}) {
        RecognizerContext context = context_for(Language::English);
        context.lexicon = &lexicon;
        const GlyphNode& c = add_glyph(context, u"c", {0, 20, 9, 0}, 1500);
        add_glyph(context, readings_of_i, {11, 20, 13, 0}, 1500, 100);
        add_glyph(context, u"o", {16, 20, 25, 0}, 1500);
        add_glyph(context, u"g", {28, 20, 37, 0}, 1500);
        GlyphCandidates merged;
        merged.push_back({context.classes[u'd'], 1400});
        EXPECT_EQ(check_merge_word(context, c, merged, 1, 2100), vouched) << to_utf8(readings_of_i);
    }
}

TEST(MergeWords, LeaveTwoWellReadLettersApart) {
    RecognizerContext context = context_for(Language::German);
    const GlyphNode& first = add_glyph(context, u"l", {0, 20, 3, 0}, 1368);
    const GlyphNode& second = add_glyph(context, u"l", {14, 20, 17, 0}, 1193);
    EXPECT_TRUE(parts_outread_merge(first, second, 2411));  // the "ll" of a name that an "n" would make "Schön"
    EXPECT_FALSE(parts_outread_merge(first, second, 2052));
    EXPECT_FALSE(parts_outread_merge(first, add_glyph(context, u"i", {20, 20, 23, 0}, 2900), 1809));
}

}  // namespace
}  // namespace pg::test
