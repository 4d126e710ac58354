/*
 * Draws the kit's buttons and switch by hand on top of QAbstractButton, which supplies clicking,
 * checking and the pressed state. The look picks the colours once in the constructor, and the
 * setters can replace them later. sizeHint and paintContent share the same icon side, gap and
 * padding, so a change to one layout has to be made in both. While the animation timer runs, its
 * current frame stands in for the button's own icon.
 */
#include "ui/kit/button.h"

#include <QKeyEvent>
#include <QPainter>

#include "foundation/strings.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"

namespace pg {
namespace {

constexpr int kTitlePadding = 12;
constexpr int kIconGap = 6;
constexpr qreal kDisabledOpacity = 0.4;

}  // namespace

VXButton::VXButton(Look look, QWidget* parent) : QAbstractButton(parent) {
    switch (look) {
        case Look::OnAccent:
            foreground_ = theme::kOnAccent;
            setBackgroundColors(theme::kClear, theme::kAccentPressed);
            break;
        case Look::OnLight:
            foreground_ = theme::kAccentPressed;
            setBackgroundColors(theme::kClear, theme::kPaperPressed);
            break;
        case Look::Filled:
            foreground_ = theme::kOnAccent;
            setBackgroundColors(theme::kAccent, theme::kAccentPressed);
            break;
        case Look::Tonal:
            foreground_ = theme::kText;
            setBackgroundColors(theme::kSheet, theme::kPaperPressed.darker(106));
            break;
    }
    setFont(theme::font(15, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    // Tab focus alone means that a click leaves the focus where it was, for example in a text
    // field.
    setFocusPolicy(Qt::TabFocus);
    // Makes Qt repaint the button when the pointer enters or leaves, which the hover highlight
    // depends on.
    setAttribute(Qt::WA_Hover);
    connect(&animation_, &QTimer::timeout, this, [this] {
        animationFrame_ = (animationFrame_ + 1) % animationIcons_.size();
        update();
    });
}

VXButton* VXButton::withIcon(const QString& iconName, const QString& description, Look look, QWidget* parent) {
    auto* button = new VXButton(look, parent);
    button->setImageWithName(iconName);
    button->setDescription(description);
    return button;
}

VXButton* VXButton::withTitle(const QString& title, Look look, QWidget* parent) {
    auto* button = new VXButton(look, parent);
    button->setText(title);
    return button;
}

VXButton* VXButton::forToolBar(const QString& iconName, const QString& title, QWidget* parent) {
    VXButton* button = withTitle(title, Look::OnLight, parent);
    button->setImageWithName(iconName);
    button->setTitleBelowIcon(true);
    return button;
}

VXButton* VXButton::vxButtonWithSystemBackImitation(QWidget* parent) {
    auto* button = withIcon("arrow_back", strings::localizedFromTable("MLS_Back", "VXButton"), Look::OnAccent, parent);
    button->setObjectName("back");
    return button;
}

void VXButton::setImageWithName(const QString& iconName) {
    iconName_ = iconName;
    updateGeometry();
    update();
}

void VXButton::setIconSide(int side) {
    iconSide_ = side;
    updateGeometry();
}

void VXButton::setDescription(const QString& description) {
    setToolTip(description);
    setAccessibleName(description);
}

void VXButton::setTitleBelowIcon(bool below) {
    titleBelowIcon_ = below;
    // This replaces whatever font was set before, so a custom font has to be set afterwards.
    setFont(below ? theme::font(11, QFont::Medium) : theme::font(15, QFont::DemiBold));
    updateGeometry();
}

void VXButton::setForegroundColor(const QColor& color) {
    foreground_ = color;
    update();
}

void VXButton::setBackgroundColors(const QColor& normal, const QColor& highlighted) {
    background_ = normal;
    highlightedBackground_ = highlighted;
    update();
}

void VXButton::setCornerRadius(int radius) {
    cornerRadius_ = radius;
    update();
}

void VXButton::startAnimating(const QStringList& iconNames, int periodMs) {
    animationIcons_ = iconNames;
    animationFrame_ = 0;
    // The period covers the whole cycle: 900 ms with three icons gives 300 ms each. The list needs
    // at least one name, since its size is the divisor here and in the timer's step.
    animation_.start(periodMs / static_cast<int>(iconNames.size()));
    update();
}

void VXButton::stopAnimating() {
    // iconName_ was left alone during the animation, so the next paint shows the usual icon again.
    animation_.stop();
    update();
}

QSize VXButton::sizeHint() const {
    if (text().isEmpty()) return {48, 38};
    // A title 60 wide beside a 24 pixel icon gives 62 + 24 + 30 = 116. paintContent elides when
    // the title exceeds the width less 30 and 12, so this button can shrink to 102 before the
    // title is cut.
    const int titleWidth = fontMetrics().horizontalAdvance(text()) + 2;
    if (titleBelowIcon_) return {std::max(64, titleWidth + 2 * kTitlePadding), iconSide_ + fontMetrics().height() + 10};
    return {std::max(48, titleWidth + 2 * kTitlePadding + (iconName_.isEmpty() ? 0 : iconSide_ + kIconGap)), 38};
}

QSize VXButton::minimumSizeHint() const {
    // A layout may squeeze the button well below its hint; the title is then elided instead of
    // pushing its neighbours out.
    return {40, sizeHint().height()};
}

void VXButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1 : kDisabledOpacity);
    paintBackground(painter);
    paintContent(painter);
}

void VXButton::paintBackground(QPainter& painter) const {
    // Limits the radius to half the shorter side: a button 38 high with a radius of 100 is drawn
    // with 19, as a pill.
    const qreal radius = std::min<qreal>(cornerRadius_, std::min(width(), height()) / 2.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background_);
    painter.drawRoundedRect(rect(), radius, radius);
    if (isEnabled() && (isDown() || underMouse())) {
        QColor highlight = highlightedBackground_;
        // The highlight lies over the normal background, at full strength when pressed and at 45
        // percent when hovered, so a translucent colour keeps its own alpha in the product.
        highlight.setAlphaF(highlight.alphaF() * (isDown() ? 1.0F : 0.45F));
        painter.setBrush(highlight);
        painter.drawRoundedRect(rect(), radius, radius);
    }
    if (hasFocus() && focusedByKeyboard_) {
        painter.setPen(QPen(foreground_, 1.5));
        painter.setBrush(Qt::NoBrush);
        // The ring sits 2 pixels inside the shape, and its radius shrinks by the same 2 to stay
        // parallel to the edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), radius - 2, radius - 2);
    }
}

void VXButton::paintContent(QPainter& painter) const {
    const QString icon = isAnimating() ? animationIcons_[animationFrame_] : iconName_;
    const bool iconBeside = !icon.isEmpty() && !titleBelowIcon_ && !text().isEmpty();
    const int iconRoom = iconBeside ? iconSide_ + kIconGap : 0;
    const QFontMetricsF metrics(font());
    const QString title = metrics.elidedText(text(), Qt::ElideRight, width() - iconRoom - kTitlePadding);

    QRectF iconRect(0, 0, iconSide_, iconSide_);
    iconRect.moveCenter(QRectF(rect()).center());
    QRectF titleRect = rect();
    if (iconBeside) {
        const qreal titleWidth = metrics.horizontalAdvance(title);
        // Icon and title are centred as one group. At a width of 116 with a title of 60, the icon
        // starts at (116 - 30 - 60) / 2 = 13 and the title at 43, which leaves 13 on the right.
        iconRect.moveLeft((width() - iconRoom - titleWidth) / 2);
        titleRect = QRectF(iconRect.left() + iconRoom, 0, titleWidth, height());
    } else if (titleBelowIcon_) {
        // In a button 58 high with a 24 pixel icon and a font height of 14, the icon's top is (58
        // - 24 - 14 - 2) / 2 = 9 and the title's is 35. Rounding keeps the icon on whole pixels.
        iconRect.moveTop(std::round((height() - iconSide_ - metrics.height() - 2) / 2));
        titleRect = QRectF(0, iconRect.bottom() + 2, width(), metrics.height());
    }
    icons::paint(painter, icon, iconRect, foreground_);
    painter.setPen(foreground_);
    painter.drawText(titleRect, Qt::AlignCenter | Qt::TextDontClip | Qt::TextSingleLine, title);
}

void VXButton::keyPressEvent(QKeyEvent* event) {
    // Return is used up here, so inside an alert a focused button answers for itself and the
    // alert's default action is not clicked as well.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        click();
    else
        QAbstractButton::keyPressEvent(event);
}

void VXButton::focusInEvent(QFocusEvent* event) {
    // Qt sets this attribute on the window when the keyboard moves the focus, so focus from
    // elsewhere need not draw the ring.
    focusedByKeyboard_ = window()->testAttribute(Qt::WA_KeyboardFocusChange);
    QAbstractButton::focusInEvent(event);
}

VXSwitch::VXSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setFixedSize(48, 28);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void VXSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1 : kDisabledOpacity);
    const qreal radius = height() / 2.0;
    const QColor track = isChecked() ? theme::kAccent : theme::kPaperPressed.darker(106);
    painter.setPen(Qt::NoPen);
    painter.setBrush(hasFocus() ? track.darker(112) : track);
    painter.drawRoundedRect(rect(), radius, radius);
    painter.setBrush(theme::kCard);
    // With a size of 48 by 28 the radius is 14: the knob's centre is at 14 when off and 34 when
    // on, and its radius of 11 leaves a rim of 3 pixels.
    painter.drawEllipse(QPointF(isChecked() ? width() - radius : radius, radius), radius - 3, radius - 3);
}

}  // namespace pg
