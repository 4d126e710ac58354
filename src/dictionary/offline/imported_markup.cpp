#include "dictionary/offline/imported_markup.h"

#include <QRegularExpression>
#include <QSet>
#include <QTextDocumentFragment>

namespace pg::markup {
namespace {

const QSet<QString> kFormattingTags = {
    "a",  "b",  "big", "blockquote", "br", "center", "code", "dd",  "div",   "dl",   "dt",     "em",    "font",
    "h1", "h2", "h3",  "h4",         "h5", "h6",     "hr",   "i",   "li",    "ol",   "p",      "pre",   "s",
    "td", "th", "tr",  "tt",         "u",  "ul",     "sub",  "sup", "small", "span", "strong", "table",
};
// These are markup although nothing closes them.
const QSet<QString> kUnclosedTags = {"img", "link", "meta", "base", "input", "embed", "source"};
const QSet<QString> kHarmlessAttributes = {"align", "color", "colspan", "face", "rowspan", "size", "style"};

QString escapedText(QString text) {
    static const QRegularExpression bareAmpersand("&(?!(#[0-9]+|#[xX][0-9a-fA-F]+|[a-zA-Z][a-zA-Z0-9]*);)");
    return text.replace(bareAmpersand, "&amp;").replace('<', "&lt;").replace('>', "&gt;");
}

QString harmlessAttributes(const QString& attributes) {
    static const QRegularExpression attribute(R"re(\b([a-zA-Z]++)\s*+=\s*+(?|"([^"]*)"|'([^']*)'|([^\s"']+)))re");
    // No brackets, so no url(); no escapes or entities that could spell them.
    static const QRegularExpression plainValue(R"(\A[\w\s#%:;,.+'-]*\z)");
    QString kept;
    for (const QRegularExpressionMatch& match : attribute.globalMatch(attributes)) {
        const QString name = match.captured(1).toLower();
        const QString value = match.captured(2);
        if (kHarmlessAttributes.contains(name) && plainValue.match(value).hasMatch() &&
            !value.contains("image", Qt::CaseInsensitive))
            kept += QString(" %1=\"%2\"").arg(name, value);
    }
    return kept;
}

}  // namespace

QString sanitized(const QString& text) {
    static const QRegularExpression program(
        R"(<(script|style)\b.*?(</\1\s*>|\z)|<!--.*?(-->|\z))",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(R"(<(/?)(\p{L}[\p{L}\d:_-]*+)(\s[^<>]*?)?(/?)>)");
    const QString source = QString(text).remove(program);

    QList<QRegularExpressionMatch> tags;
    QSet<QString> closedNames;
    for (const QRegularExpressionMatch& match : tag.globalMatch(source)) {
        tags.append(match);
        if (match.capturedLength(1) || match.capturedLength(4)) closedNames.insert(match.captured(2).toLower());
    }

    QString html;
    qsizetype position = 0;
    for (const QRegularExpressionMatch& match : tags) {
        const QString name = match.captured(2).toLower();
        const bool isFormatting = kFormattingTags.contains(name);
        if (!isFormatting && !closedNames.contains(name) && !kUnclosedTags.contains(name)) continue;
        html += escapedText(source.sliced(position, match.capturedStart() - position));
        position = match.capturedEnd();
        if (isFormatting)
            html += '<' + match.captured(1) + name + harmlessAttributes(match.captured(3)) +
                    (match.capturedLength(4) ? " />" : ">");
    }
    return html + escapedText(source.sliced(position));
}

QString withoutTags(const QString& html) {
    static const QRegularExpression tag("<[^>]*>");
    const QString text = QString(html).remove(tag);
    if (!text.contains('&')) return text;
    return QTextDocumentFragment::fromHtml("<p style=\"white-space: pre\">" + text + "</p>").toPlainText();
}

}  // namespace pg::markup
