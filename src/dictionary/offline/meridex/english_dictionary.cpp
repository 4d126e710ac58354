/*
 * Looks a word up in one of two sets of headword files and turns the records found into marked-up
 * text. The word is first made into a GB18030 key, whose bytes choose the direction; an English
 * key without records is tried again by its stems. Each record's body is split into items at its
 * control codes, and the mask decides which of them become pieces of the output. The pieces are
 * joined until the next one would fill the output's capacity.
 */
#include "dictionary/offline/meridex/english_dictionary.h"

#include <QStringList>
#include <algorithm>

#include "dictionary/offline/legacy_encoding.h"
#include "dictionary/offline/meridex/suffix_rules.h"

namespace pg::meridex {
namespace {

constexpr std::size_t kLongestKey = 99;
constexpr std::size_t kOutputCapacity = 8192;  // in bytes of GB18030

// The control codes after those of the parts of speech.
enum ItemCode : char16_t { kNote = 24, kIndented = 25, kHidden = 26, kContinuation = 27 };

// Indexed by an item's code, so the order is part of the data format. The last four belong to the
// codes of ItemCode, 24 to 27, and hold their places even where fullExplanation skips the item.
constexpr const char* kLabels[] = {
    "",          "n.",         "v.",         "vi.",   "vt.",    "adj.",  "adv.",
    "num.",      "pron.",      "prep.",      "conj.", "art.",   "int.",  "pref.",
    "adj.&adv.", "n.&adj.",    "prep.&adv.", "abbr.", "v.aux.", "v.&n.", "prep.&conj.",
    "n.&adv.",   "adj.&pron.", "adv.&conj.", "注",    "\t",     " ",     " ",
};

// The two strings run in parallel: the letter at an index stands for the symbol at the same index,
// as E at 2 for ɛ.
constexpr QStringView kPhoneticLetters = u"ABEFGJOQVXZ";
constexpr QStringView kPhoneticSymbols = u"ɑðɛʃŋʒɔθʌæə";

struct Item {
    char16_t code = 0;  // 0 for the text in front of the first code
    QString text;
};

// The result has at least one item, with code 0 and perhaps no text. formattedEntry takes front()
// and firstPartOfSpeech skips one item without asking, and both rely on that.
std::vector<Item> itemsOf(const QString& body) {
    std::vector<Item> items(1);
    for (const QChar unit : body) {
        if (unit < u' ')
            items.push_back({unit.unicode()});
        else
            items.back().text += unit;
    }
    return items;
}

QString inIPA(QString phonetic) {
    for (QChar& unit : phonetic)
        if (const qsizetype index = kPhoneticLetters.indexOf(unit); index >= 0) unit = kPhoneticSymbols[index];
    return phonetic;
}

// Up to the first semicolon, without what is in parentheses.
QString firstMeaning(const QString& text) {
    // A semicolon inside parentheses does not end the meaning: "(a;b)cat;dog" gives "cat".
    QString meaning;
    int depth = 0;
    for (const QChar unit : text) {
        if (unit == u'(' || unit == u'（')
            ++depth;
        else if (depth > 0)
            depth -= unit == u')' || unit == u'）';
        else if (unit == u';' || unit == u'；')
            break;
        else
            meaning += unit;
    }
    return meaning;
}

// The first part of speech with its continuations.
QString firstPartOfSpeech(const std::vector<Item>& items) {
    // Being unset means that no part of speech has come yet, which differs from one with empty
    // text. Continuations before the first are passed over, and a second part of speech ends the
    // search.
    std::optional<QString> text;
    for (const Item& item : std::span(items).subspan(1)) {
        if (item.code < kNote || item.code > kContinuation) {
            if (text) break;
            text = item.text;
        } else if (text && item.code == kContinuation) {
            *text += item.text;
        }
    }
    return text.value_or(QString());
}

QStringList fullExplanation(const std::vector<Item>& items, const ResultMask& mask) {
    QStringList pieces;
    for (const Item& item : items) {
        if (item.code == kNote || item.code == kHidden || (item.code == kIndented && !mask.hasIndentedItems)) continue;
        const QString text = (item.code < std::size(kLabels) ? kLabels[item.code] : "") + item.text;
        // Each piece but the first starts a new line, except a continuation, which goes on in the
        // line before it.
        if (!text.isEmpty()) pieces.append(pieces.isEmpty() || item.code == kContinuation ? text : "\r\n" + text);
    }
    return pieces;
}

// Returns pieces instead of one string so that the caller can stop between them and cut none in
// half.
QStringList formattedEntry(const Record& record, const ResultMask& mask, bool isChinese) {
    const std::vector<Item> items = itemsOf(record.body);
    QStringList pieces;
    if (mask.hasReading && !record.phonetic.isEmpty()) pieces.append("@P:" + inIPA(record.phonetic));
    for (const Item& item : items)
        if (mask.hasNotes && !isChinese && item.code == kNote) pieces.append("@X:" + item.text);
    if (!mask.hasExplanation) return pieces;
    pieces.append("@E:");
    if (!mask.isBrief) return pieces + fullExplanation(items, mask);
    // A Chinese headword has its meaning in front of the first code, an English one under its
    // first part of speech.
    return pieces << firstMeaning(isChinese ? items.front().text : firstPartOfSpeech(items));
}

// Text that cannot be encoded becomes an empty key, for which HeadwordFiles::find has no records.
// The limit is in bytes, not in characters.
std::string cleanKey(QString word) {
    return encodeText(word.trimmed().replace(u'？', u'?'), LegacyEncoding::GB18030).value_or("").substr(0, kLongestKey);
}

}  // namespace

Result<EnglishDictionary> EnglishDictionary::IniDict(const QString& folder) {
    const auto english = HeadwordFiles::open(folder, Direction::EnglishToChinese);
    const auto chinese = HeadwordFiles::open(folder, Direction::ChineseToEnglish);
    // With both ".dat" files missing the code is -1 + -1 = -2. The reason is that of the English
    // files.
    if (!english && !chinese)
        return fail(english.error().domain, english.error().code + chinese.error().code, english.error().reason);
    EnglishDictionary dictionary;
    if (english) dictionary.english_ = *english;
    if (chinese) dictionary.chinese_ = *chinese;
    return dictionary;
}

// The caller must have checked english_. The first stem with records wins; after that, or after an
// error, the loop runs on without searching.
Result<std::vector<Record>> EnglishDictionary::findWithStems(const std::string& key) const {
    auto records = english_->find(key);
    for (const std::string& stem : stemCandidates(inCapitals(key)))
        if (records && records->empty()) records = english_->find(stem);
    return records;
}

Result<QString> EnglishDictionary::lookupEnglishWithPhonetics(const ResultMask& mask, const QString& word) const {
    const std::string key = cleanKey(word);
    // ASCII characters are single bytes below 0x80 in GB18030, so one other character is enough to
    // send a mixed word to the Chinese files.
    const bool isChinese = std::ranges::any_of(key, [](unsigned char byte) { return byte >= 0x80; });
    // A direction whose files did not open gives empty text, not an error.
    if (!(isChinese ? chinese_ : english_)) return QString();
    const auto records = isChinese ? chinese_->find(key) : findWithStems(key);
    if (!records) return fail(records.error());

    QString output;
    std::size_t size = 0;
    for (const Record& record : *records) {
        for (const QString& piece : formattedEntry(record, mask, isChinese)) {
            size += encodeText(piece, LegacyEncoding::GB18030).value_or("").size();
            // The piece that reaches the capacity is left out along with all that follow: after
            // 8000 bytes, one of 191 still fits and one of 192 does not.
            if (size >= kOutputCapacity) return output;
            output += piece;
        }
    }
    return output;
}

}  // namespace pg::meridex
