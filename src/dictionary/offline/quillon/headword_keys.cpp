/*
 * Normalises typed words, orders headwords and measures how far two of them agree, by one set of
 * rules for English and another for Chinese. The comparisons walk two cursors side by side: a
 * weighty difference decides at once, while lighter ones are kept as ties and consulted by weight
 * at the end. The prefix measures instead split texts into characters, since a trail byte must not
 * be taken for a letter. KeyCharOffset turns their counts back into a byte offset, so both must
 * agree on which characters count.
 */
#include "dictionary/offline/quillon/headword_keys.h"

#include <algorithm>

namespace pg::quillon {
namespace {

constexpr std::string_view kBlanks = " \t\n\v\f\r";
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kDigitsAndBlanks = "0123456789 \t\n\v\f\r";

bool isBlank(int byte) {
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

bool isDigit(int byte) {
    return byte >= '0' && byte <= '9';
}

bool isHigh(unsigned char byte) {
    return byte >= 0x80;
}

int folded(int byte) {
    return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte;
}

bool isLetter(int byte) {
    return folded(byte) >= 'a' && folded(byte) <= 'z';
}

// Drops leading bytes that are in the given set; a text made of nothing else becomes empty.
std::string_view after(std::string_view bytes, std::string_view text) {
    return text.substr(std::min(text.find_first_not_of(bytes), text.size()));
}

bool isGBChar(unsigned char lead, unsigned char trail) {
    return lead >= 0xA1 && lead <= 0xF7 && (lead < 0xAA || lead > 0xAF) && trail >= 0xA1 && trail <= 0xFE;
}

bool IsBig5Char(unsigned char lead, unsigned char trail) {
    // The limit is exclusive and affects only the upper trail range: after lead 0xF9, trail 0xDC
    // passes and 0xDD does not.
    const int trailLimit = lead == 0xA3 ? 0xC0 : lead == 0xC8 ? 0xD5 : lead == 0xF9 ? 0xDD : 0xFF;
    return lead >= 0xA1 && lead <= 0xF9 && ((trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail < trailLimit));
}

// The trail byte of a double-byte character may look like a letter, and must not be folded.
bool equalInAnyCase(std::string_view left, std::string_view right) {
    return left.size() == 1 && right.size() == 1 ? folded(left[0]) == folded(right[0]) : left == right;
}

// A position in a headword or key, which ends at its "@".
class Cursor {
public:
    explicit Cursor(std::string_view text) : rest_(text) {}

    // Gives 0 beyond the end, so callers can look ahead without a length check; a zero byte in the
    // text therefore also ends it.
    int byte(std::size_t ahead = 0) const {
        return ahead < rest_.size() ? static_cast<unsigned char>(rest_[ahead]) : 0;
    }
    bool atEnd() const { return byte() == 0 || byte() == '@'; }
    void advance(std::size_t count = 1) { rest_.remove_prefix(std::min(count, rest_.size())); }
    void skipBlanks() { rest_ = after(kBlanks, rest_); }

    template <typename Test>
    bool holds(Test test) const {
        return std::ranges::any_of(rest_.substr(0, rest_.find('@')), test);
    }

    // Expects the cursor at the "@" or at the end of the text, with only digits after the "@". No
    // number counts as 0, so "bank" sorts before "bank@1".
    unsigned homographNumber() const {
        unsigned number = 0;
        for (const char digit : rest_.substr(rest_.starts_with('@') ? 1 : 0)) number = number * 10 + (digit - '0');
        return number;
    }

private:
    std::string_view rest_;
};

// The first difference of its sort, which decides when nothing weightier does.
struct Tie {
    int value = 0;

    // Zero is no difference, so offering it leaves the tie open for a later one.
    void offer(int difference) {
        if (value == 0) value = difference;
    }
    int orElse(int other) const { return value != 0 ? value : other; }
};

int compareHomographs(const Cursor& headword, const Cursor& key) {
    // The unsigned difference wraps and the cast restores its sign: 0 - 1 becomes -1.
    return static_cast<int>(headword.homographNumber() - key.homographNumber());
}

// Letters and blanks decide; then digits, punctuation inside the word, case, and punctuation in front of it.
int compareEnglish(Cursor headword, Cursor key) {
    enum Class { LetterOrBlank, Digit, Other };
    const auto classOf = [](int byte) {
        return isLetter(byte) || isBlank(byte) ? LetterOrBlank : isDigit(byte) ? Digit : Other;
    };

    Tie digitTie, lateTie, caseTie, earlyTie;
    // Punctuation counts as early until the first pair of equal letters or blanks, and as late
    // from then on.
    Tie* orderTie = &earlyTie;
    headword.skipBlanks();
    key.skipBlanks();
    while (!headword.atEnd() && !key.atEnd()) {
        const int h = headword.byte();
        const int k = key.byte();
        // Class runs from weighty to light, so the larger value is the lighter class of the two
        // bytes.
        const Class weaker = std::max(classOf(h), classOf(k));
        if (weaker == LetterOrBlank) {
            if (folded(h) != folded(k)) return folded(h) - folded(k);
            orderTie = &lateTie;
        }
        // Only the bytes of the weaker class are consumed; the side that has one alone sorts later.
        const bool inHeadword = classOf(h) == weaker;
        const bool inKey = classOf(k) == weaker;
        Tie& tie = weaker == LetterOrBlank ? caseTie : weaker == Digit ? digitTie : *orderTie;
        // For "co-op" against "coop", the hyphen meets "o" and only the headword advances, with a
        // late tie of 1. The rest is equal, so "co-op" sorts after "coop".
        tie.offer(inHeadword && inKey ? h - k : inHeadword ? 1 : -1);
        if (inHeadword) headword.advance();
        if (inKey) key.advance();
    }

    headword.skipBlanks();
    key.skipBlanks();
    // Both words ran out with equal letters, so the ties decide by weight: "Polish" against
    // "polish" gives 'P' - 'p' = -32.
    if (headword.atEnd() && key.atEnd())
        return digitTie.orElse(lateTie.orElse(caseTie.orElse(earlyTie.orElse(compareHomographs(headword, key)))));

    const Cursor& longer = key.atEnd() ? headword : key;
    const int byLength = key.atEnd() ? 1 : -1;
    // Letters left over outweigh every tie, so "cat" sorts before "cats".
    if (longer.holds(isLetter)) return byLength;
    // Digits compare one by one, not as numbers: "a2" against "a10" has the digit tie '2' - '1' =
    // 1 and sorts after it, although the key is longer.
    return digitTie.orElse(longer.holds(isDigit) ? byLength : orderTie->orElse(byLength));
}

// The double-byte characters decide; then the ASCII among them.
int compareChinese(Cursor headword, Cursor key) {
    // An empty side sorts after one that is not empty.
    if (headword.byte() == 0 || key.byte() == 0) return (headword.byte() == 0) - (key.byte() == 0);

    Tie primary, secondary;
    while (!headword.atEnd() && !key.atEnd()) {
        const int h = headword.byte();
        const int k = key.byte();
        // Two double-byte characters that differ decide at once, by lead byte and then by trail
        // byte. Where just one side has such a character, that side is offered as the smaller and
        // only the ASCII side advances, so that the next double-byte characters still meet.
        if (isHigh(h) && isHigh(k)) {
            if (h != k) return h - k;
            if (headword.byte(1) != key.byte(1)) return headword.byte(1) - key.byte(1);
            headword.advance(2);
            key.advance(2);
        } else if (isHigh(h) || isHigh(k)) {
            (primary.value == 0 ? primary : secondary).offer(isHigh(h) ? -1 : 1);
            (isHigh(h) ? key : headword).advance();
        } else {
            primary.offer(folded(h) - folded(k));
            // Case is noted only while the primary tie is open, since it could not change the
            // result afterwards.
            if (primary.value == 0) secondary.offer(h - k);
            headword.advance();
            key.advance();
        }
    }

    // Double-byte characters left over make the longer side the later one; if only ASCII is left,
    // an earlier primary difference comes first.
    if (!headword.atEnd()) return headword.holds(isHigh) ? 1 : primary.orElse(1);
    if (!key.atEnd()) return key.holds(isHigh) ? -1 : primary.orElse(-1);
    return primary.orElse(secondary.orElse(compareHomographs(headword, key)));
}

// " ice  cream @ 2 " becomes "ice cream@2": runs of blanks shrink to one space, and those around
// the "@" and its number vanish. A high byte gives an empty key, which NormalizeKey refuses.
std::string normalizedEnglish(std::string_view word) {
    std::string key;
    bool isInNumber = false;  // after an "@", where blanks vanish
    for (const char byte : after(kBlanks, word)) {
        if (isHigh(byte)) return {};
        if (isBlank(byte)) {
            if (!isInNumber && !key.ends_with(' ')) key += ' ';
            continue;
        }
        if (byte == '@' && key.ends_with(' ')) key.pop_back();
        isInNumber = byte == '@' || (isInNumber && isDigit(byte));
        key += byte;
    }
    if (key.ends_with(' ')) key.pop_back();
    return key;
}

}  // namespace

// The pieces are views into the text, which must outlive them. A high byte at the very end of a
// Chinese text has no trail byte and forms a piece of size 1.
std::vector<std::string_view> DictKeyOps::characters(std::string_view text) const {
    std::vector<std::string_view> all;
    for (std::size_t at = 0; at < text.size(); at += all.back().size())
        all.push_back(text.substr(at, !isEnglish() && isHigh(text[at]) ? 2 : 1));
    return all;
}

bool DictKeyOps::isCounted(std::string_view character) const {
    if (isEnglish()) return isLetter(character[0]) || isBlank(character[0]);
    return character.size() == 2 && (kind_ == CodeKind::Simplified ? isGBChar : IsBig5Char)(character[0], character[1]);
}

std::optional<std::string> DictKeyOps::NormalizeKey(std::string_view word) const {
    std::string key;
    if (isEnglish()) {
        key = normalizedEnglish(word);
    } else {
        const std::string_view ideographicSpace = kind_ == CodeKind::Simplified ? "\xA1\xA1" : "\xA1\x40";
        for (const std::string_view character : characters(word)) {
            // Refuses the whole word for a pair outside the code page's ranges or a lead byte
            // without its trail.
            if (isHigh(character[0]) && !isCounted(character)) return std::nullopt;
            if (!isBlank(character[0]) && character != ideographicSpace) key += character;
        }
        // A Chinese key needs at least one double-byte character; plain ASCII is refused.
        if (std::ranges::none_of(key, isHigh)) key.clear();
    }
    if (key.empty() || key.size() >= kKeyCapacity) return std::nullopt;
    return key;
}

// The binary search relies on the index being sorted in this order, so a change here must match
// the order of the files.
int DictKeyOps::CompareKeys(std::string_view headword, std::string_view key) const {
    return (isEnglish() ? compareEnglish : compareChinese)(Cursor(headword), Cursor(key));
}

std::size_t DictKeyOps::KeyCharOffset(std::string_view key, std::size_t count) const {
    // Characters that are not counted are passed over without using up the count: for "co-op" and
    // 2 the answer is 3, the second "o", so the prefix keeps its hyphen. A count of kWholeMatch
    // outlasts any key and gives its length.
    for (const std::string_view character : characters(key))
        if (isCounted(character) && count-- == 0) return character.data() - key.data();
    return key.size();
}

// What is not counted is erased first, so "co-op" and "coop" are a whole match, while "car" and
// "cart" share 3. Two texts with nothing counted also match wholly. For Chinese every two-byte
// piece stays, whatever its range.
std::size_t DictKeyOps::commonCounted(std::string_view headword, std::string_view key, bool foldsCase) const {
    auto left = characters(headword);
    auto right = characters(key);
    for (auto* side : {&left, &right})
        std::erase_if(*side, [this](std::string_view c) { return isEnglish() ? !isCounted(c) : c.size() == 1; });
    const auto [leftEnd, rightEnd] = std::ranges::mismatch(
        left, right, [&](std::string_view l, std::string_view r) { return foldsCase ? equalInAnyCase(l, r) : l == r; });
    return leftEnd == left.end() && rightEnd == right.end() ? kWholeMatch : leftEnd - left.begin();
}

std::size_t DictKeyOps::CommonPrefixNoCase(std::string_view headword, std::string_view key) const {
    return commonCounted(headword, key, true);
}

std::size_t DictKeyOps::CommonPrefixCase(std::string_view headword, std::string_view key) const {
    return commonCounted(headword, key, false);
}

std::size_t DictKeyOps::CommonPrefixKey(std::string_view headword, std::string_view key) const {
    const auto left = characters(headword);
    const auto right = characters(key);
    const std::size_t count = std::ranges::mismatch(left, right, equalInAnyCase).in1 - left.begin();
    if (!isEnglish()) return count == left.size() && count == right.size() ? kWholeMatch : count;

    // An English character is one byte, so count is also an offset. "bank@2" against "bank" agrees
    // for 4, and the "@2" left over is disregarded, which makes a whole match.
    std::string_view rest = after(kBlanks, headword.substr(count));
    if (rest.starts_with('@')) rest = after(kDigitsAndBlanks, rest.substr(1));
    return rest.empty() && after(kBlanks, key.substr(count)).empty() ? kWholeMatch : count;
}

bool DictKeyOps::isHeadwordOf(std::string_view headword, std::string_view key) const {
    // Success means that the headword is at least as long as the key, so the substr below cannot
    // throw. "Bank@2" passes for "bank", but "banking" fails because "ing" is no number.
    if (!std::ranges::equal(characters(headword.substr(0, key.size())), characters(key), equalInAnyCase)) return false;
    const std::string_view rest = headword.substr(key.size());
    return rest.empty() || (rest.starts_with('@') && after(kDigits, rest.substr(1)).empty());
}

}  // namespace pg::quillon
