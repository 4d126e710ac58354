#pragma once

#include <QRectF>
#include <QString>
#include <vector>

// A recognised page: blocks of lines of characters. Frames are in the picture's pixels, from its top left corner.
// These are plain values; the pointers that searches answer point into them, and are null when nothing is found.
namespace pg {

class KeyedArchive;

// One character.
struct WordModel {
    QRectF frame;
    QString word;

    QString description() const;
    void encode(KeyedArchive& archive) const;
    static WordModel decode(const KeyedArchive& archive);
    friend bool operator==(const WordModel&, const WordModel&) = default;
};

struct LineModel {
    // The part of a character, along its line, to which distances are measured.
    enum class FindCondition { Centre, LeadingEdge, TrailingEdge };

    int index = -1;
    QRectF frame;
    bool vertical = false;
    std::vector<WordModel> wordModels;  // in reading order

    const WordModel* hitWordModelWithPoint(QPointF point) const;
    // The nearest along the line; of two equally near, the later.
    const WordModel* findWordModelWithPoint(QPointF point, FindCondition condition = FindCondition::Centre) const;
    QString lineString() const;

    QString description() const;
    void encode(KeyedArchive& archive) const;
    static LineModel decode(const KeyedArchive& archive);
    friend bool operator==(const LineModel&, const LineModel&) = default;
};

struct BlockModel {
    int index = -1;
    QRectF frame;
    std::vector<LineModel> lineModels;
    // Its lines were joined into paragraphs, so that each ends with what follows it in running text: a space, a line
    // feed, or nothing where a word or a line of CJK text goes on.
    bool linesJoined = false;

    const LineModel* hitLineModelWithPoint(QPointF point) const;
    // The nearest across the lines; of two equally near, the later.
    const LineModel* findLineModelWithPoint(QPointF point) const;
    QString blockString() const;  // every line ends with a line feed, unless the lines were joined
    bool isVertical() const { return !lineModels.empty() && lineModels.front().vertical; }

    QString description() const;
    void encode(KeyedArchive& archive) const;
    static BlockModel decode(const KeyedArchive& archive);
    friend bool operator==(const BlockModel&, const BlockModel&) = default;
};

struct ContextModel {
    QSizeF imageSize{0, 0};
    std::vector<BlockModel> blockModels;

    // Between the picture and a view that shows all of it. Only the view's size counts, not its origin.
    QPointF convertPointToRect(QPointF point, const QRectF& view) const;
    QPointF convertPointFromRect(QPointF point, const QRectF& view) const;
    QRectF convertRectToRect(const QRectF& rect, const QRectF& view) const;
    QRectF convertRectFromRect(const QRectF& rect, const QRectF& view) const;

    // The first model whose frame holds the point of the picture.
    const BlockModel* hitBlockModelWithPoint(QPointF point) const;
    const LineModel* hitLineModelWithPoint(QPointF point) const;
    const WordModel* hitWordModelWithPoint(QPointF point) const;

    // The same for a point of a view.
    const BlockModel* hitBlockModelWithPoint(QPointF point, const QRectF& view) const;
    const LineModel* hitLineModelWithPoint(QPointF point, const QRectF& view) const;
    const WordModel* hitWordModelWithPoint(QPointF point, const QRectF& view) const;

    QString contextString() const;
    bool isVertical() const { return !blockModels.empty() && blockModels.front().isVertical(); }

    // Keeps the characters that lie wholly inside the rectangle, which becomes the picture.
    void clipRect(const QRectF& rect);

    QString description() const;
    void encode(KeyedArchive& archive) const;
    static ContextModel decode(const KeyedArchive& archive);
    friend bool operator==(const ContextModel&, const ContextModel&) = default;
};

}  // namespace pg
