/*
 * Shows HTML in a text browser while deciding itself what is loaded and where links lead. A page
 * is cut to its bounds before it is set, and the pictures and style sheets it names are answered
 * by the resource override. The browser's own link opening is switched off, so clicks arrive at
 * one handler that scrolls, opens a web page or emits a signal.
 */
#include "ui/kit/web_view.h"

#include <QDir>
#include <QFileInfo>

#include "base/install_paths.h"
#include "foundation/strings.h"
#include "ui/kit/page_bounds.h"
#include "ui/kit/support_controller.h"
#include "ui/kit/theme.h"

namespace pg {
namespace {

QByteArray decodeDataAddress(const QUrl& url) {
    const QByteArray address = QByteArray::fromPercentEncoding(url.toEncoded());
    // The first comma ends the header: "data:text/css,p{}" gives "p{}" as it stands, while a
    // header ending in ";base64" has its payload decoded.
    const qsizetype comma = address.indexOf(',');
    const QByteArray payload = address.mid(comma + 1);
    return address.left(comma).endsWith(";base64") ? QByteArray::fromBase64(payload) : payload;
}

QByteArray readOwnResource(const QUrl& url) {
    if (!url.isRelative() && !url.isLocalFile()) return {};
    const QDir resources(QFileInfo(share_directory() / "resources").canonicalFilePath());
    // A canonical path has ".." and symbolic links resolved and is empty for a missing file, so
    // the test below compares real places. The added slash keeps out a sibling folder such as
    // "resources2".
    const QString path = QFileInfo(resources, url.path()).canonicalFilePath();
    QFile file(path);
    return path.startsWith(resources.path() + u'/') && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

VXWebView::VXWebView(QWidget* parent) : QTextBrowser(parent) {
    setFrameShape(QFrame::NoFrame);
    setFont(theme::font(16));
    setOpenLinks(false);
    document()->setDocumentMargin(theme::kMargin);
    connect(this, &QTextBrowser::anchorClicked, this, &VXWebView::follow);
}

void VXWebView::showPage(const QString& html) {
    BoundedPage page = boundedPage(html);
    if (page.isCut)
        page.html += "<p><i>" + strings::localizedFromTable("MLS_PageCut", "VXWebView").toHtmlEscaped() + "</i></p>";
    setHtml(page.html);
}

QVariant VXWebView::loadResource(int type, const QUrl& name) {
    const QByteArray bytes = name.scheme() == u"data" ? decodeDataAddress(name) : readOwnResource(name);
    // Other resources are answered as text, and empty or refused bytes become a single space, so
    // the answer is never an empty string.
    if (type != QTextDocument::ImageResource) return QString::fromUtf8(bytes.isEmpty() ? " " : bytes);

    // A refusal needs a picture too: given none, the document would go and open the file by itself.
    QImage image = QImage::fromData(bytes);
    if (image.isNull()) {
        image = QImage(1, 1, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
    }
    return image;
}

void VXWebView::follow(const QUrl& url) {
    // A bare fragment such as "#notes" is relative and has no path, so it stays within the page.
    if (url.isRelative() && url.path().isEmpty())
        scrollToAnchor(url.fragment());
    else if (isWebAddress(url))
        openWebPage(url);
    else
        emit linkActivated(url);
}

VXWebViewController::VXWebViewController(const QString& title, const QString& html) {
    addNavigationBar(title);
    auto* page = new VXWebView;
    page->showPage(html);
    addContent(page);
    // Focus given to the screen goes to the page, so that keys scroll it at once.
    setFocusProxy(page);
}

}  // namespace pg
