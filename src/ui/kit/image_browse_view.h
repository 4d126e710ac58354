#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace pg {

class VXImageScrollView;

// A zoomable photo on black that can be turned by quarter turns.
class VXImageBrowseView : public QWidget {
    Q_OBJECT
public:
    enum class Turn { CounterClockwise = 1, Clockwise = 2 };

    explicit VXImageBrowseView(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    // The photo with every turn applied to its pixels, also one that is still being animated.
    QImage imageWithApplyRotation() const;

    // False, and nothing happens, while a turn runs.
    bool animateRotateImageViewWithOrientation(Turn turn);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    VXImageScrollView* scrollView_;
    QPixmap turningPicture_;
    QVariantAnimation angle_;
};

}  // namespace pg
