#pragma once

#include <QLabel>
#include <chrono>

namespace pg {

// A short message that shows for a moment and takes no input. A window shows one at a time.
class PGToastController : public QLabel {
    Q_OBJECT
public:
    enum class Position { Bottom, Centre, Top };

    // Nothing happens for a null view.
    static void showMessageToastFromSuperView(QWidget* superView, const QString& message,
                                              std::chrono::milliseconds duration = std::chrono::seconds(1),
                                              Position position = Position::Bottom);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QLabel::QLabel;
    void place();

    Position position_ = Position::Bottom;
};

}  // namespace pg
