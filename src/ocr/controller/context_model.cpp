/*
 * Answers which block, line or word lies at a point, assembles the text, converts between page and
 * view coordinates, and crops a page. Hit tests go down from block to line to word and end in null
 * at the first level that misses, while the find methods settle for the nearest. Frames of all
 * levels share the page's coordinates, not their parent's, so whatever moves a block must move its
 * lines and words too.
 */
#include "ocr/controller/context_model.h"

#include <QTransform>
#include <algorithm>

namespace pg {
namespace {

// Unlike QRectF::contains, these leave a frame's far edges to its neighbour, and accept frames without width.
bool holds(const QRectF& frame, QPointF point) {
    return point.x() >= frame.left() && point.x() < frame.right() && point.y() >= frame.top() &&
           point.y() < frame.bottom();
}

// Here all edges count as inside, so a frame equal to the outer one is held.
bool holds(const QRectF& outer, const QRectF& inner) {
    return inner.left() >= outer.left() && inner.right() <= outer.right() && inner.top() >= outer.top() &&
           inner.bottom() <= outer.bottom();
}

// Where frames overlap, the earlier model wins. The pointer leads into the vector and lasts only
// until that changes.
template <typename Model>
const Model* firstHit(const std::vector<Model>& models, QPointF point) {
    const auto hit = std::ranges::find_if(models, [&](const Model& model) { return holds(model.frame, point); });
    return hit == models.end() ? nullptr : &*hit;
}

double distance(QPointF a, QPointF b, Qt::Orientation axis) {
    return std::abs(axis == Qt::Horizontal ? a.x() - b.x() : a.y() - b.y());
}

QTransform scaling(const QSizeF& from, const QSizeF& to) {
    // An empty source size would mean dividing by zero, so coordinates then pass unscaled.
    return from.isEmpty() ? QTransform()
                          : QTransform::fromScale(to.width() / from.width(), to.height() / from.height());
}

// Cuts a model's frame and its parts to the rectangle, and answers whether the model is to go.
template <typename Model, typename Part, typename CutPart>
bool cutAway(Model& model, std::vector<Part>& parts, const QRectF& rect, CutPart cutPart) {
    // A model wholly inside keeps all its parts unexamined. One that straddles the edge is
    // cropped, its parts are cut to the cropped frame, and it goes if none remain.
    if (holds(rect, model.frame)) return false;
    if (!rect.intersects(model.frame)) return true;
    model.frame &= rect;
    std::vector<Part> kept;
    for (Part& part : parts)
        if (!cutPart(part, model.frame)) kept.push_back(std::move(part));
    parts = std::move(kept);
    return parts.empty();
}

bool cutAwayLine(LineModel& line, const QRectF& rect) {
    // Words are not cropped but kept or dropped whole: with a right edge at 100, a word from 90 to
    // 110 goes, while its line is shortened to 100.
    return cutAway(line, line.wordModels, rect,
                   [](WordModel& word, const QRectF& kept) { return !holds(kept, word.frame); });
}

}  // namespace

const WordModel* LineModel::hitWordModelWithPoint(QPointF point) const {
    return firstHit(wordModels, point);
}

// Only the distance along the line counts, so a point far above or below a horizontal line still
// finds a word. On a tie the later word wins: between centres at 10 and 30, a point at 20 finds
// the second. A line without words gives null.
const WordModel* LineModel::findWordModelWithPoint(QPointF point, FindCondition condition) const {
    const auto distanceTo = [&](const WordModel& word) {
        const QPointF anchor = condition == FindCondition::LeadingEdge    ? word.frame.topLeft()
                               : condition == FindCondition::TrailingEdge ? word.frame.bottomRight()
                                                                          : word.frame.center();
        return distance(point, anchor, vertical ? Qt::Vertical : Qt::Horizontal);
    };
    const WordModel* best = nullptr;
    for (const WordModel& word : wordModels)
        if (!best || distanceTo(word) <= distanceTo(*best)) best = &word;
    return best;
}

QString LineModel::lineString() const {
    QString text;
    for (const WordModel& word : wordModels) text += word.word;
    return text;
}

const LineModel* BlockModel::hitLineModelWithPoint(QPointF point) const {
    return firstHit(lineModels, point);
}

const LineModel* BlockModel::findLineModelWithPoint(QPointF point) const {
    const LineModel* best = nullptr;
    for (const LineModel& line : lineModels) {
        // Lines are told apart across their direction: by y for horizontal ones, by x for vertical
        // ones.
        const Qt::Orientation across = line.vertical ? Qt::Horizontal : Qt::Vertical;
        if (!best || distance(point, line.frame.center(), across) <= distance(point, best->frame.center(), across))
            best = &line;
    }
    return best;
}

QString BlockModel::blockString() const {
    QString text;
    // Unless the lines are joined, the last one gets a line break too, which also separates this
    // block from the next.
    for (const LineModel& line : lineModels) text += linesJoined ? line.lineString() : line.lineString() + u'\n';
    return text;
}

// Only the view's size is used, not its position: view points count from its top left corner. The
// same holds for the other three conversions.
QPointF ContextModel::convertPointToRect(QPointF point, const QRectF& view) const {
    return scaling(imageSize, view.size()).map(point);
}

QPointF ContextModel::convertPointFromRect(QPointF point, const QRectF& view) const {
    return scaling(view.size(), imageSize).map(point);
}

QRectF ContextModel::convertRectToRect(const QRectF& rect, const QRectF& view) const {
    return scaling(imageSize, view.size()).mapRect(rect);
}

QRectF ContextModel::convertRectFromRect(const QRectF& rect, const QRectF& view) const {
    return scaling(view.size(), imageSize).mapRect(rect);
}

const BlockModel* ContextModel::hitBlockModelWithPoint(QPointF point) const {
    return firstHit(blockModels, point);
}

const LineModel* ContextModel::hitLineModelWithPoint(QPointF point) const {
    // Only the first block that holds the point is searched; if its lines miss, an overlapping
    // later block is not tried.
    const BlockModel* block = hitBlockModelWithPoint(point);
    return block ? block->hitLineModelWithPoint(point) : nullptr;
}

const WordModel* ContextModel::hitWordModelWithPoint(QPointF point) const {
    const LineModel* line = hitLineModelWithPoint(point);
    return line ? line->hitWordModelWithPoint(point) : nullptr;
}

const BlockModel* ContextModel::hitBlockModelWithPoint(QPointF point, const QRectF& view) const {
    // The point is taken back to page coordinates once, so the search below needs no view.
    return hitBlockModelWithPoint(convertPointFromRect(point, view));
}

const LineModel* ContextModel::hitLineModelWithPoint(QPointF point, const QRectF& view) const {
    return hitLineModelWithPoint(convertPointFromRect(point, view));
}

const WordModel* ContextModel::hitWordModelWithPoint(QPointF point, const QRectF& view) const {
    return hitWordModelWithPoint(convertPointFromRect(point, view));
}

QString ContextModel::contextString() const {
    QString text;
    for (const BlockModel& block : blockModels) text += block.blockString();
    return text;
}

void ContextModel::clipRect(const QRectF& rect) {
    std::vector<BlockModel> kept;
    for (BlockModel& block : blockModels) {
        // Cutting compares frames with `rect` in the old coordinates, so it must come before the
        // shift.
        if (cutAway(block, block.lineModels, rect, cutAwayLine)) continue;
        // The corner of `rect` becomes the new origin: after clipping at x = 50, a block at 60
        // stands at 10.
        block.frame.translate(-rect.topLeft());
        for (LineModel& line : block.lineModels) {
            line.frame.translate(-rect.topLeft());
            for (WordModel& word : line.wordModels) word.frame.translate(-rect.topLeft());
        }
        kept.push_back(std::move(block));
    }
    blockModels = std::move(kept);
    // Later conversions scale by this size, so it has to change along with the frames.
    imageSize = rect.size();
}

}  // namespace pg
