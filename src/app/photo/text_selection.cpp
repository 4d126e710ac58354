#include "app/photo/text_selection.h"

#include <cmath>
#include <limits>

namespace pg {
namespace {

using enum SelectionCursor;

// The ends of a selection lie one pixel inside their lines.
QPointF startOf(const QRectF& line) {
    return line.topLeft() + QPointF(1, 1);
}

QPointF finishOf(const QRectF& line) {
    return line.bottomRight() - QPointF(1, 1);
}

// Not a number for no items, so that every comparison with it fails.
template <typename Item, typename Measure>
double meanOf(const std::vector<Item>& items, Measure measure) {
    double sum = 0;
    for (const Item& item : items) sum += measure(item);
    return items.empty() ? std::numeric_limits<double>::quiet_NaN() : sum / static_cast<double>(items.size());
}

// The first of the items that measure most; null when none measures more than 0.
template <typename Item, typename Measure>
const Item* greatestOf(const std::vector<Item>& items, Measure measure) {
    const Item* greatest = nullptr;
    double most = 0;
    for (const Item& item : items) {
        if (const double amount = measure(item); amount > most) {
            greatest = &item;
            most = amount;
        }
    }
    return greatest;
}

double areaOfBlockModel(const BlockModel& block) {
    double area = 0;
    for (const LineModel& line : block.lineModels) {
        for (const WordModel& word : line.wordModels) area += word.frame.width() * word.frame.height();
    }
    return area;
}

double averageWordHeightOfLineModel(const LineModel& line) {
    return meanOf(line.wordModels, [](const WordModel& word) { return word.frame.height(); });
}

// The widest of the lines whose print is larger than the block's average.
const LineModel* lineModelWithTheLongestLengthFromBlockModel(const BlockModel& block) {
    const double usualHeight = meanOf(block.lineModels, averageWordHeightOfLineModel);
    return greatestOf(block.lineModels, [usualHeight](const LineModel& line) {
        return averageWordHeightOfLineModel(line) > usualHeight ? line.frame.width() : 0;
    });
}

// The line must have a character.
qsizetype indexOfWordAt(const LineModel& line, QPointF point, LineModel::FindCondition edge) {
    const WordModel* hit = line.hitWordModelWithPoint(point);
    return (hit ? hit : line.findWordModelWithPoint(point, edge)) - line.wordModels.data();
}

}  // namespace

TextSelection::TextSelection(ContextModel page, bool rightToLeft) : page_(std::move(page)), rightToLeft_(rightToLeft) {}

void TextSelection::selectLineAt(QPointF point) {
    if (const BlockModel* hit = page_.hitBlockModelWithPoint(point)) selectLine(*hit, point);
}

void TextSelection::selectTextWhenOCRRecognizeFinished() {
    const BlockModel* biggest = greatestOf(page_.blockModels, areaOfBlockModel);
    if (!biggest) return;
    const LineModel* longest = lineModelWithTheLongestLengthFromBlockModel(*biggest);
    selectLine(*biggest, longest ? longest->frame.topLeft() : QPointF());
}

void TextSelection::selectLine(const BlockModel& block, QPointF point) {
    const LineModel* line = block.hitLineModelWithPoint(point);
    if (!line) line = block.findLineModelWithPoint(point);
    if (!line) return;

    const auto index = static_cast<int>(line - block.lineModels.data());
    block_ = &block - page_.blockModels.data();
    reading_ = {line->vertical};
    front_ = {index, reading_.back(startOf(frameOfLine(index)))};
    rear_ = {index, reading_.back(finishOf(frameOfLine(index)))};
}

void TextSelection::resizeSelectRectFromContextCurrentTouchPoint(SelectionCursor cursor, QPointF point) {
    if (isEmpty()) return;
    cursor == Front ? dragFront(reading_.from(point)) : dragRear(reading_.from(point));
}

// A point between two lines counts for the one nearer to `start`.
int TextSelection::lineReached(int start, qreal y) const {
    int line = start;
    while (line > 0 && y < frameOfLine(line).top() && y <= frameOfLine(line - 1).bottom()) --line;
    if (line != start) return line;
    while (line < lastLine() && y > frameOfLine(line).bottom() && y >= frameOfLine(line + 1).top()) ++line;
    return line;
}

void TextSelection::dragFront(QPointF point) {
    const QPointF rear = reading_.from(rear_.point);
    const QRectF rearLine = frameOfLine(rear_.line);
    const qreal y = std::min(point.y(), rear.y());
    const qreal x = y >= rearLine.top() ? std::min(point.x(), rear.x() - 1) : point.x();

    const int reached = lineReached(front_.line, y);
    const bool beforeLine = x < frameOfLine(reached).left();
    const bool afterLine = x > frameOfLine(reached).right();
    const int line = afterLine ? reached + 1 : reached;
    if (line > rear_.line) return;

    QPointF front = startOf(frameOfLine(line));
    if (!beforeLine && !afterLine) front.setX(std::ceil(x) + 1);
    if (front.y() <= rearLine.top() || front.x() < rear.x()) front_ = {line, reading_.back(front)};
}

void TextSelection::dragRear(QPointF point) {
    const QPointF front = reading_.from(front_.point);
    const QRectF frontLine = frameOfLine(front_.line);
    const qreal y = std::max(point.y(), front.y());
    const qreal x = y <= frontLine.bottom() ? std::max(point.x(), front.x() + 1) : point.x();

    const int reached = lineReached(rear_.line, y);
    const bool beforeLine = x < frameOfLine(reached).left();
    const bool afterLine = x > frameOfLine(reached).right();
    const int line = beforeLine ? reached - 1 : reached;
    if (line < front_.line) return;

    QPointF rear = finishOf(frameOfLine(line));
    // In a row the end leads the pointer by a pixel; in a column it trails by one.
    if (!beforeLine && !afterLine) rear.setX(std::floor(x) + (reading_.vertical ? -1 : 1));
    if (rear.y() > frontLine.bottom() || rear.x() > front.x()) rear_ = {line, reading_.back(rear)};
}

std::span<const LineModel> TextSelection::selectedLines() const {
    if (isEmpty()) return {};
    return {&lineOf(Front), &lineOf(Rear) + 1};
}

QString TextSelection::selectedString() const {
    QString text;
    for (const LineModel& line : selectedLineModels()) text += line.lineString() + u'\n';
    return text;
}

std::vector<LineModel> TextSelection::selectedLineModels() const {
    std::vector<LineModel> lines;
    for (const LineModel& line : selectedLines()) {
        if (line.vertical == reading_.vertical) lines.push_back(selectedPartOf(line));
    }
    return lines;
}

// The front end is on the left in any script, which is where a right-to-left line has its last character.
LineModel TextSelection::selectedPartOf(const LineModel& line) const {
    using enum LineModel::FindCondition;
    LineModel part = line;
    part.wordModels.clear();
    if (line.wordModels.empty()) return part;

    qsizetype first = 0;
    qsizetype last = std::ssize(line.wordModels) - 1;
    if (rightToLeft_) std::swap(first, last);
    // An end in the corner of its line cuts nothing off, although it may lie on a mark stacked over the outer letter.
    const QRectF frame = reading_.from(line.frame);
    if (&line == &lineOf(Front) && reading_.from(front_.point) != startOf(frame))
        first = indexOfWordAt(line, front_.point, LeadingEdge);
    if (&line == &lineOf(Rear) && reading_.from(rear_.point) != finishOf(frame))
        last = indexOfWordAt(line, rear_.point, TrailingEdge);
    if (rightToLeft_ && last < first) std::swap(first, last);

    // The line keeps its frame: where a line ends on the page tells whether its paragraph goes on.
    for (qsizetype index = first; index <= last; ++index) part.wordModels.push_back(line.wordModels[index]);
    return part;
}

QRectF TextSelection::selectRectOfSourceImage() const {
    QRectF all;
    for (const LineModel& line : selectedLines()) all |= line.frame;
    return all;
}

// What is lit is what is held: the words of each line that the selection takes, whole, at the height of their line.
// An end at the last pixel of a line still holds its last word, and one in a word holds all of it.
std::vector<QRectF> TextSelection::selectedParts() const {
    std::vector<QRectF> parts;
    for (const LineModel& line : selectedLineModels()) {
        if (line.wordModels.empty()) continue;
        QRectF words;
        for (const WordModel& word : line.wordModels) words |= reading_.from(word.frame);
        const QRectF frame = reading_.from(line.frame);
        parts.push_back(
            reading_.back(QRectF(QPointF(words.left(), frame.top()), QPointF(words.right(), frame.bottom()))));
    }
    return parts;
}

}  // namespace pg
