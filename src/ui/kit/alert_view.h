#pragma once

#include <functional>

#include "ui/kit/overlay.h"

class QBoxLayout;
class QLabel;
class QLineEdit;

namespace pg {

class VXButton;

// A question or a message over the whole window. It does not block: the answer comes to the chosen action's handler.
//
//     auto* alert = new VXAlertView(this, title, message);
//     QLineEdit* name = alert->addTextField();
//     alert->addAction(cancelTitle, VXAlertView::Role::Cancel);
//     alert->addAction(okTitle, VXAlertView::Role::Default, [this, name] { rename(name->text()); });
//     alert->present();
class VXAlertView : public Overlay {
    Q_OBJECT
public:
    // Esc chooses the `Cancel` action, or the only one; Return chooses the `Default` action. The buttons are named
    // "alertCancel", "alertDefault", "alertDestructive" and "alertOther".
    enum class Role { Cancel, Default, Destructive, Other };

    // The alert goes, unanswered, when `owner` is deleted. Title and message are plain text and may be empty.
    VXAlertView(QWidget* owner, const QString& title, const QString& message);

    // False while an alert shows in the window of `view`.
    static bool canAlert(const QWidget* view);
    // Shows a message with an OK button, unless another alert is showing; then nothing happens and the answer is false.
    static bool showWithMessage(QWidget* owner, const QString& title, const QString& message,
                                std::function<void()> onDismissed = {});

    // The handler runs after the alert has left the screen, while its text field can still be read.
    VXButton* addAction(const QString& title, Role role, std::function<void()> handler = {});
    QLineEdit* addTextField(const QString& text = {}, const QString& placeholder = {});
    // Asked now and after every edit of the text field whether the default action is allowed. Add both first.
    void setTextCheck(std::function<bool(const QString&)> allowsDefaultAction);

    QString title() const;
    QString message() const;
    void setMessage(const QString& message);

    void cancel() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* card_;
    QLabel* titleLabel_;
    QLabel* messageLabel_;
    QString message_;
    QBoxLayout* column_;
    QBoxLayout* buttonRow_;
    QLineEdit* textField_ = nullptr;
    VXButton* cancelButton_ = nullptr;
    VXButton* defaultButton_ = nullptr;
};

}  // namespace pg
