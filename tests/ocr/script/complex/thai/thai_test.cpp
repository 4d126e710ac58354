/*
 * Most tests render a known Thai text and expect the recogniser to read it back; the others check
 * single steps behind that: the class table, recomposition, cluster bounds and the choice of
 * readings by words. The images come from thai_line, which draws at an em of 52 unless a test
 * passes its own style. The word tests share a fixture with the Thai lexicon loaded from the data
 * directory, and the last test goes through the engine's phrase request instead.
 */
#include <gmock/gmock.h>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/engine/phrase_requests.h"
#include "ocr/lexicon/word_lexicon.h"
#include "ocr/script/complex/thai/thai_classes.h"
#include "ocr/script/complex/thai/thai_passes.h"
#include "ocr/script/complex/thai/thai_words.h"
#include "tests/ocr/script/support/script_lines.h"
#include "tests/support/engine_pictures.h"

namespace pg::test {
namespace {

using namespace ocr;
using namespace ocr::script;
using namespace ocr::script::thai;
using testing::ElementsAre;

DibImage thai_line(std::string_view text, render::TextStyle style = {.em = 52}) {
    return line_image(text, {.typeface = Typeface::Thai, .style = style});
}

class ThaiWords : public testing::Test {
protected:
    // The context keeps only a pointer, so lexicon_ is declared before context_: it is built first
    // and destroyed last.
    ThaiWords() { context_.lexicon = &lexicon_; }

    const WordLexicon lexicon_ = WordLexicon::load(ocr_data_directory(), Language::Thai).value();
    RecognizerContext context_ = context_for(Language::Thai);
};

TEST(ThaiClasses, KeepTheOrderOfTheModel) {
    const std::pair<int, std::u16string_view> classes[] = {
        {94, u"《"}, {98, u"ก"},  {146, u"า"}, {148, u"฿"}, {157, u"๐"},
        {169, u"กั"}, {178, u"ก่"}, {616, u"ฮ์"}, {617, u"กั่"}, {1108, u"ฮู้"},
    };
    ASSERT_EQ(thai_classes().size(), 1109);
    for (const auto& [index, sequence] : classes)
        EXPECT_TRUE(thai_classes().sequence(class_at(index)) == sequence) << index;
}

// A consonant with U+0E4D followed by า must become one ำ, with a tone mark kept before it, and
// two เ in a row become แ. The closing เขา shows that a single เ and a plain า stay as they are.
TEST(ThaiClasses, RecomposeWhatIsPrintedInParts) {
    std::u16string text;
    for (std::u16string_view glyph : {u"น\u0E4D\u0E49", u"า", u"ท\u0E4D", u"า", u"เ", u"เ", u"ม่", u"เ", u"ข", u"า"})
        append_recomposed(text, glyph);
    EXPECT_EQ(to_utf8(text), "น้ำทำแม่เขา");
}

TEST(ThaiLine, ReadsStacksVowelsAndSpaces) {
    const char* lines[] = {
        "แม่ซื้อน้ำแข็งที่ตลาด", "คำถามนี้ยากมาก ใครตอบได้บ้าง", "ผู้หญิงคนนั้นปิ้งปลาอยู่ริมฝั่ง", "โรงเรียนเปิดวันจันทร์",
        "กาแฟร้อน 45 บาท", "เด็ก ๆ จะไปสวนสัตว์",         "เขาใช้ Linux ทุกวัน",    "วัดนี้ศักดิ์สิทธิ์มาก",
    };
    for (const char* text : lines)
        for (const render::TextStyle& style : {render::TextStyle{.em = 52}, {.em = 44, .degrees = 1.5, .weight = 0.01}})
            EXPECT_EQ(read_line(Language::Thai, thai_line(text, style)), text) << style.em;
}

TEST(ThaiLine, CutsTouchingLetters) {
    const std::string text = "คนขายของมากมายตามถนน";
    const DibImage tight = thai_line(text, {.em = 60, .tracking = -0.11});
    RecognizerContext uncut = context_for(Language::Thai, unpacked(tight));
    ASSERT_TRUE(segment_stacks(uncut));
    // The text has twenty letters and no marks, so at most seventeen stacks means that some
    // letters really do touch. Without this check the reading below could pass with nothing to
    // cut.
    EXPECT_LE(uncut.line.size(), 17);
    EXPECT_EQ(read_line(Language::Thai, tight), text);
}

TEST(ThaiLine, KeepsMarksWithTheirConsonantsInBoldPrint) {
    const std::string text = "ข้าวที่ได้ไม่อยู่ในร้านค้า";
    for (double weight : {0.01, 0.015})
        EXPECT_EQ(read_line(Language::Thai, thai_line(text, {.em = 48, .weight = weight, .tracking = -0.02})), text)
            << weight;
}

TEST(ThaiLine, GivesMarksTheBoxOfTheirStack) {
    const ScriptLineResult records = recognizer_for(Language::Thai).recognize(thai_line("ที่ทำงาน")).value();
    ASSERT_EQ(to_utf8(script::text_of(records)), "ที่ทำงาน");
    // The bottom edge is left out of the comparison.
    const auto box = [&](int i) { return std::tuple(records[i].left, records[i].right, records[i].top); };
    EXPECT_EQ(box(1), box(0));
    EXPECT_EQ(box(2), box(0));
    EXPECT_EQ(records[2].code, 0x0E48);
    // Record 4 is ำ, which stands beside its consonant and so has a box of its own.
    EXPECT_GT(records[4].left, records[3].right);
}

TEST(ThaiLine, RejectsWhatIsNotText) {
    DibImage dot(60, 40, 1);
    EXPECT_FALSE(recognizer_for(Language::Thai).recognize(dot));
    dot.set_ink(20, 20);
    EXPECT_FALSE(recognizer_for(Language::Thai).recognize(dot));
    EXPECT_THAT(thai_cluster_bounds(u""), ElementsAre(0, 0));
}

TEST_F(ThaiWords, AreSoughtBetweenClusters) {
    // Ten codes give clusters of three, three, three and one; a leading vowel such as ไ or เ
    // belongs to the consonant after it.
    EXPECT_THAT(thai_cluster_bounds(u"ไม่น้ำเขาa"), ElementsAre(0, 3, 6, 9, 10));
    EXPECT_TRUE(find_word_span(context_, u"ฃฃโรงเรียนฃฃ", 4, 2));
    EXPECT_TRUE(find_word_span(context_, u"ฃฃกระดาษฟุตบอลฃ", 7, 3));  // where two words meet
    // The filler ฃ breaks the word up around the place asked for, so no span is found.
    EXPECT_FALSE(find_word_span(context_, u"ฃฃโรฃฃรียนฃฃ", 4, 2));
    EXPECT_FALSE(find_word_span(context_, std::u16string(300, u'ฃ'), 280, 2));
}

TEST_F(ThaiWords, DecideOnlyCloseCalls) {
    // The rival ษ trails บ by the lag: at 1300 against 1200 the lexicon's ภาษา wins, at 1800 the
    // nearer shape stands although it spells no word.
    for (const auto& [lag, expected] : {std::pair(100, "ภาษา"), std::pair(600, "ภาบา")}) {
        context_.line = {};
        for (std::u16string_view candidates : {u"ภ", u"า", u"บษ", u"า"})
            add_glyph(context_, candidates, {0, 20, 15, 0}, 1200, lag);
        choose_readings_by_words(context_);
        EXPECT_EQ(text_of(context_.line), expected);
    }
}

TEST(ThaiReading, FindsTheWordThatBeginsUnderAPointOfUnspacedText) {
    const render::Ink page = test::render_page("ฉันชอบโรงเรียนมาก", 56);
    const render::Ink before = test::render_page("ฉันชอบ", 56);
    // The page of the text before the word, less its right margin, ends where the word begins; 14
    // pixels more land inside its first letter.
    const int x = before.width - test::Print().margin + 14;
    EngineLoader loader(ocr_data_directory());
    const auto answer = OcrRecogPhraseAtPoint(loader, test::grey_dib(render::scan(page)),
                                              {.point = {x, page.height / 2}}, true, PointRequest::of(Language::Thai));
    ASSERT_TRUE(answer);
    EXPECT_EQ(to_utf8(answer->phrases.at(0).text), "โรงเรียน");
}

}  // namespace
}  // namespace pg::test
