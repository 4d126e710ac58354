#pragma once

#include <QAbstractButton>
#include <QTimer>

namespace pg {

// The kit's button: an icon, a title or both. Connect to `clicked`; give it an object name so that tests find it.
class VXButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Look {
        OnAccent,  // White, for orange and dark bars.
        OnLight,   // Accent-coloured, for light ground.
        Filled,    // White on an accent-coloured shape: the main action.
        Tonal,     // Dark on a pale shape: a lesser action beside a filled one.
    };

    explicit VXButton(Look look = Look::OnAccent, QWidget* parent = nullptr);

    // `description` is the tool tip and what a screen reader says.
    static VXButton* withIcon(const QString& iconName, const QString& description, Look look = Look::OnAccent,
                              QWidget* parent = nullptr);
    static VXButton* withTitle(const QString& title, Look look = Look::OnAccent, QWidget* parent = nullptr);
    // An icon over a small title, for `VXBarView::toolBar`.
    static VXButton* forToolBar(const QString& iconName, const QString& title, QWidget* parent = nullptr);
    // The back arrow of a bar, named "back".
    static VXButton* vxButtonWithSystemBackImitation(QWidget* parent = nullptr);

    void setImageWithName(const QString& iconName);
    void setIconSide(int side);
    void setDescription(const QString& description);

    // Puts the title, small, under the icon instead of beside it.
    void setTitleBelowIcon(bool below);
    void setForegroundColor(const QColor& color);
    void setBackgroundColors(const QColor& normal, const QColor& highlighted);
    // A radius of half the height or more gives a pill or a circle.
    void setCornerRadius(int radius);

    // Cycles through the icons once every `periodMs`, until `stopAnimating`.
    void startAnimating(const QStringList& iconNames, int periodMs);
    void stopAnimating();
    bool isAnimating() const { return animation_.isActive(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void paintBackground(QPainter& painter) const;
    void paintContent(QPainter& painter) const;

    QString iconName_;
    int iconSide_ = 24;
    int cornerRadius_ = 10;
    bool titleBelowIcon_ = false;
    bool focusedByKeyboard_ = false;
    QColor foreground_;
    QColor background_;
    QColor highlightedBackground_;
    QTimer animation_;
    QStringList animationIcons_;
    qsizetype animationFrame_ = 0;
};

// An on-off switch. Connect to `toggled`.
class VXSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit VXSwitch(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace pg
