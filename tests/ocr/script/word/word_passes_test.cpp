#include <gtest/gtest.h>

#include "base/unicode.h"
#include "ocr/script/word/correction/correction_pass.h"
#include "ocr/script/word/letter_case/letter_case.h"
#include "ocr/script/word/lookalikes/lookalikes.h"
#include "ocr/script/word/old_print.h"
#include "ocr/script/word/punctuation_number_rules.h"
#include "ocr/script/word/substitution.h"
#include "ocr/script/word/two_letter_mends.h"
#include "ocr/script/word/word_checks.h"
#include "ocr/script/word/word_collection.h"
#include "ocr/script/word/word_ends.h"
#include "ocr/script/word/word_splitting.h"
#include "tests/ocr/script/word/spelled_line.h"

namespace pg::test {
namespace {

using namespace ocr::script;
using enum ocr::Language;

TEST(WordCollection, SpellsWordsForTheLexicon) {
    RecognizerContext context = spelled_line(English, u" (B0ok) and/or");
    const CollectedWord first = collect_word(context, context.line.first());
    EXPECT_EQ(first.text, u"book");
    EXPECT_EQ(collect_word(context, first.after).text, u"and");
    context.italic = true;
    const CollectedWord last = collect_word(context, first.after);
    EXPECT_EQ(last.text, u"and/or");
    EXPECT_FALSE(collect_word(context, last.after));

    RecognizerContext greek = spelled_line(Greek, std::u16string(30, u'Δ') + u" α");
    const CollectedWord cut = collect_word(greek, greek.line.first());
    EXPECT_EQ(cut.text, std::u16string(21, u'δ'));
    EXPECT_EQ(cut.after, greek.line.last());
}

TEST(WordCollection, AfterCodeConversionSpellsTheCodes) {
    RecognizerContext context = spelled_line(Vietnamese, u"Bo ha");
    GlyphNode* o = context.line.first()->next;
    o->code = u'Ộ';              // its marks were assembled
    o->next->next->code = u',';  // the 'h' now reads as a sign
    const CollectedWord first = collect_word_codes(context, context.line.first());
    EXPECT_EQ(first.text, u"bộ");
    EXPECT_EQ(collect_word(context, first.after).text, u"ha");
    EXPECT_EQ(collect_word_codes(context, first.after).text, u"a");
}

TEST(WordChecks, VouchForInflectionsButNotForCompounds) {
    const struct {
        ocr::Language language;
        std::u16string_view word;
        bool is_word;
        bool is_listed_or_inflected;
    } cases[] = {
        {English, u"walls", true, true},    {English, u"disinterested", true, true},
        {German, u"beitreten", true, true}, {German, u"beilpolen", true, false},  // "beil" and "polen"
        {English, u"bccn", false, false},
    };
    // One line asks about all the words of its language, twice: the second time from what it remembers.
    for (const ocr::Language language : {English, German}) {
        const RecognizerContext context = spelled_line(language, u"a");
        for (int round = 0; round < 2; ++round)
            for (const auto& [case_language, word, listed_or_ruled, listed_or_inflected] : cases) {
                if (case_language != language) continue;
                EXPECT_EQ(is_word(context, word), listed_or_ruled) << to_utf8(word);
                EXPECT_EQ(is_listed_or_inflected(context, word), listed_or_inflected) << to_utf8(word);
            }
    }
}

TEST(Substitution, MendsUnknownWordsFromOtherCandidates) {
    expect_on_classes(check_joined_words, {{English, u"hous{ce}", "house"},
                                           {English, u"{ce}at", "cat"},
                                           {English, u"wor{!l}d", "world"},
                                           {English, u"usefu{!l} one", "useful one"},
                                           {English, u"xq{ce}z", "xqcz"},
                                           {Russian, u"к{пн}ига", "книга"},
                                           {Turkish, u"kap{lı}lar", "kapılar"}});
}

TEST(Correction, UndoesKnownMisreadings) {
    expect_on_codes(correction_pass_on_codes, {{English, u"the rnorning", "the morning"},
                                               {English, u"a gardcn", "a garden"},
                                               {English, u"govemment", "government"},
                                               {English, u"lmposslble", "impossible"},
                                               {English, u"coluiiin", "column"},
                                               {English, u"sununer", "summer"},
                                               {English, u"hmction", "function"},
                                               {English, u"the rnorning-", "the rnorning-"},
                                               {German, u"nur fiir dich", "nur für dich"},
                                               {French, u"et I'eau", "et l'eau"},
                                               {Russian, u"моя кннга", "моя книга"},
                                               {Vietnamese, u"con ngườa", "con người"}});
    expect_on_classes(correction_pass, {{Polish, u"czlowiek  rnoże", "człowiek  może"},
                                        {Slovak, u"vel'mi", "veľmi"},
                                        {Greek, u"θάλαοσα", "θάλασσα"},
                                        {Russian, u"30 кннга", "30 книга"}});
}

// Where two letters of a glyph each make a listed word, the one the glyph matches better wins over the rule's.
TEST(Correction, TakesTheLetterTheGlyphRanksHigherWhereBothMakeAWord) {
    expect_on_codes(correction_pass_on_codes, {{English, u"set of{rft}", "set off"},
                                               {English, u"set of{rtf}", "set oft"},
                                               {English, u"set of{rTt}", "set oft"}});
}

TEST(Correction, LeavesWhatIsClearlyPrinted) {
    expect_on_codes(correction_pass_on_codes, {{English, u"a gardcn", "a gardcn", kWellRead},
                                               {English, u"a gard{ce}n", "a garden", kWellRead},
                                               {English, u"wlthout", "without", kWellRead},
                                               {German, u"die Mine", "die Mine"}});
}

// A bracket between letters is a broken letter, which the old-print repairs mend with the whole word around it.
TEST(Correction, LeavesThePiecesOfAWordBrokenAtABracket) {
    expect_on_codes(correction_pass_on_codes,
                    {{German, u"den näcl)sten der", "den näcl)sten der"},
                     {German, u"den I)eilrelen, sondern", "den I)eilrelen, sondern"},
                     {English, u"the l)istory (of the rnorning)", "the l)istory (of the morning)"}});
}

TEST(Correction, GivesEveryCharacterABox) {
    RecognizerContext context = spelled_line(English, u"govemment rnorning");
    classes_to_codes(context);
    correction_pass_on_codes(context);
    std::vector<std::pair<int, int>> columns;
    for (const GlyphNode& glyph : context.line) columns.emplace_back(glyph.box.left, glyph.box.right);
    EXPECT_EQ(columns.at(4), std::pair(48, 52));
    EXPECT_EQ(columns.at(5), std::pair(52, 57));
    EXPECT_EQ(columns.at(11), std::pair(120, 141));
}

TEST(Correction, SurvivesAFullLineAndEndlessWords) {
    const std::u16string endless(GlyphLine::kCapacity - 10, u'l');
    RecognizerContext context = spelled_line(German, u"Kindem " + endless + u"lll");
    classes_to_codes(context);
    for (Pass pass : {correction_pass_on_codes, split_joined_words, punctuation_number_rules}) pass(context);
    EXPECT_EQ(context.line.size(), GlyphLine::kCapacity);
    EXPECT_TRUE(final_text(context).starts_with("Kindem l"));
}

TEST(WordSplitting, RestoresNarrowSpaces) {
    expect_on_codes(split_at_case_change, {{English, u"end¦The McCoy", "end The McCoy"},
                                           {German, u"Odysseus'¦Zelt O'Neill", "Odysseus' Zelt O'Neill"}});
    expect_on_codes(split_joined_words, {{English, u"ofthe", "of the"},
                                         {English, u"oflndia", "of India"},
                                         {English, u"ofKessab", "of Kessab"},
                                         {English, u"then¦l", "then I"},
                                         {English, u"green¦table", "green table"},
                                         {English, u"greentable", "greentable"},
                                         {English, u"green¦table-", "greentable-"},
                                         {English, u"every¦green¦table", "every green table"},
                                         {English, u"shot by thesoldiers", "shot by thesoldiers"},
                                         {English, u"I¦have seen", "I have seen"},
                                         {Spanish, u"ymujeres", "y mujeres"},
                                         {Norwegian, u"huseti", "huset i"},
                                         {Hungarian, u"ez a¦város volt", "ez a város volt"},
                                         {Russian, u"новая¦книга", "новая книга"},
                                         // A name made of two words is parted only near the width of a space.
                                         {Russian, u"новая·книга", "новаякнига"},
                                         {Polish, u"razem i¦w domu", "razem i w domu"},
                                         {Czech, u"spolu a¦v lese", "spolu a v lese"},
                                         {Czech, u"spolu av lese", "spolu av lese"}});
    // A one-letter word before a known one is parted from it, not corrected into a longer word.
    expect_on_codes([](RecognizerContext& context) { correction_pass_on_codes(context), split_joined_words(context); },
                    {{Spanish, u"vamos a¦{jl}ugar hoy", "vamos a jugar hoy"},
                     {Spanish, u"vamos a{jl}ugar hoy", "vamos alugar hoy"}});
    expect_on_codes(split_joined_syllables, {{Vietnamese, u"con¦người", "con người"},
                                             {Vietnamese, u"nhà,cửa", "nhà, cửa"},
                                             {Vietnamese, u"nhà'cửa", "nhà cửa"}});
}

TEST(PunctuationAndNumbers, TellsSignsFromLetters) {
    expect_on_codes(punctuation_number_rules, {{English, u"EnoteJ (ould (at", "[note] could (at"},
                                               {English, u"(ould (see)", "could (see)"},
                                               {English, u"dated (c. 1650)", "dated (c. 1650)"},
                                               {English, u"1O5 IO $2O 10-l5", "105 IO $20 10-l5"},
                                               {English, u"If so,ooo or l,zoo,ooo", "If 50,000 or 1,200,000"},
                                               {English, u"so,oo is,ooo also,boo", "so,oo is,ooo also,boo"},
                                               {German, u"das Sp/el", "das Spiel"},
                                               {Italian, u"iI dze Ia", "il che la"},
                                               {French, u"il dit qbonjour amix", "il dit «bonjour ami»"}});

    RecognizerContext context = spelled_line(English, u"''a..");
    context.line.first()->positionFlags = context.line.first()->next->positionFlags = position::HighMark;
    classes_to_codes(context);
    punctuation_number_rules(context);
    EXPECT_EQ(final_text(context), "\"a..");
}

// A page number alone on its line: its round glyph stands as tall as its stroke, or it is a roman numeral.
TEST(PunctuationAndNumbers, ReadsLookalikesAloneOnTheirLineAsAPageNumber) {
    expect_on_codes(punctuation_number_rules, {{English, u"{l1}{o0}", "10"},
                                               {English, u"{I1}{O0}{o0}", "100"},
                                               {English, u"{l1}{o0} {l1}{o0}", "lo lo"},
                                               {English, u"lo", "lo"},
                                               {English, u"{l1}{l1}", "ll"},
                                               // small roman numerals, whose "i"s have no dots
                                               {English, u"vlll", "viii"},
                                               {English, u"XIl", "XII"},
                                               {English, u"xvl", "xvi"},
                                               {English, u"xlv", "xlv"},
                                               {English, u"vlll vlll", "vlll vlll"},
                                               {English, u"vxl", "vxl"}});
    RecognizerContext context = spelled_line(English, u"{l1}{o0}");
    context.line.last()->box.top = 23;
    classes_to_codes(context);
    punctuation_number_rules(context);
    EXPECT_EQ(final_text(context), "lo");
}

TEST(PunctuationAndNumbers, QuotationMarksAndSignsHugTheirWords) {
    expect_on_codes(punctuation_number_rules,
                    {{English, u"\" The end,\" he said. \" Go \" now", "\"The end,\" he said. \"Go\" now"},
                     {English, u"read from \" The Sack, \" by", "read from \"The Sack,\" by"},
                     {German, u"er sagt: \" Nein \"", "er sagt: \"Nein\""},
                     {French, u"il dit \" oui \"", "il dit \" oui \""}});
    expect_on_codes(punctuation_number_rules, {{English, u"gone ; burned ! and why ?", "gone; burned! and why?"},
                                               {English, u"a list: ; ?", "a list: ; ?"},
                                               {French, u"pourquoi ? oui !", "pourquoi ? oui !"}});
}

TEST(WordEnds, KeepAWornLastLetterThatAWordNeeds) {
    // The last glyph matches its class too poorly to be kept on its own.
    const std::pair<std::u16string_view, std::string_view> cases[] = {
        {u"Total", "Total"},     // "Tota" is no word
        {u"Totals", "Total"},    // "Total" is one already
        {u"Cash 5", "Cash"},     // a digit
        {u"Bag Tex", "Bag Te"},  // "Tex" is too short to be sure of
        {u"Amount~", "Amount"},  // no letter
        {u"Amoun(t", "Amoun("},  // a sign stands in the word
    };
    for (const auto& [read, kept] : cases) {
        RecognizerContext context = spelled_line(English, read, kWellRead);
        context.line.last()->candidates.best().distance = 3400;
        trim_rejected_glyphs_but_words(context);
        EXPECT_EQ(final_text(context), kept) << pg::to_utf8(read);
    }
}

// A worn quotation mark high after a word's stop closes a quotation; a poor mark low beside the stop is noise.
TEST(WordEnds, KeepAWornQuotationMarkAfterAStop) {
    for (const auto& [raised, kept] : {std::pair{true, "so quietly.\""}, std::pair{false, "so quietly."}}) {
        RecognizerContext context = spelled_line(English, u"so quietly.\"", kWellRead);
        GlyphNode& mark = *context.line.last();
        mark.candidates.best().distance = 3400;
        if (raised) mark.box.bottom = 24;
        trim_rejected_glyphs_but_words(context);
        EXPECT_EQ(final_text(context), kept) << raised;
    }
}

TEST(TwoLetterMends, MendLongWordsOnly) {
    expect_on_classes(mend_two_letters_of_long_words,
                      {{English, u"Des{ec}rip{lt}ion", "Description"},
                       {English, u"Des{ec}rip{lx}ion", "Deseriplion"},  // no two readings make a word
                       {English, u"{ec}a{lt}s", "eals"}});              // "cats" is too short to be sure of
}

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

TEST(LetterCase, FollowsTheWord) {
    expect_on_classes(dictionary_word_pass, {{English, u"hOUSE houSe HouSEs xqZzz", "HOUSE house Houses xqZzz"},
                                             {German, u"GmbH grÖßer", "GmbH größer"},
                                             {Polish, u"x{Żż}x X{Żż}X", "xżx XŻX"},
                                             {Turkish, u"KiTAP kapIlar", "KİTAP kapılar"}});
    expect_on_codes(dictionary_word_pass_on_codes, {{Vietnamese, u"ngƯời x{Òò}x", "người xòx"}});
    expect_on_classes(fix_greek_letter_case, {{Greek, u"ΝΕΡο νεΡό αΥάπη", "ΝΕΡΟ νερό αγάπη"}});
    expect_on_classes(fix_letter_case, {{Russian, u"кАрта МоСква еЁ", "КАРТА Москва её"}});
}

TEST(LetterCase, WritesATallOneInAKnownWordAsALetter) {
    RecognizerContext context = spelled_line(English, u"1eaving 1st");
    for (GlyphNode& glyph : context.line) glyph.positionFlags = position::Tall;
    dictionary_word_pass(context);
    EXPECT_EQ(final_text(context), "leaving 1st");
}

TEST(Alphabets, SpellsEachWordInOne) {
    expect_on_classes(choose_cyrillic_or_latin, {{Russian, u"KOMHATA книra", "КОМНАТА книга"},
                                                 {Russian, u"в 1990 году 30 360г", "в 1990 году 30 360г"},
                                                 {Russian, u"<<рьIба>>", "«рЫба»"},
                                                 {Russian, u"Windоws", "Windows"},
                                                 {Russian, u"пишите оса@рор.ru", "пишите oca@pop.ru"}});
    expect_on_classes(choose_greek_or_latin,
                      {{Greek, u"vεpό 2010 θάλaσσa", "νερό 2010 θάλασσα"}, {Greek, u"Gοοd dαys", "Good days"}});
}

}  // namespace
}  // namespace pg::test
