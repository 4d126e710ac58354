/*
 * Turns the raw bytes inside an entry's line into HTML: control codes and "~" marks become tags,
 * and the text between them is decoded and its angle brackets escaped. AnalyzeInlineText steps
 * through a run one character at a time and asks codeAt at each; codeAt and nestedMarkAt call it
 * again for what a code encloses, so nesting is recursion on ever shorter pieces. Codes are
 * searched for before anything is decoded, because a mark can change the code page of what it
 * encloses. AnalyzePhoneticText treats pronunciation lines apart, and hands their ordinary pieces
 * back to AnalyzeInlineText.
 */
#include "dictionary/offline/quillon/inline_text.h"

#include "dictionary/offline/quillon/entry_reader.h"

namespace pg::quillon {
namespace {

constexpr std::size_t kNowhere = std::string_view::npos;
constexpr std::string_view kJapaneseCode = "\x06\x04";

// The same two bytes open and close a style.
constexpr struct {
    // Two bytes in every row. codeAt counts on this when it looks for the twin from position 2 and
    // adds 2 for its length.
    std::string_view code;
    const char* opening;
    const char* closing;
} kStyles[] = {
    {"\x07\x01", "<sub>", "</sub>"},
    {"\x07\x02", "<sup>", "</sup>"},
    {"\x07\x03", "<b>", "</b>"},
    {"\x07\x04", "<i>", "</i>"},
    {"\x07\x05", "<i><b>", "</b></i>"},
    {"\x07\x06", "<sub><b>", "</b></sub>"},
    {"\x07\x07", "<sup><b>", "</b></sup>"},
    {"\x07\x08", "<sub><i>", "</i></sub>"},
    {"\x07\x09", "<sup><i>", "</i></sup>"},
    {"\x07\x0B", "<u>", "</u>"},
};

// In a phonetic line, these bytes begin a pair that is not shown.
constexpr std::string_view kSilentPrefixes = "\xEB\xEC\xEF\xFB\xFC\xFD\x85\x86\x88";

// False beyond the end, so callers may look ahead without checking the length first.
bool isDigitAt(std::string_view run, std::size_t at) {
    return at < run.size() && run[at] >= '0' && run[at] <= '9';
}

bool isHexMarkAt(std::string_view run, std::size_t at) {
    return at < run.size() && (run[at] == 'x' || run[at] == 'X');
}

// Setting bit 0x20 folds capitals onto small letters, and leaves digits as they are. The
// hexadecimal digits "00E9" give 14 * 16 + 9 = 233, which is "é".
QChar referencedCharacter(std::string_view digits, bool isHex) {
    char16_t value = 0;
    for (const char digit : digits) {
        const int small = digit | 0x20;
        const bool isLetter = isHex && small >= 'a' && small <= 'z';
        value = value * (isHex ? 16 : 10) + (digit >= '0' && digit <= '9' ? digit - '0'
                                             : isLetter                   ? small - 'a' + 10
                                                                          : 0);
    }
    return value;
}

// References are resolved before escaping, so that a "<" spelled as "&#60;" cannot open a tag
// either.
QString textHTML(std::string_view run, LegacyEncoding encoding) {
    return withoutMarkup(convertedText(run, encoding));
}

// The style sheet's phonetic font gives these codes their shapes.
QString phoneticCharacter(unsigned char byte) {
    if (byte == 0x80 || byte == 0xA3) return {};
    // Other bytes lose their top bit: 0xE1 becomes 0x61, "a". Since a comma becomes "<",
    // transcription has to escape the result.
    return QChar(byte == ',' ? '<' : byte == '[' ? 'Z' : byte & 0x7F);
}

// Between the bracket in front and the bracket and line end behind.
QString transcription(std::string_view run, MarkType label) {
    QString characters;
    // Stopping two bytes early also keeps the byte reached through "++at" inside the run. A byte
    // that follows no phonetic prefix is not shown.
    for (std::size_t at = 1; at + 2 < run.size(); ++at) {
        if (run[at] == kPhoneticPrefix)
            characters += phoneticCharacter(run[++at]);
        else if (kSilentPrefixes.find(run[at]) != kNowhere)
            ++at;
    }
    const QString name = label == MarkType::KKPhonetics ? "KK:" : label == MarkType::DJPhonetics ? "DJ:" : "";
    return name + "  [<span class=\"yinbiao\">" + characters.toHtmlEscaped() + "</span>]";
}

// A "~" right behind a phonetic prefix is the symbol that the prefix announces, not a mark, so the
// search goes on past it.
std::size_t findMarkAmongPhonetics(std::string_view run) {
    std::size_t at = run.find('~');
    while (at != kNowhere && at > 0 && run[at - 1] == kPhoneticPrefix) at = run.find('~', at + 1);
    return at;
}

}  // namespace

QString convertedText(std::string_view run, LegacyEncoding encoding) {
    // For a run of nothing but line ends the search gives npos, and npos + 1 wraps to 0, which
    // leaves the run empty.
    run = run.substr(0, run.find_last_not_of(kLineEnd) + 1);
    std::size_t at = run.find("&#");
    // The first reference settles the form of all.
    const bool isHex = at != kNowhere && isHexMarkAt(run, at + 2);

    QString text;
    std::size_t start = 0;
    // Text from `start` on is still to be decoded. A refused reference moves only the search, so
    // it stays in the text as it was written.
    for (; at != kNowhere; at = run.find("&#", std::max(start, at + 1))) {
        const std::size_t end = run.find(';', at);
        if (end == kNowhere) break;
        // In the hexadecimal form the semicolon must lie 5 to 7 bytes from the "&", which means
        // two to four digits: "&#xE9;" has it at 5, "&#x4E00;" at 7. The decimal form is only
        // asked for a digit in front.
        if (isHex ? !isHexMarkAt(run, at + 2) || end - at < 5 || end - at > 7 : !isDigitAt(run, at + 2)) continue;
        const std::size_t digits = at + (isHex ? 3 : 2);
        text += decodeText(run.substr(start, at - start), encoding);
        text += referencedCharacter(run.substr(digits, end - digits), isHex);
        start = end + 1;
    }
    return text + decodeText(run.substr(start), encoding);
}

QString withoutMarkup(QString text) {
    return text.replace('<', "&lt;").replace('>', "&gt;");
}

// A code and all that it encloses.
struct InlineText::Code {
    // Counts the opening and the closing code too, so that the caller can step over the whole. A
    // length of 2 without HTML drops just an opening code, and what follows is read as usual.
    std::size_t length;
    QString html = {};
};

struct InlineText::RunState {
    char closingLetter = 0;  // that of the latest paired mark, which also ends the marks that are not paired
    bool hasNote = false;
};

QString InlineText::opener(const char* tag, const QString& classSuffix) const {
    return QString("<%1 class=\"font_%2_%3\">").arg(tag, dictionaryID_, classSuffix);
}

QString InlineText::AnalyzeInlineText(std::string_view run, TagRunFormat format) const {
    QString html;
    // Each level of nesting has its own state, so a mark inside an enclosed piece does not change
    // which letter closes the marks outside it.
    RunState state;
    std::size_t pending = 0;
    for (std::size_t at = 0; at < run.size();) {
        if (const auto code = codeAt(run.substr(at), format, state)) {
            html += textHTML(run.substr(pending, at - pending), format.encoding) + code->html;
            pending = at += code->length;
        } else {
            // Stepping by whole characters matters in Big5 and GBK, where a trail byte may equal
            // "~" or "@". Text is written only when a code or the end is reached, so no character
            // is split between two decodings.
            at += format.widthOf(run[at]);
        }
    }
    html += textHTML(run.substr(pending), format.encoding);
    // nestedMarkAt leaves the note's "div" open, because the note lasts until the run ends.
    return state.hasNote ? html + "</div><div class=\"clear\"></div>\r\n" : html;
}

std::optional<InlineText::Code> InlineText::codeAt(std::string_view rest, TagRunFormat format, RunState& state) const {
    if (rest.starts_with(kJapaneseCode)) {
        // Whatever the code page of the run, this stretch is Shift-JIS, and no codes are looked
        // for inside it.
        const std::size_t end = rest.find(kJapaneseCode, 2);
        if (end == kNowhere) return Code{2};
        return Code{end + 2, textHTML(rest.substr(2, end - 2), LegacyEncoding::ShiftJIS)};
    }
    for (const auto& style : kStyles) {
        if (!rest.starts_with(style.code)) continue;
        const std::size_t end = rest.find(style.code, 2);
        if (end == kNowhere) return Code{2};
        return Code{end + 2, style.opening + AnalyzeInlineText(rest.substr(2, end - 2), format) + style.closing};
    }
    // The doubled forms stand for the character itself, and must be tested before the single ones
    // below.
    if (rest.starts_with("@@") || rest.starts_with("~~")) return Code{2, QChar(rest[0])};
    if (rest.starts_with('@') && isDigitAt(rest, 1)) {
        // Two digits at most: "@12" raises 12, while "@123" raises 12 and leaves the 3 as text.
        const std::string_view homograph = rest.substr(1, isDigitAt(rest, 2) ? 2 : 1);
        return Code{1 + homograph.size(), "<sup>" + QString::fromLatin1(homograph) + "</sup>"};
    }
    // A "~" in last place has no letter behind it and stays as text. The size check also lets
    // nestedMarkAt read the second byte.
    return rest.starts_with('~') && rest.size() > 1 ? nestedMarkAt(rest, state) : std::nullopt;
}

std::optional<InlineText::Code> InlineText::nestedMarkAt(std::string_view rest, RunState& state) const {
    const TagMark* mark = tags_.firstMark(rest[1]);
    if (!mark) return std::nullopt;
    if (mark->isPaired) state.closingLetter = mark->letter;
    const TagRunFormat format = mark->runFormat();
    // If A is paired and B is not, "~Ax~A~By~A" encloses "x" and then "y", since B ends at the
    // letter that A left in the state. The mark's own format guides the search, for the enclosed
    // text is in its code page.
    const std::size_t end = format.find(rest, std::string{'~', state.closingLetter}, 2);
    if (end == kNowhere) return Code{2};

    const std::string_view enclosed = rest.substr(2, end - 2);
    Code code{end + 2};
    // Inside a line, a phonetic mark is passed over together with its text.
    if (mark->kind == MarkKind::Phonetic) return code;
    if (mark->kind == MarkKind::Plain) {
        // Plain text is only decoded and escaped; codes inside it are not looked for.
        if (!enclosed.empty())
            code.html = opener("span", mark->classNumber) + textHTML(enclosed, format.encoding) + "</span>";
    } else if (mark->type == MarkType::MainNote || mark->type == MarkType::SubNote) {
        // The rest of the run is the note.
        state.hasNote = true;
        code.html = opener("div", mark->classNumber) + AnalyzeInlineText(enclosed, format) + "</div>" +
                    opener("div", mark->type == MarkType::MainNote ? "mainnote" : "subnote");
    } else {
        code.html = opener("span", mark->classNumber) + AnalyzeInlineText(enclosed, format) + "</span>";
    }
    return code;
}

QString InlineText::AnalyzePhoneticText(std::string_view run, TagRunFormat format, MarkType label) const {
    const auto unmarked = [&](std::string_view piece) {
        const bool isTranscription = piece.starts_with(kPhoneticPrefix) || piece.starts_with("[\xFA");
        return isTranscription ? transcription(piece, label) : AnalyzeInlineText(piece, format);
    };

    QString html;
    for (std::size_t at = findMarkAmongPhonetics(run); at != kNowhere; at = findMarkAmongPhonetics(run)) {
        const TagMark* mark = at + 1 < run.size() ? tags_.firstMark(run[at + 1]) : nullptr;
        if (!mark) return html;
        // The lambda sees `label` by reference, so the transcription in front of this mark is
        // already labelled with the mark's type, and so is one behind it until another mark
        // follows.
        label = mark->type;
        html += unmarked(run.substr(0, at));
        const std::size_t end = mark->isPaired ? mark->runFormat().find(run, run.substr(at, 2), at + 2) : kNowhere;
        if (end == kNowhere) return html;
        html += AnalyzeInlineText(run.substr(at + 2, end - at - 2), mark->runFormat());
        run.remove_prefix(end + 2);
    }
    return html + unmarked(run);
}

}  // namespace pg::quillon
