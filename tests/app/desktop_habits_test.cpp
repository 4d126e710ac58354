#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTest>

#include "app/bookmarks/rating_stars_view.h"
#include "app/camera/band_geometry.h"
#include "app/camera/candidate_table_view.h"
#include "app/camera/live_mode_overlay_view.h"
#include "app/preference_controller.h"
#include "platform/bundle.h"
#include "tests/support/app/program.h"
#include "ui/kit/alert_view.h"
#include "ui/kit/busy_view.h"
#include "ui/kit/guide_controller.h"
#include "ui/kit/image_scroll_view.h"
#include "ui/kit/line_label.h"
#include "ui/kit/picker_view.h"
#include "ui/kit/select_controller.h"
#include "ui/kit/web_view.h"

// What a desktop user expects of any program: tours that stay out of the way, an About page that tells the versions,
// and no button that leads nowhere.
namespace pg::test {
namespace {

using DesktopHabits = Program;

// The first start's tour points at the full-text button. A click on the button does what the button does, and the
// tour, once seen, does not come back, however it was left.
TEST_F(DesktopHabits, ATourLetsTheClickThroughToItsControlAndIsShownOnce) {
    const QString camera = fileOf(photographOf("garden"), "camera.png");
    launch(parseCommandLine({"polyglossarium", "--quick-start", "--camera", camera}).value());
    ASSERT_TRUE(user.sees("OK"));
    user.screenshot("tour-first-start");
    user.click("fullText");
    user.choose("album");
    user.chooseFile(fileOf(photographOf("the river is wide")));
    user.find("usePhoto");
    EXPECT_FALSE(user.visible<VXGuideController>());

    const auto tourShows = [&] {
        user.find("takePhoto");
        return eventually([&] { return user.visible<VXGuideController>() != nullptr; }, std::chrono::seconds(1));
    };
    services().preferences.setShowFullTextTranslationGuide(true);
    restart();
    ASSERT_TRUE(tourShows());
    restart();  // the window closed during the tour
    EXPECT_FALSE(tourShows());
}

TEST_F(DesktopHabits, AboutTellsTheEnginesVersionAndSupportLeadsSomewhere) {
    start();
    user.click("settings");
    user.clickRow("About");
    const QStringList engine = user.texts().filter("OcrEngine");
    ASSERT_EQ(engine.size(), 1) << qPrintable(user.texts().join('|'));
    EXPECT_EQ(engine[0], QStringLiteral("OcrEngine Version : ") + Bundle::kVersion) << "a version, not a build date";
    user.press(Qt::Key_Escape);

    user.clickRow("Support");
    ASSERT_TRUE(user.sees("no support address")) << qPrintable(user.texts().join('|'));
    user.screenshot("support-without-address");
    user.click("alertDefault");
    EXPECT_TRUE(user.find<VXWebViewController>().isVisible()) << "the help is always there";
}

// A language is reached as on any desktop list: by the mouse wheel, or by typing the start of its name.
TEST_F(DesktopHabits, TheLanguageWheelTurnsByTheMouseWheelAndFindsWhatIsTyped) {
    start();
    chooseDictionary(DictionaryEngineType::Google, "MLS_Arabic", "MLS_English");
    user.click("fromLanguage");
    auto& wheel = user.find<VXPickerView>("fromWheel");
    const int first = wheel.selectedRow();
    ASSERT_EQ(wheel.rows().value(first), "Arabic");
    user.turnMouseWheel(wheel, -3);
    EXPECT_EQ(wheel.selectedRow(), first + 3) << "turned towards the user, the wheel goes down the list";
    user.turnMouseWheel(wheel, 1);
    EXPECT_EQ(wheel.selectedRow(), first + 2);

    for (const QString language : {"Thai", "Turkish", "Trad. Chinese (horizontal)", "Hindi"}) {
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        user.type(language.left(3));
        EXPECT_EQ(wheel.rows().value(wheel.selectedRow()), language) << qPrintable(language.left(3));
    }
    // With the pointer over the other column, what is typed moves that one.
    auto& target = user.find<VXPickerView>("toWheel");
    const int fromRow = wheel.selectedRow();
    QTest::mouseMove(window().windowHandle(), target.mapTo(&window(), target.rect().center()));
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    user.type("Ger");
    EXPECT_EQ(target.rows().value(target.selectedRow()), "German");
    EXPECT_EQ(wheel.selectedRow(), fromRow);
    user.press(Qt::Key_Return);
    EXPECT_TRUE(user.sees("Hindi")) << "the bar names the language found";
}

// A right click on a row offers what the screen does with it; the camera takes a picture or a word from the clipboard,
// and a picture dropped on a still takes its place.
TEST_F(DesktopHabits, RowsHaveMenusAndTheCameraTakesWhatIsPastedOrDropped) {
    start(photographOf("an old garden with trees\nthe plain window was open\nsome books on the table"));
    ASSERT_TRUE(user.sees("窗"));
    QClipboard& clipboard = *QGuiApplication::clipboard();
    user.clickRow("window", Qt::RightButton);
    user.screenshot("candidate-menu");
    user.choose("copy");
    EXPECT_TRUE(clipboard.text().startsWith("window\n")) << qPrintable(clipboard.text());
    EXPECT_TRUE(clipboard.text().contains("窗"));

    user.click("history");
    user.clickRow("window", Qt::RightButton);
    QStringList offered;
    for (const SelectItem& item : user.find<VXSelectController>().items()) offered << item.identifier;
    EXPECT_THAT(offered, testing::ElementsAre("open", "bookmark", "copy"));
    user.choose("bookmark");
    user.find<RatingStarsView>();
    user.press(Qt::Key_Escape);
    user.clickRow("window", Qt::RightButton);
    user.choose("open");
    EXPECT_TRUE(user.sees("Word database"));
    user.press(Qt::Key_Escape);
    user.press(Qt::Key_Escape);

    clipboard.setText("  garden\n");
    user.press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(eventually([&] { return user.find<QLineEdit>("search").text() == "garden"; }));
    user.press(Qt::Key_Escape);

    const QImage river = photographOf("the river is wide");
    clipboard.setImage(river);
    user.press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(user.find<VXImageScrollView>().image().size(), river.size());
    const QImage wider = photographOf("a much wider river than before");
    ASSERT_TRUE(user.dropFile(fileOf(wider)));
    EXPECT_EQ(user.find<VXImageScrollView>().image().size(), wider.size()) << "the dropped picture takes its place";
}

// The lens's handle as its picture draws it, in the overlay's coordinates: the parts of the picture's turned group,
// read from the picture itself rather than from the program's model of them.
QPainterPath handleAsDrawn(const Magnifier& lens) {
    QFile file(Bundle::main().pathForResource("LiveModeOverlayView_Magnifer", "svg").value_or(QString()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString picture = QString::fromUtf8(file.readAll());
    const QRegularExpressionMatch turn =
        QRegularExpression(R"re(<g transform="rotate\((\S+) (\S+) (\S+)\)">(.*?)</g>)re",
                           QRegularExpression::DotMatchesEverythingOption)
            .match(picture);
    EXPECT_TRUE(turn.hasMatch());
    QPainterPath handle;
    handle.setFillRule(Qt::WindingFill);
    static const QRegularExpression part(
        R"re(<rect x="(\S+)" y="(\S+)" width="(\S+)" height="(\S+)"(?: rx="(\S+)")?)re");
    for (const QRegularExpressionMatch& rect : part.globalMatch(turn.captured(4))) {
        const qreal corner = rect.captured(5).toDouble();
        handle.addRoundedRect(rect.captured(1).toDouble(), rect.captured(2).toDouble(), rect.captured(3).toDouble(),
                              rect.captured(4).toDouble(), corner, corner);
    }
    const QPointF pivot(turn.captured(2).toDouble(), turn.captured(3).toDouble());
    const qreal scale = lens.picture.width() / Magnifier::kPictureWidth;
    QTransform toOverlay;
    toOverlay.translate(lens.picture.left(), lens.picture.top());
    toOverlay.scale(scale, scale);
    toOverlay.translate(pivot.x(), pivot.y());
    toOverlay.rotate(turn.captured(1).toDouble());
    toOverlay.translate(-pivot.x(), -pivot.y());
    return toOverlay.map(handle);
}

// The lens's buttons keep clear of the handle by its measure, which must be the picture's: near the lens the grip is
// wide at once, and its rounded end reaches further than a square one would stop.
TEST_F(DesktopHabits, TheHandleIsMeasuredAsItsPictureDrawsIt) {
    const Magnifier lens = Magnifier::fittedInto(QRectF(0, 0, 360, 420), 0);
    const QPainterPath drawn = handleAsDrawn(lens);
    const auto distanceToDrawn = [&](QPointF point) {
        if (drawn.contains(point)) return 0.0;
        qreal nearest = std::numeric_limits<qreal>::max();
        for (const QPolygonF& outline : drawn.toSubpathPolygons()) {
            for (qsizetype i = 0; i + 1 < outline.size(); ++i) {
                const QPointF from = outline[i], along = outline[i + 1] - from;
                const qreal length = QPointF::dotProduct(along, along);
                const qreal share =
                    length > 0 ? std::clamp(QPointF::dotProduct(point - from, along) / length, 0.0, 1.0) : 0;
                const QPointF gap = point - (from + share * along);
                nearest = std::min(nearest, std::hypot(gap.x(), gap.y()));
            }
        }
        return nearest;
    };
    const QRectF around = drawn.boundingRect().adjusted(-12, -12, 12, 12);
    int measured = 0;
    for (qreal y = around.top(); y <= around.bottom(); y += 1.5) {
        for (qreal x = around.left(); x <= around.right(); x += 1.5) {
            const qreal shown = distanceToDrawn({x, y});
            if (shown > 12) continue;
            ++measured;
            ASSERT_NEAR(lens.distanceToHandle({x, y}), shown, 0.5) << x << ", " << y;
        }
    }
    EXPECT_GT(measured, 500);
}

// On a screen of 1280 x 800 at scale 2 the window is no more than 360 x 352, on one of 1920 x 1080 it is 360 x 492, on
// one of 414 x 736 it is 191 x 320, and on one of 1024 x 600 it is 360 x 252, or lower still if the user makes it so;
// a wide window has its lens beside the candidates. Whatever the size, the hint, the lens's buttons and its handle
// stand apart, the buttons stay in sight, and no bar covers the handle.
TEST_F(DesktopHabits, TheLensHandleAndTheControlsAroundItStandApartAtEverySize) {
    start(photographOf("garden"));
    window().setMinimumSize(0, 0);  // as on a screen that has no room for the usual smallest window
    for (const QSize size : {QSize(360, 180), QSize(191, 320), QSize(360, 252), QSize(360, 352), QSize(360, 492),
                             QSize(414, 736), QSize(1024, 700), QSize(1280, 800), QSize(1920, 1080)}) {
        const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        SCOPED_TRACE(qPrintable(name));
        window().resize(size);
        ASSERT_TRUE(eventually([&] { return window().size() == size; }));
        user.screenshot("lens-" + name);
        auto& overlay = user.find<LiveModeOverlayView>();
        const Magnifier lens = overlay.magnifier();
        if (CandidateTableView::widthBesidePicture(overlay.size())) {
            EXPECT_LE(lens.picture.bottom(), overlay.height() + 0.5) << "the handle is whole";
        }
        std::vector<std::pair<QString, QRect>> controls;
        for (const char* control : {"pickImage", "takePhoto", "pausePreview"}) {
            const QRect place = QRect(user.find(control).mapTo(&overlay, QPoint()), user.find(control).size());
            EXPECT_GE(lens.distanceToHandle(place.center()), place.width() / 2.0) << control;
            QPainterPath button;
            button.addEllipse(place);
            EXPECT_FALSE(handleAsDrawn(lens).intersects(button)) << control << " covers the handle";
            EXPECT_TRUE(place.left() >= 0 && place.right() < overlay.width()) << control << " is out of sight";
            controls.emplace_back(control, place);
        }
        if (const QLabel* tip = user.visible<QLabel>("tipLabel")) {
            const QWidget& card = *tip->parentWidget();
            controls.emplace_back("tip", QRect(card.mapTo(&overlay, QPoint()), card.size()));
            EXPECT_LE(tip->fontMetrics().horizontalAdvance(tip->text()), tip->width()) << "on one line";
        }
        for (auto one = controls.begin(); one != controls.end(); ++one) {
            for (auto other = std::next(one); other != controls.end(); ++other)
                EXPECT_FALSE(one->second.intersects(other->second))
                    << qPrintable(one->first) << " covers " << qPrintable(other->first);
        }
    }
}

// At scale 2 on a screen of 1280 x 800 the window is 360 wide; the settings' explanations then take two lines rather
// than end in an ellipsis.
TEST_F(DesktopHabits, TheSettingsExplanationsAreWholeInANarrowWindow) {
    start();
    window().setMinimumSize(0, 0);
    user.click("settings");
    for (const QSize size : {QSize(360, 352), QSize(414, 736), QSize(1280, 800), QSize(1920, 1080)}) {
        const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        window().resize(size);
        ASSERT_TRUE(eventually([&] { return window().size() == size; }));
        const auto cutLabels = [&] {
            QStringList cut;
            for (const LineLabel* label : window().findChildren<LineLabel*>()) {
                if (label->isVisible() && label->isCut()) cut << label->text();
            }
            return cut;
        };
        // The rows take their second lines once the new width has been laid out.
        EXPECT_TRUE(eventually([&] { return cutLabels().isEmpty(); }, std::chrono::seconds(2)))
            << qPrintable(name + ": " + cutLabels().join(" | "));
        user.screenshot("settings-" + name);
    }
}

// A service that cannot be used here says why when it is chosen, as one without a key does, rather than leading on.
TEST_F(DesktopHabits, AServiceThatCannotWorkHereSaysWhy) {
    start();
    user.click("bookmarks");
    user.click("more");
    user.choose("import");
    ASSERT_TRUE(eventually([&] { return !user.visible<VXBusyView>(); }));
    for (const auto& [service, reason] : {std::pair{"iCloud Drive", "has no iCloud Drive folder"},
                                          std::pair{"Dropbox", "application key is missing"}}) {
        user.clickRow(service);
        EXPECT_TRUE(user.sees(reason)) << service;
        user.screenshot(QStringLiteral("unavailable-%1").arg(service).replace(' ', '-'));
        user.press(Qt::Key_Escape);
    }
}

}  // namespace

// A paste of a whole book, or a run of letters without a space, is looked up at once, by as much of it as any
// headword could be: laying out and looking up a megabyte took half a minute and froze the window.
TEST_F(DesktopHabits, APasteOfAnyLengthIsLookedUpByItsBeginning) {
    start(photographOf("garden"));
    QClipboard& clipboard = *QGuiApplication::clipboard();
    const QString run = QString("garden").repeated(200000);
    clipboard.setText(run);
    user.press(Qt::Key_V, Qt::ControlModifier);
    auto& field = user.find<QLineEdit>("search");
    ASSERT_TRUE(eventually([&] { return !field.text().isEmpty(); }));
    EXPECT_EQ(field.text(), run.left(1000));

    // The field's own paste holds no more.
    field.clear();
    field.setFocus();
    clipboard.setText(QString("window ").repeated(100000));
    field.paste();
    EXPECT_EQ(field.text().size(), 1000);
}

// A picture another program hands over as the bytes of a file opens however large, shrunk as it is read to what Qt
// may hold (here two million pixels); one that does not come over whole says so.
TEST_F(DesktopHabits, APastedPictureTooLargeToHoldOpensShrunkOrSaysWhy) {
    start(photographOf("garden"));
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(8);
    const auto pasted = [&](const char* format, const char* type) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        photographOf("the river is wide").scaled(2400, 1800).save(&buffer, format);
        auto* data = new QMimeData;
        data->setData(type, bytes);
        QGuiApplication::clipboard()->setMimeData(data);
        user.press(Qt::Key_V, Qt::ControlModifier);
    };
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\x89PNG\r\n")}) {
        auto* broken = new QMimeData;
        broken->setData("image/png", bytes);
        QGuiApplication::clipboard()->setMimeData(broken);
        user.press(Qt::Key_V, Qt::ControlModifier);
        ASSERT_TRUE(user.visible<VXAlertView>()) << "a picture that never came over whole";
        EXPECT_THAT(user.find<VXAlertView>().message().toStdString(), testing::HasSubstr("other program"));
        user.press(Qt::Key_Escape);
    }
    pasted("JPEG", "image/jpeg");
    EXPECT_EQ(user.find<VXImageScrollView>().image().size(), QSize(1200, 900)) << "read at half its size";
    user.press(Qt::Key_Escape);
    ASSERT_TRUE(eventually([&] { return !user.visible<VXImageScrollView>(); }));
    pasted("PNG", "image/png");
    EXPECT_EQ(user.find<VXImageScrollView>().image().size(), QSize(1200, 900));
    QImageReader::setAllocationLimit(limit);
}

}  // namespace pg::test
