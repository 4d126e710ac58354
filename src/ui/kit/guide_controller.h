#pragma once

#include <QTimer>

#include <functional>
#include <vector>

#include "ui/kit/overlay.h"

class QLabel;

namespace pg {

// One step of a guided tour: a view in the spotlight and what to say about it.
struct VXGuideDataModel {
    enum class Shape { Circle, RoundedRect };

    QPointer<QWidget> target;
    QString message;
    QString title = {};
    Shape shape = Shape::Circle;
    QRect targetArea = {};  // The part of the target to show, in its coordinates; all of it when empty.
    int infoAreaGap = 50;   // Between the spotlight and the text.
};

// A guided tour over the whole window. Its button, named "guideConfirm", any click, Return and Esc go to the next step.
// A click on the control in the spotlight reaches that control as well, as if the tour were not there.
class VXGuideController : public Overlay {
    Q_OBJECT
public:
    // `steps` must not be empty. `onFinished` runs after the last step, but not when the tour is ended by `dismiss` or
    // by the deletion of `owner`.
    static VXGuideController* manuallyShowGuideWithViewController(QWidget* owner, std::vector<VXGuideDataModel> steps,
                                                                  std::function<void()> onFinished);

    QString message() const;
    void cancel() override { advance(); }

protected:
    void backgroundClicked(const QPoint&) override { advance(); }
    void paintEvent(QPaintEvent*) override;
    // The controls that are pointed at move only once the window has laid itself out again.
    void resizeEvent(QResizeEvent*) override {
        layOut();
        QTimer::singleShot(0, this, &VXGuideController::layOut);
    }
    void keyPressEvent(QKeyEvent* event) override;
    // Hears the click on the control in the spotlight.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    VXGuideController(QWidget* owner, std::vector<VXGuideDataModel> steps, std::function<void()> onFinished);

    void advance();
    void layOut();
    // The mouse goes through the spotlight to the control under it.
    void letThroughSpotlight();
    QRectF spotlight() const;

    std::vector<VXGuideDataModel> steps_;
    size_t current_ = 0;
    std::function<void()> onFinished_;
    QWidget* info_;
    QLabel* titleLabel_;
    QLabel* messageLabel_;
};

}  // namespace pg
