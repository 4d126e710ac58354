/*
 * Gives the application one look and offers helpers for fonts, labels, widget colours and card
 * painting. apply installs the style, palette, default font and style sheet on the running
 * application. The helpers work on a single widget or painter and take their colours from the
 * caller.
 */
#include "ui/kit/theme.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QStyleFactory>

#include "ui/kit/faces.h"

namespace pg::theme {
namespace {

// Some colours repeat constants from theme.h by hand: #3d2b18, also written as 61, 43, 24, is
// kText, and #eb9358 is kAccent. A change there has to be made here too.
constexpr auto kStyleSheet = R"(
QScrollBar { background: transparent; border: none; }
QScrollBar:vertical { width: 8px; margin: 2px; }
QScrollBar:horizontal { height: 8px; margin: 2px; }
QScrollBar::handle { background: rgba(61, 43, 24, 60); border-radius: 2px; min-height: 32px; min-width: 4px; }
QScrollBar::handle:hover { background: rgba(61, 43, 24, 120); }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QLineEdit { background: white; border: 1px solid #e3d5c5; border-radius: 10px; padding: 0 8px; min-height: 34px; }
QLineEdit:focus { border-color: #eb9358; }
QToolTip { background: #3d2b18; color: white; border: none; padding: 4px 6px; }
)";

QPalette productPalette() {
    QPalette palette(kPaper, kPaper);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        // Without a group, setColor writes to all of them, so the disabled colour has to come
        // second or it would be overwritten.
        palette.setColor(role, kText);
        palette.setColor(QPalette::Disabled, role, kFaintText);
    }
    palette.setColor(QPalette::Base, kCard);
    palette.setColor(QPalette::PlaceholderText, kFaintText);
    palette.setColor(QPalette::Highlight, kAccent);
    palette.setColor(QPalette::HighlightedText, kOnAccent);
    palette.setColor(QPalette::Link, kAccentPressed);
    return palette;
}

}  // namespace

QFont font(int pixelSize, QFont::Weight weight) {
    QFont result;
    result.setFamilies(faces::familiesForLanguages({}));
    result.setStyleHint(QFont::SansSerif, QFont::NoSubpixelAntialias);
    result.setHintingPreference(QFont::PreferNoHinting);
    // Sized in pixels rather than points, so the text does not grow with the screen's reported DPI
    // against the fixed row and bar heights.
    result.setPixelSize(pixelSize);
    result.setWeight(weight);
    return result;
}

void apply() {
    // The style sheet doubles as the sign that the look is already in place, so a repeated call
    // does nothing. The QApplication must exist by now.
    if (!qApp->styleSheet().isEmpty()) return;
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(productPalette());
    QApplication::setFont(font(15));
    // Without this, a style sheet cuts widgets off from their parents' fonts and palettes.
    QApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles);
    qApp->setStyleSheet(QString::fromLatin1(kStyleSheet));
}

bool animates() {
    return QGuiApplication::platformName() != u"offscreen";
}

QLabel* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* result = new QLabel(parent);
    // Set before the text, as a QLabel otherwise guesses from the content whether it is rich text.
    result->setTextFormat(Qt::PlainText);
    result->setText(text);
    result->setFont(font);
    setTextColor(result, color);
    return result;
}

// Labels draw with one of these roles and input fields with the other. The colour goes to every
// state, so a disabled widget shows it too.
void setTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

void setBackgroundColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setBackgroundRole(QPalette::Window);
    // A fully transparent colour such as kClear turns the filling off, and the parent shows
    // through.
    widget->setAutoFillBackground(color.alpha() > 0);
}

void paintCard(QPainter& painter, const QRectF& rect, const QColor& color, qreal radius) {
    constexpr int kShadowReach = 11;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Eleven translucent layers add up towards the card: the outermost has alpha 2, while at the
    // edge six of 2 and five of 4 overlap. Shifted down by 3, the shadow reaches 14 pixels below
    // the card but 8 above it.
    for (int reach = kShadowReach; reach > 0; --reach) {
        painter.setBrush(QColor(0, 0, 0, reach > kShadowReach / 2 ? 2 : 4));
        const QRectF ring = rect.adjusted(-reach, -reach, reach, reach).translated(0, 3);
        // The radius grows with the reach, which keeps the corners of all rings concentric with
        // the card's.
        painter.drawRoundedRect(ring, radius + reach, radius + reach);
    }
    painter.setBrush(color);
    painter.drawRoundedRect(rect, radius, radius);
    painter.restore();
}

}  // namespace pg::theme
