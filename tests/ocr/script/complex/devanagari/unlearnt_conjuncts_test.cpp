// Conjuncts and signs that faces the model never saw draw in shapes of their own.

#include <gtest/gtest.h>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/lexicon/word_lexicon.h"
#include "ocr/script/complex/devanagari/classes.h"
#include "ocr/script/complex/devanagari/devanagari_recognizer.h"
#include "ocr/script/complex/devanagari/rules/passes.h"
#include "tests/ocr/script/support/script_lines.h"

namespace pg::ocr::script::devanagari {
namespace {

using Readings = std::vector<std::pair<std::u16string_view, int>>;

// A line of one glyph of these rows, with these readings, best first.
RecognizerContext line_of_glyph(std::initializer_list<std::string_view> rows, const Readings& readings) {
    RecognizerContext context = test::context_for(Language::Hindi, GlyphBitmap(8, 40));
    GlyphBitmap bitmap = test::drawn(rows);
    GlyphNode& glyph = test::add_glyph(context, u"a", {0, bitmap.height() - 1, bitmap.width() - 1, 0});
    glyph.bitmap = std::move(bitmap);
    glyph.candidates = {};
    for (const auto& [codes, distance] : readings) glyph.candidates.push_back({*context.classes.find(codes), distance});
    return context;
}

std::string written(const RecognizerContext& context) {
    return to_utf8(text_of(profile().write_records(context)));
}

// A KA whose left bowl is a ring, and the KRA of a face that lets that bowl run out, open below, into the stroke of RA.
const std::initializer_list<std::string_view> kKaRing = {
    "####################", "####################", "..........###.......", "..........###.......",
    "...######.###.####..", "..##....#####....##.", ".##......###......##", ".##......###......##",
    "..##....####.....##.", "...######.###...##..", "..........###.......", "..........###.......",
};
const std::initializer_list<std::string_view> kKraCurl = {
    "####################", "####################", "..........###.......", "..........###.......",
    "...######.###.####..", "..##....#####....##.", ".##......###......##", ".##......###......##",
    "##.......###.....##.", "#.........###...##..", "..........###.......", "..........###.......",
};

// The classifier, which learnt KRA drawn otherwise, reads such a KRA as the vowel RI or as a poor KA, with the other
// readings not far behind; the bowl tells KA from KRA. A KA read well, or a RI whose KA and KRA are far off, stays.
TEST(HindiUnlearntConjuncts, TellKraReadAsRiOrAPoorKaByTheBowl) {
    const struct {
        const char* what;
        std::initializer_list<std::string_view> rows;
        Readings readings;
        const char* reading;
    } cases[] = {
        {"RI over an open bowl", kKraCurl, {{u"ऋ", 2000}, {u"क", 2070}, {u"क्र", 2075}}, "क्र"},
        {"RI over a ring", kKaRing, {{u"ऋ", 2000}, {u"क", 2070}, {u"क्र", 2075}}, "क"},
        {"RI with KA and KRA far off", kKraCurl, {{u"ऋ", 2000}, {u"क", 2400}, {u"क्र", 2450}}, "ऋ"},
        {"a poor KA over an open bowl", kKraCurl, {{u"क", 2100}, {u"ऋ", 2120}, {u"क्र", 2330}}, "क्र"},
        {"a poor KA over a ring", kKaRing, {{u"क", 2100}, {u"ऋ", 2120}, {u"क्र", 2330}}, "क"},
        {"a KA read well", kKraCurl, {{u"क", 1200}, {u"ऋ", 1300}, {u"क्र", 1350}}, "क"},
        {"a poor KA without RI near", kKraCurl, {{u"क", 2100}, {u"क्र", 2330}, {u"ऋ", 2600}}, "क"},
    };
    for (const auto& [what, rows, readings, reading] : cases) {
        RecognizerContext context = line_of_glyph(rows, readings);
        apply_sequence_rules(context);
        EXPECT_EQ(written(context), reading) << what;
    }
}

// A letter under the sign AI whose inner stroke runs into the outer one, and the same with a dot beside the stroke of
// the sign E in place of the inner stroke.
const std::initializer_list<std::string_view> kSignAiOfOnePiece = {
    "...........###...", "...........####..", "....##......###..", ".....##.....###..", "......##....###..",
    ".......##.####...", "........######...", "#################", "#################", "#################",
    "............###..", "............###..", "....######..###..", "...##....##.###..", "...##....##.###..",
    "....######..###..", "............###..", "............###..", "............###..", "............###..",
};
const std::initializer_list<std::string_view> kSignEBesideADot = {
    "...........###...", "...........####..", "....###.....###..", "....###.....###..", "....###.....###..",
    "..........####...", "........######...", "#################", "#################", "#################",
    "............###..", "............###..", "....######..###..", "...##....##.###..", "...##....##.###..",
    "....######..###..", "............###..", "............###..", "............###..", "............###..",
};

// A letter of small print read at twice its size under the sign E and an anusvara that the doubling left three pixels
// wide and five high, apart from the stroke.
const std::initializer_list<std::string_view> kDoubledSignEAndDot = {
    ".......##...........", ".....######....###..", ".....#######...###..", ".....########..###..",
    "...........###.###..", "...........###..#...", ".............##.....", ".............###....",
    "######.####..####...", ".###########.######.", ".###################", "..#..###.....###..#.",
    ".....###.....###....", ".....###.....###....", ".....###.....###....", ".....###.....###....",
    ".....##......###....", ".....######..###....", "...#############....", "...#########.###....",
    "...####......###....", "...####......###....", ".............###....", ".............###....",
    ".............###....", ".............###....", ".............###....", ".............###....",
};

// The classifier may rank the sign E with an anusvara above the sign AI where two strokes stand over the head line; a
// second stroke that is one piece with the first holds no dot. But bold and small print run a dot into the stroke
// beside it, in one piece with it too: where the classifier does not see the sign AI at all, the dot is taken on its
// word. Where the segmenter keeps the doubled dots of small print, a mark that is a dot at the print's own size is the
// anusvara, not the second stroke; at a line's own size it is as tall as a stroke.
TEST(HindiUnlearntConjuncts, TellTheSignAiFromTheSignEWithADot) {
    const Readings offered = {{u"हे", 1750}, {u"हें", 1770}, {u"है", 1790}};
    const Readings dotted_alone = {{u"हे", 1750}, {u"हें", 1770}, {u"ये", 1800}};
    const Readings with_dot = {{u"में", 1374}, {u"भें", 1583}, {u"मैं", 1736}};
    const struct {
        const char* what;
        std::initializer_list<std::string_view> rows;
        Readings readings;
        int scale;
        const char* reading;
    } cases[] = {
        {"strokes of one piece", kSignAiOfOnePiece, offered, 1, "है"},
        {"a dot beside a stroke", kSignEBesideADot, offered, 1, "हे"},
        {"one piece, the sign AI not offered", kSignAiOfOnePiece, dotted_alone, 1, "हे"},
        {"a doubled dot in a doubled line", kDoubledSignEAndDot, with_dot, 2, "में"},
        {"that mark at the line's own size", kDoubledSignEAndDot, with_dot, 1, "मैं"},
    };
    for (const auto& [what, rows, readings, scale, reading] : cases) {
        RecognizerContext context = line_of_glyph(rows, readings);
        context.scale = scale;
        apply_sequence_rules(context);
        EXPECT_EQ(written(context), reading) << what;
    }
}

// A letter with LA set small under it, as PA over LA: only the stems of the two join them.
const std::initializer_list<std::string_view> kLetterOverLa = {
    "####################", "####################", "####################", "...##.......###.....",
    "...##.......###.....", "...##.......###.....", "...##.......###.....", "....##.....####.....",
    ".....#########......", "............###.....", "............###.....", "............###.....",
    "....######..###.....", "...##....##.###.....", "...##.....#####.....", "....##....#####.....",
    ".....########.......", "......##....##......", ".....##......##.....", ".....##......##.....",
    "......##....##......", ".......######.......", "....................", "....................",
};

// A word of that glyph, read so, and a letter beside it; the glyph's foot lies `depth` rows under the letter's.
std::string read_with_letter_over_la(const Readings& readings, std::u16string_view letter, int depth) {
    static const WordLexicon lexicon = WordLexicon::load(ocr_data_directory(), Language::Hindi).value();
    RecognizerContext context = test::context_for(Language::Hindi, GlyphBitmap(60, 24));
    context.size = {20, 20};
    context.lexicon = &lexicon;
    GlyphNode& glyph = test::add_glyph(context, u"a", {0, 23, 19, 0});
    glyph.bitmap = test::drawn(kLetterOverLa);
    glyph.candidates = {};
    for (const auto& [codes, distance] : readings) glyph.candidates.push_back({*context.classes.find(codes), distance});
    GlyphNode& after = test::add_glyph(context, u"a", {20, 23, 39, depth});
    after.candidates = {};
    after.candidates.push_back({*context.classes.find(letter), 1000});
    word_pass(context);
    return written(context);
}

// The model has no class for such a shape, and reads it poorly as other letters. Where it reaches below its
// neighbour, a reading over LA that makes a word of the list is cut into the half form and the LA; in a word that is
// listed as read, only the best reading may stand over it.
TEST(HindiUnlearntConjuncts, ReadALetterOverLaThatMakesAWord) {
    const struct {
        const char* what;
        Readings readings;
        std::u16string_view letter;
        int depth;
        const char* reading;
    } cases[] = {
        {"an unlisted word, by the runner-up", {{u"झा", 2300}, {u"गा", 2350}}, u"स", 4, "ग्लास"},
        {"a glyph that hangs no lower", {{u"झा", 2300}, {u"गा", 2350}}, u"स", 0, "झास"},
        {"a glyph that reads well", {{u"झा", 1500}, {u"गा", 1550}}, u"स", 4, "झास"},
        {"a listed word, by the best reading", {{u"क", 2300}, {u"ज", 2350}}, u"ब", 4, "क्लब"},
        {"a listed word, by the runner-up", {{u"ज", 2300}, {u"क", 2350}}, u"ब", 4, "जब"},
        {"the sign I before the half form", {{u"कि", 2300}, {u"झि", 2350}}, u"प", 4, "क्लिप"},
    };
    for (const auto& [what, readings, letter, depth, reading] : cases)
        EXPECT_EQ(read_with_letter_over_la(readings, letter, depth), reading) << what;
}

}  // namespace
}  // namespace pg::ocr::script::devanagari
