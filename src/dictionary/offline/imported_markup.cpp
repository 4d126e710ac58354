/*
 * Reduces dictionary text of any kind to formatting HTML, and such HTML to plain text. sanitized
 * cuts out scripts, style sheets and comments, notes which tag names are ever closed, then walks
 * the tags again: text between them is escaped, formatting tags are written anew, and other markup
 * is dropped. withoutTags is meant for that output and relies on its escaping to tell a tag from
 * text.
 */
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
// Neither href nor src is here, so an "a" that is kept loses its address.
const QSet<QString> kHarmlessAttributes = {"align", "color", "colspan", "face", "rowspan", "size", "style"};

// QChar::isDigit would also accept the digits of other scripts, which a numeric reference cannot
// use.
bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isHexDigit(QChar c) {
    return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Whether the "&" at `at` begins a character reference, "&#38;", "&#x26;" or "&amp;", ended by its semicolon.
bool beginsReference(QStringView text, qsizetype at) {
    // The name is not checked against a list: "&copy;" and "&xyz;" both count. "&copy 2020" does
    // not, as a space stands where the semicolon has to be.
    qsizetype end = at + 1;
    const auto skip = [&](bool (*is)(QChar)) {
        const qsizetype start = end;
        while (end < text.size() && is(text[end])) ++end;
        return end > start;
    };
    if (end < text.size() && text[end] == u'#') {
        ++end;
        const bool isHex = end < text.size() && (text[end] == u'x' || text[end] == u'X');
        if (isHex) ++end;
        if (!skip(isHex ? isHexDigit : isAsciiDigit)) return false;
    } else {
        if (end >= text.size() || !isAsciiLetter(text[end])) return false;
        skip([](QChar c) { return isAsciiLetter(c) || isAsciiDigit(c); });
    }
    return end < text.size() && text[end] == u';';
}

// Text with its signs of markup escaped, and each "&" that begins no reference.
QString escapedText(QStringView text) {
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c == u'&' && !beginsReference(text, at))
            escaped += u"&amp;";
        else if (c == u'<')
            escaped += u"&lt;";
        else if (c == u'>')
            escaped += u"&gt;";
        else
            escaped += c;
    }
    return escaped;
}

QString harmlessAttributes(const QString& attributes) {
    // The branch reset (?| makes the value group 2 however it is quoted: color="red", color='red'
    // and color=red all capture red.
    static const QRegularExpression attribute(R"re(\b([a-zA-Z]++)\s*+=\s*+(?|"([^"]*)"|'([^']*)'|([^\s"']+)))re");
    // No brackets, so no url(); no escapes or entities that could spell them.
    static const QRegularExpression plainValue(R"(\A[\w\s#%:;,.+'-]*\z)");
    QString kept;
    for (const QRegularExpressionMatch& match : attribute.globalMatch(attributes)) {
        const QString name = match.captured(1).toLower();
        const QString value = match.captured(2);
        // An attribute is dropped whole when its value fails: style="color:#c00000" stays,
        // style="background:url(x)" goes because of its brackets. A double quote fails too, so a
        // value cannot end the quotes written around it.
        if (kHarmlessAttributes.contains(name) && plainValue.match(value).hasMatch() &&
            !value.contains("image", Qt::CaseInsensitive))
            kept += QString(" %1=\"%2\"").arg(name, value);
    }
    return kept;
}

}  // namespace

QString sanitized(const QString& text) {
    // Without a "<" there is neither a program nor a tag, and only the text's signs to escape.
    if (!text.contains(u'<')) return escapedText(text);
    static const QRegularExpression program(
        R"(<(script|style)\b.*?(</\1\s*>|\z)|<!--.*?(-->|\z))",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(R"(<(/?)(\p{L}[\p{L}\d:_-]*+)(\s[^<>]*?)?(/?)>)");
    const QString source = QString(text).remove(program);

    QList<QRegularExpressionMatch> tags;
    QSet<QString> closedNames;
    // A pass of its own, because whether a name is ever closed is known only at the end of the
    // text.
    for (const QRegularExpressionMatch& match : tag.globalMatch(source)) {
        tags.append(match);
        if (match.capturedLength(1) || match.capturedLength(4)) closedNames.insert(match.captured(2).toLower());
    }

    QString html;
    qsizetype position = 0;
    for (const QRegularExpressionMatch& match : tags) {
        const QString name = match.captured(2).toLower();
        const bool isFormatting = kFormattingTags.contains(name);
        // position stays where it was, so a tag that is skipped here goes out as escaped text with
        // the next piece: "<adj> big" gives "&lt;adj&gt; big", whereas "<ex>big</ex>" gives "big".
        if (!isFormatting && !closedNames.contains(name) && !kUnclosedTags.contains(name)) continue;
        html += escapedText(source.sliced(position, match.capturedStart() - position));
        position = match.capturedEnd();
        // Built anew, not copied: <FONT COLOR='red' onclick="x"> becomes <font color="red">.
        if (isFormatting)
            html += '<' + match.captured(1) + name + harmlessAttributes(match.captured(3)) +
                    (match.capturedLength(4) ? " />" : ">");
    }
    return html + escapedText(source.sliced(position));
}

QString withoutTags(const QString& html) {
    // A "<" that nothing closes is text, and so is everything after it.
    QString text;
    text.reserve(html.size());
    for (qsizetype at = 0; at < html.size();) {
        // In the output of sanitized the next ">" is the tag's own end, since no attribute value
        // kept there can contain one.
        const qsizetype opening = html.indexOf(u'<', at);
        const qsizetype closing = opening < 0 ? -1 : html.indexOf(u'>', opening);
        if (closing < 0) {
            text += QStringView(html).sliced(at);
            break;
        }
        text += QStringView(html).sliced(at, opening - at);
        at = closing + 1;
    }
    if (!text.contains('&')) return text;
    // References are decoded only after the tags are gone, or "&lt;b&gt;" would turn into a tag
    // and vanish. The style keeps runs of spaces, which HTML would otherwise collapse.
    return QTextDocumentFragment::fromHtml("<p style=\"white-space: pre\">" + text + "</p>").toPlainText();
}

}  // namespace pg::markup
