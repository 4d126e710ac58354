#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <ranges>
#include <sstream>
#include <string>
#include <vector>

#include "base/unicode.h"
#include "ocr/engine/phrase_requests.h"
#include "tests/ocr/script/complex/arabic/arabic_lines.h"
#include "tests/ocr/script/support/script_lines.h"
#include "tests/support/engine_pictures.h"

namespace pg::ocr::script::arabic {
namespace {

TEST(ArabicReading, GivesBaseLettersInReadingOrder) {
    for (const char* text : {"ذهب الولد إلى المدينة مع صديقه", "لا يوجد خبز طازج في المطبخ الآن",
                             "طبعت الجريدة (الطبعة 25) في مدينة London قبل عام"})
        EXPECT_EQ(read_page(text), text);
}

TEST(ArabicReading, CopesWithTailsAndTeethThatCrowdTheirNeighbours) {
    const struct {
        const char* what;
        const char* text;
        render::TextStyle style;
    } cases[] = {
        {"an alef over the tail of a reh or a waw", "هذه مزرعة واحدة وراء النهر", {.em = 48}},
        {"teeth that share a column", "يشرب الصبي الشاي الذي في الكوب", {.em = 56}},
        {"a bowl that looks like a joining stroke", "سافر والدي مع جيراننا صباحا", {.em = 40, .degrees = 1.5}},
    };
    for (const auto& [what, text, style] : cases) EXPECT_EQ(read_page(text, style), text) << what;
}

// The page reader gives a letter under a shadda as the plain letter, not as the teh that the two may look like.
TEST(ArabicReading, ReadsALetterUnderAShaddaAsItself) {
    EXPECT_EQ(read_page("جدّ كبير", {.em = 48}), "جد كبير");
}

// A black and white scan of light print loses pixels of its thin strokes: here every fifth column of the page's ink,
// which parts each joining stroke by a hairline gap. Read as it stands, most of its words come out in pieces.
TEST(ArabicReading, ReadsLightPrintWhoseStrokesTheScanBroke) {
    const std::vector<std::string> words = {"ذهب", "الولد", "مساء", "قرب", "حديقة", "صديقه"};
    render::Ink ink =
        test::render_page("ذهب الولد مساء قرب حديقة صديقه", {.typeface = test::Typeface::Arabic, .style = {.em = 96}});
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; x += 5) ink.at(x, y) = 0;
    const auto page = OcrRecogPage(loader(), test::binary_dib(ink), PageRequest::of(Language::Arabic));
    ASSERT_TRUE(page);
    const std::string text = to_utf8(ocr::text_of(page->blocks.at(0).lines.at(0).chars));
    std::istringstream read(text);
    const int right =
        static_cast<int>(std::ranges::count_if(std::views::istream<std::string>(read), [&](const std::string& word) {
            return std::ranges::find(words, word) != words.end();
        }));
    EXPECT_GE(right, 5) << text;
}

// Closed, the specks of a line of dirt join into shapes that read as letters; a line that read as nothing, read again,
// is kept only for words of the list.
TEST(ArabicReading, LeavesALineOfSpecksUnread) {
    const struct {
        int width, height, percent;
        unsigned seed;
    } specks[] = {{300, 40, 4, 2}, {300, 40, 6, 3}, {300, 60, 6, 5}, {600, 40, 4, 3}};
    for (const auto& [width, height, percent, seed] : specks) {
        std::minstd_rand random(seed);
        DibImage line(width, height, 1);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) line.set_ink(x, y, random() % 100 < unsigned(percent));
        EXPECT_EQ(test::read_line(Language::Arabic, line), "(rejected)") << width << "x" << height << " " << seed;
    }
}

TEST(ArabicReading, FindsTheWordUnderAPointOfATiltedPhotograph) {
    const render::Ink page = test::render_page(
        "نافذة المطبخ مفتوحة", {.typeface = test::Typeface::Arabic, .style = {.em = 56, .degrees = 1.5}});
    const auto answer =
        OcrRecogPhraseAtPoint(loader(), test::grey_dib(test::photograph(page)),
                              {.point = {page.width / 2, page.height / 2}}, true, PointRequest::of(Language::Arabic));
    ASSERT_TRUE(answer);
    EXPECT_EQ(to_utf8(answer->phrases.at(0).text), "المطبخ");
}

TEST(ArabicReading, FindsTheWordUnderAPointOfSmallPrintAsThePageReaderWould) {
    // Lines from 28 to 57 pixels high, which the request must read doubled; photographed at their own size, none reads.
    const struct {
        const char* text;
        double em;
        const char* word;  // in the middle
    } cases[] = {
        {"شرب الرجل كوب الشاي", 34, "كوب"},         {"نام الطفل بعد العشاء", 34, "بعد"},
        {"حق التملك للجميع", 34, "التملك"},         {"في الصباح نذهب إلى العمل", 40, "نذهب"},
        {"يلعب الأطفال في الحديقة", 40, "الأطفال"}, {"كتب الطالب رسالة طويلة", 50, "الطالب"},
        {"قرأت البنت كتابا جديدا", 50, "كتابا"},    {"في الصباح نذهب إلى العمل", 62, "نذهب"},
    };
    for (const auto& [text, em, word] : cases) {
        const render::Ink page =
            test::render_page(text, {.typeface = test::Typeface::Arabic, .style = {.em = em, .degrees = 1.0}});
        const auto answer = OcrRecogPhraseAtPoint(loader(), test::grey_dib(test::photograph(page)),
                                                  {.point = {page.width / 2, page.height / 2}}, false,
                                                  PointRequest::of(Language::Arabic));
        ASSERT_TRUE(answer) << text;
        EXPECT_EQ(to_utf8(answer->phrases.at(0).text), word) << text << " at " << em;
    }
}

// The article's alef joins no letter, so a gap parts it from the lam as one parts two words; a lone alef is no word,
// and the word at a point keeps it. Each face reads these words, with the article and without, in all their letters.
TEST(ArabicReading, KeepsTheAlefOfTheArticleInTheWordAtAPoint) {
    using enum test::Typeface;
    const struct {
        test::Typeface typeface;
        std::vector<const char*> words;
    } faces[] = {
        {Arabic, {"القلم", "قلم", "الطفل", "طفل", "الشمس", "البيت"}},
        {ArabicSans, {"الكتاب", "القلم", "قلم", "الطفل", "طفل", "البيت", "بيت", "إلى"}},
        {ArabicSansBold, {"الكتاب", "القلم", "قلم", "الطفل", "طفل", "البيت", "بيت", "إلى"}},
        {ArabicPlain, {"الكتاب", "كتاب", "القلم", "قلم", "الشمس", "إلى"}},
        {ArabicPlainBold, {"القلم", "قلم", "الطفل", "طفل", "الشمس", "إلى"}},
    };
    for (const auto& [typeface, words] : faces) {
        for (const char* word : words) {
            const render::Ink page = test::render_page(word, {.typeface = typeface, .style = {.em = 48}});
            const auto answer = OcrRecogPhraseAtPoint(loader(), test::grey_dib(render::scan(page)),
                                                      {.point = {page.width / 2, page.height / 2}}, false,
                                                      PointRequest::of(Language::Arabic));
            ASSERT_TRUE(answer) << word;
            EXPECT_EQ(to_utf8(answer->phrases.at(0).text), word) << "face " << static_cast<int>(typeface);
        }
    }
}

TEST(ArabicRecognizer, KeepsItsBoxesInsideAnyPicture) {
    render::Random random({15});
    for (int trial = 0; trial < 300; ++trial) {
        DibImage picture(1 + random.below(200), 1 + random.below(trial % 3 == 0 ? 4 : 60), 1);
        for (int blot = random.below(40); blot > 0; --blot) {
            const int x = random.below(picture.width());
            const int y = random.below(picture.height());
            const int width = random.below(blot % 2 ? 5 : 40);
            picture.fill({x, y + static_cast<int>(random.below(blot % 2 ? 30 : 5)), x + width, y}, true);
        }
        const auto records = test::recognizer_for(Language::Arabic).recognize(picture);
        for (const ScriptCharRecord& record : records.value_or(ScriptLineResult())) {
            EXPECT_TRUE(picture.contains(record.left, record.top) && picture.contains(record.right, record.bottom))
                << trial;
            EXPECT_LT(record.character, u'\u0700') << trial;
        }
    }
}

}  // namespace
}  // namespace pg::ocr::script::arabic
