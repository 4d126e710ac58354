#pragma once

#include <QLabel>

namespace pg {

// One line of plain text that ends in an ellipsis instead of pushing its neighbours aside. It may be allowed more
// lines, which it takes only when the text does not fit on one; the last of them then ends in the ellipsis.
class LineLabel : public QLabel {
    Q_OBJECT
public:
    LineLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr);

    void setMaximumLines(int lines);
    // The text does not fit in the lines allowed, and ends in the ellipsis.
    bool isCut() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return maximumLines_ > 1; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The lines that the text takes at this width, all but the last of the lines allowed whole.
    QStringList linesAt(int width) const;

    int maximumLines_ = 1;
};

}  // namespace pg
