#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace pg {

// A centre view with a drawer that slides over it from the left. A click beside the drawer, or Esc, closes it.
class VXSideMenuController : public QWidget {
    Q_OBJECT
public:
    // Takes both views.
    VXSideMenuController(QWidget* centerView, QWidget* leftView, QWidget* parent = nullptr);

    bool isLeftViewOpen() const { return open_; }
    void setLeftViewOpen(bool open);
    void toggleLeftViewController() { setLeftViewOpen(!open_); }

signals:
    // Sent as the drawer starts to move, in time to refresh what it shows.
    void leftViewToggled(bool open);

protected:
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFraction(qreal fraction);

    QWidget* center_;
    QWidget* scrim_;
    QWidget* left_;
    bool open_ = false;
    qreal fraction_ = 0;  // How much of the drawer shows.
    QVariantAnimation sliding_;
};

}  // namespace pg
