/*
 * Prints a short text, photographs it and runs the controller over the picture: at a point,
 * between two points and over the whole page. The fixture gives each test a fresh controller and
 * picture. A test that needs another picture replaces the member before it calls at(), which reads
 * whatever is there. Results are unwrapped with value(), which needs a successful call, so those
 * tests also check that nothing failed.
 */
#include "ocr/controller/ocr_controller.h"

#include <gmock/gmock.h>

#include "ocr/core/engine_result.h"
#include "platform/notification_center.h"
#include "tests/support/print.h"
#include "tests/support/qt_main/printers.h"
#include "tests/support/temp_dir.h"

namespace pg {
namespace {

using ocr::Language;
using ocr::ModeMask;

constexpr ModeMask kEnglish(Language::English);
constexpr char kText[] = "The quick brown fox\njumps over the lazy\ndog in the garden";
// In a picture of that text.
constexpr QPointF kOnBrown{260, 40};
constexpr QPointF kOnOver{180, 110};

QImage photographOf(const render::Ink& page) {
    const render::Grey grey = test::photograph(page);
    // The image only borrows the pixels of `grey`, which dies on return, hence the deep copy.
    return QImage(grey.values.data(), grey.width, grey.height, grey.width, QImage::Format_Grayscale8).copy();
}

QStringList textsOf(const std::vector<VXPhraseInfo>& phrases) {
    QStringList texts;
    for (const VXPhraseInfo& phrase : phrases) texts << phrase.phraseString;
    return texts;
}

class OcrController : public testing::Test {
protected:
    RecognizedPhrases at(QPointF point, ModeMask mode = kEnglish, bool interpolate = false) {
        return controller.recognizePhraseWithImage(picture, point, VXOCRController::kNearestWord, mode, interpolate)
            .value();
    }

    VXOCRController controller;
    QImage picture = photographOf(test::render_page(kText));
};

TEST_F(OcrController, ReadsTheWordAtAPointAndBoxesItAtEitherScale) {
    // With interpolation the boxes still come back in the picture's own coordinates, while the
    // line height is given at twice the scale.
    const RecognizedPhrases plain = at(kOnBrown), doubled = at(kOnBrown, kEnglish, true);
    for (const RecognizedPhrases& found : {plain, doubled}) {
        ASSERT_EQ(textsOf(found.phrases), QStringList({"brown", "brown fox"}));
        EXPECT_TRUE(found.firstWordRect.contains(kOnBrown));
        EXPECT_NEAR(found.firstWordRect.width(), 108, 8);
        EXPECT_NEAR(found.firstWordRect.left(), plain.firstWordRect.left(), 2);
        // The line it was read in goes along, for the phrases that its words make around the point.
        EXPECT_EQ(found.line, "The quick brown fox");
        // Offset of "brown" in the line: 4 for "The " and 6 for "quick ".
        EXPECT_EQ(found.lineAt, 10);
    }
    EXPECT_NEAR(doubled.lineHeight, 2 * plain.lineHeight, 4);
}

TEST_F(OcrController, InABandTakesTheLowestLine) {
    // One point, two answers: the plain mode takes the word under it, the band mode a word of the
    // last line.
    EXPECT_EQ(at(kOnOver).phrases.at(0).phraseString, "over");
    EXPECT_EQ(at(kOnOver, kEnglish.with(ModeMask::kCameraBand)).phrases.at(0).phraseString, "the");
}

TEST_F(OcrController, ReadsBetweenTwoPointsInEitherOrderAndEveryLine) {
    // The first phrase runs from the upper point to the end of its line, the second from the start
    // of the next line to the lower point, whichever point is passed first.
    for (const auto& [from, to] : {std::pair(kOnBrown, kOnOver), std::pair(kOnOver, kOnBrown)})
        EXPECT_EQ(textsOf(controller.recognizePhraseWithImage(picture, from, to, kEnglish, false).value().phrases),
                  QStringList({"brown fox", "jumps over"}));
    EXPECT_EQ(textsOf(controller.recogPhraseWithImage(picture, kEnglish).value()).join(u'\n'), kText);
}

TEST_F(OcrController, ReadsAPageAndReportsEachLineAsItGoes) {
    QStringList reported;
    const QObject observer;
    NotificationCenter::defaultCenter().addObserver(
        recognize_progress::kNotification, &observer,
        [&](const Notification& note) { reported << note.userInfo[recognize_progress::kRectTypeKey].toString(); });

    const ContextModel page = controller.contextModelWithImage(picture, kEnglish).value();
    EXPECT_EQ(page.contextString().trimmed(), kText);
    EXPECT_EQ(page.hitLineModelWithPoint(kOnOver)->lineString(), "jumps over the lazy");
    // Compared straight after the call with no event loop run, so the notices must be delivered
    // during the reading: the block first, then its three lines.
    EXPECT_EQ(reported, QStringList({"RectType_Block", "RectType_Line", "RectType_Line", "RectType_Line"}));
}

TEST_F(OcrController, ReadsABlackAndWhiteScanAndItsNegative) {
    const render::Ink page = test::render_page(kText, {.margin = 700});
    picture = QImage(page.width, page.height, QImage::Format_RGB32);
    // Painted from the ink itself, so the picture holds two levels and none of the greys that a
    // photograph has.
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) picture.setPixelColor(x, y, page.is_ink(x, y) ? Qt::black : Qt::white);
    EXPECT_EQ(controller.contextModelWithImage(picture, kEnglish).value().contextString().trimmed(), kText);
    picture.invertPixels();
    EXPECT_EQ(controller.contextModelWithImage(picture, kEnglish).value().contextString().trimmed(), kText);
}

TEST_F(OcrController, ACancelledPageKeepsWhatWasRead) {
    ocr::CancelToken cancel;
    const QObject observer;
    NotificationCenter::defaultCenter().addObserver(
        recognize_progress::kNotification, &observer, [&](const Notification& note) {
            // The first line's notice cancels the reading, which then ends before the second line
            // and still succeeds with what it has.
            if (note.userInfo[recognize_progress::kRectTypeKey] == recognize_progress::kLine) cancel.cancel();
        });
    EXPECT_EQ(controller.contextModelWithImage(picture, kEnglish, {}, &cancel).value().contextString(),
              "The quick brown fox\n");

    // With the token cancelled before the start there is nothing to keep, and the answer is an
    // error.
    cancel.cancel();
    EXPECT_EQ(controller.contextModelWithImage(picture, kEnglish, {}, &cancel).error().code,
              static_cast<int>(ocr::EngineError::Cancelled));
}

TEST_F(OcrController, ReadsUpsideDownTextWhenTold) {
    // Mirroring both ways is a half turn. The mode says so in bits 14 and 15: 2 << 14 is pass
    // option 2.
    picture = picture.mirrored(true, true);
    EXPECT_THAT(textsOf(controller.recogPhraseWithImage(picture, kEnglish.with(2 << 14)).value()),
                testing::Contains("dog in the garden"));
}

TEST_F(OcrController, ReadsCjkInBothDirectionsWithItsLatinWords) {
    const struct {
        Language language;
        test::Typeface typeface;
        bool vertical;
        const char* text;
    } cases[] = {
        {Language::ChineseSimplified, test::Typeface::Chinese, false,
         "我们使用Linux系统已经十年\n今天的天气非常好，可以出去"},
        {Language::ChineseTraditional, test::Typeface::Chinese, true,
         "我們今天下午去圖書館看書\n明天早上再到學校找老師"},
        {Language::Japanese, test::Typeface::Japanese, true, "今日は図書館で本を読みます\n明日は学校へ行きたいです"},
    };
    for (const auto& [language, typeface, vertical, text] : cases) {
        picture = photographOf(test::render_page(text, {.typeface = typeface, .style = {.vertical = vertical}}));
        // No direction is given here; the reading has to find it for itself.
        const ContextModel page = controller.contextModelWithImage(picture, {language, ModeMask::kMixedPass}).value();
        EXPECT_EQ(page.contextString().trimmed(), text);
        EXPECT_EQ(page.isVertical(), vertical);

        const QPointF first = page.blockModels.at(0).lineModels.at(0).wordModels.at(0).frame.center();
        const ModeMask mode(language, vertical ? ModeMask::kVertical : ModeMask::kHorizontal);
        // How many characters the phrase takes in is left open; the first two must match.
        EXPECT_EQ(at(first, mode).phrases.at(0).phraseString.left(2), QString(text).left(2));
    }
}

TEST_F(OcrController, APictureWithoutTextGetsAnEmptyAnswer) {
    for (const auto& [side, colour] : {std::pair(300, Qt::white), std::pair(300, Qt::black), std::pair(1, Qt::black)}) {
        picture = QImage(side, side, QImage::Format_RGB32);
        picture.fill(colour);
        for (const ModeMask mode : {kEnglish, ModeMask(Language::Japanese)}) {
            // Finding nothing is a success with an empty answer. In the picture of side 1 the
            // point (1, 1) is already past the sole pixel, (0, 0).
            EXPECT_TRUE(at({1, 1}, mode).phrases.empty());
            EXPECT_EQ(controller.contextModelWithImage(picture, mode).value().contextString(), "");
        }
    }
}

TEST_F(OcrController, BadPicturesAndMissingDataAreErrors) {
    EXPECT_FALSE(controller.contextModelWithImage({}, kEnglish));
    EXPECT_FALSE(controller.contextModelWithImage(picture, kEnglish, {0, 0, 5000, 10}));
    // A picture with a longer side than the recognisers take is brought down, not refused; squeezed this far, it
    // holds no text.
    const auto squeezed = controller.contextModelWithImage(picture.scaled(40000, 20), kEnglish);
    ASSERT_TRUE(squeezed);
    EXPECT_TRUE(squeezed->blockModels.empty());

    const test::TempDir empty;
    // Building a controller over a folder without data works; the error comes with the first
    // reading and names the file.
    EXPECT_THAT(VXOCRController(empty.path()).contextModelWithImage(picture, kEnglish).error().reason,
                testing::HasSubstr("dict_eng.dat"));

    // Static because a message handler is a plain function pointer, and a lambda that captures
    // cannot become one.
    static QString logged;
    const QtMessageHandler usual =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { logged = text; });
    EXPECT_EQ(VXOCRController(empty.path()).prototypeWordFromString("cities", kEnglish), std::nullopt);
    // Put back at once, since the handler serves the whole process and would swallow later
    // messages.
    qInstallMessageHandler(usual);
    EXPECT_TRUE(logged.contains("dict_eng.dat"));
}

TEST_F(OcrController, AnswersRootFormsAndCompletionsAtTheirOwnLength) {
    EXPECT_EQ(controller.prototypeWordFromString("cities", kEnglish), "city");
    EXPECT_EQ(controller.prototypeWordFromString("xqzzy", kEnglish), std::nullopt);
    EXPECT_EQ(controller.prototypeWordFromString("書きます", Language::Japanese), "書く");
    // The 5 does not limit the length of a completion: "garden" has six letters.
    EXPECT_THAT(controller.prefixStringWithString("gard", kEnglish, 5).value(), testing::Contains("garden"));
}

}  // namespace
}  // namespace pg
