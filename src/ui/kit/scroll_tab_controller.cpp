/*
 * Keeps a row of tab buttons in step with a stack of pages and paints the bar behind them. A tab's
 * place in `tabs_` equals its page's index in `pages_`, because `addPage` appends to both; the
 * stack alone holds which page is current. A click goes through `setCurrentTabIndex`, which
 * switches the page between its two signals and has the tabs recoloured.
 */
#include "ui/kit/scroll_tab_controller.h"

#include <QBoxLayout>
#include <QPainter>
#include <QStackedWidget>

#include "ui/kit/button.h"
#include "ui/kit/theme.h"

namespace pg {
namespace {

constexpr int kIndicatorHeight = 3;

}  // namespace

VXScrollTabController::VXScrollTabController(QWidget* parent)
    : QWidget(parent), tabRow_(new QHBoxLayout), pages_(new QStackedWidget) {
    // Child widgets cover what their parent paints, so this strip under the tabs is left free for
    // the indicator.
    tabRow_->setContentsMargins(0, 0, 0, kIndicatorHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addLayout(tabRow_);
    column->addWidget(pages_, 1);
}

void VXScrollTabController::addPage(const QString& title, QWidget* page) {
    const int index = pages_->addWidget(page);
    auto* tab = VXButton::withTitle(title, VXButton::Look::OnLight);
    tab->setObjectName(QStringLiteral("tab%1").arg(index));
    tab->setCornerRadius(0);
    tab->setFixedHeight(theme::kBarHeight - kIndicatorHeight);
    connect(tab, &VXButton::clicked, this, [this, index] { setCurrentTabIndex(index); });
    tabRow_->addWidget(tab, 1);
    tabs_.append(tab);
    markCurrentTab();
}

QList<QWidget*> VXScrollTabController::viewControllers() const {
    QList<QWidget*> pages;
    for (int index = 0; index < pages_->count(); ++index) pages.append(pages_->widget(index));
    return pages;
}

int VXScrollTabController::currentTabIndex() const {
    return pages_->currentIndex();
}

void VXScrollTabController::setCurrentTabIndex(int index) {
    // The stack returns null for an index it does not have, so a wrong index, like the current
    // one, changes nothing and sends no signal.
    if (index == currentTabIndex() || !pages_->widget(index)) return;
    emit willShowPageAtIndex(index);
    pages_->setCurrentIndex(index);
    markCurrentTab();
    emit didShowPageAtIndex(index);
}

void VXScrollTabController::markCurrentTab() {
    for (int index = 0; index < tabs_.size(); ++index)
        tabs_[index]->setForegroundColor(index == currentTabIndex() ? theme::kAccentPressed : theme::kSecondaryText);
    update();
}

void VXScrollTabController::paintEvent(QPaintEvent*) {
    // Without pages the current index is -1, which must not reach `tabs_`.
    if (tabs_.isEmpty()) return;
    const QRect tab = tabs_[currentTabIndex()]->geometry();
    QPainter painter(this);
    painter.fillRect(0, 0, width(), theme::kBarHeight, theme::kCard);
    painter.fillRect(0, theme::kBarHeight - 1, width(), 1, theme::kSeparator);
    // Painted last, as its lowest pixel row falls on the separator. `bottom()` is the tab's own
    // last pixel row, hence the 1.
    painter.fillRect(tab.left(), tab.bottom() + 1, tab.width(), kIndicatorHeight, theme::kAccent);
}

}  // namespace pg
