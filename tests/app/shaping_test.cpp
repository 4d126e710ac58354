#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include "app/camera/candidate_table_view.h"
#include "app/camera/live_mode_overlay_view.h"
#include "app/camera/lookup_flow.h"
#include "tests/support/app/program.h"
#include "ui/kit/alert_view.h"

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

// The glyphs that Qt draws the text with in this font, a run for each face.
QList<QGlyphRun> glyphRunsOf(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

// The families of the faces that Qt draws the text in.
QStringList facesOf(const QString& text, const QFont& font) {
    QStringList faces;
    for (const QGlyphRun& run : glyphRunsOf(text, font)) faces << run.rawFont().familyName();
    return faces;
}

QString textOf(const QWidget* view) {
    if (const auto* label = qobject_cast<const QLabel*>(view)) return label->text();
    if (const auto* field = qobject_cast<const QLineEdit*>(view)) return field->text();
    return {};
}

// Where a field draws its text: between the places of the cursor before the first letter and after the last.
QRect textAreaOf(QLineEdit& field) {
    const int kept = field.cursorPosition();
    const auto cursorAt = [&field](int position) {
        field.setCursorPosition(position);
        return field.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    };
    const QRect span = cursorAt(0) | cursorAt(static_cast<int>(field.text().size()));
    field.setCursorPosition(kept);
    constexpr int kOverhang = 8;  // of marks and strokes beyond the places of the cursor
    const QRect inFrame = field.rect().adjusted(6, 3, -6, -3);
    return inFrame & QRect(QPoint(span.left() - kOverhang, 0), QPoint(span.right() + kOverhang, field.height()));
}

// A word of a script whose letters join or stack, with the language that writes it and the face that shapes it.
struct Word {
    QString text;
    QString language;
    QString face;
};

const std::vector<Word> kWords{
    {"हिन्दी", "hi", "Noto Sans Devanagari"}, {"क्षत्रिय", "hi", "Noto Sans Devanagari"},
    {"مرحبا", "ar", "Noto Sans Arabic"},     {"ภาษาไทย", "th", "Noto Sans Thai"},
    {"ที่นี่", "th", "Noto Sans Thai"},          {"ผู้ใหญ่", "th", "Noto Sans Thai"},
};

// The word as a label or field of the window shows it, the one with this object name when one is given: in the face
// that shapes its script, and as Qt itself lays it out there. Letters drawn one by one, or marks on dotted circles,
// make it wider and darker than Qt's own layout; marks cut off by a field make it lower.
void expectShaped(QWidget& window, const Word& word, const QString& where, const QString& name = {}) {
    SCOPED_TRACE(qPrintable(where + u' ' + word.text));
    QWidget* shown = nullptr;
    for (QWidget* view : window.findChildren<QWidget*>(name))
        if (view->isVisible() && textOf(view) == word.text) shown = view;
    ASSERT_TRUE(shown);
    for (const QString& face : facesOf(word.text, shown->font())) EXPECT_EQ(face, word.face);
    // A field is judged where its text is, inside its frame and away from its icons, against its own ground.
    auto* field = qobject_cast<QLineEdit*>(shown);
    const QRect area = field ? textAreaOf(*field) : shown->rect().adjusted(-2, -2, 2, 2);
    const QImage grabbed = window.grab(area.translated(shown->mapTo(&window, QPoint()))).toImage();
    const Ink drawn = inkOf(grabbed);
    const Ink own = qtsOwnInk(word.text, shown->font());
    ASSERT_GT(own.pixels, 0);
    EXPECT_NEAR(drawn.box.width(), own.box.width(), 3);
    EXPECT_NEAR(drawn.box.height(), own.box.height(), 3);
    EXPECT_NEAR(drawn.pixels, own.pixels, own.pixels / 5);
}

PGDictionaryPhraseModel phraseOf(const Word& word) {
    return {.sourcePhrase = word.text,
            .targetPhrase = "a meaning",
            .sourceLanguage = word.language,
            .targetLanguage = "en"};
}

TEST_F(Shaping, HindiArabicAndThaiAreDrawnAsQtLaysThemOut) {
    // Types the word in place of the field's text and leaves it, so that no cursor blinks in the word.
    const auto typeInto = [&](QWidget& field, const Word& word) {
        user.click(field);
        user.press(Qt::Key_A, Qt::ControlModifier);
        user.type(word.text);
        user.press(Qt::Key_Tab);
    };
    start();
    for (const Word& word : kWords) ASSERT_TRUE(services().history.addHistoryData({phraseOf(word)}));
    auto& overlay = user.find<LiveModeOverlayView>();
    for (const Word& word : kWords) {
        overlay.refreshRecognizedTextLabelWithDictionaryPhrase(phraseOf(word), {});
        ASSERT_TRUE(eventually([&] { return user.visible<QLabel>("sourcePhrase")->text() == word.text; }));
        expectShaped(window(), word, "bubble");
    }
    user.screenshot("shaping-bubble");

    user.click("history");
    ASSERT_TRUE(user.sees(kWords.back().text));
    user.screenshot("shaping-history");
    for (const Word& word : kWords) expectShaped(window(), word, "history");
    for (const Word& word : kWords) {
        typeInto(user.find("search"), word);
        expectShaped(window(), word, "history's search field", "search");
    }
    user.click("search");
    user.press(Qt::Key_Escape);

    // The entry of the first word comes from its row, the others are typed into its search field.
    user.clickRow(kWords.front().text);
    for (const Word& word : kWords) {
        if (&word != &kWords.front()) {
            user.press(Qt::Key_F, Qt::ControlModifier);
            user.type(word.text);
            user.press(Qt::Key_Return);
            user.press(Qt::Key_Tab);  // so that no cursor blinks in the word
        }
        ASSERT_TRUE(eventually([&] { return user.find<QLineEdit>("search").text() == word.text; }));
        expectShaped(window(), word, "search field", "search");
    }
    user.screenshot("shaping-search");

    // A bookmark's entry has the word as its title; the editor heads with it; a new tag may be named in the script.
    for (const Word& word : kWords)
        ASSERT_TRUE(services().bookmarks.addBookmarkWithDictionaryPhrase(phraseOf(word), BookmarkType::Word));
    user.press(Qt::Key_Escape);
    user.press(Qt::Key_Escape);
    user.click("bookmarks");
    for (const Word& word : kWords) {
        typeInto(user.find("search"), word);
        expectShaped(window(), word, "bookmarks' search field", "search");
        user.clickRow(word.text);
        ASSERT_TRUE(eventually([&] { return user.find<QLabel>("title").text() == word.text; }));
        expectShaped(window(), word, "title", "title");
        if (&word == &kWords.front()) user.screenshot("shaping-title");
        user.click("back");
    }
    user.click("search");
    user.press(Qt::Key_Escape);
    user.clickRow(kWords.front().text);
    user.click("bookmark");
    expectShaped(window(), kWords.front(), "bookmark editor");
    user.click("addTag");
    for (const Word& word : kWords) {
        typeInto(*user.find<VXAlertView>().findChild<QLineEdit*>(), word);
        expectShaped(window(), word, "tag's name");
    }
    user.screenshot("shaping-tag");
    user.click("alertCancel");

    // The camera screen lists what it reads as candidates.
    LookupFlow flow(services().dictionary, services().history);
    flow.setPreviewMode(PreviewMode::Static);
    for (const Word& word : kWords) flow.handlePhrases({{.text = word.text}});
    ASSERT_TRUE(eventually([&] { return !flow.isLookingUp(); }));
    CandidateTableView list(flow.candidates(), services().dictionary, {});
    list.resize(420, CandidateTableView::heightForRows(static_cast<int>(kWords.size())));
    list.show();
    for (const Word& word : kWords) expectShaped(list, word, "candidates");
    if (const QString folder = qEnvironmentVariable("POLYGLOSSARIUM_SCREENSHOTS"); !folder.isEmpty())
        list.grab().save(folder + "/shaping-candidates.png");
}

// The glyph numbers of the text in this font. The faces of Chinese, Japanese and Korean hold one set of glyphs, and
// each maps a shared character to the glyph of its own form; a face's name may be that of another in its file.
QList<quint32> glyphsOf(const QString& text, const QFont& font) {
    QList<quint32> glyphs;
    for (const QGlyphRun& run : glyphRunsOf(text, font)) glyphs << run.glyphIndexes();
    return glyphs;
}

// Whether the text is drawn in the font as a face of this family alone would draw it.
bool drawnAsIn(const QString& text, const QFont& font, const QString& family) {
    QFont alone = font;
    alone.setFamily(family);
    return glyphsOf(text, font) == glyphsOf(text, alone);
}

// Chinese, Japanese and Korean share characters that each writes in forms of its own, as 直, 骨 and 写 show. A list
// of mixed languages draws each row's characters as its language has them, and its titles are bold in any script.
TEST_F(Shaping, EachLanguageThatWritesHanHasAFaceOfItsOwn) {
    const std::vector<Word> words{
        {"直骨写真です", "MLS_Japanese", "Noto Sans CJK JP"},
        {"직접 直骨", "MLS_Korean", "Noto Sans CJK KR"},
        {"直骨写作", "MLS_ChineseSimplified(Landscape)", "Noto Sans CJK SC"},
        {"直骨寫作", "MLS_ChineseTraditional", "Noto Sans CJK TC"},
        {"直骨寫作嘅", "zh-HK", "Noto Sans CJK HK"},
    };
    start();
    for (const Word& word : words) ASSERT_TRUE(services().history.addHistoryData({phraseOf(word)}));
    user.click("history");
    ASSERT_TRUE(user.sees(words.back().text));
    user.screenshot("han-history");

    const auto shown = [&](const QString& name, const QString& text) -> QWidget* {
        for (QWidget* view : window().findChildren<QWidget*>(name))
            if (view->isVisible() && textOf(view) == text) return view;
        return nullptr;
    };
    for (const Word& word : words) {
        SCOPED_TRACE(qPrintable(word.language));
        const QWidget* title = shown({}, word.text);
        ASSERT_TRUE(title);
        EXPECT_TRUE(drawnAsIn(word.text, title->font(), word.face));
        QFont regular = title->font();
        regular.setWeight(QFont::Normal);
        EXPECT_GT(qtsOwnInk(word.text, title->font()).pixels, 1.15 * qtsOwnInk(word.text, regular).pixels)
            << "bold, as a Latin title is";
    }

    // The entry's field, and the bubble over the camera, follow the language of their word too.
    user.clickRow(words.front().text);
    ASSERT_TRUE(eventually([&] { return shown("search", words.front().text); }));
    EXPECT_TRUE(drawnAsIn(words.front().text, shown("search", words.front().text)->font(), words.front().face));
    user.press(Qt::Key_Escape);
    user.press(Qt::Key_Escape);
    auto& overlay = user.find<LiveModeOverlayView>();
    overlay.refreshRecognizedTextLabelWithDictionaryPhrase(phraseOf(words[1]), {});
    ASSERT_TRUE(eventually([&] { return shown("sourcePhrase", words[1].text); }));
    EXPECT_TRUE(drawnAsIn(words[1].text, shown("sourcePhrase", words[1].text)->font(), words[1].face));
}

}  // namespace
}  // namespace pg::test
