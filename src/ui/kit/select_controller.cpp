/*
 * Shows the items as rows of a table on a card and reports the identifier of the one chosen. The
 * constructor fills the table, `resizeEvent` places it, and `paintEvent` derives the card from the
 * table's geometry, so the two must apply `kPadding` in opposite directions.
 */
#include "ui/kit/select_controller.h"

#include <QLabel>
#include <QPainter>

#include "ui/kit/table_view.h"
#include "ui/kit/theme.h"

namespace pg {
namespace {

constexpr int kListWidth = 300;
constexpr int kPadding = 10;  // Between the card's edge and its first and last row.
constexpr int kScreenMargin = 10;

VXTableViewCell* cellFor(const SelectItem& item) {
    auto* cell = new VXTableViewCell(item.text, item.detailText);
    cell->setObjectName(item.identifier);
    if (!item.iconName.isEmpty()) cell->addIcon(item.iconName);
    if (item.checked) {
        cell->textLabel()->setFont(theme::font(16, QFont::DemiBold));
        cell->addAccessory(VXTableViewCell::Accessory::Checkmark);
    }
    if (item.opensList) cell->addAccessory(VXTableViewCell::Accessory::Disclosure);
    return cell;
}

}  // namespace

VXSelectController* VXSelectController::showFromViewController(QWidget* owner, std::vector<SelectItem> items,
                                                               Handler onChosen, QWidget* anchor) {
    auto* list = new VXSelectController(owner, std::move(items), std::move(onChosen), anchor);
    list->present();
    return list;
}

VXSelectController::VXSelectController(QWidget* owner, std::vector<SelectItem> items, Handler onChosen, QWidget* anchor)
    : Overlay(owner->window(), theme::kScrim),
      items_(std::move(items)),
      anchor_(anchor),
      table_(new VXTableView(VXTableView::Style::Plain, this)) {
    dieWith(owner);
    setFocusProxy(table_);
    table_->setRowColor(theme::kClear);
    table_->setRowHeight(54);
    // Cells are built from `items_` by row alone, so the table must keep a single section with its
    // rows in the order of `items_`.
    table_->setCellFactory([this](const VXRowModel&, IndexPath path) { return cellFor(items_[path.row]); });
    VXSectionModel section;
    for (const SelectItem& item : items_) section.rowModels.push_back({.text = item.text});
    table_->setSections({section});

    connect(table_, &VXTableView::rowSelected, this, [this, onChosen = std::move(onChosen)](IndexPath path) {
        // The handler's argument is read from `items_` after this call, so the overlay must still
        // exist when it returns.
        dismiss();
        onChosen(items_[path.row].identifier);
    });
}

void VXSelectController::resizeEvent(QResizeEvent*) {
    const QRect room = rect().adjusted(kScreenMargin, kScreenMargin, -kScreenMargin, -kScreenMargin);
    // An empty list still gets the height of one row.
    const int listHeight = std::max(table_->contentHeight(), table_->rowHeight()) + 2 * kPadding;
    QRect card({}, QSize(kListWidth, listHeight).boundedTo(room.size()));
    card.moveCenter(room.center());
    // An anchor deleted in the meantime reads as null, and the card stays centred.
    if (anchor_) {
        const QRect anchor(mapFromGlobal(anchor_->mapToGlobal(QPoint())), anchor_->size());
        const bool drops = anchor.center().y() < room.center().y();
        // An anchor from 100 to 139 in the upper half puts the card's top at 149; one whose top is
        // 500 puts a card 182 high at 308.
        const int top = drops ? anchor.bottom() + kScreenMargin : anchor.top() - kScreenMargin - card.height();
        // `right()` is the last pixel inside, hence the 1: in a window 800 wide, a card of 300
        // starts at 490 at most. The card was bounded to the room above, which keeps each lower
        // limit from passing its upper one.
        card.moveTo(std::clamp(anchor.center().x() - card.width() / 2, room.left(), room.right() + 1 - card.width()),
                    std::clamp(top, room.top(), room.bottom() + 1 - card.height()));
    }
    table_->setGeometry(card.adjusted(0, kPadding, 0, -kPadding));
}

void VXSelectController::paintEvent(QPaintEvent* event) {
    Overlay::paintEvent(event);
    QPainter painter(this);
    theme::paintCard(painter, table_->geometry().adjusted(0, -kPadding, 0, kPadding), theme::kCard);
}

}  // namespace pg
