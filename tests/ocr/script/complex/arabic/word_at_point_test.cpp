#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/engine/phrase_requests.h"
#include "ocr/lexicon/word_lexicon.h"
#include "tests/ocr/script/complex/arabic/arabic_lines.h"
#include "tests/support/engine_pictures.h"
#include "tests/support/print.h"

// The word under the point, as the camera asks for it, on short lines of common words in faces that no model was
// trained on, with and without the article. Set POLYGLOSSARIUM_SHOW_MISSES to see every miss, with its point, and
// POLYGLOSSARIUM_SAVE_PICTURES to a folder to keep the picture of each.
namespace pg::ocr::script::arabic {
namespace {

// Common nouns and adjectives of the word list, each of which takes the article. They hold every letter that does not
// join the next (ا د ذ ر ز و) inside a word and at its end, each seat of the hamza, and the teh marbuta.
constexpr const char* kWords[] = {
    "كتاب",  "قلم",   "بيت",    "باب",   "شمس",   "قمر",   "طفل",    "ولد",   "بنت",    "رجل",   "مدرسة",  "مدينة",
    "قرية",  "شارع",  "سوق",    "مسجد",  "جامعة", "طالب",  "معلم",   "درس",   "لغة",    "كلمة",  "جملة",   "صفحة",
    "ورقة",  "رسالة", "سيارة",  "طائرة", "قطار",  "بحر",   "نهر",    "جبل",   "أرض",    "سماء",  "نجم",    "ماء",
    "نار",   "هواء",  "شجرة",   "زهرة",  "وردة",  "حديقة", "غرفة",   "مطبخ",  "طعام",   "خبز",   "لحم",    "سمك",
    "فاكهة", "تفاح",  "برتقال", "موز",   "حليب",  "قهوة",  "شاي",    "سكر",   "ملح",    "عسل",   "بيض",    "أرز",
    "يوم",   "ليمون", "صباح",   "مساء",  "أسبوع", "شهر",   "سنة",    "ساعة",  "دقيقة",  "وقت",   "تاريخ",  "عام",
    "أب",    "أم",    "أخ",     "أخت",   "جد",    "عائلة", "صديق",   "جار",   "ضيف",    "عمل",   "مكتب",   "شركة",
    "مال",   "بنك",   "سعر",    "ثمن",   "دولة",  "حكومة", "وزير",   "رئيس",  "ملك",    "شعب",   "وطن",    "حرب",
    "سلام",  "جيش",   "قانون",  "محكمة", "علم",   "فن",    "أدب",    "شعر",   "قصة",    "رواية", "صورة",   "فيلم",
    "لعبة",  "رياضة", "كرة",    "فريق",  "جسم",   "رأس",   "عين",    "أذن",   "أنف",    "فم",    "يد",     "قلب",
    "دم",    "وجه",   "ظهر",    "بطن",   "كبير",  "صغير",  "جديد",   "قديم",  "طويل",   "قصير",  "جميل",   "سريع",
    "بطيء",  "قوي",   "ضعيف",   "غني",   "فقير",  "سعيد",  "حزين",   "أبيض",  "أسود",   "أحمر",  "أخضر",   "أزرق",
    "أصفر",  "حار",   "بارد",   "مريض",  "طبيب",  "دواء",  "كرسي",   "سرير",  "نافذة",  "جدار",  "مفتاح",  "طريق",
    "جسر",   "مطار",  "ميناء",  "محطة",  "فندق",  "مطعم",  "متحف",   "ثلج",   "مطر",    "ريح",   "حيوان",  "كلب",
    "حصان",  "بقرة",  "جمل",    "طير",   "أسد",   "ذئب",   "فأر",    "إنسان", "إسلام",  "إيمان", "إذاعة",  "إدارة",
    "إجابة", "أسئلة", "سؤال",   "مسألة", "بئر",   "شيء",   "ضوء",    "بناء",  "ذهب",    "فضة",   "حديد",   "نحاس",
    "لون",   "صوت",   "كلام",   "خبر",   "صحيفة", "مجلة",  "برنامج", "هاتف",  "مسرح",   "حل",    "فكرة",   "رأي",
    "سبب",   "نتيجة", "هدف",    "طريقة", "دين",   "صلاة",  "صوم",    "حج",    "اقتصاد", "سياسة", "ثقافة",  "تعليم",
    "تربية", "صحة",   "بيئة",   "زراعة", "صناعة", "تجارة", "وزارة",  "سفارة", "سفير",   "مؤتمر", "اجتماع", "اتفاق",
    "مؤلف",  "مؤسسة", "قرار",   "دستور", "مجلس",  "أستاذ", "تلميذ",  "درجة",  "امتحان", "ذاكرة", "زيت",    "دار",
};

struct Face {
    test::Typeface typeface;
    const char* name;
};

constexpr Face kFaces[] = {
    {test::Typeface::Arabic, "naskh"},          {test::Typeface::ArabicSans, "sans"},
    {test::Typeface::ArabicPlain, "plain"},     {test::Typeface::ArabicNarrow, "narrow"},
    {test::Typeface::ArabicPersian, "persian"},
};

// The heights of an alef, in pixels: each face is set at the same size of its letters, whatever its proportions.
constexpr int kSizes[] = {16, 22, 30};
constexpr const char* kArticle = "ال";

struct Line {
    render::Ink page;
    Point point;  // in the middle of the word asked for
};

// The em at which the face's alef is so many pixels tall.
double em_for_alef(render::Font& font, int height) {
    constexpr double kProbe = 100;
    const render::RenderedText alef = font.render(U"ا", {.em = kProbe});
    return kProbe * height / std::max(1, render::ink_bounds(alef.ink).height);
}

// The word set between two others, flush right as a line of a page, with the point at the middle of its ink.
Line line_around(const std::string& word, const std::string& before, const std::string& after, const Face& face,
                 int alef_height) {
    const std::u32string text = to_utf32(before + " " + word + " " + after);
    const int first = static_cast<int>(to_utf32(before).size()) + 1;
    const int last = first + static_cast<int>(to_utf32(word).size());

    render::Font font = test::open_font(face.typeface);
    const double em = em_for_alef(font, alef_height);
    const render::RenderedText line = font.render(text, {.em = em});
    int left = line.ink.width, right = -1, top = line.ink.height, bottom = -1;
    for (int y = 0; y < line.ink.height; ++y)
        for (int x = 0; x < line.ink.width; ++x) {
            const int cluster = line.clusters.at(x, y);
            if (!line.ink.is_ink(x, y) || cluster < first || cluster >= last) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    const int margin = static_cast<int>(em);
    render::Ink page(line.ink.width + 2 * margin, line.ink.height + 2 * margin);
    stamp(page, line.ink, margin, margin);
    return {std::move(page), {margin + (left + right) / 2, margin + (top + bottom) / 2}};
}

std::string word_at_point(const Line& line) {
    const auto answer = OcrRecogPhraseAtPoint(loader(), test::grey_dib(render::scan(line.page)), {.point = line.point},
                                              false, PointRequest::of(Language::Arabic));
    return answer ? to_utf8(answer->phrases.at(0).text) : std::string();
}

bool is_set(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != 0;
}

void show_miss(const Line& line, const Face& face, int alef_height, const std::string& word, const std::string& read,
               int number) {
    if (is_set("POLYGLOSSARIUM_SAVE_PICTURES")) {
        const auto path = std::filesystem::path(std::getenv("POLYGLOSSARIUM_SAVE_PICTURES")) /
                          (std::string(face.name) + "-" + std::to_string(number) + ".png");
        if (!render::save(render::scan(line.page), path)) ADD_FAILURE() << "Cannot save " << path;
    }
    if (is_set("POLYGLOSSARIUM_SHOW_MISSES"))
        std::printf("%s-%d %d (%d %d): %s read %s\n", face.name, number, alef_height, line.point.x, line.point.y,
                    word.c_str(), read.c_str());
}

TEST(ArabicWordAtPoint, TheWordsAreOurOwnListsCommonWords) {
    const auto lexicon = WordLexicon::load(ocr_data_directory(), Language::Arabic);
    ASSERT_TRUE(lexicon);
    for (const char* word : kWords) EXPECT_EQ(lexicon->lookup(to_utf16(word)), Lookup::Found) << word;
}

// Every word of the list in every face, once bare and once with the article, at a size that turns with the word;
// its neighbours on the line are the list's words on either side of it.
TEST(ArabicWordAtPoint, ReadsCommonWordsWithAndWithoutTheArticleInFacesNoModelHasSeen) {
    constexpr int kCount = static_cast<int>(std::size(kWords));
    int all_right = 0, all_asked = 0;
    for (const Face& face : kFaces) {
        int right = 0, asked = 0, alef_lost = 0;
        for (int i = 0; i < kCount; ++i) {
            const std::string before = kWords[(i + kCount - 1) % kCount];
            const std::string after = kWords[(i + 1) % kCount];
            for (const bool with_article : {false, true}) {
                const std::string word = (with_article ? kArticle : "") + std::string(kWords[i]);
                const int alef_height = kSizes[(i + (with_article ? 1 : 0)) % std::size(kSizes)];
                const Line line = line_around(word, before, after, face, alef_height);
                const std::string read = word_at_point(line);
                ++asked;
                if (read == word) {
                    ++right;
                    continue;
                }
                if (with_article && read.starts_with("ل") && !read.starts_with(kArticle)) ++alef_lost;
                show_miss(line, face, alef_height, word, read, 2 * i + (with_article ? 1 : 0));
            }
        }
        std::printf("%s: %d of %d, %.1f%%; the article's alef lost %d times\n", face.name, right, asked,
                    100.0 * right / asked, alef_lost);
        EXPECT_EQ(alef_lost, 0) << face.name;
        all_right += right, all_asked += asked;
    }
    const double percent = 100.0 * all_right / all_asked;
    std::printf("all faces: %d of %d, %.1f%%\n", all_right, all_asked, percent);
    EXPECT_GE(percent, 93.9);
}

// A hamza stands clear above its alef, higher than any letter of a line without a lam or a kaf, and the line's box,
// drawn round its letters, left it out.
TEST(ArabicWordAtPoint, KeepsTheHamzaOverAnAlefThatNothingTallerStandsBeside) {
    const struct {
        test::Typeface typeface;
        const char* before;
        const char* word;
        const char* after;
        int alef_height;
    } cases[] = {
        {test::Typeface::ArabicPersian, "عام", "أب", "أم", 16},
        {test::Typeface::ArabicNarrow, "عام", "أب", "أم", 16},
        {test::Typeface::ArabicSans, "أزرق", "أصفر", "حار", 16},
        {test::Typeface::Arabic, "أبيض", "الأسود", "أحمر", 16},
    };
    for (const auto& [typeface, before, word, after, alef_height] : cases) {
        const Line line = line_around(word, before, after, {typeface, ""}, alef_height);
        EXPECT_EQ(word_at_point(line), word) << "face " << static_cast<int>(typeface) << ", alef " << alef_height;
    }
}

// Where a seen's teeth stand close, the cutter makes two pieces of the three, each of which reads as a tooth that only
// a seen has bare, or as a lam without its stem.
TEST(ArabicWordAtPoint, ReadsASeenWhoseTeethTheCutterMadeTwoPieces) {
    const struct {
        test::Typeface typeface;
        const char* before;
        const char* word;
        const char* after;
        int alef_height;
    } cases[] = {
        {test::Typeface::Arabic, "شارع", "سوق", "مسجد", 30},
        {test::Typeface::Arabic, "أرض", "سماء", "نجم", 16},
        {test::Typeface::ArabicNarrow, "شهر", "سنة", "ساعة", 16},
        {test::Typeface::ArabicNarrow, "سفارة", "السفير", "مؤتمر", 16},
        // KacstOne's teeth read as lams, which they cannot be, for they have no stems.
        {test::Typeface::ArabicSans, "كرسي", "سرير", "نافذة", 22},
        {test::Typeface::ArabicSans, "هاتف", "مسرح", "حل", 30},
    };
    for (const auto& [typeface, before, word, after, alef_height] : cases) {
        const Line line = line_around(word, before, after, {typeface, ""}, alef_height);
        EXPECT_EQ(word_at_point(line), word) << "face " << static_cast<int>(typeface) << ", alef " << alef_height;
    }
}

// A face that turns the tip of a final beh, feh or qaf up nearly as high as an alef: the tip is no alef of its own,
// nor, where it curls, an ain.
TEST(ArabicWordAtPoint, ReadsTheTallTipOfAFinalBowlAsPartOfItsLetter) {
    const struct {
        const char* before;
        const char* word;
        const char* after;
        int alef_height;
    } cases[] = {{"عائلة", "صديق", "جار", 16},  {"بيت", "باب", "شمس", 16},  {"كرة", "فريق", "جسم", 16},
                 {"شارع", "السوق", "مسجد", 16}, {"وطن", "حرب", "سلام", 30}, {"حيوان", "كلب", "حصان", 30}};
    for (const auto& [before, word, after, alef_height] : cases) {
        const Line line = line_around(word, before, after, {test::Typeface::ArabicPlain, ""}, alef_height);
        EXPECT_EQ(word_at_point(line), word) << word;
    }
}

// Small print doubled may run two teeth together, or lose a dot or a hamza, that the line at its own size keeps: where
// the doubled line reads no known word, or one that only the affix rules find (مدرسه, his teacher), a word of as many
// letters at its own size is taken that the list holds more surely.
TEST(ArabicWordAtPoint, TakesTheSurerWordOfTheLineAtItsOwnSize) {
    const struct {
        test::Typeface typeface;
        const char* before;
        const char* word;
        const char* after;
        int alef_height;
    } cases[] = {
        {test::Typeface::Arabic, "إذاعة", "الإدارة", "إجابة", 16},
        {test::Typeface::ArabicSans, "فن", "الأدب", "شعر", 22},
        {test::Typeface::ArabicPlain, "سريع", "البطيء", "قوي", 22},
        {test::Typeface::ArabicNarrow, "رسالة", "سيارة", "طائرة", 30},
        {test::Typeface::ArabicPersian, "قرية", "الشارع", "سوق", 30},
        // read by the affix rules as a noun with a pronoun after it, or a verb
        {test::Typeface::ArabicPlain, "بنت", "مدرسة", "مدينة", 22},
        {test::Typeface::ArabicNarrow, "تربية", "صحة", "بيئة", 22},
        {test::Typeface::ArabicPlain, "صلاة", "الصوم", "حج", 22},
    };
    for (const auto& [typeface, before, word, after, alef_height] : cases) {
        const Line line = line_around(word, before, after, {typeface, ""}, alef_height);
        EXPECT_EQ(word_at_point(line), word) << "face " << static_cast<int>(typeface) << ", alef " << alef_height;
    }
}

// No word begins with a hamza over a tooth; small print rounds a noon's dot into what reads as one.
TEST(ArabicWordAtPoint, ReadsTheMarkOverAFirstToothAsTheDotOfANoon) {
    for (const test::Typeface typeface : {test::Typeface::Arabic, test::Typeface::ArabicPlain}) {
        const Line line = line_around("نار", "ماء", "هواء", {typeface, ""}, 16);
        EXPECT_EQ(word_at_point(line), "نار") << "face " << static_cast<int>(typeface);
    }
}

}  // namespace
}  // namespace pg::ocr::script::arabic
