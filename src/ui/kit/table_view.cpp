/*
 * Lays out, paints and drives a scrolling list whose rows are child widgets of the viewport, while
 * grounds, headers, separators and the highlight are painted beneath them. New content goes
 * through reloadData, which drops the cells, has measure turn the sections into row tops and a
 * scroll range, and has placeCells build what is in view. Scrolling and resizing lead to
 * placeCells too, which reuses cells by path. Mouse, keys and focus share one highlighted row. A
 * press is kept as two paths, where it began and where a drag has taken the row, and the release
 * compares them.
 */
#include "ui/kit/table_view.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include "ui/kit/icons.h"
#include "ui/kit/theme.h"

namespace pg {
namespace {

constexpr int kHeaderHeight = 28;
// In the grouped style this is both the initial inset above the first card and the gap that
// measure adds after each section.
constexpr int kGroupGap = 16;

}  // namespace

VXTableView::VXTableView(Style style, QWidget* parent)
    : QAbstractScrollArea(parent), style_(style), rowColor_(theme::kCard), separatorColor_(theme::kSeparator) {
    topInset_ = style == Style::Grouped ? kGroupGap : 0;
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(20);
    viewport()->setAutoFillBackground(false);
    // The viewport is sent hover events only with this attribute, and viewportEvent turns them
    // into the highlight.
    viewport()->setAttribute(Qt::WA_Hover);
}

void VXTableView::setRowHeight(int height) {
    rowHeight_ = height;
    reloadData();
}

void VXTableView::setTopInset(int inset) {
    topInset_ = inset;
    reloadData();
}

// No row moves, so the cells can stay. Should the shorter range cut the scroll position, the
// scroll bar's change arrives in scrollContentsBy, which places them again.
void VXTableView::setBottomInset(int inset) {
    bottomInset_ = inset;
    measure();
}

void VXTableView::setEmptyState(const QString& iconName, const QString& text) {
    emptyIcon_ = iconName;
    emptyText_ = text;
    viewport()->update();
}

void VXTableView::setSections(std::vector<VXSectionModel> sections) {
    content_.sectionModelsForDefault() = std::move(sections);
    reloadData();
}

void VXTableView::reloadData() {
    // The map is emptied first, so no lookup finds a cell that is going. Deletion waits for the
    // event loop because the call may come from a signal that one of these cells is still sending.
    for (const auto& [path, cell] : std::exchange(cells_, {})) {
        cell->hide();
        cell->deleteLater();
    }
    // The highlight is a position, not a row: after a removal it rests on whatever moved up into
    // that place, and goes only when the path leads nowhere.
    if (highlighted_ && !rowModelAt(*highlighted_)) highlighted_.reset();
    measure();
    placeCells();
}

QWidget* VXTableView::cellAt(IndexPath path) const {
    const auto found = cells_.find(path);
    return found == cells_.end() ? nullptr : found->second;
}

void VXTableView::scrollToRow(IndexPath path) {
    if (!rowModelAt(path)) return;
    const QRect row = rowRect(path);
    // In a view 400 high, a row from 380 to 432 has 32 hidden, so the list scrolls by min(380, 32)
    // = 32. A row at -30 gives min(-30, 0) and scrolls back by 30; one wholly in view gives 0. A
    // row taller than the view stops with its top at the upper edge.
    const int hiddenBelow = std::max(0, row.bottom() + 1 - viewport()->height());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + std::min(row.top(), hiddenBelow));
}

// Grouped, with an inset of 16 and rows of 52, a titled section of three rows has its first row at
// 16 + 28 = 44 and ends at 44 + 156 + 16 = 216, where the next section begins.
void VXTableView::measure() {
    const int gap = style_ == Style::Grouped ? kGroupGap : 0;
    firstRowTops_.clear();
    contentHeight_ = topInset_;
    for (const VXSectionModel& section : content_.sectionModelsForSearching(kSearching)) {
        firstRowTops_.push_back(contentHeight_ + (section.title.isEmpty() ? 0 : kHeaderHeight));
        contentHeight_ = firstRowTops_.back() + static_cast<int>(section.rowModels.size()) * rowHeight_ + gap;
    }
    // The scroll bar comes last: a smaller range can change its value and so run placeCells at
    // once, which needs the finished row tops.
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, std::max(0, contentHeight_ + bottomInset_ - viewport()->height()));
}

// Covers the rows alone, in viewport coordinates; the header lies above. The section index is not
// checked, and measure must have run for the current sections.
QRect VXTableView::sectionRect(int section) const {
    const int inset = style_ == Style::Grouped ? theme::kMargin : 0;
    return {inset, firstRowTops_[section] - verticalScrollBar()->value(), viewport()->width() - 2 * inset,
            content_.numberOfRowsInSection(section, kSearching) * rowHeight_};
}

QRect VXTableView::rowRect(IndexPath path) const {
    const QRect section = sectionRect(path.section);
    return {section.left(), section.top() + path.row * rowHeight_, section.width(), rowHeight_};
}

std::vector<IndexPath> VXTableView::rowsInView() const {
    std::vector<IndexPath> rows;
    for (int section = 0; section < std::ssize(firstRowTops_); ++section) {
        const int top = sectionRect(section).top();
        const int count = content_.numberOfRowsInSection(section, kSearching);
        // Starts at the first row that still reaches into view: with the section's top at -130 and
        // rows of 52, 130 / 52 = 2, and row 2 begins at -26. A section wholly above starts at or
        // past its count and adds nothing. The row height must not be zero.
        for (int row = std::max(0, -top / rowHeight_); row < count && top + row * rowHeight_ < viewport()->height();
             ++row)
            rows.push_back({section, row});
    }
    return rows;
}

// Looks through the placed cells only, so headers, gaps and rows out of view give no path.
std::optional<IndexPath> VXTableView::rowAt(const QPoint& position) const {
    for (const auto& [path, cell] : cells_) {
        if (rowRect(path).contains(position)) return path;
    }
    return std::nullopt;
}

void VXTableView::placeCells() {
    std::map<IndexPath, QWidget*> previous = std::exchange(cells_, {});
    for (const IndexPath path : rowsInView()) {
        QWidget* cell = nullptr;
        // A cell is kept by its path alone, without a look at its model, so changed content shows
        // only after reloadData has emptied the map.
        if (const auto kept = previous.extract(path)) {
            cell = kept.mapped();
        } else {
            const VXRowModel& row = *rowModelAt(path);
            cell = cellFactory_ ? cellFactory_(row, path) : new VXTableViewCell(row.text, row.detailText);
            // The viewport becomes the owner. Setting a parent also hides a widget, hence the show
            // below.
            cell->setParent(viewport());
        }
        cell->setGeometry(rowRect(path));
        cell->show();
        cells_[path] = cell;
    }
    // What is left here was not claimed by a row in view.
    for (const auto& [path, cell] : previous) {
        cell->hide();
        cell->deleteLater();
    }
    viewport()->update();
}

void VXTableView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    if (rowCount() == 0) return paintEmptyState(painter);
    for (int section = 0; section < std::ssize(firstRowTops_); ++section) {
        // Reaches up by the header's height, so a section with only its title in view is painted
        // too.
        if (sectionRect(section).adjusted(0, -kHeaderHeight, 0, 0).intersects(viewport()->rect()))
            paintSection(painter, section);
    }
}

void VXTableView::paintSection(QPainter& painter, int section) const {
    const QRect rows = sectionRect(section);
    const QRect header(rows.left() + theme::kMargin, rows.top() - kHeaderHeight, rows.width() - 2 * theme::kMargin,
                       kHeaderHeight);
    painter.setFont(theme::font(13, QFont::DemiBold));
    painter.setPen(theme::kSecondaryText);
    painter.drawText(header, Qt::AlignVCenter | Qt::TextSingleLine,
                     content_.titleForHeaderInSection(section, kSearching));

    const int radius = style_ == Style::Grouped ? theme::kCardRadius : 0;
    QPainterPath ground;
    // A long section is cut to the view plus 28 pixels at either end, twice the card radius of 14.
    // The path stays small, and the rounding at a cut end falls out of sight.
    ground.addRoundedRect(rows & viewport()->rect().adjusted(0, -2 * radius, 0, 2 * radius), radius, radius);
    painter.fillPath(ground, rowColor_);
    for (const auto& [path, cell] : cells_) {
        if (path.section != section) continue;
        const QRect row = rowRect(path);
        if (path == highlighted_) {
            QColor tint = theme::kAccent;
            tint.setAlpha(pressed_ ? 56 : 24);
            painter.save();
            // Filling the whole ground through a clip of one row lets the tint follow the card's
            // round corners on the first and last rows.
            painter.setClipRect(row);
            painter.fillPath(ground, tint);
            painter.restore();
        }
        if (path.row > 0)
            painter.fillRect(row.left() + theme::kMargin, row.top(), row.width() - theme::kMargin, 1, separatorColor_);
    }
}

void VXTableView::paintEmptyState(QPainter& painter) const {
    constexpr int kIconSide = 64;
    // In a view 500 high the icon's top is at 200 - 64 = 136, and the text begins 76 below it, at
    // 212.
    const QRect area = viewport()->rect().adjusted(40, viewport()->height() * 2 / 5 - kIconSide, -40, 0);
    icons::paint(painter, emptyIcon_, QRect(area.left(), area.top(), area.width(), kIconSide),
                 theme::kPaperPressed.darker(108));
    painter.setFont(theme::font(15));
    painter.setPen(theme::kSecondaryText);
    painter.drawText(area.adjusted(0, kIconSide + 12, 0, 0), Qt::AlignHCenter | Qt::TextWordWrap, emptyText_);
}

void VXTableView::resizeEvent(QResizeEvent*) {
    measure();
    placeCells();
}

// The distances are not needed, since rowRect works out each place from the scroll bar's value.
void VXTableView::scrollContentsBy(int, int) {
    placeCells();
}

void VXTableView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Both paths start out equal; only dragRowTo moves the second, and a difference at release
    // means a move.
    pressed_ = dragged_ = rowAt(event->pos());
    setHighlight(pressed_);
}

// The second click of a double click would land on whatever the first one opened or removed.
void VXTableView::mouseDoubleClickEvent(QMouseEvent*) {}

void VXTableView::contextMenuEvent(QContextMenuEvent* event) {
    const std::optional<IndexPath> path =
        event->reason() == QContextMenuEvent::Mouse ? rowAt(event->pos()) : highlighted_;
    // With nobody connected to the signal, the event is ignored and so passes on to the parent
    // widget.
    if (!path || !rowModelAt(*path) || !isSignalConnected(QMetaMethod::fromSignal(&VXTableView::rowMenuRequested)))
        return event->ignore();
    // Only rows in view have cells, so a highlighted row that was scrolled away must come back
    // before cellAt can find its widget.
    scrollToRow(*path);
    setHighlight(path);
    emit rowMenuRequested(*path, cellAt(*path));
}

void VXTableView::mouseMoveEvent(QMouseEvent* event) {
    if (dragged_ && canMove_ && canMove_(*dragged_)) dragRowTo(event->pos());
}

void VXTableView::dragRowTo(const QPoint& position) {
    // The content may have changed since the press. A row that still exists also means the section
    // is not empty, which the clamp needs for its upper bound.
    if (!rowModelAt(*dragged_)) return;
    std::vector<VXRowModel>& rows = content_.sectionModelsForSearching(kSearching)[dragged_->section].rowModels;
    const int wanted = std::clamp((position.y() - sectionRect(dragged_->section).top()) / rowHeight_, 0,
                                  static_cast<int>(rows.size()) - 1);
    // Goes one neighbour at a time, so the rows passed keep their order: A B C with A dragged to
    // the end becomes B A C, then B C A. It stops at the first row that canMove_ refuses.
    while (dragged_->row != wanted) {
        const IndexPath next{dragged_->section, dragged_->row + (wanted > dragged_->row ? 1 : -1)};
        if (!canMove_(next)) break;
        std::swap(rows[dragged_->row], rows[next.row]);
        // The cell under the mouse has to live on, or the drag would end with it.
        scrollToRow(next);
        if (cells_.contains(*dragged_) && cells_.contains(next)) std::swap(cells_[*dragged_], cells_[next]);
        dragged_ = next;
    }
    highlighted_ = dragged_;
    placeCells();
}

// Both paths are cleared before a signal goes out, so a slot finds the table with no press under
// way. They are set together, so if they differ, neither is empty. Otherwise a click counts only
// when released over the row it began on.
void VXTableView::mouseReleaseEvent(QMouseEvent* event) {
    const std::optional<IndexPath> pressed = std::exchange(pressed_, std::nullopt);
    const std::optional<IndexPath> dragged = std::exchange(dragged_, std::nullopt);
    viewport()->update();
    if (pressed != dragged) {
        reloadData();
        emit rowMoved(*pressed, *dragged);
    } else if (pressed && pressed == rowAt(event->pos())) {
        emit rowSelected(*pressed);
    }
}

void VXTableView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up: return stepHighlight(-1);
        case Qt::Key_Down: return stepHighlight(1);
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (highlighted_) emit rowSelected(*highlighted_);
            return;
        default: return QAbstractScrollArea::keyPressEvent(event);
    }
}

void VXTableView::stepHighlight(int step) {
    IndexPath path = highlighted_ ? IndexPath{highlighted_->section, highlighted_->row + step} : IndexPath{};
    // From the last row of a section, Down tries the next section's row 0; Up tries the previous
    // one's last row. An empty section offers no row, or -1 going up, and is passed over. Past
    // either end the highlight stays as it was.
    while (!rowModelAt(path)) {
        path.section += step;
        if (path.section < 0 || path.section >= std::ssize(firstRowTops_)) return;
        path.row = step > 0 ? 0 : content_.numberOfRowsInSection(path.section, kSearching) - 1;
    }
    setHighlight(path);
    scrollToRow(path);
}

// The keys that move through the rows and open one belong to the list while it has the focus, even where the screen
// around it gives them a shortcut of its own.
bool VXTableView::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Space:
                // Accepting the override makes Qt deliver an ordinary key press instead of running
                // a shortcut. The keypad flag is masked out because the keypad's Enter carries it;
                // with Ctrl or Shift the key is left to shortcuts.
                if ((static_cast<QKeyEvent*>(event)->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                    event->accept();
                    return true;
                }
                break;
            default: break;
        }
    }
    return QAbstractScrollArea::event(event);
}

// A list reached by Tab shows where the keys act: on its first whole row in view, until the focus leaves.
void VXTableView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    const bool byKeys = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (!byKeys || highlighted_) return;
    const std::vector<IndexPath> rows = rowsInView();
    // The rows come from top to bottom, so a first row cut off at the upper edge, say at -26, is
    // skipped for the next.
    const auto whole = std::find_if(rows.begin(), rows.end(), [&](IndexPath path) { return rowRect(path).top() >= 0; });
    if (whole != rows.end()) setHighlight(*whole);
}

void VXTableView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    if (!pressed_) setHighlight(std::nullopt);
}

bool VXTableView::viewportEvent(QEvent* event) {
    // During a press the highlight belongs to the pressed or dragged row, so hovering must not
    // take it away.
    if (event->type() == QEvent::HoverMove && !pressed_)
        setHighlight(rowAt(static_cast<QHoverEvent*>(event)->position().toPoint()));
    else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide)
        setHighlight(std::nullopt);
    return QAbstractScrollArea::viewportEvent(event);
}

void VXTableView::setHighlight(std::optional<IndexPath> path) {
    // A press usually lands on the row already highlighted by hovering; it still needs a repaint
    // for the stronger tint.
    if (std::exchange(highlighted_, path) != path || pressed_) viewport()->update();
}

}  // namespace pg
