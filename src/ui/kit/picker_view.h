#pragma once

#include <QElapsedTimer>
#include <QVariantAnimation>
#include <QWidget>

namespace pg {

// One wheel of texts, of which the one in the middle is chosen. It turns by dragging, by the mouse wheel, by a click on
// a row, by the arrow, page and Home and End keys, and by typing the start of a row. Put several side by side for a
// picker with several components.
class VXPickerView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 40;

    explicit VXPickerView(QWidget* parent = nullptr);

    void setRows(const QStringList& rows);
    const QStringList& rows() const { return rows_; }

    // Turns the wheel at once, without sending `rowSelected`.
    void selectRow(int row);
    int selectedRow() const { return selectedRow_; }

    int maxWidthForComponent() const { return width() - 22; }

signals:
    // The user turned the wheel to another row.
    void rowSelected(int row);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int nearestRow(qreal position) const;
    void turnTo(int row);
    void findTyped(const QString& text);
    int rowsInView() const;

    QStringList rows_;
    int selectedRow_ = 0;
    qreal position_ = 0;  // The row in the middle, fractional while the wheel turns.
    qreal pressY_ = 0;
    qreal pressPosition_ = 0;
    bool dragging_ = false;
    int wheelRemainder_ = 0;
    QString typed_;  // what was typed in quick succession
    QElapsedTimer sinceTyped_;
    QVariantAnimation turning_;
};

}  // namespace pg
