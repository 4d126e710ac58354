/*
 * Reads a strings table in one forward pass. parseStringsTable() asks the Scanner for key, equals
 * sign, value and semicolon in turn, and the first piece that does not fit ends the parse with an
 * error, discarding the entries read so far. The Scanner's single position moves on through blanks
 * and comments before each piece.
 */
#include "platform/strings_table.h"

#include <optional>

#include "platform/qt_error.h"

namespace pg {
namespace {

class Scanner {
public:
    explicit Scanner(QStringView text) : text_(text) {}

    bool atEnd() {
        skipBlanks();
        return rest().isEmpty();
    }

    bool take(QChar expected) {
        if (atEnd() || text_[position_] != expected) return false;
        ++position_;
        return true;
    }

    // take() has already skipped the blanks when it finds no quote, so bareWord() starts right at
    // the word. Values may go without quotes too.
    std::optional<QString> token() { return take(u'"') ? quotedText() : bareWord(); }

    qsizetype line() const { return text_.first(position_).count(u'\n') + 1; }

private:
    QStringView rest() const { return text_.sliced(position_); }

    void skipPast(QStringView terminator) {
        const qsizetype found = text_.indexOf(terminator, position_ + 2);
        position_ = found < 0 ? text_.size() : found + terminator.size();
    }

    void skipBlanks() {
        while (!rest().isEmpty()) {
            if (rest().front().isSpace() || rest().front() == QChar::ByteOrderMark)
                ++position_;
            else if (rest().startsWith(u"//"))
                skipPast(u"\n");
            else if (rest().startsWith(u"/*"))
                skipPast(u"*/");
            else
                return;
        }
    }

    std::optional<QString> bareWord() {
        QString word;
        while (!rest().isEmpty() && (rest().front().isLetterOrNumber() || rest().front() == u'_'))
            word += text_[position_++];
        return word.isEmpty() ? std::nullopt : std::optional(word);
    }

    std::optional<QString> quotedText() {
        QString value;
        while (!rest().isEmpty()) {
            const QChar character = text_[position_++];
            if (character == u'"') return value;
            const std::optional<QChar> meant = character == u'\\' ? escapedCharacter() : character;
            if (!meant) break;
            value += *meant;
        }
        return std::nullopt;
    }

    std::optional<QChar> escapedCharacter() {
        constexpr qsizetype kCodeDigits = 4;
        if (rest().isEmpty()) return std::nullopt;
        const QChar letter = text_[position_++];
        if (letter == u'n') return u'\n';
        if (letter == u'r') return u'\r';
        if (letter == u't') return u'\t';
        if (letter.toLower() != u'u') return letter;
        bool isCode = rest().size() >= kCodeDigits;
        const char16_t code = isCode ? rest().first(kCodeDigits).toUShort(&isCode, 16) : 0;
        if (!isCode) return std::nullopt;
        position_ += kCodeDigits;
        // One escape gives one UTF-16 unit: \U00e9 is é, while a character beyond 16 bits takes a
        // surrogate pair, as in \Ud83d\Ude00.
        return code;
    }

    QStringView text_;
    qsizetype position_ = 0;
};

}  // namespace

Result<StringsTable> parseStringsTable(QStringView text) {
    StringsTable table;
    for (Scanner scanner(text); !scanner.atEnd();) {
        const std::optional<QString> key = scanner.token();
        const std::optional<QString> value = key && scanner.take(u'=') ? scanner.token() : std::nullopt;
        if (!value || !scanner.take(u';'))
            return failure("StringsTable", QString("Malformed entry in line %1").arg(scanner.line()));
        // A repeated key keeps its last value.
        table.insert(*key, *value);
    }
    return table;
}

}  // namespace pg
