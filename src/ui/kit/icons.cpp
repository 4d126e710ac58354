/*
 * Shapes an icon's name into a single glyph, keeps its outline for the life of the program and
 * fills it at whatever size is asked for. Outlines are stored in a square of `kEm` units, and
 * `paint` scales that square to its target; `icon` and `IconView` both draw through it.
 */
#include "ui/kit/icons.h"

#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace pg::icons {
namespace {

constexpr int kEm = 96;

// The font holds each icon as the ligature of its name.
QPainterPath shapeLigature(const QString& name) {
    QFont font(QStringLiteral("Material Icons"));
    font.setPixelSize(kEm);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Without this, letters that the icon font lacks would be drawn from another font.
    font.setStyleStrategy(QFont::NoFontMerging);

    QTextLayout layout(name, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // A name that forms no ligature comes out as several glyphs or none, and gives an empty path.
    if (runs.size() != 1 || runs.front().glyphIndexes().size() != 1) return {};
    // A glyph's outline rises from a baseline at zero into negative y; moving it down by `kEm`
    // brings it into the square.
    return runs.front().rawFont().pathForGlyph(runs.front().glyphIndexes().front()).translated(0, kEm);
}

QPainterPath outline(const QString& name) {
    static QHash<QString, QPainterPath> cache;
    const auto known = cache.constFind(name);
    // Empty paths are kept too, so an unknown name is shaped only once.
    return known != cache.constEnd() ? *known : *cache.insert(name, shapeLigature(name));
}

}  // namespace

bool exists(const QString& name) {
    return !outline(name).isEmpty();
}

void paint(QPainter& painter, const QString& name, const QRectF& rect, const QColor& color) {
    const qreal side = std::min(rect.width(), rect.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.center() - QPointF(side, side) / 2);
    // A side of 24 scales the outline by 24 / 96 = 0.25.
    painter.scale(side / kEm, side / kEm);
    painter.fillPath(outline(name), color);
    painter.restore();
}

QIcon icon(const QString& name, const QColor& color) {
    QPixmap pixmap(kEm, kEm);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter, name, pixmap.rect(), color);
    // The painter must let go of the pixmap before the icon copies it.
    painter.end();
    return QIcon(pixmap);
}

}  // namespace pg::icons

namespace pg {

IconView::IconView(QString name, int side, const QColor& color, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), color_(color) {
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    icons::paint(painter, name_, rect(), color_);
}

}  // namespace pg
