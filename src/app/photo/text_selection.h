#pragma once

#include <span>

#include "app/photo/reading_frame.h"
#include "ocr/controller/context_model.h"

namespace pg {

enum class SelectionCursor { Front, Rear };

// A recognised page and the stretch of one of its blocks that is selected. Points and rectangles are in the page's
// pixels. The front end always comes before the rear end.
class TextSelection {
public:
    // Nothing is selected at first.
    explicit TextSelection(ContextModel page = {}, bool rightToLeft = false);

    const ContextModel& contextModel() const { return page_; }
    bool isEmpty() const { return front_.point == rear_.point; }

    // Selects the whole line at the point, or the nearest of its block. Outside all blocks the selection stays.
    void selectLineAt(QPointF point);
    // Selects a prominent line of the block with the most print, if the page has any.
    void selectTextWhenOCRRecognizeFinished();
    // Moves an end towards the point, within its block and never past the other end.
    void resizeSelectRectFromContextCurrentTouchPoint(SelectionCursor cursor, QPointF point);

    // Every line ends with a line feed.
    QString selectedString() const;
    // The selected part of each line that runs the way of the selection, as lines of their own.
    std::vector<LineModel> selectedLineModels() const;
    // The frames of the selected lines together.
    QRectF selectRectOfSourceImage() const;
    // The selected part of each line: the words that it holds, whole.
    std::vector<QRectF> selectedParts() const;

    // These need a selection.
    ReadingFrame readingFrame() const { return reading_; }
    const BlockModel& block() const { return page_.blockModels[block_]; }
    QPointF pointOf(SelectionCursor cursor) const { return endOf(cursor).point; }
    const LineModel& lineOf(SelectionCursor cursor) const { return block().lineModels[endOf(cursor).line]; }

private:
    struct End {
        int line = 0;
        QPointF point;
    };

    const End& endOf(SelectionCursor cursor) const { return cursor == SelectionCursor::Front ? front_ : rear_; }
    std::span<const LineModel> selectedLines() const;
    int lastLine() const { return static_cast<int>(block().lineModels.size()) - 1; }
    void selectLine(const BlockModel& block, QPointF point);
    LineModel selectedPartOf(const LineModel& line) const;

    // In the reading frame.
    QRectF frameOfLine(int line) const { return reading_.from(block().lineModels[line].frame); }
    int lineReached(int start, qreal y) const;
    void dragFront(QPointF point);
    void dragRear(QPointF point);

    ContextModel page_;
    bool rightToLeft_;
    ReadingFrame reading_;
    size_t block_ = 0;
    End front_;
    End rear_;
};

}  // namespace pg
