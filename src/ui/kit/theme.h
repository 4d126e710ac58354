#pragma once

#include <QColor>
#include <QFont>

class QLabel;
class QPainter;
class QRectF;
class QWidget;

// The product's look. Screens take colours, fonts and measures from here rather than spelling out their own.
namespace pg::theme {

inline constexpr QColor kAccent{0xeb, 0x93, 0x58};         // Bars and primary controls.
inline constexpr QColor kAccentPressed{0xd1, 0x72, 0x35};  // Also accent-coloured text on light ground.
inline constexpr QColor kOnAccent{0xff, 0xff, 0xff};
inline constexpr QColor kPaper{0xfc, 0xf6, 0xef};  // The ground of screens and of light bars.
inline constexpr QColor kPaperPressed{0xee, 0xe3, 0xd7};
inline constexpr QColor kCard{0xff, 0xff, 0xff};   // Rows, alerts and fields.
inline constexpr QColor kSheet{0xf0, 0xec, 0xe1};  // Drop-down lists and the picker wheel.
inline constexpr QColor kSeparator{0xee, 0xe3, 0xd7};
inline constexpr QColor kText{0x3d, 0x2b, 0x18};
inline constexpr QColor kSecondaryText{0x7b, 0x67, 0x52};
inline constexpr QColor kFaintText{0xb3, 0xa3, 0x92};  // Placeholders, chevrons, disabled controls.
inline constexpr QColor kHighlightedText{0xd8, 0x9a, 0x3a};
inline constexpr QColor kTeal{0x57, 0x85, 0x84};
inline constexpr QColor kDanger{0xed, 0x54, 0x6d};
inline constexpr QColor kScrim{0, 0, 0, 102};  // Dims what lies under an alert, a list or a drawer.
inline constexpr QColor kClear{0, 0, 0, 0};

inline constexpr int kBarHeight = 44;
inline constexpr int kMargin = 16;
inline constexpr int kCardRadius = 14;

// The interface font at a size in device-independent pixels, with a face for every script (see faces.h).
QFont font(int pixelSize, QFont::Weight weight = QFont::Normal);

// Sets the application's style, font and palette. Call once, before the first window.
void apply();

// Whether transitions are animated; they are not where nobody can watch them.
bool animates();

// A label that never interprets its text as markup, so it is safe for recognised, imported and remote text.
QLabel* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr);

void setTextColor(QWidget* widget, const QColor& color);
void setBackgroundColor(QWidget* widget, const QColor& color);

// Paints a rounded card over its soft shadow, which reaches about 14 pixels beyond `rect`.
void paintCard(QPainter& painter, const QRectF& rect, const QColor& color, qreal radius = kCardRadius);

}  // namespace pg::theme
