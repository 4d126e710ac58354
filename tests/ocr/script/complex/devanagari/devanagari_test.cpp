#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/engine/page_request.h"
#include "ocr/engine/phrase_requests.h"
#include "ocr/lexicon/word_lexicon.h"
#include "ocr/script/complex/devanagari/classes.h"
#include "ocr/script/complex/devanagari/devanagari_recognizer.h"
#include "ocr/script/complex/devanagari/glyph_anatomy.h"
#include "ocr/script/complex/devanagari/glyph_ink.h"
#include "ocr/script/complex/devanagari/rules/glyph_picture.h"
#include "ocr/script/complex/devanagari/rules/passes.h"
#include "ocr/script/complex/devanagari/segment/segmenter.h"
#include "tests/ocr/script/support/script_lines.h"
#include "tests/support/engine_pictures.h"
#include "tools/render/random.h"

namespace pg::ocr::script::devanagari {
namespace {

std::string read(std::string_view text) {
    return test::read_line(Language::Hindi, test::line_image(text, {test::Typeface::Devanagari, {.em = 64}}));
}

// A line of touching glyphs with these readings.
RecognizerContext line_of(const std::vector<std::u16string_view>& readings) {
    RecognizerContext context = test::context_for(Language::Hindi, GlyphBitmap(8, 40));
    context.size = {30, 40};
    for (int left = 0; const std::u16string_view codes : readings) {
        GlyphNode& glyph = test::add_glyph(context, codes == u" " ? u" " : u"a", {left, 39, left + 29, 0});
        if (!glyph.blank) glyph.candidates.best().cls = *context.classes.find(codes);
        left += 30;
    }
    return context;
}

std::string written(const RecognizerContext& context) {
    return to_utf8(text_of(profile().write_records(context)));
}

using Readings = std::vector<std::pair<std::u16string_view, int>>;

// A glyph 30 pixels wide from `left`, with these readings and distances, best first.
GlyphNode& add_readings(RecognizerContext& context, int left, const Readings& readings) {
    GlyphNode& glyph = test::add_glyph(context, u"a", {left, 39, left + 29, 0});
    glyph.candidates = {};
    for (const auto& [codes, distance] : readings) glyph.candidates.push_back({*context.classes.find(codes), distance});
    return glyph;
}

// A glyph of these rows, from the top, whose box is its bitmap.
GlyphNode glyph_of(const std::vector<std::string_view>& rows) {
    GlyphNode glyph;
    glyph.bitmap = GlyphBitmap(int(rows.front().size()), int(rows.size()));
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < int(rows[y].size()); ++x)
            glyph.bitmap.set_ink(x, int(rows.size()) - 1 - y, rows[y][x] == '#');
    glyph.box = {0, glyph.bitmap.height() - 1, glyph.bitmap.width() - 1, 0};
    return glyph;
}

// The reading that the shape rules give a glyph of these rows and readings.
std::string after_shape_rules(const std::vector<std::string_view>& rows, const Readings& readings) {
    RecognizerContext context = line_of({});
    GlyphNode& glyph = add_readings(context, 0, readings);
    glyph.bitmap = glyph_of(rows).bitmap;
    glyph.box = {0, glyph.bitmap.height() - 1, glyph.bitmap.width() - 1, 0};
    apply_sequence_rules(context);
    return written(context);
}

// A glyph of these rows and readings, and what the shape rules should make of it.
struct ShapeCase {
    const char* what;
    const std::vector<std::string_view>& rows;
    Readings readings;
    const char* reading;
};

void expect_shape_readings(std::initializer_list<ShapeCase> cases) {
    for (const auto& [what, rows, readings, reading] : cases)
        EXPECT_EQ(after_shape_rules(rows, readings), reading) << what;
}

// The reading of the line once the word list has had its say.
std::string after_word_pass(RecognizerContext& context) {
    static const WordLexicon lexicon = WordLexicon::load(ocr_data_directory(), Language::Hindi).value();
    context.lexicon = &lexicon;
    word_pass(context);
    return written(context);
}

TEST(DevanagariClasses, KeepTheOrderOfTheModel) {
    const ClassTable& classes = devanagari_classes();
    ASSERT_EQ(classes.size(), 2534);
    const std::pair<int, std::u16string_view> cases[] = {
        {96, u"अ"},   {150, u"।"},  {161, u"९"},        {162, u"अँ"},    {605, u"र्"},
        {760, u"क्ष"}, {954, u"ट्ट"}, {1482, u"ह्\u200D"}, {1581, u"ट्टी"}, {2533, u"स्त्रों"}};
    for (const auto& [index, codes] : cases) EXPECT_EQ(to_utf8(classes.sequence(class_at(index))), to_utf8(codes));
}

TEST(HindiLine, ComesOutInUnicodeOrder) {
    for (const char* text :
         {"किसी दिन किताब मिली", "अन्य स्कूल की स्थिति", "धर्म और कर्म का मार्ग", "बड़ा पेड़ और लड़की", "अतः वह पुनः आया"})
        EXPECT_EQ(read(text), text);
}

TEST(HindiLine, OfCleanPrintIsNotSpoiltByTheShapeRules) {
    const struct {
        const char* fault;
        render::TextStyle style;
        const char* text;
    } cases[] = {
        {"a dot beside the reph", {.em = 64}, "मार्ग धर्म कर्म अर्थ वर्ग खर्च दर्पण"},
        {"GA for PA", {.em = 48}, "गाय पाप माप याद गमला पगला मगर"},
        {"PA for MA", {.em = 40}, "गाय पाप माप याद गमला पगला मगर"},
        {"CA for VA", {.em = 64}, "विचार वचन चित्र विवाह चोर वीर"},
        {"TTA for DA", {.em = 64}, "दर्द टोपी दिन टिकट देश पेट दूध"},
        {"a doubled TA", {.em = 48}, "तब तक मत गलत औरत बहुत"},
        {"letters left in pieces", {.em = 100}, "प्रधान ने ग्राम सभा को पत्र लिखा"},
        {"a full stop for a dot", {.em = 48}, "पत्ता हवा में उड़ता हुआ गिरा"},
        {"the sign I off its stem", {.em = 48}, "डाकिया इधर से रोज़ गुज़रता है"},
        {"SA for PTA", {.em = 32}, "प्राप्त पर्याप्त समाप्त सप्ताह"},
    };
    for (const auto& [fault, style, text] : cases)
        EXPECT_EQ(test::read_line(Language::Hindi, test::line_image(text, {test::Typeface::Devanagari, style})), text)
            << fault;
}

// Pieces of Devanagari letters look like Latin ones: a stem like 'l' or 'I', a hook like 'J'. A Hindi line is read as
// Devanagari, digits and signs, so none of them may come out as a Latin letter, however worn the print.
TEST(HindiLine, NeverHoldsALatinLetter) {
    const char* texts[] = {"मनुष्य की बुद्धि और विवेक", "स्वतन्त्रता दिवस पर झण्डा", "सभी मनुष्यों को गौरव और अधिकार",
                           "उपयुक्त शब्द और सरल वाक्य"};
    for (const char* text : texts) {
        for (const double em : {22, 30, 44}) {
            const render::Ink page = test::render_page(text, {test::Typeface::Devanagari, {.em = em}});
            for (const std::uint64_t seed : {1, 2, 3}) {
                render::Random random({seed});
                const render::Wear wear{.blur = 0.4 + 0.3 * seed, .noise = 0.1, .threshold = 0.35 + 0.1 * seed};
                const std::string read =
                    test::read_line(Language::Hindi, test::binary_dib(render::binarise_and_crop(page, wear, random)));
                EXPECT_FALSE(
                    std::ranges::any_of(read, [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }) &&
                    read != "(rejected)")
                    << em << " px, seed " << seed << ": " << read;
            }
        }
    }
}

// The segmenter may cut LA at its neck. Where the halves read as a half form and a syllable of LA or NA, the word list
// joins them; where they read as a TA form and a whole that the stem of a vowel sign widens, its width still allows
// an LA.
TEST(HindiLine, JoinsTheHalvesOfLa) {
    const struct {
        const char* text;
        test::Typeface typeface;
        render::TextStyle style;
    } cases[] = {
        {"वाली", test::Typeface::Devanagari, {.em = 40}},
        {"वाला", test::Typeface::Devanagari, {.em = 48, .stretch = 1.25}},
        {"फ़ाइलों", test::Typeface::DevanagariBold, {.em = 36, .stretch = 1.25}},
        {"लिखकर", test::Typeface::Devanagari, {.em = 48, .stretch = 1.5}},
    };
    for (const auto& [text, typeface, style] : cases)
        EXPECT_EQ(test::read_line(Language::Hindi, test::line_image(text, {typeface, style})), text)
            << text << " at " << style.em << " px, stretched " << style.stretch;
}

TEST(HindiLine, WithAThinHeadLineIsReadAtTwiceTheSize) {
    const DibImage line = test::line_image("यह एक घर है", {test::Typeface::Devanagari, {.em = 30}});
    EXPECT_EQ(test::read_line(Language::Hindi, line), "यह एक घर है");
}

TEST(HindiLine, UnderAPointOfSmallPrintIsReadAsThePageReaderWould) {
    // Lines from 22 to 45 pixels high, which the request must read doubled; photographed at their own size, none reads.
    const struct {
        const char* text;
        double em;
        const char* word;  // in the middle
    } cases[] = {
        {"साहित्यिक और वैज्ञानिक कृति", 22, "और"},
        {"स्वतन्त्रता और न्याय", 22, "और"},
        {"क्षेत्रीय या अन्तर्राष्ट्रीय व्यापार", 22, "अन्तर्राष्ट्रीय"},
        {"क्षेत्रीय या अन्तर्राष्ट्रीय व्यापार", 26, "अन्तर्राष्ट्रीय"},
        {"चूंकि मानव अधिकारों के प्रति", 26, "अधिकारों"},
        {"चूंकि मानव अधिकारों के प्रति", 30, "अधिकारों"},
        {"साहित्यिक और वैज्ञानिक कृति", 34, "और"},
    };
    static EngineLoader loader(ocr_data_directory());
    const PointRequest request = PointRequest::of(Language::Hindi);
    for (const auto& [text, em, word] : cases) {
        const render::Ink page = test::render_page(text, {test::Typeface::Devanagari, {.em = em, .degrees = 1.0}});
        const auto answer = OcrRecogPhraseAtPoint(loader, test::grey_dib(test::photograph(page)),
                                                  {.point = {page.width / 2, page.height / 2}}, false, request);
        ASSERT_TRUE(answer) << text;
        EXPECT_EQ(to_utf8(answer->phrases.at(0).text), word) << text << " at " << em;
    }
}

TEST(HindiRecords, MoveTheSignIAndKeepOnlyTheJoinersThatShow) {
    const std::pair<std::vector<std::u16string_view>, std::string> cases[] = {
        {{u"स्\u200D", u"त"}, "स्त"},
        {{u"स्\u200D\u093F", u"थ", u"त"}, "स्थित"},
        {{u"स्\u200D\u093F", u"था"}, "स्था"},
        {{u"स्\u200D\u093F", u" ", u"थ"}, "स् थ"},
        {{u"स्\u200D\u093F", u"प्रं", u"ग"}, "स्प्रिंग"},
        {{u"स्\u200D\u093F", u"क्ष"}, "स्क्षि"},
        {{u"क्", u"ष"}, "क्\u200Cष"},
        {{u"ट्", u"ट"}, "ट्ट"},
        {{u"त्", u" ", u"क"}, "त् क"},
    };
    for (const auto& [readings, text] : cases) EXPECT_EQ(written(line_of(readings)), text);
}

// A reph is drawn over the last letter of a conjunct, so it comes with the glyph after the half forms; it is written
// before all of them, and not across a space.
TEST(HindiRecords, PutARephBeforeTheHalfFormsOfItsConjunct) {
    const std::pair<std::vector<std::u16string_view>, std::string> cases[] = {
        {{u"का", u"त्\u200D", u"र्ति", u"क"}, "कार्त्तिक"},
        {{u"स्\u200D", u"त्\u200D", u"र्य"}, "र्स्त्य"},
        {{u"ध्\u200D", u" ", u"र्वा"}, "ध् र्वा"},
        {{u"ध", u"र्वा"}, "धर्वा"},
    };
    for (const auto& [readings, text] : cases) EXPECT_EQ(written(line_of(readings)), text);
}

TEST(HindiRecords, EndWithTheLastSyllableThatFits) {
    std::vector<std::u16string_view> readings(511, u"क");
    readings.push_back(u"की");
    EXPECT_EQ(profile().write_records(line_of(readings)).size(), 511u);
}

// Worn print cuts the ring of a half SA or the foot of a curl loose, and it reads as a full stop inside the letter's
// columns: it goes back to its letter before the word gaps are found. A full stop at the foot of a letter, or a dash
// between two, stays.
TEST(HindiPieces, GoBackToTheLetterThatTheyLieIn) {
    const struct {
        const char* what;
        GlyphBox speck;  // bottom-up rows; the letters stand from row 0 to row 39, 30 columns each
        int glyphs_left;
    } cases[] = {
        {"a ring inside a letter", {22, 22, 27, 17}, 2},
        {"the foot of a curl, low inside a letter", {22, 8, 27, 5}, 2},
        {"a full stop at a letter's foot", {22, 4, 27, 0}, 3},
        {"a dash between two letters", {25, 22, 34, 19}, 3},
    };
    for (const auto& [what, speck, glyphs_left] : cases) {
        RecognizerContext context = line_of({u"र", u"त"});
        test::add_glyph(context, u".", speck);
        ASSERT_TRUE(give_pieces_to_letters(context, 40)) << what;
        EXPECT_EQ(std::ranges::distance(context.line.begin(), context.line.end()), glyphs_left) << what;
    }
}

// Worn print breaks the older A where its curl meets the stroke to its stem: the curl, raised off the line, reads as
// U and the rest as PA with the signs, and the foot of the curl is left as a speck. The halves are one A; a U that
// stands on the line before a PA is the U of उप.
// The nukta that the segmenter left apart reads as a full stop at the foot of its letter, under the left of its body,
// where no full stop stands. A dot under a letter that takes no nukta, or at the right of one, stays.
TEST(HindiPieces, GiveANuktaBackToItsLetter) {
    const struct {
        const char* what;
        std::vector<std::u16string_view> letters;
        GlyphBox dot;  // bottom-up rows; the letters stand from row 0 to row 39, 30 columns each
        std::string text;
    } cases[] = {
        {"under the left of DDA", {u"डा", u"ई"}, {4, 4, 9, 0}, "ड़ाई"},
        {"under the right of DDA", {u"डा", u"ई"}, {22, 4, 27, 0}, "डाई."},
        {"under a letter without a nukta", {u"ता", u"ई"}, {4, 4, 9, 0}, "ताई."},
    };
    for (const auto& [what, letters, dot, text] : cases) {
        RecognizerContext context = line_of(letters);
        test::add_glyph(context, u".", dot);
        ASSERT_TRUE(give_pieces_to_letters(context, 40)) << what;
        EXPECT_EQ(written(context), text) << what;
    }
}

TEST(HindiPieces, OfABrokenOlderAAreOneA) {
    const struct {
        int curl_bottom;
        std::u16string_view rest;
        std::string text;
    } cases[] = {{12, u"पा", "आ"},  {12, u"प", "अ"},  {12, u"पो", "ओ"},
                 {12, u"श्रा", "आ"}, {12, u"भौ", "औ"}, {0, u"प", "उप"}};
    for (const auto& [curl_bottom, rest, text] : cases) {
        RecognizerContext context = line_of({});
        test::add_glyph(context, u"a", {0, 39, 19, curl_bottom}).candidates.best().cls = *context.classes.find(u"उ");
        test::add_glyph(context, u"a", {20, 39, 49, 0}).candidates.best().cls = *context.classes.find(rest);
        if (curl_bottom > 0) test::add_glyph(context, u".", {8, 10, 13, 6});
        ASSERT_TRUE(give_pieces_to_letters(context, 40));
        EXPECT_EQ(written(context), text);
    }
}

TEST(HindiLookalikes, FollowTheirNeighbours) {
    const std::pair<std::vector<std::u16string_view>, std::string> cases[] = {
        {{u"है", u" ", u"l"}, "है ।"}, {{u"A", u"।", u"R"}, "AIR"}, {{u"२", u"o"}, "२०"}, {{u"2", u"O", u"4"}, "204"}};
    for (const auto& [readings, text] : cases) {
        RecognizerContext context = line_of(readings);
        resolve_lookalikes(context);
        EXPECT_EQ(written(context), text);
    }
}

// A comma is a dot with a tail that runs down to the right, narrower than the dot; a full stop is round. In small print
// the tail may be a pixel or two, and the top row of the head as far right as the foot.
TEST(HindiLookalikes, TellACommaByItsTail) {
    const std::initializer_list<std::string_view> tail = {"..###..", ".#####.", "#######", "#######",
                                                          ".######", "....###", "....##.", ".....#."};
    const struct {
        const char* what;
        std::initializer_list<std::string_view> rows;
        std::u16string_view readings;
        std::string text;
    } cases[] = {
        {"a tail", tail, u".,", "खा,"},
        {"round", {"..##..", ".####.", "######", "######", ".####.", "..##.."}, u".,", "खा."},
        {"a foot as wide as the dot", {".##.", "####", "####", ".###"}, u".,", "खा."},
        {"a short tail", {"...#..", ".####.", "#####.", "#####.", ".#####", "...###"}, u".,", "खा,"},
        {"round with a pixel over it", {"..#..", ".####", "#####", "#####", "#####", "..#.."}, u".,", "खा."},
        {"a tail first read as a backquote", tail, u"`.,", "खा,"},
        {"a comma read as a backquote", tail, u"`*,", "खा,"},
    };
    for (const auto& [what, rows, readings, text] : cases) {
        RecognizerContext context = test::context_for(Language::Hindi, GlyphBitmap(8, 40));
        context.size = {30, 40};
        add_readings(context, 0, {{u"खा", 1200}});
        GlyphNode& stop =
            test::add_glyph(context, readings, {34, int(rows.size()) - 1, 34 + int(rows.begin()->size()) - 1, 0});
        stop.bitmap = test::drawn(rows);
        resolve_lookalikes(context);
        EXPECT_EQ(written(context), text) << what;
    }
}

// The segmenter may leave the sign I before KHA with the left loop of the letter, a piece without a body of its own
// that reads as RA with the sign; the two are the syllable that their ink reads as. A RA with a body of its own stays.
TEST(HindiPieces, JoinTheSignIThatTookTheLoopOfKha) {
    const render::Ink page = test::render_page("खि", {test::Typeface::Devanagari, {.em = 48}});
    GlyphBox box{page.width, 0, -1, page.height};
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            if (page.is_ink(x, y))
                box = {std::min(box.left, x), std::max(box.top, page.height - 1 - y), std::max(box.right, x),
                       std::min(box.bottom, page.height - 1 - y)};
    GlyphInk whole{box, GlyphBitmap(box.width(), box.height())};
    for (int y = box.bottom; y <= box.top; ++y)
        for (int x = box.left; x <= box.right; ++x)
            whole.bitmap.set_ink(x - box.left, y - box.bottom, page.is_ink(x, page.height - 1 - y));
    const int letter_height = 3 * box.height() / 4;
    for (const bool has_body : {false, true}) {
        RecognizerContext context = test::context_for(Language::Hindi, GlyphBitmap(8, 40));
        context.size = {whole.box.width(), letter_height};
        auto sides = cut_glyph(whole, 2 * whole.box.width() / 5, letter_height);
        GlyphNode& loop = test::add_glyph(context, u"a", sides[0].box);
        give_ink(loop, std::move(sides[0]), {});
        loop.candidates.push_back({*context.classes.find(u"रि"), 1300});
        if (has_body) anatomy(loop).body_box = loop.box;
        GlyphNode& rest = test::add_glyph(context, u"a", sides[1].box);
        give_ink(rest, std::move(sides[1]), {});
        rest.candidates.push_back({*context.classes.find(u"ख"), 1300});
        ASSERT_TRUE(merge_glyph_pairs(context, letter_height));
        EXPECT_EQ(written(context), has_body ? "रिख" : "खि") << has_body;
    }
}

// The segmenter leaves the sign I apart from its letter, which read alone shows its subscript RA; read with the sign,
// the RA was lost (पिय for प्रिय). A bare letter under the sign stays bare.
TEST(HindiPieces, KeepTheSubscriptRaOfALetterJoinedToTheSignI) {
    const struct {
        test::Typeface face;
        double em;
        const char* text;
    } cases[] = {
        {test::Typeface::Devanagari, 30, "प्रिय मित्र"},     {test::Typeface::Devanagari, 48, "श्रीमान प्रिय"},
        {test::Typeface::DevanagariBold, 26, "प्रिय ग्रिल"}, {test::Typeface::DevanagariBold, 34, "प्रिय"},
        {test::Typeface::Devanagari, 48, "गिलास किसान"},   {test::Typeface::DevanagariBold, 26, "गिलास किसान"},
    };
    for (const auto& [face, em, text] : cases)
        EXPECT_EQ(test::read_line(Language::Hindi, test::line_image(text, {face, {.em = em}})), text) << em;
}

// Small print breaks a question mark into the tip of its hook, the rest of the hook and its dot, which read as two full
// stops and a closing parenthesis; their ink together is the question mark. Marks too wide for one are left apart.
TEST(HindiPieces, JoinTheBrokenPiecesOfAQuestionMark) {
    const auto tip = test::drawn({"######", "######", "######", "######"});
    const auto hook =
        test::drawn({"############....", "############....", "##############..", "##############..", "..........######",
                     "..........######", "............####", "............####", "............####", "............####",
                     "..........######", "..........######", "........######..", "........######..", "......######....",
                     "......######....", "....######......", "....######......", "..######........", "..######........",
                     "..######........", "..######........", "..######........", "..######........", "..######........",
                     "..######........"});
    const auto dot = test::drawn({"######", "######", "######", "######", "######", "######"});
    for (const int gap : {0, 24}) {
        RecognizerContext context = test::context_for(Language::Hindi, GlyphBitmap(8, 40));
        context.size = {30, 40};
        add_readings(context, 0, {{u"खा", 1200}});
        test::add_glyph(context, u".", {32, 35, 37, 32}).bitmap = tip;
        test::add_glyph(context, u".", {42 + gap, 5, 47 + gap, 0}).bitmap = dot;
        test::add_glyph(context, u")", {40 + gap, 39, 55 + gap, 14}).bitmap = hook;
        ASSERT_TRUE(give_pieces_to_letters(context, 40));
        EXPECT_EQ(written(context), gap == 0 ? "खा?" : "खा..)") << gap;
    }
}

// A half form that touches the letter after it leaves a hook on that letter's left, or takes one of its stroke, and
// a YA with such a hook reads as CA, BA, VA or, with the whole curl of a half KA, KHA: the word list takes the pair
// back to the half form and the YA, whether the segmenter cut the two apart or left them touching. Letters that merely
// stand side by side are left alone. The listed वचा is a herb and चखा means tasted, words that print seldom shows, so a
// touching pair that reads so is taken back however well it reads.
TEST(HindiWords, ReadAHookedLetterAfterAHalfFormAsTheOneThatTheHookHides) {
    const Readings doubtful = {{u"चा", 2210}, {u"वा", 2420}, {u"या", 2500}};
    const Readings clear = {{u"चा", 1822}, {u"घा", 2190}, {u"या", 2304}};
    const struct {
        SegmentKind left_kind;
        Readings left;
        int gap;
        Readings right;
        std::string text;
    } cases[] = {
        {SegmentKind::CutLeft, {{u"क्\u200D", 2300}, {u"व", 1850}, {u"द", 2430}}, 1, doubtful, "क्या"},
        {SegmentKind::Plain, {{u"व", 1660}, {u"य", 2270}, {u"क्\u200D", 2480}}, 1, doubtful, "क्या"},
        {SegmentKind::Plain, {{u"व", 1660}, {u"य", 2270}, {u"क्\u200D", 2480}}, 6, doubtful, "वचा"},
        {SegmentKind::Plain, {{u"व", 1171}, {u"क्\u200D", 1689}, {u"च", 1936}}, 1, clear, "क्या"},
        {SegmentKind::Plain, {{u"ब", 1171}, {u"क्\u200D", 1689}, {u"च", 1936}}, 1, clear, "बचा"},
        {SegmentKind::Plain, {{u"क्\u200D", 1757}, {u"व", 1247}}, 1, {{u"त्रा", 2213}, {u"खा", 2237}}, "क्या"},
        {SegmentKind::Plain, {{u"व", 1306}, {u"ब", 1890}}, 1, clear, "क्या"},
        {SegmentKind::Plain, {{u"व", 1306}, {u"ब", 1890}}, 6, clear, "वचा"},
        {SegmentKind::Plain, {{u"च", 2098}, {u"क्\u200D", 2027}}, 1, {{u"खा", 1980}, {u"त्रा", 2067}}, "क्या"},
        {SegmentKind::Plain, {{u"च", 2098}, {u"क्\u200D", 2027}}, 6, {{u"खा", 1980}, {u"त्रा", 2067}}, "चखा"},
    };
    const WordLexicon lexicon = WordLexicon::load(ocr_data_directory(), Language::Hindi).value();
    for (const auto& [left_kind, left, gap, right, text] : cases) {
        RecognizerContext context = test::context_for(Language::Hindi, GlyphBitmap(8, 40));
        context.size = {30, 40};
        context.lexicon = &lexicon;
        anatomy(add_readings(context, 0, left)).segment_kind = left_kind;
        add_readings(context, 29 + gap, right);
        word_pass(context);
        EXPECT_EQ(written(context), text) << gap;
    }
}

// The word list holds some words only as the web misspells them; the word check takes the reading that print means,
// whether the glyph that differs reads as the misspelling or as neither.
TEST(HindiWords, ReadTheWordThatPrintMeansForAMisspellingOfTheList) {
    const std::pair<std::vector<Readings>, std::string> cases[] = {
        {{{{u"चि", 741}}, {{u"ह्र", 1597}, {u"ह्न", 1678}}}, "चिह्न"},
        {{{{u"चि", 741}}, {{u"ह", 1875}, {u"ह्र", 1597}, {u"ह्न", 1678}}}, "चिह्न"},
        {{{{u"मे", 1200}, {u"में", 1500}}}, "में"},
    };
    for (const auto& [glyphs, text] : cases) {
        RecognizerContext context = line_of({});
        for (int left = 0; const Readings& readings : glyphs)
            add_readings(context, std::exchange(left, left + 30), readings);
        EXPECT_EQ(after_word_pass(context), text);
    }
}

// Where the two strokes of the sign AI run together it reads as the sign E; HE alone is seldom printed, HAI is the
// commonest word, so a lone HE whose runner-up is HAI reads as HAI. Within a word the word list decides.
TEST(HindiWords, ReadALoneHeWhoseRunnerUpIsHaiAsHai) {
    const std::pair<std::vector<std::u16string_view>, std::string> cases[] = {
        {{u"हे"}, "है"}, {{u"र", u"हे"}, "रहे"}, {{u"हे", u" ", u"र"}, "है र"}};
    const WordLexicon lexicon = WordLexicon::load(ocr_data_directory(), Language::Hindi).value();
    for (const auto& [readings, text] : cases) {
        RecognizerContext context = line_of(readings);
        context.lexicon = &lexicon;
        for (GlyphNode& glyph : context.line)
            if (!glyph.blank) {
                glyph.candidates.best().distance = 1900;
                if (codes_of(glyph) == u"हे") glyph.candidates.push_back({*context.classes.find(u"है"), 1950});
            }
        word_pass(context);
        EXPECT_EQ(written(context), text);
    }
}

// A BA that lost its diagonal reads as VA, and so does a half KA that lost its stroke; an A of an older face as MA or
// SA, its looped KRA as KA, and a syllable whose anusvara was lost without it; where only the reading with the lost
// stroke is listed, it is taken. Words listed as they read, with the stroke or without, are left alone, however the
// glyphs read.
TEST(HindiWords, GiveBackAStrokeThatPrintLostWhereThatMakesAWord) {
    const std::pair<std::vector<std::u16string_view>, std::string> cases[] = {
        {{u"व", u"क", u"रा"}, "बकरा"},
        {{u"म", u"व", u"ख", u"न"}, "मक्खन"},
        {{u"व", u"क", u"ज"}, "वकज"},
        {{u"म", u"नु", u"भ", u"व"}, "अनुभव"},
        {{u"सा", u"प", u"स"}, "आपस"},
        {{u"मो", u"र"}, "मोर"},
        {{u"म", u"ग", u"र"}, "मगर"},
        {{u"वा", u"र"}, "वार"},
        {{u"प", u"त", u"ग"}, "पतंग"},
        {{u"प", u"ता"}, "पता"},
        {{u"वि", u"क", u"य"}, "विक्रय"},
        {{u"क", u"म"}, "कम"},
        {{u"वी", u"च", u" ", u"वी", u"च"}, "बीच बीच"}};
    for (const auto& [readings, text] : cases) {
        RecognizerContext context = line_of(readings);
        EXPECT_EQ(after_word_pass(context), text);
    }
}

// The word list lacks many forms with an anusvara or a nukta and holds them without it, as it holds रेगे and not
// रेंगे, वजारत and not वज़ारत. Where the picture shows the dot of its own, the word keeps it; a picture without it, or
// with the slanting tip of a broken stroke in its place, does not. A reading with an anusvara that the picture lacks
// loses only that mark to the word, and keeps the nukta that it shows.
TEST(HindiWords, KeepADotThatThePictureShows) {
    const std::initializer_list<std::string_view> body = {
        "..............", "..............", "..............", "..............", "..............", "..............",
        "##############", "##############", "..........##..", "...####...##..", "..##..##..##..", "..##..##..##..",
        "...####...##..", ".....##...##..", "......#####...", "..........##..", "..........##..", "..........##..",
        "..............", "..............", "..............", "..............",
    };
    const std::vector<std::string_view> dot = {".##..", ".##..", ".##.."};
    const std::vector<std::string_view> tip = {"##...", ".##..", "..##.", "...##", "....#"};
    const Readings crawled = {{u"रें", 1500}, {u"रे", 1540}};
    const Readings ministry = {{u"ज़ा", 1500}, {u"जा", 1540}};
    const Readings ministry_with_anusvara = {{u"ज़ां", 1500}, {u"जा", 1540}};
    const struct {
        const char* what;
        std::vector<std::u16string_view> before, after;  // the glyphs around the one with the mark
        const Readings& readings;
        std::vector<std::string_view> mark;  // its rows, from the ninth column on
        int top;                             // of the mark, from the top of the picture
        std::string text;
    } cases[] = {
        {"an anusvara", {}, {u"गे"}, crawled, dot, 0, "रेंगे"},
        {"no anusvara", {}, {u"गे"}, crawled, {}, 0, "रेगे"},
        {"a slanting tip", {}, {u"गे"}, crawled, tip, 0, "रेगे"},
        {"a nukta", {u"व"}, {u"र", u"त"}, ministry, dot, 19, "वज़ारत"},
        {"no nukta", {u"व"}, {u"र", u"त"}, ministry, {}, 19, "वजारत"},
        {"a nukta, read with an unseen anusvara", {u"व"}, {u"र", u"त"}, ministry_with_anusvara, dot, 19, "वज़ारत"},
    };
    for (const auto& [what, before, after, readings, mark, top, text] : cases) {
        RecognizerContext context = line_of({});
        int left = 0;
        for (const std::u16string_view codes : before)
            add_readings(context, std::exchange(left, left + 30), {{codes, 1300}});
        GlyphNode& glyph = add_readings(context, std::exchange(left, left + 30), readings);
        glyph.bitmap = test::drawn(body);
        for (int y = 0; y < int(mark.size()); ++y)
            for (int x = 0; x < int(mark[y].size()); ++x)
                if (mark[y][x] == '#') glyph.bitmap.set_ink(8 + x, glyph.bitmap.height() - 1 - top - y);
        glyph.box = {glyph.box.left, glyph.bitmap.height() - 1, glyph.box.left + glyph.bitmap.width() - 1, 0};
        for (const std::u16string_view codes : after)
            add_readings(context, std::exchange(left, left + 30), {{codes, 1300}});
        EXPECT_EQ(after_word_pass(context), text) << what;
    }
}

// A half form in a shape that the model has not learnt reads poorly, here as HA with an anusvara. Narrower than the
// letter after it, it is the one half form that makes a word; a poor glyph as wide as a letter, or one that reads
// well, keeps its reading.
TEST(HindiWords, ReadAPoorNarrowGlyphBeforeALetterAsTheHalfFormThatMakesAWord) {
    const struct {
        const char* what;
        int width, distance;
        std::string text;
    } cases[] = {
        {"narrow and poor", 15, 2350, "शब्द"},
        {"as wide as a letter", 30, 2350, "शहंद"},
        {"narrow and read well", 15, 1300, "शहंद"},
    };
    for (const auto& [what, width, distance, text] : cases) {
        RecognizerContext context = test::context_for(Language::Hindi, GlyphBitmap(8, 40));
        context.size = {30, 40};
        add_readings(context, 0, {{u"श", 1200}});
        add_readings(context, 30, {{u"हं", distance}, {u"रुं", distance + 100}}).box.right = 30 + width - 1;
        add_readings(context, 30 + width, {{u"द", 1200}});
        EXPECT_EQ(after_word_pass(context), text) << what;
    }
}

// Older faces draw A with a curl like the digit three, which hangs from the head line by its middle: it reads as MA,
// which hangs by its left edge, or poorly as MA, CHHA, GA or TRA. Where the picture or a poor reading shows it, the
// word of A wins even over a listed word; a MA that looks and reads as one stays. Where neither word is listed, both
// the picture and a poor reading must show it. Small print shows it under a thinner head line. Read as A, the word
// may still need another glyph mended. It reads as SA or CA too, which are common and often read poorly: then the
// reading must be poor and the picture show both arms of the curl.
TEST(HindiWords, ReadTheOlderAWhereItsPictureOrAPoorReadingShowsIt) {
    const GlyphBitmap older_a = test::drawn({
        "################", "################", "################", "################", ".......##....##.",
        ".......##....##.", ".......##....##.", ".#######.....##.", ".##..........##.", "..##.........##.",
        "...####......##.", "......##.....##.", ".......##...###.", "..##....#####.#.", "...##.........#.",
        "....####.....##.", ".............##.", ".............##.", ".............##.", ".............##.",
    });
    // Small print: a head line of two rows and a ragged third, thinner than the bar that the rules look for.
    const GlyphBitmap older_a_in_small_print = test::drawn({
        "################",
        "################",
        "..####..########",
        ".......##....##.",
        ".......##....##.",
        ".#######.....##.",
        ".##..........##.",
        "..##.........##.",
        "...####......##.",
        "......##.....##.",
        ".......##...###.",
        "..##....#####.#.",
        "...##.........#.",
        "....####.....##.",
        ".............##.",
        ".............##.",
        ".............##.",
    });
    const GlyphBitmap ma = test::drawn({
        "################", "################", "################", "################", "..##.........##.",
        "..##.........##.", "..##.........##.", "..##.........##.", "..##.........##.", "..##.........##.",
        "..###########.#.", "..###########.#.", ".............##.", ".............##.", ".............##.",
        ".............##.", ".............##.", ".............##.", ".............##.", ".............##.",
    });
    // SA hangs from the head line too, but reaches out to the left once, along its bowl, and its tail runs back right.
    const GlyphBitmap sa = test::drawn({
        "################", "################", "################", "################", ".......##....##.",
        "......##.....##.", ".....##......##.", "....##.......##.", "...##........##.", "...##........##.",
        "....##.......##.", ".....##########.", "......##.....##.", ".......##....##.", "........##...##.",
        ".........##..##.", "..........##.##.", ".............##.", ".............##.", ".............##.",
    });
    // A scan leaves the lower edge of the head line uneven: the row under it is still more than half ink.
    const auto scanned = [](GlyphBitmap bitmap, int first, int last) {
        for (int x = first; x <= last; ++x) bitmap.set_ink(x, bitmap.height() - 5, true);
        return bitmap;
    };
    const GlyphBitmap older_a_scanned = scanned(older_a, 3, 12);
    const GlyphBitmap ma_scanned = scanned(ma, 2, 12);
    const struct {
        std::vector<std::u16string_view> readings;
        const GlyphBitmap* picture;
        int distance;
        std::string text;
        Readings third = {};  // of the third glyph, in place of its one reading
    } cases[] = {
        {{u"म", u"ग", u"र"}, &older_a, 1000, "अगर"},
        {{u"म", u"ग", u"र"}, &ma, 1000, "मगर"},
        {{u"म", u"ग", u"र"}, nullptr, 1900, "अगर"},
        {{u"मो", u"र"}, nullptr, 1900, "ओर"},
        {{u"त्र", u"व", u"स", u"र"}, nullptr, 1900, "अवसर"},
        {{u"ग", u"ल", u"त"}, nullptr, 1000, "गलत"},
        {{u"छा", u"ड", u"क", u"ट"}, &older_a, 2100, "आडकट"},
        {{u"छा", u"ड", u"क", u"ट"}, &older_a, 1000, "छाडकट"},
        {{u"छा", u"ड", u"क", u"ट"}, nullptr, 2100, "छाडकट"},
        {{u"श्रा", u"ज"}, nullptr, 1900, "आज"},
        {{u"म", u"ग", u"र"}, &older_a_in_small_print, 1000, "अगर"},
        {{u"म", u"च", u"ल"}, &older_a_scanned, 1000, "अचल"},
        {{u"म", u"च", u"ल"}, &ma_scanned, 1000, "मचल"},
        {{u"छौ", u"र"}, nullptr, 1900, "और"},
        // Read as SA or CA, only a poor reading whose picture shows both arms of the curl is the older A.
        {{u"सं", u"त", u"र", u"ण"}, &older_a, 1900, "अंतरण"},
        {{u"सं", u"त", u"र", u"ण"}, &older_a, 1000, "संतरण"},
        {{u"सं", u"त", u"र", u"ण"}, &sa, 1900, "संतरण"},
        {{u"स", u"फ", u"ल"}, &sa, 1900, "सफल"},
        {{u"सौ", u"स", u"र"}, &older_a_scanned, 1900, "औसर"},
        {{u"चा", u"द", u"र"}, &older_a, 2100, "आदर"},
        {{u"चा", u"द", u"र"}, &sa, 2100, "चादर"},
        {{u"म", u"न", u"श", u"व", u"र"}, &older_a, 1900, "अनश्वर", {{u"श", 2583}, {u"श्\u200D", 2614}}},
    };
    for (const auto& [readings, picture, distance, text, third] : cases) {
        RecognizerContext context = line_of(readings);
        GlyphNode& first = *context.line.first();
        first.candidates.best().distance = distance;
        if (picture) first.bitmap = *picture;
        if (!third.empty()) {
            GlyphCandidates& candidates = first.next->next->candidates;
            candidates = {};
            for (const auto& [codes, at] : third) candidates.push_back({*context.classes.find(codes), at});
        }
        EXPECT_EQ(after_word_pass(context), text);
    }
}

// Older faces draw NA as a RA joined to a NA without its bar, and the right part reads as the half form of NA: the two
// are one NA where that makes a word, and a RA and a NA where the bar alone was missed. No word ends in a half form, so
// at a word's end they are that NA also where another misread glyph keeps the word from the list, and that glyph is
// mended after; within a word they stay apart unless the NA makes a word.
// Two listed words written as one, which the list lacks, read where a doubtful glyph's close reading makes them; a
// reading far behind, or a word too short to be taken for two, is left as it is.
TEST(HindiWords, ReadACompoundOfTwoListedWords) {
    const struct {
        std::vector<std::u16string_view> readings;
        Readings doubtful;  // of the fifth glyph
        const char* text;
    } cases[] = {
        {{u"का", u"ग", u"ज\u093C", u"क", u"त", u"म"}, {{u"त", 1000}, {u"ल", 1150}}, "कागज़कलम"},
        {{u"का", u"ग", u"ज\u093C", u"क", u"त", u"म"}, {{u"त", 1000}, {u"ल", 1400}}, "कागज़कतम"},
        {{u"ब", u"स", u"क", u"ल", u"त"}, {{u"त", 1000}, {u"म", 1150}}, "बसकलत"},  // बस and कलम
    };
    for (const auto& [readings, doubtful, text] : cases) {
        RecognizerContext context = line_of(readings);
        GlyphNode& glyph = *context.line.first()->next->next->next->next;
        glyph.candidates = {};
        for (const auto& [codes, distance] : doubtful)
            glyph.candidates.push_back({*context.classes.find(codes), distance});
        EXPECT_EQ(after_word_pass(context), text);
    }
}

TEST(HindiWords, JoinTheHalvesOfTheOlderNa) {
    const std::pair<std::vector<std::u16string_view>, std::string> cases[] = {
        {{u"बा", u"र", u"ण्\u200D"}, "बाण"},       {{u"हि", u"र", u"र", u"ण्\u200D"}, "हिरण"},
        {{u"क", u"र", u"ण्\u200D"}, "करण"},        {{u"म", u"ना", u"व", u"र", u"र", u"ण्\u200D"}, "अनावरण"},
        {{u"क", u"र", u"ण्\u200D", u"ड"}, "करण्ड"},
    };
    for (const auto& [readings, text] : cases) {
        RecognizerContext context = line_of(readings);
        EXPECT_EQ(after_word_pass(context), text);
    }
}

// The arch of the sign I can come down on the head line both over its stem and over the letter after it; it still
// belongs to its stem, or the stem goes to the syllable before and the letter reads as one with the sign E.
TEST(HindiShapeRules, FindTheDotAtTheFootOfTheArchOfTheSignI) {
    // The arch of the sign i over a va, as small print leaves it, with the rows below the head line cut short. An
    // anusvara that touches the arch where it comes down is no mark of its own; an arch that ends in the air or comes
    // down smoothly has no dot.
    const std::initializer_list<std::string_view> dotted = {
        "......###########..................", ".....###############...............",
        ".....#################.............", "....#####.......########...........",
        "...#####...........######....###...", "...####..............#####..####...",
        "...###.................##########..", "...###...................#######...",
        "....##....................####.....", "....###.....................##.....",
        "....###......................##....", "....###......................###...",
        ".##################################", "###################################",
        ".##################################", "....#####...................#####..",
        ".....###.....................###...", ".....###..........#######....###...",
        ".....###........################...", ".....####......#####...#########...",
        ".....###......###............###...", ".....###.......###..........####...",
        ".....###.........###############...", ".....####...........#####....###...",
        ".....###.....................###...", ".....###.....................###...",
    };
    const std::initializer_list<std::string_view> smooth = {
        "......###########..................", ".....###############...............",
        ".....#################.............", "....#####.......########...........",
        "...#####...........######..........", "...####..............#####.........",
        "...###.................#####.......", "...###...................#####.....",
        "....##....................####.....", "....###.....................##.....",
        "....###......................##....", "....###......................###...",
        ".##################################", "###################################",
        ".##################################", "....#####...................#####..",
        ".....###.....................###...", ".....###..........#######....###...",
        ".....###........################...", ".....####......#####...#########...",
        ".....###......###............###...", ".....###.......###..........####...",
        ".....###.........###############...", ".....####...........#####....###...",
        ".....###.....................###...", ".....###.....................###...",
    };
    const std::initializer_list<std::string_view> short_arch = {
        "...#########............", "..############..........", ".###############........", ".#####......######......",
        ".###.........######.....", "###............#####....", "###..............####...", "###.....................",
        "###.....................", ".##.....................", ".##.....................", ".###....................",
        "########################", "########################", "########################", ".#####..........####....",
        "..###...........####....", "..###......#########....", "..###......#########....", "..###.......######......",
        "..###........####.......", "..###.........###.......", "..###...........###.....", "..###............####...",
        "..###.............####..", "..###..............####.",
    };
    const struct {
        const char* what;
        std::initializer_list<std::string_view> rows;
        std::u16string_view codes;
        bool dot_on_leg;          // a dot is put on the leg of the arch, short of its end
        bool classifier_saw_dot;  // it offers the dotted reading within a tenth of the best distance
        std::u16string_view reading;
    } cases[] = {
        {"a dot at the foot of the arch", dotted, u"वि", false, false, u"विं"},
        {"an arch that comes down smoothly", smooth, u"वि", false, true, u"वि"},
        {"an arch that ends in the air", short_arch, u"रि", false, true, u"रि"},
        {"a dot on the leg of the arch", smooth, u"वि", true, true, u"विं"},
        {"a notch that the classifier took for none", smooth, u"वि", true, false, u"वि"},
    };
    // The dot on the leg leaves a notch below it, as a rounded end of the arch would.
    constexpr struct {
        int row, left, right;  // from the top
    } kDotOnLeg[] = {{4, 28, 31}, {5, 27, 32}, {6, 27, 32}, {7, 28, 31}, {8, 26, 30}};
    for (const auto& [what, rows, codes, dot_on_leg, classifier_saw_dot, reading] : cases) {
        GlyphNode glyph;
        glyph.bitmap = test::drawn(rows);
        if (dot_on_leg)
            for (const auto& [row, left, right] : kDotOnLeg)
                for (int x = left; x <= right; ++x) glyph.bitmap.set_ink(x, glyph.bitmap.height() - 1 - row);
        glyph.box = {0, glyph.bitmap.height() - 1, glyph.bitmap.width() - 1, 0};
        glyph.candidates.push_back({*devanagari_classes().find(codes), 1275});
        const std::u16string dotted_reading = std::u16string(codes) + u"\u0902";
        glyph.candidates.push_back({*devanagari_classes().find(dotted_reading), classifier_saw_dot ? 1400 : 1900});
        std::u16string read(codes);
        rule_anusvara(GlyphPicture(glyph), read, 30);
        EXPECT_EQ(to_utf8(read), to_utf8(reading)) << what;
    }
}

// A dot set close to the leg of the arch touches it only lower down, so that a row above crosses it apart from the
// leg. Some arches cross a row three times where they curl, so the classifier must offer the dot as well.
TEST(HindiShapeRules, FindADotBesideTheLegOfTheArch) {
    const std::string_view head = "###################################";
    const std::initializer_list<std::string_view> rows = {
        "......###########..................",
        ".....###############...............",
        ".....#################.............",
        "....#####.......########...........",
        "...#####...........######..####....",
        "...####..............#####.#####...",
        "...###.................##########..",
        "...###...................#####.....",
        "....##....................####.....",
        "....###.....................##.....",
        "....###......................##....",
        "....###......................###...",
        head,
        head,
        head,
        "....#####...................#####..",
        ".....###.....................###...",
        ".....###..........#######....###...",
        ".....###........################...",
        ".....###......###............###...",
        ".....###.......###..........####...",
    };
    for (const auto& [dotted_distance, reading] : {std::pair{1500, u"विं"}, std::pair{1900, u"वि"}}) {
        GlyphNode glyph;
        glyph.bitmap = test::drawn(rows);
        glyph.box = {0, glyph.bitmap.height() - 1, glyph.bitmap.width() - 1, 0};
        glyph.candidates.push_back({*devanagari_classes().find(u"वि"), 1275});
        glyph.candidates.push_back({*devanagari_classes().find(u"विं"), dotted_distance});
        std::u16string read = u"वि";
        rule_anusvara(GlyphPicture(glyph), read, 30);
        EXPECT_EQ(to_utf8(read), to_utf8(reading)) << dotted_distance;
    }
}

// An anusvara is a dot. A candra of the sign of English O that stands apart from its stem reads as the sign AA with
// an anusvara: an arc that opens upwards is that candra. A flat blob, a candrabindu whose dot ran into its arc, or a
// thin slanting stroke is a candrabindu, unless the sign before it has a stroke above the head line of its own.
TEST(HindiShapeRules, TellTheCandraOfEnglishOFromAnAnusvara) {
    const auto glyph_with = [](std::string_view first, std::string_view second) {
        std::vector<std::string_view> rows = {first,
                                              second,
                                              "....................",
                                              "....................",
                                              "####################",
                                              "####################"};
        for (int row = 6; row < 20; ++row) rows.push_back(row == 13 ? "..#########......##." : "..##.....##......##.");
        GlyphNode glyph;
        GlyphBitmap bitmap(20, int(rows.size()));
        for (int y = 0; y < int(rows.size()); ++y)
            for (int x = 0; x < 20; ++x) bitmap.set_ink(x, int(rows.size()) - 1 - y, rows[y][x] == '#');
        glyph.bitmap = bitmap;
        glyph.box = {0, bitmap.height() - 1, bitmap.width() - 1, 0};
        return glyph;
    };
    const struct {
        const char* what;
        std::string_view first, second;
        std::u16string_view codes, reading;
    } cases[] = {
        {"an arc", "............##...##.", ".............#####..", u"मां", u"मॉ"},
        {"a dot", "...............##...", "...............##...", u"मां", u"मां"},
        {"a candrabindu run together", "..............###...", ".............#####..", u"मां", u"माँ"},
        {"a dot a pixel wider than tall", "...............###..", "...............###..", u"मं", u"मं"},
        {"a slanting stroke", "...............###..", ".............###....", u"मं", u"मँ"},
        {"a slanting stroke over the sign E", "...............###..", ".............###....", u"में", u"में"},
    };
    for (const auto& [what, first, second, codes, reading] : cases) {
        std::u16string read(codes);
        rule_candra(GlyphPicture(glyph_with(first, second)), read, 20);
        EXPECT_EQ(to_utf8(read), to_utf8(reading)) << what;
    }
}

// Small print binarises the anusvara after the sign E to a dot of two pixels by three, beside the hook of the sign.
// That is a dot; a stroke of two by four is not.
TEST(HindiShapeRules, FindTheSmallDotOfSmallPrint) {
    const std::initializer_list<std::string_view> rows = {
        "..##..........", "...##.........", "....##........", ".....##.......", "......##......", ".......#......",
        "##############", "##############", "..........##..", "..........##..", "...####...##..", "..##..##..##..",
        "..##..##..##..", "...####...##..", ".....##...##..", "......##..##..", ".......#####..", "..........##..",
    };
    const struct {
        const char* what;
        int width, height;
        std::u16string_view reading;
    } cases[] = {
        {"a dot of two by three", 2, 3, u"कें"}, {"a dot of three by two", 3, 2, u"कें"}, {"a stroke", 2, 4, u"के"}};
    for (const auto& [what, width, height, reading] : cases) {
        GlyphNode glyph;
        glyph.bitmap = test::drawn(rows);
        for (int y = 0; y < height; ++y)
            for (int x = 9; x < 9 + width; ++x) glyph.bitmap.set_ink(x, glyph.bitmap.height() - 2 - y);
        glyph.box = {0, glyph.bitmap.height() - 1, glyph.bitmap.width() - 1, 0};
        glyph.candidates.push_back({*devanagari_classes().find(u"के"), 1300});
        std::u16string read(u"के");
        rule_anusvara(GlyphPicture(glyph), read, 20);
        EXPECT_EQ(to_utf8(read), to_utf8(reading)) << what;
    }
}

// The bowl of KA closes in paper; some faces draw KRA as a KA whose bowl runs out to the lower left into the stroke of
// RA. The picture settles only a close call, and a half form of KA is left as it is.
TEST(HindiShapeRules, TellKraFromKaByTheBowl) {
    const std::initializer_list<std::string_view> ring = {
        "################", "################", ".......##.......", ".......##.......",
        "..#######..###..", ".##....##.##..#.", ".##....####....#", ".##....##......#",
        "..#######.....#.", ".......##...##..", ".......##.......", ".......##.......",
    };
    const std::initializer_list<std::string_view> open = {
        "################", "################", ".......##.......", ".......##.......",
        "..#######..###..", ".##....##.##..#.", ".##....####....#", ".##....##......#",
        "##.....##.....#.", "#......##...##..", ".......##.......", ".......##.......",
    };
    const struct {
        const char* what;
        std::initializer_list<std::string_view> rows;
        std::u16string_view codes;
        int kra_distance;  // against 1600 for the reading
        std::u16string_view reading;
    } cases[] = {
        {"a ring", ring, u"क", 1620, u"क"},
        {"an open bowl", open, u"क", 1620, u"क्र"},
        {"an open bowl with a sign", open, u"का", 1620, u"क्रा"},
        {"an open bowl, far from KRA", open, u"क", 1900, u"क"},
        {"a half form", open, u"क्\u200D", 1620, u"क्\u200D"},
    };
    for (const auto& [what, rows, codes, kra_distance, reading] : cases) {
        GlyphNode glyph;
        glyph.bitmap = test::drawn(rows);
        glyph.box = {0, glyph.bitmap.height() - 1, glyph.bitmap.width() - 1, 0};
        glyph.candidates.push_back({*devanagari_classes().find(codes), 1600});
        if (const GlyphClass* kra = devanagari_classes().find(std::u16string(codes).insert(1, u"्र")))
            glyph.candidates.push_back({*kra, kra_distance});
        std::u16string read(codes);
        rule_ka_kra(GlyphPicture(glyph), read);
        EXPECT_EQ(to_utf8(read), to_utf8(reading)) << what;
    }
}

// The stroke of the sign O broken where it leaves the stem leaves a stub on the head line, under the anusvara and apart
// from it: the reading of the sign AA with an anusvara is the sign O with one. A lone dot, or a stub with no mark
// above it, leaves the reading as it is.
TEST(HindiShapeRules, ReadAStubUnderAnAnusvaraAsTheSignO) {
    const std::string_view dot = ".........##.", stub_top = ".......##...", stub = ".......###..",
                           stub_foot = "........##..", none = "............";
    const struct {
        const char* what;
        std::initializer_list<std::string_view> marks;  // the seven rows above the head line
        std::u16string_view reading;
    } cases[] = {
        {"a stub under a dot", {dot, dot, none, none, stub_top, stub, stub_foot}, u"लों"},
        {"a dot alone", {dot, dot, none, none, none, none, none}, u"लां"},
        {"a stub alone", {none, none, none, none, stub_top, stub, stub_foot}, u"लां"},
    };
    for (const auto& [what, marks, reading] : cases) {
        std::vector<std::string_view> rows(marks);
        rows.insert(rows.end(), 2, "############");
        rows.insert(rows.end(), 15, "..##...#..##");
        GlyphNode glyph;
        glyph.bitmap = GlyphBitmap(12, int(rows.size()));
        for (int y = 0; y < int(rows.size()); ++y)
            for (int x = 0; x < 12; ++x) glyph.bitmap.set_ink(x, int(rows.size()) - 1 - y, rows[y][x] == '#');
        glyph.box = {0, glyph.bitmap.height() - 1, glyph.bitmap.width() - 1, 0};
        glyph.candidates.push_back({*devanagari_classes().find(u"लां"), 1300});
        glyph.candidates.push_back({*devanagari_classes().find(u"लों"), 1700});
        std::u16string read = u"लां";
        rule_sign_o_under_dot(GlyphPicture(glyph), read);
        EXPECT_EQ(to_utf8(read), to_utf8(reading)) << what;
    }
}

// The classifier can read the two strokes of the sign AI as the one of E; the picture shows two. An anusvara beside
// the stroke of E shows as two as well, where the classifier ranks the anusvara above the sign AI.
// Small print loses the thin turn of the sign O and leaves a stub over the stem of the sign AA. A face whose stem pokes
// a row over the head line, or a stroke elsewhere over it, makes no sign O. A broken arch of the sign II leaves two
// stubs, over the stem and over the letter.
TEST(HindiShapeRules, ReadStubsOverTheStemOfAaAsTheSignOOrII) {
    std::vector<std::string_view> body = {
        "######################", "######################", "######################", "..###.....###.....###.",
        "..###.....###.....###.", "..###....####.....###.", "..#########.......###.", "...#######........###.",
        "..........###.....###.", "...........###....###.", "............###...###.", ".............###..###.",
    };
    body.insert(body.end(), 15, "..................###.");
    const struct {
        const char* what;
        std::vector<std::string_view> above;
        std::u16string_view reading;
        std::u16string_view read_as = u"मा";  // offered with the sign O
    } cases[] = {
        {"a stub", {"..................###.", "...................##.", "..................###."}, u"मो"},
        {"a stub read as an anusvara, the head line's top a row uneven",
         {"..................##..", "...................##.", "..................###.", "###...............###."},
         u"मो",
         u"मां"},
        {"a dot that ran into the head line",
         {"................####..", "................####..", "................####..", "................####.."},
         u"मां",
         u"मां"},
        {"nothing", {}, u"मा"},
        {"a stem that pokes a row over the head line", {"..................###."}, u"मा"},
        {"a stroke over the letter as well",
         {"...##.............###.", "....##............###.", ".....##...........###."},
         u"मा"},
        {"a stub over the stem and one over the letter",
         {"........##........###.", "........##........###.", "........##........###."},
         u"मी"},
    };
    for (const auto& [what, above, reading, read_as] : cases) {
        std::vector<std::string_view> rows = above;
        rows.insert(rows.end(), body.begin(), body.end());
        GlyphNode glyph = glyph_of(rows);
        for (const std::u16string_view codes : {read_as, std::u16string_view(u"मो")})
            glyph.candidates.push_back({*devanagari_classes().find(codes), 1500});
        std::u16string read(read_as);
        rule_sign_o_stub(GlyphPicture(glyph), read);
        rule_sign_ii_stubs(GlyphPicture(glyph), read);
        EXPECT_EQ(to_utf8(read), to_utf8(reading)) << what;
    }
}

// The strokes of the sign AI stand side by side above the head line, or, where they run together, the inner one begins
// on its own beside the outer one. A dot beside a stroke is an anusvara; where the reading has the anusvara, the dot
// is no stroke, though it binarised taller than wide. Small print has a head line of three rows. The loop of a letter
// that reaches just over the head line, beside the one stroke of the sign E, is no second stroke.
TEST(HindiShapeRules, CountTheStrokesOfTheSignAi) {
    const std::vector<std::string_view> apart = {"....##....##....", "....##....##....", "....##....##...."};
    const std::vector<std::string_view> one = {"....##..........", "....##..........", "....##.........."};
    const std::vector<std::string_view> run_together = {"......##........", ".......##.......", "........##......",
                                                        "..##.....##.....", "...##....##.....", "....#######.....",
                                                        ".....######....."};
    const std::vector<std::string_view> a_pixel_apart = {"......##........", ".......##.......", "........##......",
                                                         "........##......", "....###.####....", ".....#######....",
                                                         "......######....", ".......#####....", "........####...."};
    const std::vector<std::string_view> stroke_and_dot = {"....##.....##...", "....##.....##...", "....##.....##...",
                                                          "....##.........."};
    const std::vector<std::string_view> strokes_and_dot = {"....##.....##...", "....##.....##...", "....##..##......",
                                                           "....##..##......", "....##..##......"};
    std::vector<std::string_view> tall_dot(6, "....##.....####.");
    tall_dot.insert(tall_dot.end(), 5, "....##..........");
    const std::vector<std::string_view> long_apart(11, "....##....##....");
    std::vector<std::string_view> one_beside_loop = {
        "....##..........", "....##..........", ".....##.........", ".....##.........", "......##........",
        "......##........", ".......##.......", ".......##.......", "........##......", "........##......",
        ".........##.....", ".........##.....", "..##......##....", "..##......##...."};
    one_beside_loop.insert(one_beside_loop.end(), 2, "...........##...");
    const struct {
        const char* what;
        std::vector<std::string_view> strokes;
        int headline_rows;
        std::vector<std::u16string_view> readings;
        std::u16string_view reading;
        int body_rows = 12;
    } cases[] = {
        {"two strokes", apart, 4, {u"के", u"कै", u"कें"}, u"कै"},
        {"one stroke", one, 4, {u"के", u"कै", u"कें"}, u"के"},
        {"a stroke and a dot", apart, 4, {u"के", u"कें", u"कै"}, u"के"},
        {"two strokes over a thin head line", apart, 3, {u"के", u"कै", u"कें"}, u"कै"},
        {"two strokes that run together", run_together, 3, {u"के", u"कै", u"कें"}, u"कै"},
        {"two strokes a pixel apart where they meet", a_pixel_apart, 3, {u"को", u"कौ"}, u"कौ"},
        {"one stroke and the anusvara", stroke_and_dot, 4, {u"कें", u"कैं"}, u"कें"},
        {"two strokes and the anusvara", strokes_and_dot, 4, {u"कें", u"कैं"}, u"कैं"},
        {"one stroke and an anusvara taller than wide", tall_dot, 4, {u"कें", u"कैं"}, u"कें"},
        {"two long strokes read with an anusvara", long_apart, 4, {u"कें", u"कैं"}, u"कैं"},
        {"two strokes read with an anusvara that the classifier ranks below none",
         long_apart,
         4,
         {u"कें", u"कै", u"कैं"},
         u"कै"},
        {"two strokes and the anusvara, ranked below none", strokes_and_dot, 4, {u"कें", u"कै", u"कैं"}, u"कैं"},
        {"one stroke beside a loop just over the head line", one_beside_loop, 4, {u"के", u"कै", u"कें"}, u"के", 20},
    };
    for (const auto& [what, strokes, headline_rows, readings, reading, body_rows] : cases) {
        const std::string_view headline = "################", body = "..##.........##.";
        std::vector<std::string_view> rows = strokes;
        rows.push_back("................");
        rows.insert(rows.end(), headline_rows, headline);
        rows.insert(rows.end(), body_rows, body);
        GlyphNode glyph = glyph_of(rows);
        for (int distance = 1200; const std::u16string_view codes : readings)
            glyph.candidates.push_back({*devanagari_classes().find(codes), distance += 100});
        std::u16string read(readings.front());
        rule_sign_ai(GlyphPicture(glyph), read, 20);
        EXPECT_EQ(to_utf8(read), to_utf8(reading)) << what;
    }
}

// The two strokes settle the sign even where the classifier offers no reading with it.
TEST(HindiShapeRules, TakeTheSignAuThatThePictureShowsThoughNotOffered) {
    std::vector<std::string_view> rows = {"....##....##....", "....##....##....", "....##....##....",
                                          "................"};
    rows.insert(rows.end(), 4, "################");
    rows.insert(rows.end(), 12, "..##.........##.");
    EXPECT_EQ(after_shape_rules(rows, {{u"को", 1300}, {u"के", 1500}}), "कौ");
}

// The classifier may read a letter without the nukta that stands as a dot of its own under it. A dot beside the letter
// is no nukta, nor is one that only a poor reading or a far one would take.
TEST(HindiShapeRules, GiveALetterTheNuktaThatThePictureShows) {
    const auto drawn_with = [](std::string_view dot) {
        std::vector<std::string_view> rows = {"################...", "################..."};
        rows.insert(rows.end(), 6, "..##.......##......");
        rows.insert(rows.end(), 10, "..###########......");
        rows.insert(rows.end(), 2, "...................");
        rows.insert(rows.end(), 3, dot);
        return rows;
    };
    const std::string_view under = ".....###...........", beside = "................###", none = "...................";
    const struct {
        const char* what;
        std::string_view dot;
        Readings readings;
        const char* reading;
    } cases[] = {
        {"a dot under the letter", under, {{u"डी", 1300}, {u"ड़ी", 1500}}, "ड़ी"},
        {"no dot", none, {{u"डी", 1300}, {u"ड़ी", 1500}}, "डी"},
        {"a dot beside the letter", beside, {{u"डी", 1300}, {u"ड़ी", 1500}}, "डी"},
        {"a letter without a nukta", under, {{u"टी", 1300}, {u"ड़ी", 1500}}, "टी"},
        {"the nukta read far worse", under, {{u"डी", 1300}, {u"ड़ी", 2500}}, "डी"},
        {"a letter read poorly", under, {{u"डी", 2000}, {u"ड़ी", 2100}}, "डी"},
    };
    for (const auto& [what, dot, readings, reading] : cases)
        EXPECT_EQ(after_shape_rules(drawn_with(dot), readings), reading) << what;
}

// A dot that binarises wider than tall, by as much as small dots widen, is still the nukta that the classifier read;
// a stroke as low is not.
TEST(HindiShapeRules, KeepANuktaThatTheBinarisationWidened) {
    std::vector<std::string_view> rows = {"################...", "################..."};
    rows.insert(rows.end(), 6, "..##.......##......");
    rows.insert(rows.end(), 10, "..###########......");
    rows.insert(rows.end(), 2, "...................");
    const auto with = [&](std::string_view dot) {
        std::vector<std::string_view> drawn = rows;
        drawn.insert(drawn.end(), 3, dot);
        return drawn;
    };
    const Readings readings = {{u"ड़ी", 1300}, {u"डी", 1500}};
    expect_shape_readings({
        {"a round dot", with(".....###..........."), readings, "ड़ी"},
        {"a dot widened by a pixel on each side", with(".....######........"), readings, "ड़ी"},
        {"a stroke", with(".....#########....."), readings, "डी"},
    });
}

// A dot that binarises up to half again as tall as wide is still the nukta that the classifier read; one twice as
// tall is a stroke.
TEST(HindiShapeRules, KeepANuktaThatTheBinarisationLengthened) {
    const auto with = [](int dot_rows, std::string_view dot) {
        std::vector<std::string_view> rows = {"################...", "################..."};
        rows.insert(rows.end(), 6, "..##.......##......");
        rows.insert(rows.end(), 10, "..###########......");
        rows.insert(rows.end(), 2, "...................");
        rows.insert(rows.end(), dot_rows, dot);
        return rows;
    };
    const Readings readings = {{u"ज़े", 1300}, {u"जे", 1500}};
    expect_shape_readings({
        {"four wide and six high", with(6, ".....####.........."), readings, "ज़े"},
        {"three wide and six high", with(6, ".....###..........."), readings, "जे"},
    });
}

// A letter with the sign E, whose stroke rises from the head line to the upper left, and maybe a dot of its own over
// the right, which the reading took for a reph, or lost, or took the stroke of the sign for a reph instead.
TEST(HindiShapeRules, GiveBackTheAnusvaraThatAReadingLost) {
    const auto drawn = [](bool dotted) {
        std::vector<std::string_view> rows =
            dotted ? std::vector<std::string_view>{"..##........###.", "...##.......###.", "....##......###."}
                   : std::vector<std::string_view>{"..##............", "...##...........", "....##.........."};
        rows.insert(rows.end(), {".....##.........", "......##........", ".......##.......", "################",
                                 "################"});
        rows.insert(rows.end(), 14, "..##.......##...");
        return rows;
    };
    const auto dotted = drawn(true), plain = drawn(false);
    const Readings dot_as_reph = {{u"र्ने", 1500}, {u"ने", 1590}, {u"नें", 1800}, {u"र्नें", 1950}};
    expect_shape_readings({
        {"the dot read as a reph", dotted, dot_as_reph, "नें"},
        {"the sign E read as a reph", dotted, {{u"र्न", 1400}, {u"नें", 1450}, {u"र्ने", 1460}}, "नें"},
        {"no dot", plain, dot_as_reph, "र्ने"},
        {"the dotted reading far worse", dotted, {{u"र्ने", 1500}, {u"ने", 1590}, {u"नें", 2000}}, "र्ने"},
        {"a reph and an anusvara read", dotted, {{u"र्नें", 1500}, {u"नें", 1550}}, "र्नें"},
    });
}

// A letter with the sign AA, or O, under a mark apart from the head line.
std::vector<std::string_view> under_mark(std::initializer_list<std::string_view> mark) {
    std::vector<std::string_view> rows = mark;
    rows.push_back("................");
    rows.insert(rows.end(), 2, "################");
    rows.insert(rows.end(), 14, "..##.......##...");
    return rows;
}

const std::vector<std::string_view> kTick =
    under_mark({"........#.......", "........##......", ".........##.....", "..........##..#.", "...........####."});

// A face that draws the candrabindu as a cup draws the candra of the sign of English O as a tick, which the classifier
// takes for a nasal sign over the sign AA or O. A cup stays a candrabindu, and a tick stays what the classifier reads
// far better.
TEST(HindiShapeRules, ReadATickOverTheStemAsTheCandraOfEnglishO) {
    const auto cup = under_mark({"........#.....#.", "........#.....#.", "........##...##.", ".........#####.."});
    expect_shape_readings({
        {"a tick read as a candrabindu", kTick, {{u"पाँ", 1300}, {u"पॉ", 1500}}, "पॉ"},
        {"a tick read as an anusvara", kTick, {{u"पां", 1300}, {u"पॉ", 1500}}, "पॉ"},
        {"a tick read as O with an anusvara", kTick, {{u"पों", 1300}, {u"पॉ", 1500}}, "पॉ"},
        {"a tick, English O read far worse", kTick, {{u"पाँ", 1300}, {u"पॉ", 2500}}, "पाँ"},
        {"a cup", cup, {{u"पाँ", 1300}, {u"पॉ", 1500}}, "पाँ"},
    });
}

// The word list holds loans with the sign O in place of that of English O; the candra that the picture shows stays,
// and so does a nukta that it shows under a letter whose candra is drawn as a cup. A cup is no anusvara: where English
// O makes no word, it is the cup of a candrabindu whose dot ran into it.
TEST(HindiWords, KeepTheCandraOfEnglishOThatThePictureShows) {
    const std::vector<std::string_view> cup =
        under_mark({"........#.....#.", "........#.....#.", "........##...##.", ".........#####.."});
    std::vector<std::string_view> cup_over_nukta = cup;
    cup_over_nukta.insert(cup_over_nukta.end(), 2, "................");
    cup_over_nukta.insert(cup_over_nukta.end(), 3, "......###.......");
    const std::vector<std::string_view> none;
    const struct {
        const char* what;
        const std::vector<std::string_view>& rows;
        Readings readings;
        std::u16string_view next;
        const char* text;
    } cases[] = {
        {"a tick", kTick, {{u"डॉ", 1300}, {u"डो", 1320}}, u"र", "डॉर"},
        {"no picture", none, {{u"डॉ", 1300}, {u"डो", 1320}}, u"र", "डोर"},
        {"a cup over a nukta", cup_over_nukta, {{u"फ़ॉ", 1300}, {u"फो", 1320}}, u"म", "फ़ॉम"},
        {"a cup, read with an anusvara too", cup, {{u"दॉ", 1300}, {u"दां", 1320}}, u"त", "दाँत"},
        {"no picture, read with an anusvara too", none, {{u"दॉ", 1300}, {u"दां", 1320}}, u"त", "दांत"},
    };
    for (const auto& [what, rows, readings, next, text] : cases) {
        RecognizerContext context = line_of({});
        GlyphNode& glyph = add_readings(context, 0, readings);
        if (!rows.empty()) {
            glyph.bitmap = glyph_of(rows).bitmap;
            glyph.box = {0, glyph.bitmap.height() - 1, glyph.bitmap.width() - 1, 0};
        }
        add_readings(context, 30, {{next, 1300}});
        EXPECT_EQ(after_word_pass(context), text) << what;
    }
}

// The model has no class for GNA and reads it as GRA; the word list tells which the word takes.
TEST(HindiWordPass, ReadsGraAsTheConjunctGnaThatTheWordTakes) {
    const std::pair<std::vector<std::u16string_view>, std::string> cases[] = {
        {{u"म", u"ग्र"}, "मग्न"},
        {{u"न", u"ग्र"}, "नग्न"},
        {{u"ग्रा", u"म"}, "ग्राम"},
        {{u"व", u"ग्रे", u"म"}, "वग्रेम"},
    };
    for (const auto& [readings, text] : cases) {
        RecognizerContext context = line_of(readings);
        EXPECT_EQ(after_word_pass(context), text);
    }
}

// Worn print may leave of a reph only the tip over the right of its letter, which reads as an anusvara; the word list
// tells the two apart, also where the reph belongs to a conjunct and is written before its half forms.
TEST(HindiWordPass, ReadsTheTipOfARephThatTheWordTakes) {
    const std::pair<std::vector<std::u16string_view>, std::string> cases[] = {
        {{u"ध", u"मं"}, "धर्म"},
        {{u"सा", u"म", u"थ्\u200D", u"यं"}, "सामर्थ्य"},
        {{u"में"}, "में"},
    };
    for (const auto& [readings, text] : cases) {
        RecognizerContext context = line_of(readings);
        EXPECT_EQ(after_word_pass(context), text);
    }
}

// Whether the left stroke of GA or PA meets the stem settles PRA against GRA, unless the classifier reads the one
// clearly better than the other: a face that the model has not seen may close or open that stroke in its own way.
TEST(HindiShapeRules, TellGraFromPraOnlyWhereTheClassifierIsInDoubt) {
    std::vector<std::string_view> open = {"################", "################"};
    open.insert(open.end(), 6, "..##.......##...");
    open.insert(open.end(), 14, "...........##...");
    std::vector<std::string_view> closed = {"################", "################"};
    closed.insert(closed.end(), 16, "..##.......##...");
    closed.insert(closed.end(), 4, "..###########...");
    expect_shape_readings({
        {"an open stroke, in doubt", open, {{u"प्र", 1000}, {u"ग्र", 1500}}, "ग्र"},
        {"an open stroke, PRA clearly better", open, {{u"प्र", 1000}, {u"ग्र", 2200}}, "प्र"},
        {"a closed stroke, in doubt", closed, {{u"ग्र", 1000}, {u"प्र", 1500}}, "प्र"},
        {"a closed stroke, GRA clearly better", closed, {{u"ग्र", 1000}, {u"प्र", 2200}}, "ग्र"},
    });
}

TEST(HindiSegmenter, GivesTheArchOfTheSignIToItsStem) {
    const char* const text = "चूंकि वह";
    static EngineLoader loader(ocr_data_directory());
    for (const double em : {28, 40}) {
        const render::Ink page = test::render_page(text, {test::Typeface::Devanagari, {.em = em}});
        for (const bool photographed : {false, true}) {
            const auto answer =
                OcrRecogPage(loader, test::grey_dib(photographed ? test::photograph(page) : render::scan(page)),
                             PageRequest::of(Language::Hindi));
            ASSERT_TRUE(answer && answer->blocks.size() == 1 && answer->blocks[0].lines.size() == 1) << em;
            EXPECT_EQ(to_utf8(text_of(answer->blocks[0].lines[0].chars)), text)
                << em << (photographed ? " px, photographed" : " px, scanned");
        }
    }
}

// The ink of the glyphs that the segmenter cuts from a page.
int glyph_ink(const render::Ink& page) {
    GlyphBitmap image(page.width, page.height);
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) image.set_ink(x, page.height - 1 - y, page.is_ink(x, y));
    const auto line = segment_glyphs(image);
    int ink = 0;
    for (const GlyphNode& glyph : line.value().glyphs) ink += glyph.bitmap.ink_count();
    return ink;
}

TEST(HindiSegmenter, KeepsADotOfSmallPrintAndDropsDirt) {
    // In small print an anusvara is a few pixels, no more than dirt. The dot that the font draws is put back as a
    // square of 3 by 3 pixels or a dot of 2 by 3 over the head line, which the glyphs keep, or as a stroke of 3 by 5,
    // which is dirt; so is the dot of 2 by 3 down among the letters.
    const test::Print print{test::Typeface::Devanagari, {.em = 40}};
    const render::Ink plain = test::render_page("वह मे", print);
    const render::Ink dotted = test::render_page("वह में", print);
    ASSERT_EQ(plain.width, dotted.width);
    int left = dotted.width, right = -1, top = dotted.height, bottom = -1;
    render::Ink undotted = dotted;
    for (int y = 0; y < dotted.height; ++y)
        for (int x = 0; x < dotted.width; ++x) {
            if (!dotted.is_ink(x, y) || plain.is_ink(x, y)) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
            undotted.at(x, y) = 0;
        }
    ASSERT_GE(right, left);
    const int without = glyph_ink(undotted);
    const struct {
        const char* what;
        int width, height, kept;
        bool between_words;  // low in the gap before the dotted word, rather than in the place of the dot
    } cases[] = {{"a round dot", 3, 3, 9, false},
                 {"a dot of two pixels by three", 2, 3, 6, false},
                 {"a stroke of dirt", 3, 5, 0, false},
                 {"two pixels by three between the words", 2, 3, 0, true}};
    for (const auto& [what, width, height, kept, between_words] : cases) {
        render::Ink page = undotted;
        // Between the words: seven of the font's dots to the left and four down, level with the letters' bodies.
        const int dots = between_words ? right - left : 0;
        const int x = (left + right) / 2 - width / 2 - 7 * dots, y = (top + bottom) / 2 - height / 2 + 4 * dots;
        for (int row = y; row < y + height; ++row)
            for (int column = x; column < x + width; ++column) page.at(column, row) = 255;
        EXPECT_EQ(glyph_ink(page) - without, kept) << what;
    }
}

TEST(HindiSegmenter, KeepsANuktaThinnerThanTheHeadLine) {
    // Small print at its own size leaves a nukta of two or three pixels a side, thinner than the head line. It stays
    // where it hangs under the foot of its letter, and is dirt far under it, or under large print.
    const struct {
        const char* what;
        double em;
        int width, height, gap, kept;  // the gap is the rows of paper between the foot and the dot
    } cases[] = {{"three by two, a row under the foot", 40, 3, 2, 1, 6},
                 {"two by three, three rows under", 40, 2, 3, 3, 6},
                 {"three by two, far under the foot", 40, 3, 2, 12, 0},
                 {"three by three, a row under the foot of large print", 96, 3, 3, 1, 0}};
    for (const auto& [what, em, width, height, gap, kept] : cases) {
        const test::Print print{test::Typeface::Devanagari, {.em = em}};
        const render::Ink dotted = test::render_page("घर पड़ा", print);
        render::Ink plain(dotted.width, dotted.height);
        render::stamp(plain, test::render_page("घर पडा", print), 0, 0);
        int left = dotted.width, right = -1, top = dotted.height;
        for (int y = 0; y < dotted.height; ++y)
            for (int x = 0; x < dotted.width; ++x)
                if (dotted.is_ink(x, y) && !plain.is_ink(x, y))
                    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y);
        ASSERT_GE(right, left) << what;
        // The foot of the letter over the font's dot.
        int foot = top;
        while (foot > 0 && !plain.is_ink((left + right) / 2, foot)) --foot;
        render::Ink page = plain;
        const int x = (left + right) / 2 - width / 2, y = foot + 1 + gap;
        for (int row = y; row < y + height; ++row)
            for (int column = x; column < x + width; ++column) page.at(column, row) = 255;
        EXPECT_EQ(glyph_ink(page) - glyph_ink(plain), kept) << what;
    }
}

TEST(HindiSegmenter, KeepsTheArchOfTheSignIIOverAShortWordOfSmallPrint) {
    // The foot of the arch thickens the head line of the short word on the right, whose bare head line is thinner than
    // the piece's measure counts; the arch still stands over the line's own bar and goes with the word.
    GlyphBitmap image = test::drawn({
        "....................................................#####...............",
        "..................................................#########.............",
        "................................................#############...........",
        "................................................####.....####...........",
        "...............................................###.........###..........",
        "...........................................................###..........",
        "............................................................####........",
        "............................................................####........",
        "............................................................####........",
        "............................................................####........",
        "###############################.....###################################.",
        "###############################.....###################################.",
        "###############################.....###################################.",
        "........###.......###.....###...................###...............###...",
        "........###.......###.....###...................###...............###...",
        "........###.......###.....###...................###...............###...",
        "........###.......###.....###...................###...............###...",
        "........###.......###.....###............#####..###..#####........###...",
        "........###.......###.....###...........#######.###.#######.......###...",
        "........###.......###.....###..........###...#########...###......###...",
        "........#####################..........##.....#######.....##......###...",
        "........#####################..........##.....#######.....##......###...",
        "........#####################..........##.....#######.....##......###...",
        "........###...............###..........###...#########...###......###...",
        "........###...............###...........#######.###.#######.......###...",
        "........###...............###............#####..###..#####........###...",
        "........###...............###...................###...............###...",
        "........###...............###...................###...............###...",
        "........###...............###...................###...............###...",
        "........###...............###...................###...............###...",
        "........###...............###...................###...............###...",
        "........................................................................",
    });
    const auto line = segment_glyphs(image);
    ASSERT_TRUE(line);
    int ink = 0;
    for (const GlyphNode& glyph : line->glyphs) ink += glyph.bitmap.ink_count();
    EXPECT_EQ(ink, image.ink_count());
}

TEST(HindiSegmenter, GivesANuktaUnderTheStemOfPhaToItsLetter) {
    // The nukta of PHA in small print can hang under its left stem, which is still one piece with the letter before
    // it when the dots are given out, where the letter's body reaches over no dot. A dot of three by three that hangs
    // a few rows under that stem goes with the glyphs; one far under it is dirt.
    const struct {
        const char* word;
        double em;
        int gap;   // the rows of paper between the foot of the stem and the dot
        int kept;  // of the dot's pixels
    } cases[] = {{"दफ़्तर", 38, 3, 9}, {"दफ़्तर", 40, 5, 9}, {"साफ़", 40, 4, 9}, {"साफ़", 40, 12, 0}};
    for (const auto& [word, em, gap, kept] : cases) {
        const test::Print print{test::Typeface::Devanagari, {.em = em}};
        std::string plain_word = word;
        plain_word.erase(plain_word.find("\u093C"), 3);
        const render::Ink dotted = test::render_page(word, print);
        render::Ink plain(dotted.width, dotted.height);
        render::stamp(plain, test::render_page(plain_word, print), 0, 0);
        int left = dotted.width, right = -1, top = dotted.height;
        for (int y = 0; y < dotted.height; ++y)
            for (int x = 0; x < dotted.width; ++x)
                if (dotted.is_ink(x, y) && !plain.is_ink(x, y))
                    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y);
        ASSERT_GE(right, left) << word;
        // Left of the font's own nukta, under the stem.
        const int column = (left + right) / 2 - 4;
        int foot = top;
        while (foot > 0 && !plain.is_ink(column, foot)) --foot;
        render::Ink page = plain;
        for (int row = foot + 1 + gap; row < foot + 4 + gap; ++row)
            for (int x = column - 1; x <= column + 1; ++x) page.at(x, row) = 255;
        EXPECT_EQ(glyph_ink(page) - glyph_ink(plain), kept) << word << " at " << em << ", " << gap << " rows under";
    }
}

TEST(HindiSegmenter, GivesAStrokeThatCameLooseToItsLetterAndKeepsAHyphen) {
    // Worn print cuts the bar of a half SA from its letter, and it is left as a dash that reaches from the letter's
    // columns into the next letter's. A dash between the words is a hyphen.
    const render::Ink page = test::render_page("वारत   तक", {test::Typeface::Devanagari, {.em = 48}});
    GlyphBitmap clean(page.width, page.height);
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) clean.set_ink(x, page.height - 1 - y, page.is_ink(x, y));
    const auto glyphs_of = [](GlyphBitmap image) {
        auto line = segment_glyphs(image);
        std::vector<GlyphBox> boxes;
        int ink = 0;
        for (const GlyphNode& glyph : line.value().glyphs) {
            boxes.push_back(glyph.box);
            ink += glyph.bitmap.ink_count();
        }
        return std::pair(boxes, ink);
    };
    const auto [boxes, ink] = glyphs_of(clean);
    ASSERT_EQ(boxes.size(), 5u);  // वा र त त क

    constexpr int kWidth = 10, kHeight = 3;
    // The first place between the letters' foot and their head line where the dash, with a margin of paper around
    // it, starts at one of the columns.
    const auto paper_for_dash = [&](int left, int right) -> std::optional<std::pair<int, int>> {
        for (int y = boxes[1].bottom + 2; y < boxes[1].top - 12; ++y)
            for (int x = left; x <= right; ++x) {
                bool paper = true;
                for (int row = y - 1; row <= y + kHeight && paper; ++row)
                    for (int column = x - 1; column <= x + kWidth && paper; ++column)
                        paper = !clean.is_ink(column, row);
                if (paper) return std::pair(x, y);
            }
        return std::nullopt;
    };
    const GlyphBox& ra = boxes[1];
    const struct {
        const char* what;
        int left, right;  // the columns where it may start
        std::size_t glyphs;
    } cases[] = {
        {"a dash mostly within RA", ra.right - kWidth + 2, ra.right - kWidth / 2 - 1, 5},
        {"a hyphen between the words", boxes[2].right + 2, boxes[3].left - kWidth - 2, 6},
    };
    for (const auto& [what, left, right, glyphs] : cases) {
        const auto place = paper_for_dash(left, right);
        ASSERT_TRUE(place) << what;
        GlyphBitmap image = clean;
        for (int y = place->second; y < place->second + kHeight; ++y)
            for (int x = place->first; x < place->first + kWidth; ++x) image.set_ink(x, y);
        const auto [dashed_boxes, dashed_ink] = glyphs_of(image);
        EXPECT_EQ(dashed_boxes.size(), glyphs) << what;
        EXPECT_EQ(dashed_ink, ink + kWidth * kHeight) << what;
    }
}

TEST(HindiSegmenter, SurvivesNoiseAndRejectsALineWithoutAHeadLine) {
    render::Random random({1});
    for (int round = 0; round < 200; ++round) {
        GlyphBitmap image(20 + round, 5 + round % 60);
        for (int stroke = 0; stroke < round; ++stroke) {
            const int left = static_cast<int>(random.below(image.width()));
            const int bottom = static_cast<int>(random.below(image.height()));
            for (int along = 0; along < 25; ++along)
                for (int across = 0; across < 4; ++across)
                    image.set_ink(left + (stroke % 2 ? along : across), bottom + (stroke % 2 ? across : along));
        }
        if (const auto line = segment_glyphs(image)) {
            for (const GlyphNode& glyph : line->glyphs) EXPECT_GT(glyph.bitmap.ink_count(), 0);
        }
    }
    GlyphBitmap hairlines = test::drawn({"########", "...#....", "...#....", "...#....", "...#...."});
    EXPECT_FALSE(segment_glyphs(hairlines));
}

}  // namespace
}  // namespace pg::ocr::script::devanagari
