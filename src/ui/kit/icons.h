#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>

// Icons are outlines from the Material icon font, named as that font names them ("history", "photo_camera"),
// so they take any colour and are sharp at any density. Main thread only.
namespace pg::icons {

bool exists(const QString& name);

// Paints the icon into the largest square centred in `rect`. An unknown name paints nothing.
void paint(QPainter& painter, const QString& name, const QRectF& rect, const QColor& color);

// For Qt's own widgets, such as the actions of a line edit.
QIcon icon(const QString& name, const QColor& color);

}  // namespace pg::icons

namespace pg {

// A square view of one icon.
class IconView : public QWidget {
public:
    IconView(QString name, int side, const QColor& color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const QString name_;
    const QColor color_;
};

}  // namespace pg
