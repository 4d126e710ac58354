#include <QLabel>
#include <QPainter>

#include "app/camera/live_mode_overlay_view.h"
#include "tests/support/app/program.h"

namespace pg::test {
namespace {

using Shaping = Program;

// Where a picture differs from its ground, which is the colour of its corner.
struct Ink {
    QRect box;
    int pixels = 0;
};

Ink inkOf(const QImage& picture) {
    const QRgb ground = picture.pixel(0, 0);
    const auto differs = [ground](QRgb pixel) {
        return std::max({std::abs(qRed(pixel) - qRed(ground)), std::abs(qGreen(pixel) - qGreen(ground)),
                         std::abs(qBlue(pixel) - qBlue(ground))}) > 60;
    };
    Ink ink;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (!differs(picture.pixel(x, y))) continue;
            ink.box |= QRect(x, y, 1, 1);
            ++ink.pixels;
        }
    }
    return ink;
}

// How Qt itself lays the word out, with shaping and font fallback, in the label's font.
Ink qtsOwnInk(const QString& word, const QFont& font) {
    QImage picture(QFontMetrics(font).boundingRect(word).size() + QSize(40, 40), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(picture.rect(), Qt::AlignCenter | Qt::TextSingleLine, word);
    painter.end();
    return inkOf(picture);
}

// The word as a label of the window shows it. Letters drawn one by one, or marks on dotted circles, make it wider and
// darker than Qt's own layout of it.
void expectShaped(QWidget& window, const QString& word, const QString& where) {
    SCOPED_TRACE(qPrintable(where + u' ' + word));
    QLabel* shown = nullptr;
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisible() && label->text() == word) shown = label;
    ASSERT_TRUE(shown);
    const QImage grabbed =
        window.grab(QRect(shown->mapTo(&window, QPoint()), shown->size()).adjusted(-2, -2, 2, 2)).toImage();
    const Ink drawn = inkOf(grabbed);
    const Ink own = qtsOwnInk(word, shown->font());
    ASSERT_GT(own.pixels, 0);
    EXPECT_NEAR(drawn.box.width(), own.box.width(), 3);
    EXPECT_NEAR(drawn.box.height(), own.box.height(), 3);
    EXPECT_NEAR(drawn.pixels, own.pixels, own.pixels / 5);
}

TEST_F(Shaping, HindiArabicAndThaiAreDrawnAsQtLaysThemOut) {
    const QStringList words{"हिन्दी", "क्षत्रिय", "مرحبا", "ภาษาไทย", "ที่นี่"};
    start();
    for (const QString& word : words) {
        ASSERT_TRUE(services().history.addHistoryData(
            {{.sourcePhrase = word, .targetPhrase = "a meaning", .sourceLanguage = "hi", .targetLanguage = "en"}}));
    }
    auto& overlay = user.find<LiveModeOverlayView>();
    for (const QString& word : words) {
        overlay.refreshRecognizedTextLabelWithDictionaryPhrase({.sourcePhrase = word, .targetPhrase = "a meaning"}, {});
        ASSERT_TRUE(eventually([&] { return user.visible<QLabel>("sourcePhrase")->text() == word; }));
        expectShaped(window(), word, "bubble");
    }
    user.screenshot("shaping-bubble");

    user.click("history");
    ASSERT_TRUE(user.sees(words.back()));
    user.screenshot("shaping-history");
    for (const QString& word : words) expectShaped(window(), word, "history");
}

}  // namespace
}  // namespace pg::test
