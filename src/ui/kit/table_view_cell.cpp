/*
 * Builds the content of a list row in one horizontal layout: leading widgets, a column of text
 * lines that takes the spare width, then trailing widgets. The constructor sets up the column and
 * both labels, and the add methods insert around them, so calls may come in any order between the
 * groups while order within a group is kept. Added widgets become children of the cell through the
 * layout and are deleted with it. The two subclasses put a switch or a button at the trailing end.
 */
#include "ui/kit/table_view_cell.h"

#include <QBoxLayout>

#include "ui/kit/button.h"
#include "ui/kit/icons.h"
#include "ui/kit/line_label.h"
#include "ui/kit/theme.h"

namespace pg {

VXTableViewCell::VXTableViewCell(const QString& text, const QString& detailText)
    : row_(new QHBoxLayout(this)),
      lines_(new QVBoxLayout),
      textLabel_(new LineLabel(text, theme::font(16), theme::kText, this)),
      detailTextLabel_(new LineLabel(detailText, theme::font(13), theme::kSecondaryText, this)) {
    setAccessibleName(text);
    row_->setContentsMargins(theme::kMargin, 0, theme::kMargin, 0);
    row_->setSpacing(12);
    row_->addLayout(lines_, 1);
    lines_->setSpacing(0);
    // One stretch stays above the lines and one below, which centres them in the row's height.
    lines_->addStretch();
    lines_->addStretch();
    addLine(textLabel_);
    addLine(detailTextLabel_);
    // A hidden label takes no room, so the text alone is centred. The cell decides this only here;
    // a detail text set later needs its label shown by the caller.
    detailTextLabel_->setVisible(!detailText.isEmpty());
}

void VXTableViewCell::setDetailTextLines(int lines) {
    // The cast holds because the constructor makes this label a LineLabel.
    static_cast<LineLabel*>(detailTextLabel_)->setMaximumLines(lines);
}

void VXTableViewCell::addIcon(const QString& iconName) {
    addLeadingView(new IconView(iconName, 24, theme::kAccent));
}

void VXTableViewCell::addLeadingView(QWidget* view) {
    // The count is the insertion index: the first view goes to 0, the next to 1, both ahead of the
    // text column.
    row_->insertWidget(leadingCount_++, view, 0, Qt::AlignVCenter);
}

void VXTableViewCell::addLine(QWidget* view) {
    // The last item is the lower stretch, so a new line goes just above it: at index 1 among the
    // two bare stretches, then at 2.
    lines_->insertWidget(lines_->count() - 1, view);
}

void VXTableViewCell::addValueText(const QString& value) {
    addTrailingView(new LineLabel(value, theme::font(15), theme::kSecondaryText));
}

void VXTableViewCell::addAccessory(Accessory accessory) {
    switch (accessory) {
        case Accessory::Disclosure: return addTrailingView(new IconView("chevron_right", 22, theme::kFaintText));
        case Accessory::Checkmark: return addTrailingView(new IconView("check", 24, theme::kAccentPressed));
        case Accessory::Reorder: return addTrailingView(new IconView("drag_handle", 24, theme::kFaintText));
    }
}

void VXTableViewCell::addTrailingView(QWidget* view) {
    row_->addWidget(view, 0, Qt::AlignVCenter);
}

VXSwitchTableViewCell::VXSwitchTableViewCell(const QString& text, bool on, const QString& detailText)
    : VXTableViewCell(text, detailText), switchControl_(new VXSwitch) {
    // Set before a caller can connect to the switch, so the initial state is not reported as a
    // change.
    switchControl_->setChecked(on);
    switchControl_->setAccessibleName(text);
    addTrailingView(switchControl_);
}

VXButtonTableViewCell::VXButtonTableViewCell(const QString& text, const QString& detailText, const QString& buttonTitle)
    : VXTableViewCell(text, detailText), button_(VXButton::withTitle(buttonTitle, VXButton::Look::Filled)) {
    button_->setCheckable(true);
    button_->setFont(theme::font(13, QFont::DemiBold));
    button_->setMinimumWidth(75);
    button_->setFixedHeight(36);
    addTrailingView(button_);
}

}  // namespace pg
