#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace pg {

// The mark that flickers for a moment where the camera was told to focus.
class FocusIndicator : public QWidget {
public:
    explicit FocusIndicator(QWidget* parent);

    // With an empty name nothing shows.
    void setIconName(const QString& name) { iconName_ = name; }
    void animateFocusAtPoint(const QPoint& point);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString iconName_ = "crop_free";
    QVariantAnimation opacity_;
};

}  // namespace pg
