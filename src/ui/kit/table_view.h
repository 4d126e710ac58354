#pragma once

#include <QAbstractScrollArea>
#include <map>

#include "ui/kit/section_controller.h"
#include "ui/kit/table_view_cell.h"

namespace pg {

// A sectioned list. Only the rows in view have cells, so its length does not matter; cells come and go as it scrolls
// and must keep no state of their own.
//
//     table->setCellFactory([](const VXRowModel& row, IndexPath) {
//         auto* cell = new VXTableViewCell(row.text, row.detailText);
//         cell->addAccessory(VXTableViewCell::Accessory::Disclosure);
//         return cell;
//     });
//     table->setSections(std::move(sections));
class VXTableView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Style {
        Plain,    // Rows from edge to edge.
        Grouped,  // Each section is a rounded card.
    };
    // Answers a new view, which the table then owns; usually a `VXTableViewCell`.
    using CellFactory = std::function<QWidget*(const VXRowModel&, IndexPath)>;

    explicit VXTableView(Style style = Style::Plain, QWidget* parent = nullptr);

    // Without a factory a cell shows its row's text and detail text.
    void setCellFactory(CellFactory factory) { cellFactory_ = std::move(factory); }
    void setRowHeight(int height);
    int rowHeight() const { return rowHeight_; }
    void setRowColor(const QColor& color) { rowColor_ = color; }
    void setSeparatorColor(const QColor& color) { separatorColor_ = color; }
    // The room above the first section.
    void setTopInset(int inset);
    // Extra room to scroll into below the last row.
    void setBottomInset(int inset);
    // What shows in the middle while there are no rows.
    void setEmptyState(const QString& iconName, const QString& text);
    // What the view says while it has no rows.
    const QString& emptyText() const { return emptyText_; }
    // Rows for which this answers true can be dragged to each other's places within their section.
    void setRowsMovable(std::function<bool(IndexPath)> canMove) { canMove_ = std::move(canMove); }

    // Replaces the default sections and reloads.
    void setSections(std::vector<VXSectionModel> sections);
    // For changing the content in place; call `reloadData` afterwards.
    VXSectionController& sectionController() { return content_; }
    // Makes the cells anew and keeps the scroll position. Safe to call from a cell's own signal.
    void reloadData();

    int rowCount() const { return content_.rowObjectsCountForSearching(kSearching); }
    const VXRowModel* rowModelAt(IndexPath path) const { return content_.rowModelAtIndexPath(path, kSearching); }
    std::optional<IndexPath> indexPathForRowModel(const std::function<bool(const VXRowModel&)>& matches) const {
        return content_.indexPathForRowModel(matches, kSearching);
    }
    // Null for a row that is out of view.
    QWidget* cellAt(IndexPath path) const;
    void scrollToRow(IndexPath path);
    int contentHeight() const { return contentHeight_; }

signals:
    void rowSelected(pg::IndexPath path);
    // Sent on release, when the table's own content has already been reordered.
    void rowMoved(pg::IndexPath from, pg::IndexPath to);
    // A right click on a row, or the menu key on the highlighted one; `cell` is the row's view, for a menu to drop
    // from.
    void rowMenuRequested(pg::IndexPath path, QWidget* cell);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void scrollContentsBy(int, int) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void measure();
    void placeCells();
    std::vector<IndexPath> rowsInView() const;
    QRect rowRect(IndexPath path) const;
    QRect sectionRect(int section) const;
    std::optional<IndexPath> rowAt(const QPoint& position) const;
    void dragRowTo(const QPoint& position);
    void stepHighlight(int step);
    void setHighlight(std::optional<IndexPath> path);
    void paintSection(QPainter& painter, int section) const;
    void paintEmptyState(QPainter& painter) const;

    Style style_;
    VXSectionController content_;
    // Searches refill the default list, so the table shows no other.
    static constexpr bool kSearching = false;
    CellFactory cellFactory_;
    std::function<bool(IndexPath)> canMove_;
    int rowHeight_ = 52;
    int topInset_ = 0;
    int bottomInset_ = 0;
    QColor rowColor_;
    QColor separatorColor_;
    QString emptyIcon_;
    QString emptyText_;

    std::vector<int> firstRowTops_;  // By section, in content coordinates.
    int contentHeight_ = 0;
    std::map<IndexPath, QWidget*> cells_;
    std::optional<IndexPath> highlighted_;
    std::optional<IndexPath> pressed_;
    std::optional<IndexPath> dragged_;  // Where the pressed row is now.
};

}  // namespace pg
