#pragma once

#include <QPointer>
#include <QTextBrowser>

namespace pg {

class VXBusyView;

// Shows HTML that may come from anywhere. It runs no scripts, never navigates by itself, and loads pictures and style
// sheets only from the program's own resources or from "data:" addresses.
class VXWebView : public QTextBrowser {
    Q_OBJECT
public:
    explicit VXWebView(QWidget* parent = nullptr);

    void setBusy(bool busy);

    QVariant loadResource(int type, const QUrl& name) override;

signals:
    // A click on a link that is neither a web address, which opens in the system's browser, nor a place in the page.
    void linkActivated(const QUrl& url);

private:
    void follow(const QUrl& url);

    QPointer<VXBusyView> busyView_;
};

}  // namespace pg
