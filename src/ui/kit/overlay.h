#pragma once

#include <QPointer>
#include <QWidget>

namespace pg {

// Base of everything that covers a view for a while: it follows the host's size, dims it and keeps the mouse and the
// keyboard from it. It never blocks the event loop, and deletes itself when dismissed; hold it in a `QPointer`.
class Overlay : public QWidget {
    Q_OBJECT
public:
    // The visible overlay inside `view` that was presented last, or null.
    static Overlay* topMost(const QWidget* view);

    void present();
    void dismiss();

    // What Esc does: nothing, unless a subclass has a way out.
    virtual void cancel() {}

signals:
    void dismissed();

protected:
    Overlay(QWidget* host, const QColor& scrim);

    // For an overlay over the whole window: it goes, unanswered, when the view that asked for it is deleted.
    void dieWith(QObject* owner);

    // A click that no child took.
    virtual void backgroundClicked(const QPoint& /*position*/) {}

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    bool focusNextPrevChild(bool next) override;

private:
    QColor scrim_;
    QPointer<QWidget> previousFocus_;
    qint64 presentedAt_ = 0;
    bool pressed_ = false;
    bool dismissed_ = false;
};

}  // namespace pg
