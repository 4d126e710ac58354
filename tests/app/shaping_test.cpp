#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "app/camera/candidate_table_view.h"
#include "app/camera/live_mode_overlay_view.h"
#include "app/camera/lookup_flow.h"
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

QString textOf(const QWidget* view) {
    if (const auto* label = qobject_cast<const QLabel*>(view)) return label->text();
    if (const auto* field = qobject_cast<const QLineEdit*>(view)) return field->text();
    return {};
}

// The word as a label or field of the window shows it, the one with this object name when one is given. Letters drawn
// one by one, or marks on dotted circles, make it wider and darker than Qt's own layout of it.
void expectShaped(QWidget& window, const QString& word, const QString& where, const QString& name = {}) {
    SCOPED_TRACE(qPrintable(where + u' ' + word));
    QWidget* shown = nullptr;
    for (QWidget* view : window.findChildren<QWidget*>(name))
        if (view->isVisible() && textOf(view) == word) shown = view;
    ASSERT_TRUE(shown);
    // A field is judged within its frame, against its own ground.
    const QRect area =
        qobject_cast<QLineEdit*>(shown) ? shown->rect().adjusted(6, 3, -6, -3) : shown->rect().adjusted(-2, -2, 2, 2);
    const QImage grabbed = window.grab(area.translated(shown->mapTo(&window, QPoint()))).toImage();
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

    // The entry of the first word comes from its row, the others are typed into its search field.
    user.clickRow(words.front());
    for (const QString& word : words) {
        if (word != words.front()) {
            user.press(Qt::Key_F, Qt::ControlModifier);
            user.type(word);
            user.press(Qt::Key_Return);
            user.press(Qt::Key_Tab);  // so that no cursor blinks in the word
        }
        ASSERT_TRUE(eventually([&] { return user.find<QLineEdit>("search").text() == word; }));
        expectShaped(window(), word, "search field", "search");
    }
    user.screenshot("shaping-search");

    // A bookmark's entry has the word as its title.
    for (const QString& word : words) {
        ASSERT_TRUE(services().bookmarks.addBookmarkWithDictionaryPhrase(
            {.sourcePhrase = word, .targetPhrase = "a meaning", .sourceLanguage = "hi", .targetLanguage = "en"},
            BookmarkType::Word));
    }
    user.press(Qt::Key_Escape);
    user.press(Qt::Key_Escape);
    user.click("bookmarks");
    for (const QString& word : words) {
        user.clickRow(word);
        ASSERT_TRUE(eventually([&] { return user.find<QLabel>("title").text() == word; }));
        expectShaped(window(), word, "title", "title");
        if (word == words.front()) user.screenshot("shaping-title");
        user.click("back");
    }

    // The camera screen lists what it reads as candidates.
    LookupFlow flow(services().dictionary, services().history);
    flow.setPreviewMode(PreviewMode::Static);
    for (const QString& word : words) flow.handlePhrases({{.text = word}});
    ASSERT_TRUE(eventually([&] { return !flow.isLookingUp(); }));
    CandidateTableView list(flow.candidates(), services().dictionary, {});
    list.resize(420, CandidateTableView::heightForRows(static_cast<int>(words.size())));
    list.show();
    for (const QString& word : words) expectShaped(list, word, "candidates");
    if (const QString folder = qEnvironmentVariable("POLYGLOSSARIUM_SCREENSHOTS"); !folder.isEmpty())
        list.grab().save(folder + "/shaping-candidates.png");
}

}  // namespace
}  // namespace pg::test
