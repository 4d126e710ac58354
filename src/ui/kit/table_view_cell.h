#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace pg {

class VXButton;
class VXSwitch;

// A row of a `VXTableView`: leading views, a text over an optional detail text, trailing views. The table paints the
// row's ground and handles clicks that no control of the cell takes.
class VXTableViewCell : public QWidget {
    Q_OBJECT
public:
    enum class Accessory { Disclosure, Checkmark, Reorder };

    explicit VXTableViewCell(const QString& text = {}, const QString& detailText = {});

    QLabel* textLabel() const { return textLabel_; }
    QLabel* detailTextLabel() const { return detailTextLabel_; }
    // The detail text may take this many lines where one is too short for it; the row must have the room.
    void setDetailTextLines(int lines);

    // Each of these adds to what the cell already has, from left to right or from top to bottom.
    void addIcon(const QString& iconName);
    void addLeadingView(QWidget* view);
    void addLine(QWidget* view);
    void addValueText(const QString& value);
    void addAccessory(Accessory accessory);
    void addTrailingView(QWidget* view);

private:
    QHBoxLayout* row_;
    QVBoxLayout* lines_;
    QLabel* textLabel_;
    QLabel* detailTextLabel_;
    int leadingCount_ = 0;
};

// A cell with a switch. Connect to the switch's `toggled`.
class VXSwitchTableViewCell : public VXTableViewCell {
    Q_OBJECT
public:
    VXSwitchTableViewCell(const QString& text, bool on, const QString& detailText = {});
    VXSwitch* switchControl() const { return switchControl_; }

private:
    VXSwitch* switchControl_;
};

// A cell with a button, which flips its checked state on every click. Connect to the button's `clicked`.
class VXButtonTableViewCell : public VXTableViewCell {
    Q_OBJECT
public:
    VXButtonTableViewCell(const QString& text, const QString& detailText, const QString& buttonTitle);

private:
    VXButton* button_;
};

}  // namespace pg
