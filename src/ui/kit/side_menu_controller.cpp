/*
 * Slides a drawer over a centre view and dims what lies beneath. `open_` is the state asked for
 * and changes at once, while `fraction_` follows it through `sliding_`; `showFraction` lays out
 * all three children from that one number, for a slide and a resize alike.
 */
#include "ui/kit/side_menu_controller.h"

#include <QKeyEvent>

#include "ui/kit/theme.h"

namespace pg {

VXSideMenuController::VXSideMenuController(QWidget* centerView, QWidget* leftView, QWidget* parent)
    : QWidget(parent), center_(centerView), scrim_(new QWidget(this)), left_(leftView) {
    center_->setParent(this);
    // A widget given a new parent lands on top of its siblings. Lowering the centre and adding the
    // drawer last puts the scrim between them.
    center_->lower();
    left_->setParent(this);
    left_->setAttribute(Qt::WA_NoMousePropagation);
    theme::setBackgroundColor(left_, theme::kPaper);
    scrim_->setObjectName("drawerScrim");
    scrim_->installEventFilter(this);
    sliding_.setDuration(200);
    sliding_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&sliding_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (sliding_.state() == QAbstractAnimation::Running) showFraction(value.toReal());
    });
    showFraction(0);
}

void VXSideMenuController::setLeftViewOpen(bool open) {
    if (std::exchange(open_, open) == open) return;
    emit leftViewToggled(open);
    // Esc reaches `keyPressEvent` from here, and on closing the focus leaves the drawer before it
    // is hidden.
    setFocus();
    const qreal target = open ? 1 : 0;
    if (!theme::animates()) return showFraction(target);
    sliding_.stop();
    // Starting from what shows now lets a drawer turn back halfway without a jump.
    sliding_.setStartValue(fraction_);
    sliding_.setEndValue(target);
    sliding_.start();
}

void VXSideMenuController::showFraction(qreal fraction) {
    fraction_ = fraction;
    const int drawerWidth = std::min(300, width() * 3 / 4);
    center_->setGeometry(rect());
    scrim_->setGeometry(rect());
    // A quarter open, a drawer 300 wide stands at -225.
    left_->setGeometry(qRound((fraction - 1) * drawerWidth), 0, drawerWidth, height());
    theme::setBackgroundColor(scrim_, QColor(0, 0, 0, qRound(theme::kScrim.alpha() * fraction)));
    // At 0 the scrim must be hidden, not just transparent, or it would take the centre's clicks.
    scrim_->setVisible(fraction > 0);
    left_->setVisible(fraction > 0);
}

void VXSideMenuController::resizeEvent(QResizeEvent*) {
    showFraction(fraction_);
}

void VXSideMenuController::keyPressEvent(QKeyEvent* event) {
    if (open_ && event->key() == Qt::Key_Escape)
        setLeftViewOpen(false);
    else
        QWidget::keyPressEvent(event);
}

bool VXSideMenuController::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress) return false;
    setLeftViewOpen(false);
    return true;
}

}  // namespace pg
