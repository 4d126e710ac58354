#include <gtest/gtest.h>

#include <numeric>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/lexicon/word_lexicon.h"
#include "ocr/script/glyph/ink_profiles.h"
#include "ocr/script/repair/merge/merge_passes.h"
#include "ocr/script/repair/merge/merge_rules.h"
#include "ocr/script/repair/split/glyph_splitter.h"
#include "ocr/script/repair/split/ligatures.h"
#include "ocr/script/segment/line_measures.h"
#include "ocr/script/segment/line_segmenter.h"
#include "ocr/script/segment/word_gaps.h"
#include "tests/ocr/script/support/script_lines.h"

namespace pg::test {
namespace {

using namespace ocr;
using namespace ocr::script;

// A line as far as the first repair.
RecognizerContext classified(Language language, GlyphBitmap image) {
    RecognizerContext context = context_for(language, std::move(image));
    EXPECT_TRUE(segment_line(context));
    classify_line(context);
    insert_spaces(context);
    refresh_line_metrics(context);
    return context;
}

int edit_distance(std::string_view utf8_a, std::string_view utf8_b) {
    const std::u16string a = to_utf16(utf8_a);
    const std::u16string b = to_utf16(utf8_b);
    std::vector<int> row(b.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (char16_t character : a) {
        int diagonal = row[0]++;
        for (std::size_t i = 0; i < b.size(); ++i)
            diagonal =
                std::exchange(row[i + 1], std::min({row[i] + 1, row[i + 1] + 1, diagonal + (character != b[i])}));
    }
    return row.back();
}

const std::pair<Language, const char*> kLines[] = {
    {Language::English, "the quiet harbour was empty that morning"},
    {Language::German, "der alte Hafen war am Morgen ganz leer"},
    {Language::Polish, "stary port rano stał prawie pusty"},
    {Language::Turkish, "eski liman sabah erken saatte boştu"},
    {Language::Russian, "старая гавань утром стояла почти пустой"},
    {Language::Greek, "το παλιό λιμάνι ήταν άδειο το πρωί"},
    {Language::Vietnamese, "bến cảng cũ sáng nay vắng tanh"},
};

void repair(RecognizerContext& context) {
    const WordLexicon lexicon = WordLexicon::load(ocr_data_directory(), context.language).value();
    context.lexicon = &lexicon;
    for (const auto pass :
         {split_wide_glyphs, remeasure_glyph_size, lexicon_merge_split, refresh_line_metrics,
          join_pairs_into_known_words, join_pieces_into_known_words, lexicon_split_pass, retest_poor_glyphs})
        pass(context);
    context.lexicon = nullptr;
    for (const GlyphNode& glyph : context.line) {
        if (glyph.blank) continue;
        EXPECT_EQ(glyph.bitmap.width(), glyph.width());
        EXPECT_EQ(glyph.bitmap.height(), glyph.height());
    }
}

TEST(Repair, LeavesCleanPrintAlone) {
    for (const auto& [language, text] : kLines) {
        RecognizerContext context =
            classified(language, unpacked(line_image(text, {.style = {.em = 44, .tracking = 0.03}})));
        const std::string unrepaired = text_of(context.line);
        repair(context);
        EXPECT_EQ(text_of(context.line), unrepaired);
    }
}

TEST(Repair, HalvesTheErrorsOfTightlySetLines) {
    for (Typeface typeface : {Typeface::Sans, Typeface::SansItalic, Typeface::Serif, Typeface::SerifItalic}) {
        const bool has_serifs = typeface == Typeface::Serif || typeface == Typeface::SerifItalic;
        const Print print{.typeface = typeface, .style = {.em = 44, .tracking = has_serifs ? -0.04 : -0.075}};
        int before = 0;
        int after = 0;
        for (const auto& [language, text] : kLines) {
            RecognizerContext context = classified(language, unpacked(line_image(text, print)));
            before += edit_distance(text_of(context.line), text);
            repair(context);
            after += edit_distance(text_of(context.line), text);
        }
        EXPECT_LT(2 * after, before) << "typeface " << static_cast<int>(typeface);
    }
}

TEST(Repair, JoinsLettersThatAreBrokenDownTheMiddle) {
    for (const auto& [language, text] : kLines) {
        const Print print{.style = {.em = 44, .tracking = 0.03}};
        RecognizerContext whole = classified(language, unpacked(line_image(text, print)));
        int broken = 0;
        for (const GlyphNode& glyph : whole.line) {
            if (!glyph.reads_any(u"hnmwнпηπ")) continue;
            for (int y = 0; y < whole.image.height(); ++y)
                whole.image.set_ink(glyph.box.left + glyph.width() / 3, y, false);
            ++broken;
        }
        RecognizerContext context = classified(language, whole.image);
        ASSERT_GE(context.line.size(), whole.line.size() + broken) << text;
        repair(context);
        EXPECT_LE(edit_distance(text_of(context.line), text), 1) << text_of(context.line);
    }
}

// Worn print loses hairlines: the middle fifth of each of these letters is cut away, leaving a gap as wide as one
// between letters.
RecognizerContext worn_line(const char* text, std::u16string_view broken_letters,
                            Language language = Language::English) {
    const Print print{.typeface = Typeface::Serif, .style = {.em = 44, .tracking = 0.05}};
    RecognizerContext whole = classified(language, unpacked(line_image(text, print)));
    for (const GlyphNode& glyph : whole.line) {
        if (!glyph.reads_any(broken_letters)) continue;
        for (int y = 0; y < whole.image.height(); ++y)
            for (int x = 2 * glyph.width() / 5; x < 3 * glyph.width() / 5; ++x)
                whole.image.set_ink(glyph.box.left + x, y, false);
    }
    return classified(language, whole.image);
}

// Several letters of one word break, so that no single join makes it a known word; and a broken capital of a name
// that the word list lacks is joined by how much better it reads whole.
TEST(Repair, JoinsTheLettersOfAWordThatBrokeInSeveralPlaces) {
    const std::pair<const char*, std::u16string_view> cases[] = {
        {"the mountain hunters", u"hnu"},        {"numbers of churches", u"hnu"},
        {"Armenian churches of London", u"hnu"},  // names that the word list holds with their capital
        {"Mr Zazzarm of Mulkarrow", u"M"},       {"the Mekhanov Mirza", u"M"},
    };
    for (const auto& [text, broken_letters] : cases) {
        RecognizerContext context = worn_line(text, broken_letters);
        repair(context);
        EXPECT_EQ(text_of(context.line), text);
    }
}

// A word of two letters may be a broken one and its neighbour, and a capital on its own may break in two; the
// join is weighed per piece, so that two well read letters are not taken for one. A capital that a small letter
// looks like may come back small: the case passes settle it later.
TEST(Repair, JoinsTheBrokenLettersOfShortWords) {
    const std::pair<const char*, std::u16string_view> cases[] = {
        {"We sat in the garden by the river", u"W"},
        {"On the other side", u"n"},
        {"He saw A man", u"A"},
        {"All of us", u"A"},
    };
    for (const auto& [text, broken_letters] : cases) {
        RecognizerContext context = worn_line(text, broken_letters);
        repair(context);
        std::string reading = text_of(context.line);
        reading.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(reading.front())));
        EXPECT_EQ(reading, text);
    }
}

// An initial is no word that the list could know: a capital alone before a full stop that broke into a stroke read well
// and a piece read poorly is joined where the join reads as a capital, though worse than the stroke alone.
TEST(Repair, JoinsTheBrokenCapitalOfAnInitial) {
    for (const char* text : {"from Jan R. Lowe", "from Jan K. Lowe"}) {
        RecognizerContext context = worn_line(text, u"RK");
        GlyphNode* piece = context.line.first();
        for (int spaces = 0; piece && spaces < 2; piece = piece->next) spaces += piece->blank;
        ASSERT_TRUE(piece && piece->next);
        for (const auto& [character, distance] : {std::pair{u'l', 1000}, std::pair{u't', 2400}}) {
            piece->candidates.clear();
            piece->candidates.push_back({context.classes[character], distance});
            piece = piece->next;
        }
        repair(context);
        EXPECT_EQ(text_of(context.line), text);
    }
}

// A backslash, a slash or a bracket inside a word is a piece of a letter, whatever the pieces beside it read as; and
// Russian has no letter of a bare stroke, so that one read among Cyrillic letters is a piece too. The two pieces of
// a broken capital at the start of a name that the word list lacks are made to read so: the first half of an "M" as a
// backslash and the rest as a good "I", the first stroke of an "Н" as a Latin "I" and the rest as an "l". A join may
// come back small; the case passes settle it later.
TEST(Repair, JoinsAStraySignIntoTheLetterBesideIt) {
    struct Reading {
        char16_t character;
        int distance;
    };
    struct Case {
        const char* text;
        std::u16string_view broken_letter;
        Language language;
        Reading first;
        Reading second;
        const char* joined;
    };
    const Case cases[] = {
        {"Dr Mazzarm of Pulkarrow", u"M", Language::English, {u'\\', 2000}, {u'I', 1400}, "Dr Mazzarm of Pulkarrow"},
        {"село Нупрявино", u"Н", Language::Russian, {u'I', 1400}, {u'l', 1900}, "село нупрявино"},
        {"село Нё", u"Н", Language::Russian, {u'I', 1400}, {u'l', 1900}, "село нё"},
    };
    for (const Case& broken : cases) {
        RecognizerContext context = worn_line(broken.text, broken.broken_letter, broken.language);
        GlyphNode* piece = context.line.first();
        while (piece && !(piece->prev && piece->prev->blank)) piece = piece->next;
        ASSERT_TRUE(piece && piece->next);
        for (const Reading& reading : {broken.first, broken.second}) {
            piece->candidates.clear();
            piece->candidates.push_back({context.classes[reading.character], reading.distance});
            piece = piece->next;
        }
        repair(context);
        EXPECT_EQ(text_of(context.line), broken.joined);
    }
}

// Worn type may lose the root of a "T"'s arm; the arm, read as a tick, is a piece of the letter and no quotation mark.
TEST(Repair, JoinsTheBrokenArmOfATIntoIt) {
    for (const char* text : {"Mr Trowzarm of Pulkarrow", "the Tazzarm house"}) {
        const Print print{.typeface = Typeface::Serif, .style = {.em = 44, .tracking = 0.05}};
        RecognizerContext whole = classified(Language::English, unpacked(line_image(text, print)));
        for (const GlyphNode& glyph : whole.line) {
            if (!glyph.reads(u'T')) continue;
            // A slanting break through the arm alone, so that the arm's box runs into the rest's.
            const int rows = whole.image.height();
            for (int y = rows / 2; y < rows; ++y) {
                const int cut = glyph.box.left + 3 * glyph.width() / 10 + (rows - 1 - y) / 3;
                for (int x = cut; x < cut + 2; ++x) whole.image.set_ink(x, y, false);
            }
        }
        RecognizerContext context = classified(Language::English, whole.image);
        const WordLexicon lexicon = WordLexicon::load(ocr_data_directory(), Language::English).value();
        context.lexicon = &lexicon;
        join_pieces_into_known_words(context);
        context.lexicon = nullptr;
        EXPECT_EQ(text_of(context.line), text);
    }
}

// A worn number stays a number: two pieces that both read as digits are not joined into the letter that they would
// make together, though they read poorly, unless the word list knows that letter as a word; the same pieces read as
// letters still join.
TEST(Repair, KeepsTheDigitsOfAWornNumberApart) {
    const struct {
        char16_t first, second;
        const char* reading;
    } cases[] = {{u'1', u'7', "row 17 of seats"}, {u'I', u'I', "row H of seats"}};
    for (const auto& [first, second, reading] : cases) {
        RecognizerContext context = worn_line("row H of seats", u"H");
        GlyphNode* piece = context.line.first();
        while (piece && !(piece->prev && piece->prev->blank)) piece = piece->next;
        for (const auto& [character, distance] : {std::pair{first, 2400}, std::pair{second, 2300}}) {
            ASSERT_TRUE(piece);
            piece->candidates.clear();
            piece->candidates.push_back({context.classes[character], distance});
            piece = piece->next;
        }
        join_pieces_into_known_words(context);
        EXPECT_EQ(text_of(context.line), reading);
    }
}

// A doubtful glyph of such a word may be read by its runner-up where that, with the joins, spells the word.
TEST(Repair, ReadsADoubtfulLetterOfABrokenWordByItsRunnerUp) {
    RecognizerContext context = worn_line("the mountain hunters", u"hnu");
    for (GlyphNode& glyph : context.line) {
        if (!glyph.reads(u'a')) continue;
        glyph.candidates.clear();
        glyph.candidates.push_back({context.classes[u'o'], 1700});
        glyph.candidates.push_back({context.classes[u'a'], 1800});
    }
    repair(context);
    EXPECT_EQ(text_of(context.line), "the mountain hunters");
}

// How old print's type joins an f to its neighbours, drawn into a clean rendering.
enum class FJoin {
    Cast,          // the typeface's own "fi", one glyph that the models never saw
    Arm,           // the f's arm runs on into the next letter: "fu"
    ArmBothSides,  // and the letter in front of it touches the f: "uffi"
    ArmAndNext,    // and the next letter touches the one after it: "fun"
    HookOver,      // the hook hangs over the next letter, and the arm touches it: "fu"
};

void join_f_to_neighbours(RecognizerContext& line, FJoin join) {
    if (join == FJoin::Cast) return;
    const auto fill = [&](int left, int right, int top, int rows) {
        for (int x = left; x <= right; ++x)
            for (int y = top - rows; y <= top; ++y) line.image.set_ink(x, y, true);
    };
    for (const GlyphNode& glyph : line.line) {
        const GlyphNode* before = glyph.prev;
        const GlyphNode* after = glyph.next;
        if (!glyph.reads(u'f') || !before || !after || after->blank) continue;
        const int arm = glyph.box.top - glyph.height() / 4;  // rows count upward
        fill(glyph.box.left, after->box.left + 1, arm, glyph.height() / 6);
        if (join == FJoin::ArmBothSides) fill(before->box.right - 2, glyph.box.left + 2, before->box.top, 2);
        if (join == FJoin::ArmAndNext && after->next && !after->next->blank)
            fill(after->box.right - 1, after->next->box.left + 1, after->box.bottom + 2, 2);  // serif to serif
        if (join == FJoin::HookOver) fill(glyph.box.right, after->box.left + after->width() / 2, glyph.box.top, 2);
    }
}

// Old print casts an f with the letter after it as one piece of type, and worn type joins an f to what it touches.
TEST(Repair, CutsAnFOffTheLettersItIsCastWith) {
    const std::pair<const char*, FJoin> cases[] = {
        {"the fire was lit", FJoin::Cast},
        {"the chafing dish", FJoin::Cast},
        {"they had fun", FJoin::Arm},
        {"the stuffing", FJoin::ArmBothSides},
        {"a refund was paid", FJoin::ArmAndNext},
        {"the refusal to", FJoin::HookOver},
        {"the offer", FJoin::Arm},
        {"a flat field", FJoin::Cast},
        {"an official", FJoin::Cast},
    };
    const WordLexicon lexicon = WordLexicon::load(ocr_data_directory(), Language::English).value();
    for (const auto& [text, join] : cases) {
        const Print print{.typeface = Typeface::Serif, .style = {.em = 44, .tracking = 0.05}};
        RecognizerContext whole = classified(Language::English, unpacked(line_image(text, print)));
        join_f_to_neighbours(whole, join);
        RecognizerContext context = classified(Language::English, whole.image);
        ASSERT_NE(text_of(context.line), text) << "the joined letters read right as they are";
        context.lexicon = &lexicon;
        cut_f_ligatures(context);
        EXPECT_EQ(text_of(context.line), text) << int(join);
    }
}

TEST(Repair, MakesOneDoubleQuoteOfTwoTicks) {
    for (Language language : {Language::English, Language::French})
        EXPECT_EQ(read_line(language, line_image("le \"grand\" hangar", {.style = {.em = 44}})), "le \"grand\" hangar");
}

TEST(Repair, TakesASpeckOffAPoorGlyph) {
    RecognizerContext context = classified(Language::English, unpacked(line_image("bad", {.style = {.em = 44}})));
    GlyphNode& a = *context.line.first()->next;
    const GlyphBox clean = a.box;
    auto specked = merge_glyph_pair(a.box, {clean.left, clean.top + 12, clean.left + 1, clean.top + 11}, a.bitmap,
                                    drawn({"##", "##"}));
    adopt(a, read_trial(context, specked.box, specked.bitmap, {}).value(), FlagSource::Neighbours);
    a.joined = true;
    retest_poor_glyphs(context);
    EXPECT_EQ(a.box, clean);
    EXPECT_EQ(text_of(context.line), "bad");
}

// A blot under the foot of a letter, or a scrap of the line above over the dot of an "i", stands apart from the letter
// by a few blank rows, and is taken with it for a mark of it. It goes, though it holds much of the glyph's ink, where
// the word is listed without it.
TEST(Repair, TakesAStrayPieceOffTheLetterItWasJoinedTo) {
    const Print print{.typeface = Typeface::Serif, .style = {.em = 44}};
    const struct {
        const char* text;
        char16_t letter;
        bool under;  // a blot under the letter, or a scrap over it
    } cases[] = {{"they sang to the king", u't', true}, {"they sang to the king", u'i', false}};
    for (const auto& [text, letter, under] : cases) {
        const DibImage clean = line_image(text, print);
        const int room = 16;  // over the line, for the scrap
        DibImage image(clean.width(), clean.height() + room, 1);
        for (int y = 0; y < clean.height(); ++y)
            for (int x = 0; x < clean.width(); ++x) image.set_ink(x, y, clean.is_ink(x, y));
        const RecognizerContext whole = classified(Language::English, unpacked(clean));
        const LineMetrics& rows = whole.metrics;
        const GlyphNode* glyph = nullptr;  // the last that reads as the letter
        for (const GlyphNode& candidate : whole.line)
            if (candidate.reads(letter)) glyph = &candidate;
        ASSERT_TRUE(glyph) << text;
        const GlyphBox box = glyph->box;
        // Under the letter's foot a slanting stroke; over the dot a hook wider than it, as the tail of a "g" is.
        const int bottom = under ? rows.descenderRow + 1 : clean.height() + 3;
        const int top = under ? rows.baseRow - 3 : clean.height() + room - 2;
        for (int y = bottom; y <= top; ++y) {
            const int left = under ? box.left - 3 + (y - bottom) : box.left - 4;
            const int right = under ? left + box.width() / 2 : box.right + 4;
            for (int x = left; x <= right; ++x) image.set_ink(x, y, under || y <= bottom + 5 || x < left + 5);
        }
        EXPECT_EQ(read_line(Language::English, image), text);
    }
}

TEST(Repair, StopsCuttingWhenTheLineIsFull) {
    const Print tight{.style = {.em = 44, .tracking = -0.1}};
    RecognizerContext context = classified(Language::German, unpacked(line_image("ohne Boden nahe", tight)));
    while (context.line.room() > 1) context.line.add_space_before(*context.line.last());
    repair(context);
    EXPECT_EQ(context.line.room(), 0);
}

TEST(Repair, KeepsBoxesInsideALineOfBlots) {
    render::Random random({1});
    for (int round = 0; round < 64; ++round) {
        const Language language = round % 8 < 7 ? kLines[round % 8].first : Language::Thai;
        DibImage image =
            line_image(kLines[0].second, {.typeface = Typeface(round / 8 % 4), .style = {.em = 10.0 + round % 37}});
        for (int blots = 2 * round; blots > 0; --blots) {
            const int left = static_cast<int>(random.below(image.width()));
            const int bottom = static_cast<int>(random.below(image.height()));
            const int right = std::min<int>(image.width(), left + 1 + random.below(14));
            const int top = std::min<int>(image.height(), bottom + 1 + random.below(9));
            for (int y = bottom; y < top; ++y)
                for (int x = left; x < right; ++x) image.set_ink(x, y, blots % 2 == 0);
        }
        for (const ScriptCharRecord& record : recognizer_for(language).recognize(image).value_or(ScriptLineResult())) {
            if (record.character == u' ') continue;
            ASSERT_TRUE(record.left >= 0 && record.left <= record.right) << round;
            ASSERT_TRUE(record.top >= 0 && record.top <= record.bottom && record.bottom < image.height()) << round;
        }
    }
}

TEST(VietnameseVowels, TurnAnAsymmetricOIntoAnA) {
    RecognizerContext context = classified(Language::Vietnamese, unpacked(line_image("tà tò", {.style = {.em = 44}})));
    for (GlyphNode& glyph : context.line) {
        if (!glyph.reads_any(u"àò")) continue;
        glyph.candidates.clear();
        for (char16_t vowel : {u'ò', u'à'}) glyph.candidates.push_back({context.classes[vowel], 1500});
    }
    reread_lopsided_o_as_a(context);
    EXPECT_EQ(text_of(context.line), "tà tò");
}

// Small print may set the bowl of an "o" a pixel off the middle of the box that its circumflex and dot widen (here
// "ộ" in a sans face at 26 px): its foot is not the one-sided foot of an "a".
TEST(VietnameseVowels, KeepsAnOWhoseBowlStandsAPixelOffItsMiddle) {
    // clang-format off
    const GlyphBitmap vowel = drawn({
        "....####....",
        "....####....",
        "...##..##...",
        "..###..###..",
        "..##....##..",
        "............",
        "....####....",
        "..########..",
        ".####..####.",
        ".##......##.",
        "###......###",
        "##.......###",
        "##........##",
        "##........##",
        "##.......###",
        "###......###",
        "###......##.",
        ".##.....###.",
        ".#########..",
        "...######...",
        "............",
        "............",
        ".....##.....",
        "....####....",
        ".....##....."});
    // clang-format on
    RecognizerContext context = classified(Language::Vietnamese, unpacked(line_image("bộn", {.style = {.em = 26}})));
    ASSERT_GE(context.line.size(), 2);
    GlyphNode& glyph = *context.line.first()->next;
    glyph.bitmap = vowel;
    glyph.candidates.clear();
    for (char16_t read : {u'ộ', u'ậ'}) glyph.candidates.push_back({context.classes[read], 1500});
    reread_lopsided_o_as_a(context);
    EXPECT_EQ(glyph.character(), u'ộ');
}

// Wears away the right hairline of each "M", as old print does, and runs its right foot into the letter after it.
void break_ms(RecognizerContext& line) {
    for (const GlyphNode& glyph : line.line) {
        const GlyphNode* after = glyph.next;
        if (!glyph.reads(u'M') || !after || after->blank) continue;
        const InkProfile ink = column_ink_counts(glyph.bitmap);
        const int height = glyph.height();
        int stem = glyph.width() - 1;  // the right stem's first column
        while (stem > 0 && 5 * ink[stem] < 3 * height) --stem;
        while (stem > 0 && 5 * ink[stem - 1] >= 3 * height) --stem;
        for (int x = glyph.box.left + glyph.width() / 2 + 2; x < glyph.box.left + stem; ++x)
            for (int y = glyph.box.bottom + height / 4; y <= glyph.box.bottom + 7 * height / 8; ++y)
                line.image.set_ink(x, y, false);
        for (int x = glyph.box.right - 2; x <= after->box.left + 2; ++x)
            for (int y = glyph.box.bottom; y <= glyph.box.bottom + 1; ++y) line.image.set_ink(x, y, true);
    }
}

// The rest of such an "M" reads as a letter, and its stem with the letter it touches as an "M".
TEST(Repair, GivesTheStemOfABrokenCapitalBackToIt) {
    const std::pair<const char*, double> cases[] = {{"OLD MAPLE", 44}, {"MAKE", 36}, {"LAMAR", 36}, {"the MAIN", 44}};
    for (const auto& [text, em] : cases) {
        RecognizerContext whole = classified(
            Language::English, unpacked(line_image(text, {.typeface = Typeface::Serif, .style = {.em = em}})));
        break_ms(whole);
        RecognizerContext context = classified(Language::English, whole.image);
        ASSERT_NE(text_of(context.line), text) << "the broken letters read right as they are";
        repair(context);
        EXPECT_EQ(text_of(context.line), text) << em;
    }
}

// In many serif faces the tail of "Q" runs under the "u" beside it and below the base line, so that the two touch.
TEST(Repair, CutsAQWhoseTailRunsUnderTheNextLetter) {
    for (const char* text : {"Quốc hội", "Quyền", "Quê hương"}) {
        for (double em : {32.0, 44.0}) {
            const std::string read =
                read_line(Language::Vietnamese, line_image(text, {.typeface = Typeface::Serif, .style = {.em = em}}));
            EXPECT_EQ(read.substr(0, 1), "Q") << read;
            EXPECT_EQ(to_utf16(read).size(), to_utf16(text).size()) << read;
        }
    }
}

}  // namespace
}  // namespace pg::test
