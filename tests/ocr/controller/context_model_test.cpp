/*
 * Checks the model of a read page against one small page whose frames are known exactly: finding
 * words and lines by position, scaling to a view, clipping, turning the page into text, storing
 * and drawing. Tests that change the page work on a copy of their own.
 */
#include "ocr/controller/context_model.h"

#include <gtest/gtest.h>

#include "ocr/controller/context_drawing.h"
#include "ocr/controller/phrase_info.h"
#include "platform/keyed_archive.h"
#include "tests/support/qt_main/printers.h"

namespace pg {
namespace {

// A covers columns 10 to 30 and B 30 to 50; C lies below A, with rows 30 to 50 empty between the
// lines.
ContextModel twoLines() {
    const LineModel first{.frame = {10, 10, 40, 20}, .wordModels = {{{10, 10, 20, 20}, "A"}, {{30, 10, 20, 20}, "B"}}};
    const LineModel second{.frame = {10, 50, 20, 20}, .wordModels = {{{10, 50, 20, 20}, "C"}}};
    return {{100, 100}, {{.frame = {10, 10, 40, 60}, .lineModels = {first, second}}}};
}

TEST(ContextModel, FindsWhatIsAtOrNearAPoint) {
    const ContextModel page = twoLines();
    const BlockModel& block = page.blockModels.front();
    const LineModel& line = block.lineModels.front();

    // The view is half the picture's size and its origin is left out: (15, 7) becomes (30, 14), on
    // the edge that A and B share.
    EXPECT_EQ(page.hitWordModelWithPoint({15, 7}, {40, 40, 50, 50})->word, "B");
    EXPECT_EQ(page.hitLineModelWithPoint({15, 40}), nullptr);
    EXPECT_EQ(block.findLineModelWithPoint({0, 40})->lineString(), "C");
    EXPECT_EQ(line.findWordModelWithPoint({25, 0})->word, "A");
    // By leading edges 25 is nearer to B's 30 than to A's 10; by trailing edges 35 is nearer to
    // A's 30 than to B's 50.
    EXPECT_EQ(line.findWordModelWithPoint({25, 0}, LineModel::FindCondition::LeadingEdge)->word, "B");
    EXPECT_EQ(line.findWordModelWithPoint({35, 0}, LineModel::FindCondition::TrailingEdge)->word, "A");
}

TEST(ContextModel, ScalesBetweenPictureAndViewWithoutTheViewsOrigin) {
    const ContextModel page{{1000, 500}, {}};
    const QRectF view{10, 20, 500, 250};
    EXPECT_EQ(page.convertPointToRect({100, 100}, view), QPointF(50, 50));
    EXPECT_EQ(page.convertPointFromRect({50, 50}, view), QPointF(100, 100));
    EXPECT_EQ(page.convertRectToRect({100, 100, 40, 20}, view), QRectF(50, 50, 20, 10));
    EXPECT_EQ(page.convertRectFromRect({50, 50, 20, 10}, view), QRectF(100, 100, 40, 20));

    const ContextModel lines = twoLines();
    const QRectF half{0, 0, 50, 50};
    EXPECT_EQ(lines.hitBlockModelWithPoint({10, 30}, half), &lines.blockModels.front());
    EXPECT_EQ(lines.hitLineModelWithPoint({10, 30}, half)->lineString(), "C");
    EXPECT_EQ(lines.hitLineModelWithPoint({2, 2}, half), nullptr);
}

TEST(ContextModel, ClippingKeepsWholeCharactersOnly) {
    ContextModel page = twoLines();
    EXPECT_EQ(page.contextString(), "AB\nC\n");

    // A and C both begin left of column 25, so they go, and C's line goes with it. B moves from
    // (30, 10) to (5, 5).
    page.clipRect({25, 5, 60, 60});
    EXPECT_EQ(page.contextString(), "B\n");
    EXPECT_EQ(page.imageSize, QSizeF(60, 60));
    EXPECT_EQ(page.blockModels[0].lineModels[0].wordModels[0].frame, QRectF(5, 5, 20, 20));
}

TEST(ContextModel, JoinedLinesGoOnWithoutALineFeed) {
    ContextModel page = twoLines();
    // Joined lines get no line feed of their own, so the space and the final break come from words
    // without width.
    page.blockModels.front().lineModels.front().wordModels.push_back({{40, 10, 0, 20}, " "});
    page.blockModels.front().lineModels.back().wordModels.push_back({{30, 50, 0, 20}, "\n"});
    page.blockModels.front().linesJoined = true;
    EXPECT_EQ(page.contextString(), "AB C\n");
}

TEST(ContextModel, ModelsSurviveBeingStored) {
    const QByteArray data = KeyedArchive::of(twoLines()).toData().value();
    EXPECT_EQ(ContextModel::decode(KeyedArchive::fromData(data).value()), twoLines());

    const VXPhraseInfo phrase{"word", {1.5, 2, 30, 4}};
    EXPECT_EQ(VXPhraseInfo::withSerialization(phrase.serialize()), phrase);
}

TEST(ContextModel, DrawsOnlyTheLayersAskedFor) {
    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // At twice the scale (20, 80) is on the left edge of the block, in the gap between the lines,
    // rows 60 to 100.
    EXPECT_EQ(drawContextImage(twoLines(), picture, ContextLayer::Blocks).pixelColor(20, 80), Qt::red);
    EXPECT_EQ(drawContextImage(twoLines(), picture, ContextLayer::Lines).pixelColor(20, 80), Qt::white);
}

}  // namespace
}  // namespace pg
