#pragma once

#include <QTimer>

#include "ui/kit/overlay.h"

class QBoxLayout;
class QLabel;

namespace pg {

class VXButton;

// A spinner with an optional message that covers a view from its creation until `dismiss`.
class VXBusyView : public Overlay {
    Q_OBJECT
public:
    explicit VXBusyView(QWidget* superView, const QString& message = {});

    // Every busy view on screen shows this text. May be called from any thread.
    static void postMessage(const QString& message);

    void setMessage(const QString& message);

protected:
    void addBelowMessage(QWidget* view);
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* card_;
    QBoxLayout* column_;
    QLabel* messageLabel_;
};

// A busy view with a Cancel button, named "busyCancel". It stays until its owner dismisses it.
class VXCancelBusyView : public VXBusyView {
    Q_OBJECT
public:
    explicit VXCancelBusyView(QWidget* superView, const QString& message = {});

    void setShowCancelButton(bool shown);
    void cancel() override;

signals:
    // Sent once: the button is disabled afterwards.
    void cancelled();

private:
    VXButton* cancelButton_;
};

// Covers a view with a busy view, but only when the work lasts long enough to be noticed.
class DelayedBusyView {
public:
    explicit DelayedBusyView(QWidget* superView);

    void setBusy(bool busy);

private:
    QTimer delay_;
    QPointer<VXBusyView> view_;
};

}  // namespace pg
