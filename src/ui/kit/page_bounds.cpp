#include "ui/kit/page_bounds.h"

#include <QSet>
#include <vector>

namespace pg {
namespace {

// Elements that nothing closes.
const QSet<QString> kVoidElements = {"area",  "base", "br",   "col",   "embed",  "hr",    "img",
                                     "input", "link", "meta", "param", "source", "track", "wbr"};
// Elements whose text is not markup, up to their end tag.
const QSet<QString> kRawTextElements = {"script", "style", "textarea", "title", "xmp"};
// Elements that a paragraph cannot hold, so that they end one left open.
const QSet<QString> kBlocks = {"address", "blockquote", "center", "div", "dl", "h1",  "h2",    "h3", "h4",
                               "h5",      "h6",         "hr",     "ol",  "p",  "pre", "table", "ul"};

// Elements that begin a block or a line of their own, so that a run of letters does not go on through them.
const QSet<QString> kLineBreakers = {"br", "dd", "dt", "li", "td", "th", "tr"};

// Letters, digits and marks, between which the view does not break a line; it may break between the characters of
// Chinese and Japanese, as at a space.
bool holdsLineTogether(char32_t c) {
    if (!QChar::isLetterOrNumber(c) && !QChar::isMark(c)) return false;
    const QChar::Script script = QChar::script(c);
    return script != QChar::Script_Han && script != QChar::Script_Hiragana && script != QChar::Script_Katakana;
}

bool isNameCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':';
}

// Where the tag that begins at `at` ends, past its ">"; quoted values may hold one. -1 when nothing ends it.
qsizetype tagEnd(QStringView html, qsizetype at) {
    QChar quote;
    for (qsizetype i = at + 1; i < html.size(); ++i) {
        const QChar c = html[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return i + 1;
        }
    }
    return -1;
}

// Where a cut of `text` after `length` characters ends: never within a pair of surrogates or a character reference.
qsizetype safeCut(QStringView text, qsizetype length) {
    if (length > 0 && length < text.size() && text[length].isLowSurrogate()) --length;
    const qsizetype ampersand = text.first(length).lastIndexOf(u'&');
    if (ampersand >= 0 && length - ampersand <= 32 && !text.sliced(ampersand, length - ampersand).contains(u';'))
        length = ampersand;
    return length;
}

class Bounder {
public:
    Bounder(QStringView html, const PageBounds& bounds) : html_(html), bounds_(bounds) {}

    BoundedPage run() {
        qsizetype at = 0;
        while (at < html_.size() && !hasEnded_) {
            // What is left out costs the view nothing, but reading it costs time.
            if (at > bounds_.mostRead) {
                end();
                break;
            }
            const qsizetype opening = html_.indexOf(u'<', at);
            const qsizetype textEnd = opening < 0 ? html_.size() : opening;
            keep(html_.sliced(at, textEnd - at), true);
            if (opening < 0 || hasEnded_) break;
            at = markup(opening);
        }
        if (hasEnded_) closeAll();
        return std::move(page_);
    }

private:
    // Adds a piece of the page, or as much of text as the length and its runs of letters allow; markup that does not
    // fit ends the page.
    void keep(QStringView piece, bool isText) {
        const qsizetype room = bounds_.longest - page_.html.size();
        const qsizetype runEnd = isText ? endOfLongestRun(piece) : piece.size();
        if (piece.size() <= room && runEnd == piece.size()) {
            page_.html += piece;
            return;
        }
        if (isText) page_.html += piece.first(safeCut(piece, std::clamp<qsizetype>(room, 0, runEnd)));
        end();
    }

    // Where the text's run of letters, with what went before it, grows past the longest; the text's size if it does
    // not.
    qsizetype endOfLongestRun(QStringView text) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t c = text[i].unicode();
            const bool isPair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            if (isPair) c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            run_ = holdsLineTogether(c) ? run_ + 1 : 0;
            if (run_ > bounds_.longestRun) return i;
            i += isPair;
        }
        return text.size();
    }

    void end() {
        hasEnded_ = true;
        page_.isCut = true;
    }

    // Takes the markup that begins at `at`, and answers where the page goes on.
    qsizetype markup(qsizetype at) {
        const QStringView rest = html_.sliced(at);
        if (rest.startsWith(u"<!--")) {
            const qsizetype end = rest.indexOf(u"-->");
            return copy(at, end < 0 ? html_.size() : at + end + 3);
        }
        const qsizetype end = tagEnd(html_, at);
        // A "<" that nothing closes is text, and so is everything after it.
        if (end < 0) return copy(at, html_.size());
        const bool isEnd = rest.size() > 1 && rest[1] == u'/';
        qsizetype nameEnd = at + (isEnd ? 2 : 1);
        while (nameEnd < end && isNameCharacter(html_[nameEnd])) ++nameEnd;
        const QStringView tagName = html_.sliced(at + (isEnd ? 2 : 1), nameEnd - at - (isEnd ? 2 : 1));
        if (tagName.isEmpty()) return copy(at, end);  // a declaration, an instruction, or a lone "<"
        const QString lowerName = tagName.toString().toLower();
        if (kBlocks.contains(lowerName) || kLineBreakers.contains(lowerName)) run_ = 0;
        return isEnd ? closeElement(lowerName, at, end) : openElement(tagName, at, end);
    }

    qsizetype copy(qsizetype from, qsizetype to) {
        keep(html_.sliced(from, to - from), false);
        return to;
    }

    qsizetype openElement(QStringView tagName, qsizetype at, qsizetype end) {
        const QString name = tagName.toString().toLower();
        const bool isEmpty = kVoidElements.contains(name) || html_[end - 2] == u'/';
        if (!leftOut_.empty()) {
            // Within an element left out for its depth, its own elements go too, and only their text stays.
            if (!isEmpty) leftOut_.push_back(tagName);
            return end;
        }
        endImplicitly(name);
        const bool isTable = name == u"table";
        const bool isTooDeep =
            open_.size() >= std::size_t(bounds_.deepest) || (isTable && tables_ >= bounds_.deepestTables);
        if (!isEmpty && isTooDeep) {
            leftOut_.push_back(tagName);
            page_.isCut = true;
            return end;
        }
        // Only what is kept costs the view anything.
        if (++elements_ > bounds_.mostElements) {
            this->end();
            return end;
        }
        copy(at, end);
        if (isEmpty || hasEnded_) return end;
        open_.push_back(name);
        tables_ += isTable;
        if (!kRawTextElements.contains(name)) return end;
        // Its text goes as it is, up to its end tag, which is then read as any other.
        const qsizetype close = html_.indexOf(QString("</") + name, end, Qt::CaseInsensitive);
        return copy(end, close < 0 ? html_.size() : close);
    }

    qsizetype closeElement(const QString& name, qsizetype at, qsizetype end) {
        if (!leftOut_.empty()) {
            const auto leftOut = std::find_if(leftOut_.rbegin(), leftOut_.rend(), [&](QStringView other) {
                return other.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (leftOut != leftOut_.rend()) {
                leftOut_.erase(std::prev(leftOut.base()), leftOut_.end());
                return end;
            }
            // It closes an element that was kept, and with it all that was left out inside.
            leftOut_.clear();
        }
        copy(at, end);
        const auto open = std::find(open_.rbegin(), open_.rend(), name);
        if (open == open_.rend()) return end;  // it closes nothing
        while (open_.size() > std::size_t(open_.rend() - open) - 1) pop();
        return end;
    }

    // An item, a cell, a row or a paragraph left open ends where the next one begins.
    void endImplicitly(const QString& name) {
        if (open_.empty()) return;
        const QString& top = open_.back();
        const bool ends =
            (name == u"li" && top == u"li") || ((name == u"dt" || name == u"dd") && (top == u"dt" || top == u"dd")) ||
            ((name == u"td" || name == u"th") && (top == u"td" || top == u"th")) || (name == u"tr" && top == u"tr") ||
            (name == u"option" && top == u"option") || (top == u"p" && kBlocks.contains(name));
        if (ends) pop();
    }

    void pop() {
        tables_ -= open_.back() == u"table";
        open_.pop_back();
    }

    void closeAll() {
        for (auto name = open_.rbegin(); name != open_.rend(); ++name) page_.html += "</" + *name + '>';
        open_.clear();
    }

    QStringView html_;
    const PageBounds& bounds_;
    BoundedPage page_;
    std::vector<QString> open_;
    std::vector<QStringView> leftOut_;  // the names of open elements left out for their depth, the outermost first
    int elements_ = 0;
    int tables_ = 0;
    qsizetype run_ = 0;  // letters at the end of the text kept so far, with no place to break a line among them
    bool hasEnded_ = false;
};

}  // namespace

BoundedPage boundedPage(const QString& html, const PageBounds& bounds) {
    return Bounder(html, bounds).run();
}

}  // namespace pg
