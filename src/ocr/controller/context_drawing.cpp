/*
 * Paints the frames and words of a page model into a rectangle, with one flag for each layer.
 * Every frame is first brought from page to painter coordinates, and the text boxes are derived
 * from the cells so placed. The image variant does the same on a converted copy, leaving the
 * caller's picture alone.
 */
#include "ocr/controller/context_drawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace pg {
namespace {

const QColor kOrange(255, 128, 0);

void stroke(QPainter& painter, const QRectF& frame, const QColor& colour, double width = 1) {
    if (frame.isEmpty()) return;
    painter.setPen(QPen(colour, width));
    painter.drawRect(frame);
}

// A box at least as high as the cell is wide, so that a dash is drawn in the size of its neighbours.
QRectF textBox(const QRectF& cell) {
    // A dash in a cell 20 wide and 4 high gets a height of 23 and a lift of 9.5 + 3 + 1 = 13.5,
    // which puts the box's centre 4 above the cell's.
    const double height = std::max(cell.height(), cell.width() + 3);
    const double lift = (height - cell.height()) / 2 + std::floor(height / 6.666699) + 1;
    return {cell.x(), cell.y() - lift, cell.width(), height};
}

void drawWord(QPainter& painter, const QString& word, const QRectF& box) {
    if (box.isEmpty()) return;
    QFont font(QStringLiteral("Helvetica Neue"));
    font.setPixelSize(qRound(box.height()));
    // The font's line height may differ from its pixel size. Half the difference goes to each end,
    // so the line, which Qt sets at the top, stays centred on the box.
    const double extra = (QFontMetricsF(font).height() - box.height()) / 2;
    painter.setFont(font);
    painter.setPen(Qt::blue);
    painter.drawText(box.adjusted(0, -extra, 0, extra), Qt::AlignHCenter | Qt::TextWordWrap | Qt::TextDontClip, word);
}

}  // namespace

void drawContext(const ContextModel& page, QPainter& painter, const QRectF& rect, ContextLayers mask) {
    const auto placed = [&](const QRectF& frame) {
        // The conversion only scales to the rectangle's size; its origin has to be added here.
        return page.convertRectToRect(frame, rect).translated(rect.topLeft());
    };
    painter.save();
    // A brush left set by the caller would fill the frames and hide the picture.
    painter.setBrush(Qt::NoBrush);
    for (const BlockModel& block : page.blockModels) {
        if (mask & ContextLayer::Blocks) stroke(painter, placed(block.frame), Qt::red, 2);
        for (const LineModel& line : block.lineModels) {
            if (mask & ContextLayer::Lines) stroke(painter, placed(line.frame), Qt::green);
            for (const WordModel& word : line.wordModels) {
                const QRectF cell = placed(word.frame);
                if (mask & ContextLayer::Cells) stroke(painter, cell, Qt::yellow);
                if (mask & ContextLayer::TextBoxes) stroke(painter, textBox(cell), kOrange);
                if (mask & ContextLayer::Text) drawWord(painter, word.word, textBox(cell));
            }
        }
    }
    painter.restore();
}

QImage drawContextImage(const ContextModel& page, const QImage& image, ContextLayers mask) {
    QImage copy = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    // A null picture stays null, and a painter cannot draw on it.
    if (copy.isNull()) return copy;
    QPainter painter(&copy);
    drawContext(page, painter, copy.rect(), mask);
    painter.end();
    return copy;
}

}  // namespace pg
