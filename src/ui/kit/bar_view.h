#pragma once

#include <QWidget>
#include <array>

class QLabel;

namespace pg {

class VXButton;

// A bar of three blocks of views. It is orange and 44 pixels high until told otherwise.
class VXBarView : public QWidget {
    Q_OBJECT
public:
    enum class Block { Leading, Middle, Trailing };
    enum class Style {
        Spread = 1,   // All views share the width equally: a tool bar.
        Centred = 2,  // The outer blocks sit at the edges, the middle block in the very centre.
        Packed = 3,   // Views follow one another; those with an expanding size policy take the spare room.
    };

    explicit VXBarView(Style style = Style::Centred, QWidget* parent = nullptr);

    // The light bar at the bottom of a screen, for buttons made by `VXButton::forToolBar`.
    static VXBarView* toolBar(const QList<QWidget*>& buttons = {});

    void setStyle(Style style);
    void setBarBackgroundColor(const QColor& color);

    // Replaces a block. The bar owns every view it was ever given: those taken out are hidden, not deleted, and can be
    // put back. A view that is hidden afterwards takes no room.
    void setViews(const QList<QWidget*>& views, Block block);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    QList<QWidget*> shownViews(Block block) const;
    void layOut();
    void place(const QList<QWidget*>& views, int left, int room);

    Style style_;
    bool hasTopLine_ = false;
    std::array<QList<QWidget*>, 3> blocks_;
};

// A bar with a back button and a centred title.
class VXNavigationBarView : public VXBarView {
    Q_OBJECT
public:
    explicit VXNavigationBarView(const QString& title, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return titleLabel_; }
    VXButton* backButton() const { return backButton_; }

private:
    QLabel* titleLabel_;
    VXButton* backButton_;
};

}  // namespace pg
