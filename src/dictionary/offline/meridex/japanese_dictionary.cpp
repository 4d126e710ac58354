/*
 * Searches one mapped file for Japanese and Chinese headwords and formats the senses of their
 * entries. `iInitDictJC` gathers sizes, keys and table offsets into a header, and each lookup then
 * works with a reader of its own. A search, by kana or by first character, picks a run of match
 * records, finds the equal headwords in it by binary search and returns the number of each entry's
 * first sense. From that number the entry is read sense by sense. The direction is applied to the
 * numbers only after the search.
 */
#include "dictionary/offline/meridex/japanese_dictionary.h"

#include <QStringList>
#include <algorithm>

namespace pg::meridex {
namespace {

constexpr char kDomain[] = "MeridexDictCore";

// The labels are 32 fields of 6 UTF-16 units, 12 bytes each, so the table ends at byte 556.
constexpr std::size_t kLabelTable = 172;
constexpr std::size_t kLabelCount = 32;
constexpr std::size_t kLabelUnits = 6;
constexpr std::size_t kMatchSize = 8;
constexpr std::size_t kSenseSize = 16;

constexpr qsizetype kLongestWord = 511;
constexpr qsizetype kOutputCapacity = 1024;
constexpr qsizetype kMostEntries = 10;

// Entries of this type are filed under their reading, and name their headword in the explanation.
constexpr int kKanaEntry = 1;

bool showsReading(int entryType) {
    return entryType != kKanaEntry && entryType != 3 && entryType != 4 && entryType != 6;
}

bool isKatakana(char16_t unit) {
    return unit >= u'ァ' && unit <= u'ヿ';
}

bool isIdeographOrLetter(QChar unit) {
    return (unit >= u'\u4E00' && unit <= u'\u9FFF') || (unit.unicode() < 0x80 && unit.isLetter());
}

// The same kana has the same number in both scripts, as 2 for あ and ア, and anything else has 0.
// The highest is 95, for ヿ.
std::uint32_t kanaNumber(char16_t unit) {
    if (isKatakana(unit)) return unit - u'ァ' + 1;
    return unit >= u'ぁ' && unit <= u'ん' ? unit - u'ぁ' + 1 : 0;
}

// Katakana as hiragana, and a to z as A to Z.
std::u16string folded(const QString& text) {
    std::u16string units = text.toStdU16String();
    for (char16_t& unit : units) {
        // The two blocks lie 0x60 apart, so カ (U+30AB) becomes か (U+304B). Signs in the katakana
        // range without such a partner are shifted too, which does no harm to comparisons because
        // both sides are folded.
        if (isKatakana(unit)) unit -= u'ァ' - u'ぁ';
        if (unit >= u'a' && unit <= u'z') unit -= u'a' - u'A';
    }
    return units;
}

QString withoutFullWidthForms(QString text) {
    for (QChar& unit : text)
        if (unit >= u'\uFF00' && unit <= u'\uFFEF') unit = QChar(unit.unicode() - (u'Ａ' - u'A'));
    return text;
}

}  // namespace

// One lookup's way through the file. A read that fails leaves its mark on the reader, which is asked at the end.
class JapaneseDictionary::Lookup {
public:
    // Keeps a reference to the dictionary's header, so it must not outlive the dictionary.
    Lookup(const JapaneseDictionary& dictionary, const QString& word)
        : header_(dictionary.header_), file_(dictionary.file_.reader()), word_(withoutFullWidthForms(word)) {}

    const ByteReader& file() const { return file_; }

    // Each of the two searches answers the first senses of the entries that it finds.
    std::vector<std::uint32_t> searchFirstCharacter() {
        // Folding would move ヿ out of its block, so it is looked for as it is. The word must not
        // be empty.
        const char16_t first = word_.front() == u'ヿ' ? u'ヿ' : folded(word_).front();
        // Three tables follow one another: 256 words with an end for each high byte, then the low
        // byte of each first character, then the start of its matches. The index of each begins at
        // 0 again, but all three are unmasked with the same base.
        const std::size_t lowBytes = header_.characterTables + std::size_t{4} * 256;
        const std::size_t starts = lowBytes + std::size_t{4} * header_.firstCharacterCount;
        const auto wordOf = [&](std::size_t table, std::uint32_t index) {
            return tableWord(table, index, header_.characterTables);
        };

        // For か (U+304B), words 0x2F and 0x30 bound the characters whose high byte is 0x30, and
        // among them 0x4B is looked for.
        const std::uint32_t high = first >> 8;
        const std::uint32_t end = wordOf(header_.characterTables, high);
        if (!file_.require(end <= header_.firstCharacterCount, "the table of first characters is damaged")) return {};
        for (std::uint32_t k = high == 0 ? 0 : wordOf(header_.characterTables, high - 1); k < end; ++k)
            if (wordOf(lowBytes, k) == (first & 0xFFU))
                return matches(header_.characterMatches, wordOf(starts, k), wordOf(starts, k + 1),
                               header_.headwordTexts);
        return {};
    }

    std::vector<std::uint32_t> searchKana() {
        // For "かな" this is 95 * 11 + 42 = 1087. A word of one character counts 0 for the second.
        const std::uint32_t index =
            95 * kanaNumber(word_[0].unicode()) + (word_.size() > 1 ? kanaNumber(word_[1].unicode()) : 0);
        if (index >= header_.kanaIndexLength) return {};
        const auto endOf = [&](std::uint32_t i) { return tableWord(header_.kanaIndex, i, header_.kanaMatches); };
        // The index holds ends, so a run starts where the one before it ends, and the first at 0.
        return matches(header_.kanaMatches, index == 0 ? 0 : endOf(index - 1), endOf(index), header_.readingTexts);
    }

    QString formattedEntry(std::uint32_t firstSense, const ResultMask& mask) {
        // The first sense speaks for the whole entry: its type decides about the reading and about
        // naming headwords.
        const Sense head = sense(firstSense, 0);
        QString entry;
        if (mask.hasReading && showsReading(head.entryType) && head.reading != 0 && head.headword != 0)
            entry = "@P:" + text(header_.readingTexts, head.reading);
        if (!mask.hasExplanation) return entry;

        if (!mask.isBrief) entry += "@E:";
        // The size is checked before each sense, so the last one may carry the entry past the
        // capacity.
        for (std::uint32_t number = 0; number < header_.mostSenses && entry.size() < kOutputCapacity; ++number) {
            // The first sense has texts of its own, so only the later ones are asked whether they
            // still belong to the entry.
            if (number > 0 && !continuesEntry(std::size_t{firstSense} + number)) break;
            const Sense current = sense(firstSense, number);
            const QString explanation = current.explanation ? text(header_.explanationTexts, current.explanation) : "";
            if (mask.isBrief) {
                // Up to the first comma or semicolon, whichever comes first: "a;b,c" gives "a". A
                // sense without such a meaning is passed over for the next.
                const QString meaning = explanation.section(',', 0, 0).section(';', 0, 0);
                if (!meaning.isEmpty()) return entry + meaning;
                continue;
            }
            if (number > 0) entry += "\r\n\t";
            entry += labelsOf(current);
            if (head.entryType == kKanaEntry && current.headword != 0)
                entry += text(header_.headwordTexts, current.headword) + ',';
            entry += explanation;
        }
        return entry;
    }

private:
    // The offsets of its texts, 0 where it has none.
    struct Sense {
        // `sense` fills the fields by position, so their order must stay that of the words in the
        // file.
        std::uint32_t reading;
        std::uint32_t headword;
        std::uint32_t labels;  // up to three numbers, a byte each
        int entryType;
        std::uint32_t explanation;
    };

    // The two key words are taken as 8 bytes, lowest first, so the index must stay below 8. The
    // callers see to that with their remainders.
    std::uint8_t keyByte(std::size_t index) const {
        return static_cast<std::uint8_t>(header_.keyWords[index / 4] >> 8 * (index % 4));
    }

    std::uint32_t tableWord(std::size_t table, std::uint32_t index, std::uint32_t base) {
        std::uint32_t word = file_.seek(table + std::size_t{4} * index).u32le();
        // Zero is stored as it is and means that there is no text, so it must come back as zero.
        if (word == 0) return 0;
        // The addition must come before the masking, as carries would make the other order give
        // different words. For index 2, bytes 0 to 3 use the key bytes 1 to 4.
        word += (base + index) << 8;
        for (std::size_t byte = 0; byte < 4; ++byte)
            word ^= ((index + keyByte((std::size_t{4} * index + byte) % 7)) & 0xFF) << 8 * byte;
        return word;
    }

    QString text(std::size_t base, std::uint32_t offset) {
        constexpr std::uint8_t kCompact = 0x80;  // all units share one high byte
        // The lower seven bits count the units: 0x83 is followed by the shared high byte and 3 low
        // bytes, but 0x03 by 3 pairs of low and high byte. The shared byte is not masked.
        const std::uint8_t head = file_.seek(base + offset).u8();
        const int sharedHigh = head & kCompact ? file_.u8() : 0;
        QString units;
        for (std::size_t i = 0; i < std::min<std::size_t>(head & ~kCompact, header_.longestText); ++i) {
            const int low = file_.u8() ^ keyByte(head & kCompact ? i % 8 : i % 7);
            const int high = head & kCompact ? sharedHigh : file_.u8() ^ keyByte(i % 7 + 1);
            // A zero unit ends the text before its count is reached.
            if (high == 0 && low == 0) break;
            units += QChar(high << 8 | low);
        }
        return units;
    }

    // A match record is two words, the offset of the headword's text and the number of its first
    // sense, each masked with its own key word. The records of a run must be in the order of their
    // folded headwords, or the binary search misses some.
    std::vector<std::uint32_t> matches(std::size_t records, std::uint32_t start, std::uint32_t end, std::size_t texts) {
        if (!file_.require(start <= end, "a table of headwords is damaged")) return {};
        // Cuts a run to the most matches that the header allows, which bounds the work when an end
        // is far too large.
        end = start + std::min(end - start, header_.mostMatches);
        const auto field = [&](std::uint32_t record, int number) {
            return file_.seek(records + kMatchSize * record + 4 * number).u32le() ^ header_.keyWords[number];
        };
        const auto headwordOf = [&](std::uint32_t record) { return folded(text(texts, field(record, 0))); };

        const std::u16string wanted = folded(word_);
        std::uint32_t low = start;
        for (std::uint32_t high = end; low < high;) {
            const std::uint32_t middle = low + (high - low) / 2;
            if (headwordOf(middle) < wanted)
                low = middle + 1;
            else
                high = middle;
        }
        std::vector<std::uint32_t> firstSenses;
        for (; low < end && file_.ok() && headwordOf(low) == wanted; ++low) firstSenses.push_back(field(low, 1));
        return firstSenses;
    }

    // An entry's senses are scrambled as one table, which starts at the first of them.
    Sense sense(std::uint32_t first, std::uint32_t number) {
        const auto word = [&](std::uint32_t i) {
            // Word 3 of sense 2 has the index 4 * 2 + 3 = 11, counted from the entry's first
            // sense. A sense can therefore not be read without knowing where its entry starts.
            return tableWord(header_.senses + kSenseSize * first, 4 * number + i, first + header_.kanaMatches);
        };
        // The third word holds the type in its highest byte and the labels below: 0x01000502 is
        // type 1 with the labels 2 and 5.
        return {word(0), word(1), word(2) & 0xFFFFFF, static_cast<int>(word(2) >> 24), word(3)};
    }

    // Zero is never scrambled, so this needs no key.
    bool continuesEntry(std::size_t index) {
        const std::uint32_t reading = file_.seek(header_.senses + kSenseSize * index).u32le();
        return (reading | file_.u32le()) == 0 && file_.ok();
    }

    QString labelsOf(const Sense& sense) {
        QStringList labels;
        // The lowest byte comes first, and a zero or a number outside the table ends the list.
        for (std::uint32_t rest = sense.labels; (rest & 0xFF) != 0 && (rest & 0xFF) < kLabelCount; rest >>= 8) {
            file_.seek(kLabelTable + 2 * kLabelUnits * (rest & 0xFF));
            QString label;
            // The size is checked before reading, so a label that fills all 6 units needs no zero
            // after it.
            for (char16_t unit; label.size() < qsizetype{kLabelUnits} && (unit = file_.u16le()) != 0;) label += unit;
            labels.append(label);
        }
        return labels.isEmpty() ? QString() : '<' + labels.join(',') + '>';
    }

    const Header& header_;
    ByteReader file_;
    QString word_;
};

Result<JapaneseDictionary> JapaneseDictionary::iInitDictJC(const QString& folder) {
    const auto file = MapDataFile(folder.toStdString() + "/jpdict.idx");
    if (!file) return fail(kDomain, kNoFile, file.error().reason);

    ByteReader reader = file->reader();
    const auto at = [&](std::size_t offset) { return reader.seek(offset).u32le(); };
    reader.require(at(0) == kJapaneseTag, "it is of another kind");
    JapaneseDictionary dictionary;
    dictionary.file_ = *file;
    // Each field is read from a fixed offset, and failures are gathered in `reader` until the
    // check below.
    dictionary.header_ = {
        .firstCharacterCount = reader.seek(10).u16le(),
        .mostMatches = at(12),
        .longestText = std::max(at(28), at(32)),
        .keyWords = {at(40) ^ kJapaneseKeyMasks[0], at(44) ^ kJapaneseKeyMasks[1]},
        .kanaIndexLength = at(48),
        .firstChineseSense = at(76),
        .mostSenses = at(108),
        .headwordTexts = at(52),
        .readingTexts = at(56),
        .explanationTexts = at(112),
        .senses = at(116),
        .characterMatches = at(120),
        .kanaMatches = at(124),
        .characterTables = at(128),
        .kanaIndex = at(132),
    };
    // Asks for the whole label table, 384 bytes, so a file that ends before it does is refused
    // here and not in the middle of a lookup.
    reader.seek(kLabelTable).records(kLabelCount, 2 * kLabelUnits);
    if (!reader.ok()) return fail(kDomain, kWrongFile, reader.status().error().reason);
    return dictionary;
}

Result<QString> JapaneseDictionary::lookupJapanese(const ResultMask& mask, Direction direction,
                                                   const QString& word) const {
    if (word.isEmpty() || word.size() > kLongestWord) return QString();
    Lookup lookup(*this, word);
    std::vector<std::uint32_t> firstSenses;
    // Without ideographs or ASCII letters the word is first sought among the readings. If that
    // finds nothing, it is still sought among the headwords.
    if (std::ranges::none_of(word, isIdeographOrLetter)) firstSenses = lookup.searchKana();
    if (firstSenses.empty()) firstSenses = lookup.searchFirstCharacter();

    QStringList entries;
    for (const std::uint32_t first : firstSenses) {
        // Sense numbers from firstChineseSense up belong to Chinese headwords. If that is 1000, an
        // entry at 1200 is shown only from Chinese to Japanese.
        if ((first >= header_.firstChineseSense) != (direction == Direction::ChineseToJapanese)) continue;
        const QString entry = lookup.formattedEntry(first, mask);
        // The line breaks count too. An entry that would bring the text to 1024 units is left out
        // and ends the list, even if a later one would fit.
        if ((entries + QStringList{entry}).join("\r\n").size() >= kOutputCapacity) break;
        entries.append(entry);
        if (mask.isBrief || entries.size() == kMostEntries) break;
    }
    // A failed read anywhere in the lookup turns the result into an error, even if some entries
    // were complete.
    if (!lookup.file().ok()) return lookup.file().failure();
    return entries.join("\r\n");
}

}  // namespace pg::meridex
