/*
 * Builds an entry's HTML page from decoded text. Create loads the tag file, each AddDictData call
 * appends converted text to one body in call order, and GetHtml wraps that body with the style
 * sheet and logo. Pictures are replaced by data addresses only then, on a copy, so more text may
 * be added after a page has been made.
 */
#include "dictionary/offline/quillon/entry_document.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "base/files.h"
#include "base/mapped_file.h"
#include "dictionary/offline/quillon/line_renderer.h"

namespace pg::quillon {
namespace {

// In bytes; a picture of exactly this size is still embedded.
constexpr qint64 kLargestPicture = 1 << 20;
constexpr auto kAnyCase = QRegularExpression::CaseInsensitiveOption;

// Empty unless the picture is a file inside the package.
QString dataAddress(const QString& package, const QString& name) {
    const QFileInfo picture(package + '/' + name);
    const QString path = picture.canonicalFilePath();
    QFile file(path);
    // Canonical paths resolve links and "..", and the added slash keeps a sibling such as "/pkg2"
    // from passing for "/pkg". A missing picture has an empty path, which fails the same test.
    if (!path.startsWith(QFileInfo(package).canonicalFilePath() + '/') || !picture.isFile() ||
        picture.size() > kLargestPicture || !file.open(QIODevice::ReadOnly))
        return {};
    return "data:image/" + QString(picture.suffix().toUtf8().toPercentEncoding()) + ";base64," +
           file.readAll().toBase64();
}

}  // namespace

CDictView CDictView::Create(const std::filesystem::path& package, DictID id) {
    auto tags = MapDataFile(DictFilePath(package, id, ".tag")).and_then([](const MappedFile& file) {
        return TagFile::LoadTagFile(file.reader());
    });
    return CDictView(package, id, tags ? std::optional(std::move(*tags)) : std::nullopt);
}

void CDictView::AddDictData(std::string_view text, bool isSection) {
    // Without tags the text cannot be converted, so the body stays empty and the page is still
    // built.
    if (text.empty() || !tags_) return;
    if (isSection) body_ += "<p>";
    body_ += CDictAnalyse::AnalyzeDictData(text, *tags_, QString::fromStdString(id_.hexDigits()));
}

QString CDictView::GetHtml() const {
    constexpr char kDocumentType[] =
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n<html "
        "xmlns=\"http://www.w3.org/1999/xhtml\">\r\n";
    constexpr char kHead[] =
        "<head><title></title>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"  />\r\n";
    // The logo goes through withPictures together with the body, so it too is embedded, or dropped
    // if the package has none.
    constexpr char kLogo[] = "<div><img src=\"quillonlogo.png\" width=40% /></div>";
    // The style sheet goes in the head as the rules themselves: a page shown here loads no linked file.
    return kDocumentType + (kHead + styleSheet()) + "</head><body><div>" + withPictures(body_ + "</div>\r\n" + kLogo) +
           "</div>\r\n</body></html>";
}

QString CDictView::styleSheet() const {
    // Whatever could load something, or end the element.
    static const QRegularExpression outside(R"(@import[^;]*;?|url\s*\([^)]*\)?|[<\\])", kAnyCase);
    QString rules = QString::fromStdString(read_file(DictFilePath(package_, id_, ".css")).value_or(""));
    // A space in place of each match keeps the text around it from joining: "ur<l(x)" becomes "ur
    // l(x)", not "url(x)".
    return rules.isEmpty() ? QString() : "<style>" + rules.replace(outside, " ") + "</style>";
}

QString CDictView::withPictures(const QString& html) const {
    // Groups 1 and 3 are the other attributes, which are copied unchanged; for the logo they are "
    // " and " width=40% /". Only a src in double quotes matches, and an img tag without one stays
    // as it is.
    static const QRegularExpression picture(R"re(<img\b([^<>]*?)\bsrc\s*=\s*"([^"]*)"([^<>]*)>)re", kAnyCase);
    QString page;
    qsizetype position = 0;
    for (const QRegularExpressionMatch& match : picture.globalMatch(html)) {
        page += html.sliced(position, match.capturedStart() - position);
        position = match.capturedEnd();
        if (const QString address = dataAddress(QString::fromStdString(package_), match.captured(2));
            !address.isEmpty())
            page += "<img" + match.captured(1) + "src=\"" + address + '"' + match.captured(3) + '>';
    }
    // A dropped logo leaves "<div></div>" behind, which is removed here, as is an empty div of
    // that spelling in the body.
    return page.append(html.sliced(position)).remove("<div></div>");
}

}  // namespace pg::quillon
