/*
 * Checks the rules that settle doubtful glyphs by their neighbours and shape, on lines that hold
 * no more than a rule needs. Table cases spell a line, run one pass over it and compare the final
 * text. Cases that turn on ink print a character, crop it and add it as glyphs by hand, since
 * spelled glyphs are solid blocks. The shape tests and mark tests look at such pictures directly,
 * without a line. The last test takes printed lines through the whole recogniser instead.
 */
#include "ocr/script/word/context/context_rules.h"

#include <gtest/gtest.h>

#include "ocr/script/word/context/shape_tests.h"
#include "ocr/script/word/context/single_glyph.h"
#include "ocr/script/word/context/web_address.h"
#include "ocr/script/word/vietnamese/mark_shapes.h"
#include "ocr/script/word/vietnamese/tone_marks.h"
#include "tests/ocr/script/word/spelled_line.h"

namespace pg::test {
namespace {

using namespace ocr::script;
using enum ocr::Language;

// Cropping to the ink puts the character's lowest row at 0 and its first column at 0, which the
// boxes made from the picture's width and height rely on.
GlyphBitmap picture_of(std::string_view text) {
    const GlyphBitmap picture = unpacked(line_image(text, {.style = {.em = 48}}));
    return picture.cropped(picture.ink_bounds());
}

// Appends the columns `first` to `last` of a picture that stands at the origin.
void add_piece(RecognizerContext& context, std::u16string_view candidates, const GlyphBitmap& picture, int first,
               int last, int distance = kPoorlyRead) {
    // Rows count upward, so the top is height - 1 and the bottom 0. The box spans the full height
    // of the picture even for a piece cut from its side.
    GlyphBox box{first, picture.height() - 1, last, 0};
    const GlyphBitmap ink = crop_glyph(picture, box, first, last);
    add_glyph(context, candidates, box, distance).bitmap = ink;
}

// The same reading goes either way with its surroundings: "Te( 5" becomes "Tel 5", but a closing
// bracket later in the line keeps "Te( 5)". "3-5" becomes "3.5" unless "www" stands in the line,
// and "№" holds before a digit but gives way to "N" alone.
TEST(ContextRules, SettlesLookalikesByTheirNeighbours) {
    expect_on_classes(apply_context_rules, {{English, u"ma{1l}e ma{Il}e", "male male"},
                                            {English, u"2{O0}2 2{l1}2", "202 212"},
                                            {English, u"F{lI}RE {lI}t", "FIRE It"},
                                            {English, u"A{sS}K a{Ss}k", "ASK ask"},
                                            {English, u"A{lI}l H{lI} 1{O0}{O0}", "All HI 100"},
                                            {English, u"2|2", "212"},
                                            {English, u"3 F{1l}", "3 Fl"},
                                            {English, u"({O0})", "(0)"},
                                            {English, u"Te( 5", "Tel 5"},
                                            {English, u"Te( 5)", "Te( 5)"},
                                            {English, u"3-5", "3.5"},
                                            {English, u"www 3-5", "www 3-5"},
                                            {Russian, u"{№N}5 {№N}", "№5 N"},
                                            {Vietnamese, u"5{o0}đ nhg", "50đ nng"},
                                            {Vietnamese, u"cỔng", "cổng"}});
}

// A solid square dot on the baseline is a full stop, even where the classifier left that out of its readings; a mark
// taller than wide is the comma it was read as.
TEST(ContextRules, ReadsASolidSquareDotAsAFullStop) {
    // The mark is 6 columns wide, so height 6 gives a square and 12 a mark twice as tall as wide.
    // None of its three candidates is a full stop, so the rule has to bring that reading itself.
    for (const auto& [height, read] : {std::pair{6, "awake."}, std::pair{12, "awake,"}}) {
        RecognizerContext context = spelled_line(English, u"awake{,-'}");
        GlyphNode& dot = *context.line.last();
        dot.box = {dot.box.left, 10 + height - 1, dot.box.left + 5, 10};
        dot.bitmap = GlyphBitmap(dot.box.width(), dot.box.height());
        for (int y = 0; y < dot.box.height(); ++y) std::ranges::fill(dot.bitmap.row(y), 1);
        // The count has to follow the new bitmap, 36 for the square; the old one belongs to a
        // glyph of 10 by 20.
        dot.pixelCount = dot.box.area();
        apply_context_rules(context);
        EXPECT_EQ(final_text(context), read) << height;
    }
}

TEST(ContextRules, JoinsTheHalvesOfARing) {
    const GlyphBitmap ring = picture_of("O");
    RecognizerContext context = spelled_line(English, u"");
    // The printed ring is not of the 14 by 20 that a spelled line takes for its letter size, so
    // the size is set from the ring itself. The two pieces share no column and leave none out, so
    // joining them must give back the very same bitmap.
    context.size = {ring.width(), ring.height()};
    add_piece(context, u"(", ring, 0, ring.width() / 2);
    add_piece(context, u")", ring, ring.width() / 2 + 1, ring.width() - 1);
    apply_context_rules(context);
    ASSERT_EQ(context.line.size(), 1);
    EXPECT_TRUE(context.line.first()->reads_any(u"Oo0"));
    EXPECT_EQ(context.line.first()->bitmap, ring);
}

TEST(ContextRules, CutsAWideBadLetterOnlyInTheLaterRuns) {
    const GlyphBitmap ring = picture_of("o");
    GlyphBitmap pair(2 * ring.width() + 1, ring.height());
    pair.add_ink(ring, 0, 0);
    pair.add_ink(ring, ring.width() + 1, 0);
    // Two rings stand one blank column apart, and this pixel at half height bridges them into one
    // glyph. Read as "m" at 3200, it is much worse than the usual 2000, yet the first run must
    // leave it whole and the later run must part it.
    pair.set_ink(ring.width(), ring.height() / 2);
    for (const ocr::Language language : {Polish, German}) {
        RecognizerContext context = spelled_line(language, u"");
        context.size = {ring.width(), ring.height()};
        add_piece(context, u"m", pair, 0, pair.width() - 1, 3200);
        apply_context_rules(context);
        EXPECT_EQ(context.line.size(), 1);
        reapply_context_rules(context);
        ASSERT_EQ(context.line.size(), 2);
        for (const GlyphNode& piece : context.line) EXPECT_TRUE(piece.reads_any(u"oO0"));
    }
}

TEST(ContextRules, PutsTwoDotsOnTheirO) {
    const GlyphBitmap letter = picture_of("ö");
    const int top = letter.height() - 1;
    RecognizerContext context = spelled_line(German, u"");
    context.image = letter;
    // The "o" ends at row top - 10 and the dots start at top - 5, so four blank rows lie between
    // them. Joined, the three glyphs must become one whose bitmap is as high as its new box.
    add_glyph(context, u"o", {0, top - 10, letter.width() - 1, 0});
    add_glyph(context, u".", {3, top, 8, top - 5});
    add_glyph(context, u".", {12, top, 17, top - 5});
    apply_context_rules(context);
    EXPECT_EQ(final_text(context), "ö");
    EXPECT_EQ(context.line.first()->bitmap.height(), context.line.first()->height());
}

TEST(ContextRules, ReadsRaisedItalianLettersAsOrdinalSigns) {
    RecognizerContext context = spelled_line(Italian, u"a 1o");
    // Spelled glyphs share one height, so the flags have to say that this "o" is small and raised.
    // The "a" at the start carries no such flags and must stay a letter.
    context.line.last()->positionFlags = position::HighMark | position::SmallMark;
    classes_to_codes(context);
    mark_raised_letters(context);
    EXPECT_EQ(final_text(context), "a 1º");
}

// A comma turns into a stop near "www" or after "@", while "a, b" has neither and stays. In "86,
// 5, 4@5, 5" the two commas before the "@" are kept.
TEST(WebAddress, RestoresSlashesAndStops) {
    expect_on_classes(fix_web_address, {{English, u"http:l1www,a,org", "http://www.a.org"},
                                        {English, u"alwww, b", "alwww. b"},
                                        {Polish, u"pisz do a @b, pl", "pisz do a@b.pl"},
                                        {English, u"a, b", "a, b"},
                                        // the rest of the line keeps its commas and spaces
                                        {English, u"86, 5, 4@5, 5", "86, 5, 4@5. 5"},
                                        {Polish, u"a@b, pl  12, 50", "a@b.pl  12, 50"}});
}

TEST(ShapeTests, TellLookalikesApart) {
    EXPECT_TRUE(seven_test(picture_of("7"), false).value().is_seven);
    // A "1" may get a plain no or no answer at all, and both pass here. The "7" above must get an
    // answer, as value() is called on it.
    EXPECT_FALSE(seven_test(picture_of("1"), false).value_or(OneOrSeven{}).is_seven);
    EXPECT_FALSE(seven_test(drawn({"###"}), false));
    EXPECT_TRUE(looks_like_slash(picture_of("/")));
    EXPECT_FALSE(looks_like_slash(picture_of("l")));
    EXPECT_TRUE(looks_like_colon(picture_of(":")));
    EXPECT_FALSE(looks_like_colon(picture_of(";")));
    EXPECT_TRUE(has_dot_on_top(picture_of("i")));
    EXPECT_FALSE(has_dot_on_top(picture_of("l")));
}

TEST(SingleGlyph, CutsTurnsAndReads) {
    // The shape has no symmetry, so each turn and flip gives a different picture and a mix-up
    // between them shows.
    const GlyphBitmap shape = drawn({"#..", "###"});
    const GlyphBox all{0, 1, 2, 0};
    EXPECT_EQ(rotate_glyph(shape, all, Turn::Clockwise), drawn({"##", "#.", "#."}));
    EXPECT_EQ(rotate_glyph(shape, all, Turn::CounterClockwise), drawn({".#", ".#", "##"}));
    EXPECT_EQ(rotate_glyph(shape, all, Turn::Half), drawn({"###", "..#"}));
    // A flip comes with a quarter turn: the result is the clockwise one, "##", "#.", "#.",
    // mirrored top to bottom. That is why a shape 3 wide and 2 high comes out 2 wide and 3 high;
    // the flip below mirrors the same turned shape left to right.
    EXPECT_EQ(rotate_glyph(shape, all, Flip::TopToBottom), drawn({"#.", "#.", "##"}));
    EXPECT_EQ(rotate_glyph(shape, all, Flip::LeftToRight), drawn({"##", ".#", ".#"}));

    const RecognizerContext context = context_for(German);
    EXPECT_EQ(recognize_single(context, picture_of("R")).characters.front(), u'R');
    // With no character set allowed the answer is a single space, not an empty string, so front()
    // can still be called on it.
    EXPECT_EQ(recognize_single(context, picture_of("R"), CharacterSets::None).characters, u" ");
}

TEST(VietnameseMarks, AreToldByTheirShape) {
    EXPECT_EQ(mark_direction(picture_of("í")), MarkDirection::Acute);
    EXPECT_EQ(mark_direction(picture_of("ì")), MarkDirection::Grave);
    EXPECT_EQ(mark_direction(picture_of("i")), MarkDirection::Dot);
    EXPECT_TRUE(has_breve(picture_of("ă")));
    EXPECT_FALSE(has_breve(picture_of("ã")));
    EXPECT_TRUE(has_acute(picture_of("á")));
    EXPECT_FALSE(has_acute(picture_of("ã")));
    EXPECT_TRUE(has_circumflex(picture_of("â")));
    EXPECT_LT(thinned(picture_of("ổ"), 2).ink_count(), thinned(picture_of("ổ"), 1).ink_count());

    // No trace can start in a glyph of one row.
    const GlyphBitmap dash = drawn({"###"});
    // Dot is also the answer where no direction can be traced, so by itself it does not prove that
    // there is a dot.
    EXPECT_EQ(mark_direction(dash), MarkDirection::Dot);
    for (auto test : {has_breve, has_acute, has_lone_acute, has_circumflex}) EXPECT_FALSE(test(dash));
}

TEST(VietnameseMarks, CorrectTheReading) {
    // The ink decides against the reading: "l" becomes "i" or "í" where the picture shows a mark,
    // and stays "l" where it shows none. Of "ãă" the first is the better candidate, so "ă" has to
    // be lifted over it.
    const std::tuple<const char*, std::u16string_view, const char*> cases[] = {
        {"i", u"l", "i"}, {"í", u"l", "í"}, {"l", u"l", "l"}, {"ị", u"!", "ị"}, {"ă", u"ãă", "ă"}, {"ã", u"ãă", "ã"}};
    for (const auto& [printed, read, expected] : cases) {
        const GlyphBitmap picture = picture_of(printed);
        RecognizerContext context = context_for(Vietnamese);
        add_piece(context, read, picture, 0, picture.width() - 1);
        resolve_marks(context);
        EXPECT_EQ(text_of(context.line), expected);
    }

    RecognizerContext context = spelled_line(Vietnamese, u"un un");
    // The box of the first "u" grows from column 9 to 11 and now touches the "n" at 12, as a horn
    // between them would make it. The second pair keeps its gap of two columns and must stay "un".
    context.line.first()->box.right = context.line.first()->next->box.left - 1;
    fix_joined_pairs(context);
    EXPECT_EQ(text_of(context.line), "ưn un");
}

// Every text is printed in both typefaces. Many hold letters that look alike in one of them, such
// as "I", "l" and "1" in "Illinois 1101", or words of a single letter.
TEST(WholeLine, ReadsWhatOnlyContextCanTell) {
    const std::pair<ocr::Language, const char*> cases[] = {
        {English, "Illinois 1101"},
        {English, "COOL cool days 100"},
        {English, "All the modern corners"},
        {English, "See http://www.example.org today"},
        {Russian, "В 1990 году пишите на info@mail.ru"},
        {Turkish, "İstanbul ve İZMİR ışıkları"},
        {Greek, "Η θάλασσα το 1984"},
        {Czech, "Byl v jeho autě"},
        {Czech, "Bydleli spolu a v lese"},
        {Spanish, "Los chicos salieron a jugar y a comer"},
        {Spanish, "Puedes venir hoy o mañana"},
        {Finnish, "Keskustelussa Järvenpäässä"},
    };
    for (const auto& [language, text] : cases)
        for (const Typeface typeface : {Typeface::Sans, Typeface::Serif})
            EXPECT_EQ(read_line(language, line_image(text, {.typeface = typeface})), text);
}

}  // namespace
}  // namespace pg::test
