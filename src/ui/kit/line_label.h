#pragma once

#include <QLabel>

namespace pg {

// One line of plain text that ends in an ellipsis instead of pushing its neighbours aside.
class LineLabel : public QLabel {
    Q_OBJECT
public:
    LineLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace pg
