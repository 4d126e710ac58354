/*
 * Checks how a text selection follows clicks and drags over letters set at known places, and how
 * its frame and handles lie in views of different sizes. The helpers build a page with its middle
 * line selected and turn distances along and across the lines into page points, so that one table
 * of drags serves all three flows. The tests then move one end at a time and compare the text
 * held, or exact rectangles. Those numbers rest on the size of the letters and the gaps.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "app/photo/selection_layout.h"
#include "tests/support/qt_main/printers.h"

namespace pg::test {
namespace {

using enum SelectionCursor;
enum class Flow { Rows, Columns, RightToLeft };

// Characters are 20 pixels square and lines 10 apart. Rows start at (100, 100); columns at the top right, (500, 100).
BlockModel blockOf(const QStringList& lines, Flow flow, QPointF shift = {}) {
    BlockModel block;
    for (int row = 0; row < lines.size(); ++row) {
        LineModel line{.vertical = flow == Flow::Columns};
        for (int index = 0; index < lines[row].size(); ++index) {
            // The place counts from the left or the top, while the words stay in reading order.
            // Right to left, the `a` of "abcdefgh" has place 7 and lies at x 240, the `h` at x
            // 100.
            const auto place = static_cast<qreal>(flow == Flow::RightToLeft ? lines[row].size() - 1 - index : index);
            const QPointF corner =
                line.vertical ? QPointF(480 - 30 * row, 100 + 20 * place) : QPointF(100 + 20 * place, 100 + 30 * row);
            line.wordModels.push_back({QRectF(corner + shift, QSizeF(20, 20)), lines[row][index]});
            // A null QRectF adds nothing to a union, so the frame does not reach back to the
            // origin.
            line.frame |= line.wordModels.back().frame;
        }
        block.frame |= line.frame;
        block.lineModels.push_back(line);
    }
    return block;
}

// Of the first block, whichever way it runs: `along` its lines and `across` them, from its first corner.
QPointF pagePoint(Flow flow, qreal along, qreal across) {
    return flow == Flow::Columns ? QPointF(500 - across, 100 + along) : QPointF(100 + along, 100 + across);
}

// The first block is 160 pixels along and 80 across, its lines at 0 to 20, 30 to 50 and 60 to 80.
TextSelection middleLineSelected(Flow flow) {
    const ContextModel page{{1000, 1000},
                            {blockOf({"abcdefgh", "ijklmnop", "qrstuvwx"}, flow), blockOf({"other"}, flow, {0, 400})}};
    TextSelection selection(page, flow == Flow::RightToLeft);
    selection.selectLineAt(pagePoint(flow, 70, 40));
    return selection;
}

TEST(TextSelection, DragRules) {
    struct Drag {
        SelectionCursor cursor;
        qreal along, across;
    };
    // An end beyond its own line's edge holds nothing of that line: at 200 along, past 160, the
    // front drops the first line. Across 25 and 55 lie midway between lines, and there both ends
    // side with the middle line. A front sent to 150 while the rear is at 70 stays where it was,
    // hence "ijkl".
    const struct {
        const char* rule;
        std::vector<Drag> drags;
        QString text;
        // The drags touch the same places in each flow, but right to left place p holds letter 7 -
        // p: from place 5 on, the first line reads "abc" instead of "fgh".
        QString rightToLeft;
    } cases[] = {
        {"a click takes the line", {}, "ijklmnop|", "ijklmnop|"},
        {"both ends in one line", {{Front, 50, 40}, {Rear, 110, 40}}, "klmn|", "klmn|"},
        {"ends in other lines", {{Front, 110, 10}, {Rear, 30, 70}}, "fgh|ijklmnop|qr|", "abc|ijklmnop|wx|"},
        {"a gap is the nearer line's", {{Front, 50, 25}, {Rear, 130, 55}}, "klmno|", "jklmn|"},
        {"front past a line's end", {{Front, 50, 10}, {Front, 200, 10}}, "ijklmnop|", "ijklmnop|"},
        {"rear before a line's start", {{Rear, 50, 70}, {Rear, -30, 70}}, "ijklmnop|", "ijklmnop|"},
        {"neither leaves the block",
         {{Front, -50, -90}, {Rear, 410, 300}},
         "abcdefgh|ijklmnop|qrstuvwx|",
         "abcdefgh|ijklmnop|qrstuvwx|"},
        {"front below the rear stays in its line", {{Front, 110, 200}}, "nop|", "ijk|"},
        {"rear above the front stays in its line", {{Rear, 30, -50}}, "ij|", "op|"},
        {"front does not pass the rear", {{Rear, 70, 40}, {Front, 150, 40}}, "ijkl|", "mnop|"},
        {"nor by way of the gap above", {{Front, 200, 25}}, "ijklmnop|", "ijklmnop|"},
        {"nor the rear by the gap below", {{Rear, -30, 55}}, "ijklmnop|", "ijklmnop|"},
    };
    for (const auto& one : cases) {
        for (const Flow flow : {Flow::Rows, Flow::Columns, Flow::RightToLeft}) {
            // At half and at four times the page's size the text must be the same: page x 170 is
            // 85 in one view and 680 in the other, and toPage() undoes both.
            for (const qreal viewSide : {500, 4000}) {
                SCOPED_TRACE(testing::Message() << one.rule << ", flow " << int(flow) << ", view " << viewSide);
                TextSelection selection = middleLineSelected(flow);
                const SelectionLayout view(selection, {viewSide, viewSide});
                for (const Drag& drag : one.drags) {
                    // Earlier drags have moved the handles, so each is looked up anew; this fails
                    // too if the other handle answers at its centre.
                    ASSERT_EQ(view.cursorAt(view.flagFrame(drag.cursor).center()), drag.cursor);
                    const QPointF pointer = pagePoint(flow, drag.along, drag.across) * viewSide / 1000;
                    selection.resizeSelectRectFromContextCurrentTouchPoint(drag.cursor, view.toPage(pointer));
                }
                EXPECT_EQ(selection.selectedString().replace(u'\n', u'|'),
                          flow == Flow::RightToLeft ? one.rightToLeft : one.text);
            }
        }
    }
}

// What is lit is what is held: each end takes whole words, and an end at the last pixel of its line takes the line's
// last word, lit as well.
TEST(TextSelection, TheLitPartsAreTheWordsHeld) {
    const struct {
        const char* rule;
        qreal frontAlong, frontAcross, rearAlong, rearAcross;
        QString text;
    } cases[] = {
        {"front at the last pixel of its line", 159.5, 10, 30, 70, "h|ijklmnop|qr|"},
        {"ends inside letters", 50, 40, 110, 40, "klmn|"},
        {"ends on the first pixels of lines", 0.5, 10, 0.5, 70, "abcdefgh|ijklmnop|q|"},
    };
    for (const auto& one : cases) {
        for (const Flow flow : {Flow::Rows, Flow::Columns}) {
            SCOPED_TRACE(testing::Message() << one.rule << ", flow " << int(flow));
            TextSelection selection = middleLineSelected(flow);
            selection.resizeSelectRectFromContextCurrentTouchPoint(Front,
                                                                   pagePoint(flow, one.frontAlong, one.frontAcross));
            selection.resizeSelectRectFromContextCurrentTouchPoint(Rear,
                                                                   pagePoint(flow, one.rearAlong, one.rearAcross));
            ASSERT_EQ(selection.selectedString().replace(u'\n', u'|'), one.text);
            QString lit;
            // Each part ends in a `|`, so the parts must match the held lines in number and order
            // too. A letter is lit when over half of its 400 square pixels is covered, which
            // leaves room for trimmed edges.
            for (const QRectF& part : selection.selectedParts()) {
                for (const LineModel& line : selection.block().lineModels)
                    for (const WordModel& word : line.wordModels)
                        if (part.intersected(word.frame).width() * part.intersected(word.frame).height() >
                            word.frame.width() * word.frame.height() / 2)
                            lit += word.word;
                lit += u'|';
            }
            EXPECT_EQ(lit, one.text);
        }
    }
}

// Along the line, the front goes from 130.2 to 132 in both flows, but the rear from 200.8 to 201
// in rows and to 199 in columns. Across it, each end lies one pixel inside: 131 and 149 for the
// row from 130 to 150.
TEST(TextSelection, EndsAreRoundedUnevenly) {
    for (const auto& [flow, front, rear] : {std::tuple{Flow::Rows, QPointF(132, 131), QPointF(201, 149)},
                                            std::tuple{Flow::Columns, QPointF(469, 132), QPointF(451, 199)}}) {
        TextSelection selection = middleLineSelected(flow);
        selection.resizeSelectRectFromContextCurrentTouchPoint(Front, pagePoint(flow, 30.2, 40));
        selection.resizeSelectRectFromContextCurrentTouchPoint(Rear, pagePoint(flow, 100.8, 40));
        EXPECT_EQ(selection.pointOf(Front), front);
        EXPECT_EQ(selection.pointOf(Rear), rear);
    }
}

TEST(TextSelection, ClicksAndTheFirstSelection) {
    TextSelection selection = middleLineSelected(Flow::Rows);
    selection.selectLineAt({900, 900});
    EXPECT_EQ(selection.selectedString(), "ijklmnop\n") << "outside every block";
    // The lines' edges are at 150 and 160. A click gives the tie to the later line, while a rear
    // dragged to this height stays in the earlier one.
    selection.selectLineAt({150, 155});
    EXPECT_EQ(selection.selectedString(), "qrstuvwx\n") << "midway between two lines";

    const auto firstSelectionOf = [](std::vector<BlockModel> blocks) {
        TextSelection first(ContextModel{{1000, 1000}, std::move(blocks)});
        first.selectTextWhenOCRRecognizeFinished();
        return first.selectedString();
    };
    BlockModel body = blockOf({"small print", "tall", "taller"}, Flow::Rows, {0, 300});
    EXPECT_EQ(firstSelectionOf({blockOf({"title"}, Flow::Rows), body}), "small print\n");
    // Only the letters' frames shrink, not the line's, so the choice must depend on the letters.
    // Those of the long line now cover 11 x 200 = 2200 square pixels, those of "taller" 6 x 400 =
    // 2400.
    for (WordModel& word : body.lineModels[0].wordModels) word.frame.setHeight(10);
    EXPECT_EQ(firstSelectionOf({blockOf({"title"}, Flow::Rows), body}), "taller\n");
    EXPECT_EQ(firstSelectionOf({blockOf({"right", "left"}, Flow::Columns)}), "left\n");
    EXPECT_EQ(firstSelectionOf({}), "");
}

TEST(SelectionLayout, MarginsAndReachKeepTheirSizeOnScreen) {
    TextSelection rows = middleLineSelected(Flow::Rows);
    // The line spans y 130 to 150. The frame stands 12 view pixels off it at both scales: 130 - 12
    // = 118 here, 260 - 12 = 248 in the doubled view, where a scaled margin would give 236.
    EXPECT_EQ(SelectionLayout(rows, {1000, 1000}).selectRect(), QRectF(94.25, 118, 171.5, 44));

    const SelectionLayout zoomed(rows, {2000, 2000});
    EXPECT_EQ(zoomed.selectRect(), QRectF(195.25, 248, 329.5, 64));
    EXPECT_EQ(zoomed.cursorAt({226, 250}), Front);
    EXPECT_EQ(zoomed.cursorAt({228, 250}), std::nullopt);
    EXPECT_TRUE(zoomed.isNearCursor({202, 278}));
    EXPECT_FALSE(zoomed.isNearCursor({202, 279}));

    TextSelection columns = middleLineSelected(Flow::Columns);
    // The rear holds the third column only down to y 160, yet both rectangles reach past or to
    // 260, the end of the full middle column. The source rectangle has no margins; the one on
    // screen adds 11 across and 6.75 along.
    columns.resizeSelectRectFromContextCurrentTouchPoint(Rear, pagePoint(Flow::Columns, 50, 70));
    EXPECT_EQ(SelectionLayout(columns, {1000, 1000}).selectRect(), QRectF(409, 93.25, 72, 173.5));
    EXPECT_EQ(columns.selectRectOfSourceImage(), QRectF(420, 100, 50, 160));
}

}  // namespace
}  // namespace pg::test
