/*
 * Arranges child widgets in a horizontal bar without a QLayout. The views live in three lists, one
 * for each block; setViews fills them, and layOut reads those not hidden and turns the style into
 * calls of place, which sets the geometry. The event handler runs layOut again when the bar or its
 * children change, and drops views that leave the bar, so the lists hold no dangling pointers.
 */
#include "ui/kit/bar_view.h"

#include <QEvent>
#include <QPainter>

#include "ui/kit/button.h"
#include "ui/kit/line_label.h"
#include "ui/kit/theme.h"

namespace pg {
namespace {

constexpr int kEdgeInset = 4;
constexpr int kWidestSpreadShare = 200;
constexpr int kToolBarHeight = 58;

QSize naturalSize(const QWidget* view) {
    // A widget without a hint reports -1 by -1, which the minimum size lifts to zero or more.
    return view->sizeHint().expandedTo(view->minimumSize()).boundedTo(view->maximumSize());
}

bool expands(const QWidget* view) {
    return view->sizePolicy().expandingDirections().testFlag(Qt::Horizontal);
}

int naturalWidth(const QList<QWidget*>& views) {
    int total = 0;
    for (const QWidget* view : views) total += naturalSize(view).width();
    return total;
}

}  // namespace

VXBarView::VXBarView(Style style, QWidget* parent) : QWidget(parent), style_(style) {
    setFixedHeight(theme::kBarHeight);
    setBarBackgroundColor(theme::kAccent);
}

VXBarView* VXBarView::toolBar(const QList<QWidget*>& buttons) {
    auto* bar = new VXBarView(Style::Spread);
    bar->setFixedHeight(kToolBarHeight);
    bar->setBarBackgroundColor(theme::kCard);
    bar->hasTopLine_ = true;
    bar->setViews(buttons, Block::Leading);
    return bar;
}

void VXBarView::paintEvent(QPaintEvent*) {
    if (hasTopLine_) QPainter(this).fillRect(0, 0, width(), 1, theme::kSeparator);
}

void VXBarView::setStyle(Style style) {
    style_ = style;
    layOut();
}

void VXBarView::setBarBackgroundColor(const QColor& color) {
    theme::setBackgroundColor(this, color);
}

void VXBarView::setViews(const QList<QWidget*>& views, Block block) {
    QList<QWidget*>& current = blocks_[static_cast<size_t>(block)];
    for (QWidget* view : current) {
        if (!views.contains(view)) view->hide();
    }
    current = views;
    for (QWidget* view : views) {
        // setParent hides a widget that gets a new parent, so show has to come after it.
        view->setParent(this);
        view->show();
    }
    layOut();
}

bool VXBarView::event(QEvent* event) {
    if (event->type() == QEvent::ChildRemoved) {
        const QObject* gone = static_cast<QChildEvent*>(event)->child();
        // A removed child may be in the middle of its destruction, so its address is compared and
        // nothing in it is read.
        for (QList<QWidget*>& block : blocks_) block.removeIf([gone](const QObject* view) { return view == gone; });
    }
    // Qt posts LayoutRequest to a visible parent when a child is shown, hidden or changes its
    // hint. Show catches the changes made while the bar itself was not visible.
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
        layOut();
    return QWidget::event(event);
}

QList<QWidget*> VXBarView::shownViews(Block block) const {
    QList<QWidget*> views = blocks_[static_cast<size_t>(block)];
    // isHidden looks at the view's own state; isVisible would be false for all views until the bar
    // is on screen.
    views.removeIf([](const QWidget* view) { return view->isHidden(); });
    return views;
}

void VXBarView::layOut() {
    const QList<QWidget*> leading = shownViews(Block::Leading);
    const QList<QWidget*> middle = shownViews(Block::Middle);
    const QList<QWidget*> trailing = shownViews(Block::Trailing);
    const QList<QWidget*> all = leading + middle + trailing;
    const int room = width() - 2 * kEdgeInset;
    switch (style_) {
        case Style::Spread: {
            // On a wide window the buttons stay together in the middle, where the eye finds them as a group.
            const int count = static_cast<int>(all.size());
            // With four views in a bar 1000 wide, room is 992 and a share is capped from 248 to
            // 200, so the group starts at 4 + (992 - 800) / 2 = 100. An empty bar must not divide
            // by count.
            const int share = count > 0 ? std::min(room / count, kWidestSpreadShare) : 0;
            const int left = kEdgeInset + (room - share * count) / 2;
            for (int i = 0; i < count; ++i) place({all[i]}, left + i * share, share);
            break;
        }
        case Style::Centred: {
            // Both sides reserve the wider block's width to keep the middle centred. In a bar 408
            // wide with blocks of 48 and 96, the middle runs from 100 to 308, around 204.
            const int side = std::max(naturalWidth(leading), naturalWidth(trailing));
            place(leading, kEdgeInset, naturalWidth(leading));
            place(middle, kEdgeInset + side, room - 2 * side);
            place(trailing, kEdgeInset + room - naturalWidth(trailing), naturalWidth(trailing));
            break;
        }
        case Style::Packed: place(all, kEdgeInset, room); break;
    }
}

// Expanding views share what the others leave; without any, the row is centred in its room.
void VXBarView::place(const QList<QWidget*>& views, int left, int room) {
    QList<QWidget*> rigid = views;
    const auto expanding = static_cast<int>(rigid.removeIf(expands));
    // With a room of 400, rigid views of 100 in total and two expanding ones, each of the two gets
    // 150. When the rigid views overfill the room, spare is 0 and expanding views shrink to no
    // width.
    const int spare = std::max(0, room - naturalWidth(rigid));
    int x = expanding > 0 ? left : left + spare / 2;
    for (QWidget* view : views) {
        const QSize size = naturalSize(view).boundedTo({std::max(room, 0), height()});
        // An expanding view with a maximum width sits in the middle of its share.
        const int share = expands(view) ? spare / expanding : size.width();
        const int viewWidth = std::min(share, view->maximumWidth());
        view->setGeometry(x + (share - viewWidth) / 2, (height() - size.height()) / 2, viewWidth, size.height());
        x += share;
    }
}

VXNavigationBarView::VXNavigationBarView(const QString& title, QWidget* parent)
    : VXBarView(Style::Centred, parent),
      titleLabel_(new LineLabel(title, theme::font(17, QFont::DemiBold), theme::kOnAccent)),
      backButton_(VXButton::vxButtonWithSystemBackImitation()) {
    titleLabel_->setObjectName("title");
    titleLabel_->setAlignment(Qt::AlignCenter);
    // Expanding makes the label fill the middle block, so a long title is held to the room between
    // the sides.
    titleLabel_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setViews({backButton_}, Block::Leading);
    setViews({titleLabel_}, Block::Middle);
}

}  // namespace pg
