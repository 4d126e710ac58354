#include <gtest/gtest.h>

#include "base/unicode.h"
#include "ocr/script/word/old_print.h"
#include "tests/ocr/script/word/spelled_line.h"

namespace pg::test {
namespace {

using namespace ocr::script;
using enum ocr::Language;

TEST(OldPrint, MendsLettersThatWornTypeBrokeOrRanTogether) {
    expect_on_codes(mend_old_print, {{English, u"the retum of the bumer", "the return of the burner"},
                                     {English, u"the l)istory of `vhat I)oys knew", "the history of what boys knew"},
                                     {German, u"den näcl)sten sor)dem", "den nächsten sondern"},
                                     {English, u"they have bccn AIade", "they have been Made"},
                                     {English, u"the modem man", "the modem man"},
                                     {German, u"mit neuem Mut", "mit neuem Mut"},
                                     {Norwegian, u"du eller jeg", "du eller jeg", kWellRead},
                                     {English, u"they have bccn", "they have been", kWellRead},
                                     {English, u"(see l) and m)", "(see l) and m)"},
                                     {English, u"the I)eople ti)at )ear d)mg", "the people that year dying"},
                                     {English, u"tllousan(l an(1 one (man)", "thousand and one (man)"},
                                     {English, u"Vhat ne\\vs, naixing cotnplete", "What news, mixing complete"},
                                     {English, u"lived ill the town, fell ill", "lived in the town, fell ill"},
                                     {German, u"der NVindstille", "der Windstille"},
                                     {German, u"bei einem fesllicllen Gelage", "bei einem festlichen Gelage"},
                                     {German, u"Athene sagl, er fiel", "Athene sagt, er fiel"},
                                     {German, u"Sopl)istik näcl)stert zal)q", "Sophistik nächstert zal)q"},
                                     {German, u"das Haus I)elrelen, aber", "das Haus betreten, aber"},
                                     {English, u"lived ill the town", "lived ill the town", kWellRead},
                                     {English, u"a ]ittle house [note]", "a little house [note]"},
                                     {English, u"we wonderecf at his wal/c", "we wondered at his walk"},
                                     {English, u"I woncler, the lcey", "I wonder, the key"},
                                     // a turned "n" or "u", where the printed letter comes next
                                     {English, u"was do{un}e; the ho{nu}se", "was done; the house"},
                                     {English, u"was do{uxn}e", "was doue"},
                                     // a speck between the letters of a listed word
                                     {English, u"the sea-s.hore", "the sea-shore"},
                                     {English, u"at 9 a.m or i.e", "at 9 a.m or i.e"},
                                     {English, u"green.table", "green.table"},
                                     {Indonesian, u"antar-negara", "antar-negara"},
                                     {Danish, u"arbejde.E", "arbejde.E"}});

    RecognizerContext context = spelled_line(English, u"retum");
    classes_to_codes(context);
    const GlyphBox m = context.line.last()->box;
    mend_old_print(context);
    const GlyphNode& n = *context.line.last();
    EXPECT_EQ(n.prev->box.left, m.left);
    EXPECT_EQ(n.box.right, m.right);
    EXPECT_EQ(n.prev->box.right + 1, n.box.left);
}

// A turned letter is taken for the one it looks like when that is far behind: "tant", the end of a word parted at
// the end of the line before, is no "taut".
TEST(OldPrint, TurnsALetterOnlyWhereTheOtherComesCloseBehind) {
    for (const auto& [behind, expected] : {std::pair{900, "was done"}, std::pair{1200, "was doue"}}) {
        RecognizerContext context = spelled_line(English, u"was do{un}e");
        GlyphNode* turned = context.line.last()->prev;
        turned->candidates[1].distance = turned->distance() + behind;
        classes_to_codes(context);
        mend_old_print(context);
        EXPECT_EQ(final_text(context), expected) << behind;
    }
}

// A comma that ran into the foot of a word's last letter hangs under its right side, below the baseline. The ogonek
// of a Polish "ę" hangs there too, and is no comma.
TEST(OldPrint, GivesBackACommaThatRanIntoTheLastLetter) {
    const struct {
        ocr::Language language;
        std::u16string_view text;
        char16_t last;
        int first_column;
        std::string expected;
    } cases[] = {
        {English, u"for himself then", u'f', 6, "for himself, then"},
        {English, u"for himself then", u'f', 0, "for himself then"},
        {Polish, u"tu mogę iść", u'ę', 6, "tu mogę iść"},
    };
    for (const auto& [language, text, last, first_column, expected] : cases) {
        RecognizerContext context = spelled_line(language, text);
        GlyphNode* f = context.line.first();
        while (!(f->reads(last) && f->next && f->next->blank)) f = f->next;
        f->box.bottom = 3;
        f->bitmap = GlyphBitmap(f->box.width(), f->box.height());
        for (int y = 0; y < f->bitmap.height(); ++y)
            for (int x = 0; x < f->bitmap.width(); ++x)
                f->bitmap.set_ink(x, y, y < 7 ? x >= first_column && x < first_column + 3 : x < 4);
        classes_to_codes(context);
        mend_old_print(context);
        EXPECT_EQ(final_text(context), expected) << first_column;
    }
}

// Two strokes that make "n" or "u" are the one whose curve the first stroke keeps: at its top, or at its foot.
TEST(OldPrint, TellsABrokenNFromABrokenUByTheCurveLeft) {
    const GlyphBitmap foot = drawn({"##...", "##...", "##...", "##...", "##...", "##...", "###..", ".####"});
    const GlyphBitmap arch = drawn({".####", "###..", "##...", "##...", "##...", "##...", "##...", "##..."});
    for (const auto& [curve, expected] : {std::pair{&foot, "you"}, std::pair{&arch, "yon"}}) {
        RecognizerContext context = spelled_line(English, u"yoll");
        context.line.last()->prev->bitmap = *curve;
        classes_to_codes(context);
        mend_old_print(context);
        EXPECT_EQ(final_text(context), expected);
    }
}

// The eye of an "e" whose foot broke off reads as "p", yet keeps clear of the base row, where a "p" hangs below it.
TEST(OldPrint, ReadsALetterThatCannotHangBelowTheBaseRowWhereItsGlyphStaysAboveIt) {
    for (const auto& [bottom, expected] : {std::pair{13, "nine hundred men"}, std::pair{4, "nine hundred mph"}}) {
        RecognizerContext context = spelled_line(English, u"nine hundred m{pe}ll");
        GlyphNode* eye = context.line.last()->prev->prev;
        eye->box.top = 22;
        eye->box.bottom = bottom;
        classes_to_codes(context);
        mend_old_print(context);
        EXPECT_EQ(final_text(context), expected) << bottom;
    }
}

// A third rewrite in a word is made only of glyphs that are all read with doubt.
TEST(OldPrint, MendsThreeLettersOnlyWhereEachIsDoubtful) {
    for (const bool first_read_well : {false, true}) {
        RecognizerContext context = spelled_line(German, u"I)elrelen");
        classes_to_codes(context);
        if (first_read_well) context.line.first()->candidates.best().distance = kWellRead;
        mend_old_print(context);
        EXPECT_EQ(final_text(context), first_read_well ? "I)elrelen" : "betreten");
    }
}

TEST(OldPrint, TakesASpeckHighAboveTheLettersForTheSpaceItStandsIn) {
    const struct {
        std::u16string_view spelling;
        int lift;      // of the mark's foot over the baseline, in rows; the x-height is 13
        int overhang;  // of the mark over the letter before it, in columns
        std::string_view read;
    } cases[] = {
        {u"grew.away", 15, 0, "grew away"},
        {u"may - sing", 14, 0, "may sing"},
        {u"over -long", 13, 0, "over long"},
        {u"grew.away", 0, 0, "grew.away"},
        {u"may - sing", 6, 0, "may - sing"},
        {u"e.g", 15, 0, "e g"},
        {u"ai.n", 15, 8, "ai.n"},
        {u"12.5", 15, 0, "12.5"},
        // higher than the ascenders, over the letters beside it: a scrap of the line above
        {u"may-sing", 20, 7, "may sing"},
        {u"ANNA-BELL", 20, 7, "ANNA-BELL"},
    };
    for (const auto& [spelling, lift, overhang, read] : cases) {
        RecognizerContext context = spelled_line(English, spelling);
        for (GlyphNode& glyph : context.line) {
            if (!glyph.reads_any(u".-")) continue;
            glyph.box = {glyph.box.left + 3 - overhang, 10 + lift + 3, glyph.box.left + 5, 10 + lift};
        }
        classes_to_codes(context);
        mend_old_print(context);
        EXPECT_EQ(final_text(context), read) << to_utf8(spelling) << " " << lift;
    }
}

// A scrap of the line above that stands inside a word leaves no space behind.
TEST(OldPrint, DropsAScrapOfTheLineAboveInsideAWord) {
    RecognizerContext context = spelled_line(English, u"vac-ation");
    bool after_scrap = false;
    for (GlyphNode& glyph : context.line) {
        if (after_scrap) glyph.box = {glyph.box.left - 12, glyph.box.top, glyph.box.right - 12, glyph.box.bottom};
        if (!glyph.reads(u'-')) continue;
        glyph.box = {glyph.box.left - 5, 33, glyph.box.left + 5, 30};
        after_scrap = true;
    }
    classes_to_codes(context);
    mend_old_print(context);
    EXPECT_EQ(final_text(context), "vacation");
}

// A quotation mark is about as tall as it is wide; a hair read as one goes.
TEST(OldPrint, DropsAHairReadAsAQuotationMark) {
    for (const auto& [height, read] : {std::pair{2, "my horse.\""}, std::pair{6, "my horse\".\""}}) {
        RecognizerContext context = spelled_line(English, u"my horse\".\"");
        GlyphNode* hair = context.line.first();
        while (!hair->reads(u'"')) hair = hair->next;
        hair->box = {hair->box.left, 30, hair->box.left + 6, 30 - height + 1};
        classes_to_codes(context);
        mend_old_print(context);
        EXPECT_EQ(final_text(context), read) << height;
    }
}

// A hair that stood in a word gap, or at either end of the line beside one, leaves a single space between the words.
TEST(OldPrint, LeavesOneSpaceWhereAHairStoodInAWordGap) {
    for (const std::u16string_view spelling : {u"red \" kite", u"\" red kite", u"red kite \""}) {
        RecognizerContext context = spelled_line(English, spelling);
        GlyphNode* hair = context.line.first();
        while (!hair->reads(u'"')) hair = hair->next;
        hair->box = {hair->box.left, 30, hair->box.left + 6, 29};
        classes_to_codes(context);
        mend_old_print(context);
        EXPECT_EQ(final_text(context), "red kite") << to_utf8(spelling);
    }
}

// A hyphen stands clear of the letters on both sides; a blot that touches one of them across a word gap is no hyphen.
TEST(OldPrint, TakesABlotBesideALetterForTheSpaceItStandsIn) {
    const struct {
        int left, right;  // of the mark, from the start of its place; the letter after it starts at 12
        std::string_view read;
    } cases[] = {{4, 12, "over long"}, {-2, 6, "over long"}, {1, 8, "over-long"}, {-3, 12, "over-long"}};
    for (const auto& [left, right, read] : cases) {
        RecognizerContext context = spelled_line(English, u"over-long");
        for (GlyphNode& glyph : context.line)
            if (glyph.reads(u'-')) glyph.box = {glyph.box.left + left, 17, glyph.box.left + right, 14};
        classes_to_codes(context);
        mend_old_print(context);
        EXPECT_EQ(final_text(context), read) << left << " " << right;
    }
}

TEST(OldPrint, JoinsTheMarksOfPairs) {
    expect_on_codes(mend_old_print, {{French, u"il dit <<Paris>> et", "il dit «Paris» et"},
                                     {German, u"ein >>Haus<<", "ein »Haus«"},
                                     {English, u"if a < b < c", "if a < b < c"}});

    // Two commas on the base row open a quotation; after a word they are two commas.
    for (const auto& [spelling, expected] :
         {std::pair{u"er sagte ,,Haus", "er sagte „Haus"}, std::pair{u"Haus,, und", "Haus,, und"}}) {
        RecognizerContext context = spelled_line(German, spelling);
        for (GlyphNode& glyph : context.line)
            if (glyph.reads(u',')) glyph.positionFlags = position::SmallMark | position::LowMark;
        classes_to_codes(context);
        mend_old_print(context);
        EXPECT_EQ(final_text(context), expected);
    }

    // A stop or a hyphen right over a comma is the dot of a semicolon, which hid the space after it; a dash after a
    // comma is left as it is.
    for (const auto& [dot_over_comma, expected] :
         {std::pair{true, "broken; leaving"}, std::pair{false, "broken,-leaving"}}) {
        RecognizerContext context = spelled_line(English, u"broken,-leaving");
        GlyphNode* comma = context.line.first();
        while (!comma->reads(u',')) comma = comma->next;
        comma->box = {comma->box.left, 13, comma->box.left + 3, 5};
        if (dot_over_comma) comma->next->box = {comma->box.left, 22, comma->box.left + 4, 19};
        classes_to_codes(context);
        mend_old_print(context);
        EXPECT_EQ(final_text(context), expected);
    }
}

TEST(OldPrint, TakesTouchingChevronsForAGuillemet) {
    const GlyphBitmap closing =
        drawn({"##......", ".##.##..", "..##.##.", "...##.##", "..##.##.", ".##.##..", "##......"});
    const GlyphBitmap opening = [&] {
        GlyphBitmap mirrored(closing.width(), closing.height());
        for (int y = 0; y < closing.height(); ++y)
            for (int x = 0; x < closing.width(); ++x)
                mirrored.set_ink(x, y, closing.is_ink(closing.width() - 1 - x, y));
        return mirrored;
    }();

    for (const auto& [spelling, bitmap, expected] :
         {std::tuple{u"ein DHaus", &closing, "ein »Haus"}, std::tuple{u"ein KHaus", &opening, "ein «Haus"},
          std::tuple{u"HausK und", &opening, "Haus« und"}}) {
        RecognizerContext context = spelled_line(German, spelling);
        for (GlyphNode& glyph : context.line) {
            if (!glyph.reads_any(u"DK")) continue;
            glyph.box.bottom = 13;
            glyph.box.top = 19;
            glyph.bitmap = *bitmap;
            glyph.positionFlags = position::XHeightBody;
        }
        classes_to_codes(context);
        mend_old_print(context);
        EXPECT_EQ(final_text(context), expected);
    }

    // A capital that fills its place stays one.
    RecognizerContext context = spelled_line(German, u"ein DHaus");
    classes_to_codes(context);
    mend_old_print(context);
    EXPECT_EQ(final_text(context), "ein DHaus");
}

}  // namespace
}  // namespace pg::test
