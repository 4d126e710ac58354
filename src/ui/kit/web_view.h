#pragma once

#include <QTextBrowser>

#include "ui/kit/busy_view.h"
#include "ui/kit/view_controller.h"

namespace pg {

// Shows HTML that may come from anywhere. It runs no scripts, never navigates by itself, and loads pictures and style
// sheets only from the program's own resources or from "data:" addresses.
class VXWebView : public QTextBrowser {
    Q_OBJECT
public:
    explicit VXWebView(QWidget* parent = nullptr);

    // Shows a page as far as the view lays it out within a second (`boundedPage`); a page that had to be cut ends
    // with a note that says so.
    void showPage(const QString& html);

    // The busy view appears only after a moment, so that quick work does not flash it.
    void setBusy(bool busy) { busy_.setBusy(busy); }

    QVariant loadResource(int type, const QUrl& name) override;

signals:
    // A click on a link that is neither a web address, which opens in the system's browser, nor a place in the page.
    void linkActivated(const QUrl& url);

private:
    void follow(const QUrl& url);

    DelayedBusyView busy_{this};
};

// A screen that shows one page of the program's own, which the keys act on.
class VXWebViewController : public VXViewController {
    Q_OBJECT

public:
    VXWebViewController(const QString& title, const QString& html);
};

}  // namespace pg
