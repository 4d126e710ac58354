/*
 * Checks the passes that work on whole words and numbers: collecting and looking up words,
 * correcting and splitting them, and settling digits, signs, letter case and alphabet. Most tests
 * are tables of a spelled line and the text it must become, run before or after candidates are
 * turned into codes, as the pass expects. Rows that stay unchanged matter as much as the others,
 * as they mark where a rule must hold back. Where a rule depends on a glyph's place, size or
 * distance, the test changes the spelled line by hand before it runs the pass.
 */
#include <gtest/gtest.h>

#include "base/unicode.h"
#include "ocr/script/word/correction/correction_pass.h"
#include "ocr/script/word/letter_case/letter_case.h"
#include "ocr/script/word/lookalikes/lookalikes.h"
#include "ocr/script/word/number_lookalikes.h"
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
    // The leading space and the bracket are skipped, the capital is lowered and the "0" between
    // letters counts as "o", which gives "book".
    RecognizerContext context = spelled_line(English, u" (B0ok) and/or");
    const CollectedWord first = collect_word(context, context.line.first());
    EXPECT_EQ(first.text, u"book");
    EXPECT_EQ(collect_word(context, first.after).text, u"and");
    // In upright type a slash ends the word, so the same start gave "and" above; in italic it
    // stays inside the word.
    context.italic = true;
    const CollectedWord last = collect_word(context, first.after);
    EXPECT_EQ(last.text, u"and/or");
    // At the end of the line the result tests as false, which is how a loop over the words can
    // stop.
    EXPECT_FALSE(collect_word(context, last.after));

    RecognizerContext greek = spelled_line(Greek, std::u16string(30, u'Δ') + u" α");
    const CollectedWord cut = collect_word(greek, greek.line.first());
    EXPECT_EQ(cut.text, std::u16string(21, u'δ'));
    // The text is cut at 21 letters, but "after" points past all 30 and the space. A caller
    // therefore never takes the 9 letters left over for a word of their own.
    EXPECT_EQ(cut.after, greek.line.last());
}

TEST(WordCollection, AfterCodeConversionSpellsTheCodes) {
    RecognizerContext context = spelled_line(Vietnamese, u"Bo ha");
    GlyphNode* o = context.line.first()->next;
    // Just two glyphs get a code here. "B" and "a" have none and are still spelled by their class,
    // so one word can mix both sources.
    o->code = u'Ộ';              // its marks were assembled
    o->next->next->code = u',';  // the 'h' now reads as a sign
    const CollectedWord first = collect_word_codes(context, context.line.first());
    EXPECT_EQ(first.text, u"bộ");
    EXPECT_EQ(collect_word(context, first.after).text, u"ha");
    // By its code the "h" is now a comma, so the word starts one glyph later; collect_word above
    // does not look at codes and still finds "ha".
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
        // The context must outlive both rounds, because the second one is to be answered from what
        // the first left in it. The spelled "a" plays no part; the line serves for its lexicon.
        const RecognizerContext context = spelled_line(language, u"a");
        for (int round = 0; round < 2; ++round)
            for (const auto& [case_language, word, listed_or_ruled, listed_or_inflected] : cases) {
                if (case_language != language) continue;
                EXPECT_EQ(is_word(context, word), listed_or_ruled) << to_utf8(word);
                EXPECT_EQ(is_listed_or_inflected(context, word), listed_or_inflected) << to_utf8(word);
            }
    }
}

// The best reading stands first in the braces, so "housc" gives way to "house" through the second
// candidate. Neither "xqcz" nor "xqez" is a word, and then the best reading stays.
TEST(Substitution, MendsUnknownWordsFromOtherCandidates) {
    expect_on_classes(check_joined_words, {{English, u"hous{ce}", "house"},
                                           {English, u"{ce}at", "cat"},
                                           {English, u"wor{!l}d", "world"},
                                           {English, u"usefu{!l} one", "useful one"},
                                           {English, u"xq{ce}z", "xqcz"},
                                           {Russian, u"к{пн}ига", "книга"},
                                           {Turkish, u"kap{lı}lar", "kapılar"}});
}

// A mend may change the number of glyphs: "rn" becomes "m", "m" becomes "rn", and "hm" becomes
// "fun". A word with a hyphen after it stays as read, since it may be only the first part of a
// longer one.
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
    // Here the pass runs before codes are made. The double space must survive it, and "l" with an
    // apostrophe melts into the single letter "ľ".
    expect_on_classes(correction_pass, {{Polish, u"czlowiek  rnoże", "człowiek  może"},
                                        {Slovak, u"vel'mi", "veľmi"},
                                        {Greek, u"θάλαοσα", "θάλασσα"},
                                        {Russian, u"30 кннга", "30 книга"}});
}

// Where two letters of a glyph each make a listed word, the one the glyph matches better wins over the rule's.
TEST(Correction, TakesTheLetterTheGlyphRanksHigherWhereBothMakeAWord) {
    // "ofr" is no word, while "off" and "oft" both are. Candidates lie 50 apart, so in "{rft}" the
    // "f" at 2050 beats the "t" at 2100, and in "{rtf}" it is the other way round.
    expect_on_codes(correction_pass_on_codes, {{English, u"set of{rft}", "set off"},
                                               {English, u"set of{rtf}", "set oft"},
                                               {English, u"set of{rTt}", "set oft"}});
}

TEST(Correction, LeavesWhatIsClearlyPrinted) {
    // At distance 900 the "c" of "gardcn" is trusted, as the glyph offers nothing else. With "e"
    // close behind it at 950 the word is mended, and "wlthout" is mended even when well read.
    expect_on_codes(correction_pass_on_codes, {{English, u"a gardcn", "a gardcn", kWellRead},
                                               {English, u"a gard{ce}n", "a garden", kWellRead},
                                               {English, u"wlthout", "without", kWellRead},
                                               {German, u"die Mine", "die Mine"}});
}

// A bracket between letters is a broken letter, which the old-print repairs mend with the whole word around it.
TEST(Correction, LeavesThePiecesOfAWordBrokenAtABracket) {
    // In the last row the brackets stand around words, not inside one, so "rnorning" is still
    // corrected right beside its closing bracket.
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
    // The "m" covered columns 48 to 57 and is shared out between "r" and "n", which meet at 52.
    // That extra glyph moves all later ones up by one, so the "m" made from "rn" is number 11. Its
    // box runs from the left of the "r" at 120 to the right of the "n" at 141.
    EXPECT_EQ(columns.at(4), std::pair(48, 52));
    EXPECT_EQ(columns.at(5), std::pair(52, 57));
    EXPECT_EQ(columns.at(11), std::pair(120, 141));
}

TEST(Correction, SurvivesAFullLineAndEndlessWords) {
    // "Kindem " takes 7 glyphs and the last "lll" 3, which fills the line to its capacity. Mending
    // "Kindem" to "Kindern" would need one glyph more, so the word has to stay as it is.
    const std::u16string endless(GlyphLine::kCapacity - 10, u'l');
    RecognizerContext context = spelled_line(German, u"Kindem " + endless + u"lll");
    classes_to_codes(context);
    for (Pass pass : {correction_pass_on_codes, split_joined_words, punctuation_number_rules}) pass(context);
    EXPECT_EQ(context.line.size(), GlyphLine::kCapacity);
    EXPECT_TRUE(final_text(context).starts_with("Kindem l"));
}

TEST(WordSplitting, RestoresNarrowSpaces) {
    // The capital alone is not enough: "McCoy" and "O'Neill" have the normal gap of 2 columns
    // before theirs and stay whole.
    expect_on_codes(split_at_case_change, {{English, u"end¦The McCoy", "end The McCoy"},
                                           {German, u"Odysseus'¦Zelt O'Neill", "Odysseus' Zelt O'Neill"}});
    // "of" is parted from the word after it even with no gap, and an "l" may turn into "I" on the
    // way. "greentable" needs the wide gap to be parted, and with a hyphen after it stays joined
    // in spite of the gap. In Czech, "a v" is likewise parted at a gap, while "av" without one is
    // left alone.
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
    // A comma between syllables is kept and gets a space after it, while an apostrophe there is
    // replaced by the space.
    expect_on_codes(split_joined_syllables, {{Vietnamese, u"con¦người", "con người"},
                                             {Vietnamese, u"nhà,cửa", "nhà, cửa"},
                                             {Vietnamese, u"nhà'cửa", "nhà cửa"}});
}

TEST(PunctuationAndNumbers, TellsSignsFromLetters) {
    // Letters in a number become digits where the grouping bears it out: "l,zoo,ooo" has full
    // groups of three and gives 1,200,000, but "so,oo" ends in a group of two and stays. A bracket
    // is taken for "c" in "(ould", and left alone in "(see)" and "(at".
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
    // Both apostrophes must be marked as high to be joined into one quotation mark. The two stops
    // at the end are not to be joined or dropped.
    context.line.first()->positionFlags = context.line.first()->next->positionFlags = position::HighMark;
    classes_to_codes(context);
    punctuation_number_rules(context);
    EXPECT_EQ(final_text(context), "\"a..");
}

// A page number alone on its line: its round glyph stands as tall as its stroke, or it is a roman numeral.
TEST(PunctuationAndNumbers, ReadsLookalikesAloneOnTheirLineAsAPageNumber) {
    // The digits must be among the glyphs' other readings, so a plain "lo" stays, and a second
    // number on the line rules the page number out. For roman numerals the spelling has to be
    // valid: "vlll" gives "viii", "xlv" is already a numeral, and "vxl" makes none either way.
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
    // The "o" now ends at the mean row, 23, and is 14 rows high beside a stroke of 20. It is thus
    // a small letter, and the text stays "lo" although both digits are among the candidates.
    context.line.last()->box.top = 23;
    classes_to_codes(context);
    punctuation_number_rules(context);
    EXPECT_EQ(final_text(context), "lo");
}

TEST(PunctuationAndNumbers, QuotationMarksAndSignsHugTheirWords) {
    // Spaces go from the inner side of each pair, so the pass has to tell opening marks from
    // closing ones: in "he said. \" Go \" now" the third mark opens again. French sets spaces
    // inside its quotation marks and keeps them.
    expect_on_codes(punctuation_number_rules,
                    {{English, u"\" The end,\" he said. \" Go \" now", "\"The end,\" he said. \"Go\" now"},
                     {English, u"read from \" The Sack, \" by", "read from \"The Sack,\" by"},
                     {German, u"er sagt: \" Nein \"", "er sagt: \"Nein\""},
                     {French, u"il dit \" oui \"", "il dit \" oui \""}});
    // The space before a sign goes where a word stands in front of it. After another sign, as in
    // "a list: ; ?", it stays, and French keeps it before "?" and "!".
    expect_on_codes(punctuation_number_rules, {{English, u"gone ; burned ! and why ?", "gone; burned! and why?"},
                                               {English, u"a list: ; ?", "a list: ; ?"},
                                               {French, u"pourquoi ? oui !", "pourquoi ? oui !"}});
}

// A nought or a one in a number keeps its digit however its shape was read; letters beside numbers stay letters.
TEST(NumberLookalikes, ReadDigitsAmongDigits) {
    // Neighbouring groups count as part of the number: "OOO" after "17O" becomes "000", and the
    // "l" before "25O,OO" becomes its leading 1. "lO" after a word stays, as does the "I" before
    // "25 Oil", and "10-l5" is left as read.
    expect_on_classes(settle_digits_among_digits, {{Polish, u"17O OOO zł, 1 250 OOO.", "170 000 zł, 1 250 000."},
                                                   {German, u"58.OOO 1oo", "58.000 100"},
                                                   {English, u"i155 O.6 58, 834, O", "1155 0.6 58, 834, 0"},
                                                   {English, u"In 1990, I saw lO", "In 1990, I saw lO"},
                                                   {German, u"Il. 7, 288 II.7", "Il. 7, 288 II.7"},
                                                   {English, u"10-l5 1st", "10-l5 1st"},
                                                   {Polish, u"l 25O,OO IOO", "1 250,00 100"},
                                                   {English, u"I 25 Oil", "I 25 Oil"},
                                                   // alone on the line, by their shape and their other readings
                                                   {Polish, u"{o0}", "0"},
                                                   {English, u"{lI1}", "1"},
                                                   {English, u"{I1}", "I"}});

    // The raised "o" of an ordinal is no nought, nor is a round "o" alone.
    RecognizerContext ordinal = spelled_line(Spanish, u"1o");
    // The "o" now stands on row 20, ten rows above the base row, which makes it a raised letter
    // although a digit comes right before it.
    ordinal.line.last()->box.bottom = 20;
    settle_digits_among_digits(ordinal);
    EXPECT_EQ(final_text(ordinal), "1o");
    RecognizerContext round = spelled_line(Polish, u"{o0}");
    // At 20 columns by 20 rows the glyph is as wide as it is high, so it is the letter. The same
    // reading at 10 columns wide was a nought in the table above.
    round.line.first()->box.right = 19;
    settle_digits_among_digits(round);
    EXPECT_EQ(final_text(round), "o");
}

// Marks that stand before every group of three are thousands marks: where they read as the mark with which the
// language parts fractions, which stands once, a worn comma was taken for a point, or a point for a comma. Dates,
// versions, network addresses and numbers whose marks differ stay as read.
TEST(NumberLookalikes, GroupThousandsWithTheLanguagesMark) {
    expect_on_classes(settle_digits_among_digits,
                      {{English, u"9.700.000 1.234.567,5 9.700", "9,700,000 1.234.567,5 9.700"},
                       {English, u"12.05.2020 1.2.3 9.700.00 9,700,000", "12.05.2020 1.2.3 9.700.00 9,700,000"},
                       {English, u"192.168.100.200 192.168.100.256", "192.168.100.200 192,168,100,256"},
                       {English, u"1.000.000.000 1.200.000.000 10.0.0.1", "1,000,000,000 1,200,000,000 10.0.0.1"},
                       {German, u"9,700,000 1,234.5 12.05.2020 0,5", "9.700.000 1,234.5 12.05.2020 0,5"},
                       {Polish, u"3,340,000 zł", "3.340.000 zł"}});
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
        // Just the last glyph is made poor; the others keep 900, so what happens to the end of the
        // line depends on this one. In "Cash 5" the space before the dropped digit goes with it.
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
        // The mark now starts at row 24, just over the mean row of 23. Otherwise it reaches down
        // to the base row, like the letters, and is dropped.
        if (raised) mark.box.bottom = 24;
        trim_rejected_glyphs_but_words(context);
        EXPECT_EQ(final_text(context), kept) << raised;
    }
}

TEST(TwoLetterMends, MendLongWordsOnly) {
    // Both letters have to change at once: "Deseriplion" becomes "Description" with the second
    // readings "c" and "t", and neither change alone makes a word. With "x" in place of "t" no
    // pair works, so the best readings stay.
    expect_on_classes(mend_two_letters_of_long_words,
                      {{English, u"Des{ec}rip{lt}ion", "Description"},
                       {English, u"Des{ec}rip{lx}ion", "Deseriplion"},  // no two readings make a word
                       {English, u"{ec}a{lt}s", "eals"}});              // "cats" is too short to be sure of
}

TEST(LetterCase, FollowsTheWord) {
    // "GmbH" keeps its mixed case, while "houSe" is evened out and the unknown "xqZzz" is left
    // alone. In "x{Żż}x" the neighbours choose the case even though no word is known. Turkish
    // pairs "i" with "İ" and "ı" with "I", so "KiTAP" becomes "KİTAP", not "KITAP".
    expect_on_classes(dictionary_word_pass, {{English, u"hOUSE houSe HouSEs xqZzz", "HOUSE house Houses xqZzz"},
                                             {German, u"GmbH grÖßer", "GmbH größer"},
                                             {Polish, u"x{Żż}x X{Żż}X", "xżx XŻX"},
                                             {Turkish, u"KiTAP kapIlar", "KİTAP kapılar"}});
    expect_on_codes(dictionary_word_pass_on_codes, {{Vietnamese, u"ngƯời x{Òò}x", "người xòx"}});
    // Lowering the case is not enough for "αΥάπη": the capital upsilon stands where the word has a
    // small gamma, so the letter itself changes as well.
    expect_on_classes(fix_greek_letter_case, {{Greek, u"ΝΕΡο νεΡό αΥάπη", "ΝΕΡΟ νερό αγάπη"}});
    expect_on_classes(fix_letter_case, {{Russian, u"кАрта МоСква еЁ", "КАРТА Москва её"}});
}

TEST(LetterCase, WritesATallOneInAKnownWordAsALetter) {
    RecognizerContext context = spelled_line(English, u"1eaving 1st");
    // Every glyph is marked tall, so height cannot tell the two ones apart. "leaving" is a word
    // and takes the letter; "lst" is none, so "1st" keeps its digit.
    for (GlyphNode& glyph : context.line) glyph.positionFlags = position::Tall;
    dictionary_word_pass(context);
    EXPECT_EQ(final_text(context), "leaving 1st");
}

TEST(Alphabets, SpellsEachWordInOne) {
    // A word is moved as a whole to one alphabet: a Cyrillic "о" in "Windоws" becomes Latin, and
    // so does a web or mail address inside a Russian line. Numbers stay, even with a letter
    // attached, as in "360г". In "рьIба" two glyphs, "ь" and "I", make the one letter "Ы".
    expect_on_classes(choose_cyrillic_or_latin, {{Russian, u"KOMHATA книra", "КОМНАТА книга"},
                                                 {Russian, u"в 1990 году 30 360г", "в 1990 году 30 360г"},
                                                 {Russian, u"<<рьIба>>", "«рЫба»"},
                                                 {Russian, u"Windоws", "Windows"},
                                                 {Russian, u"пишите оса@рор.ru", "пишите oca@pop.ru"}});
    // The other letters of the word decide: "vεpό" turns Greek and "Gοοd" Latin, though both start
    // out mixed.
    expect_on_classes(choose_greek_or_latin,
                      {{Greek, u"vεpό 2010 θάλaσσa", "νερό 2010 θάλασσα"}, {Greek, u"Gοοd dαys", "Good days"}});
}

}  // namespace
}  // namespace pg::test
