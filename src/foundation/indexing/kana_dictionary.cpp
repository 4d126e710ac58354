/*
 * Turns Japanese text into hiragana readings with a sorted word list that is searched in place. A
 * word is found by its length and then by binary search, and the match leads to its reading
 * record. Text that is not one word is cut from the left into the longest known words, whose first
 * readings are joined.
 */
#include "foundation/indexing/kana_dictionary.h"

#include "base/install_paths.h"

namespace pg::indexing {
namespace {

constexpr qsizetype kLongestWord = 5;
constexpr qsizetype kLongestReading = 30;
constexpr qsizetype kLongestOutput = 1024;
constexpr int kMostSegments = 64;
constexpr std::size_t kOffsetSize = 4;
constexpr std::uint8_t kLastKanaFlag = 0x80;

// For the half-width katakana from ｦ on.
constexpr QStringView kHalfWidthAsHiragana =
    u"をぁぃぅぇぉゃゅょっーあいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわん";

QChar asHiragana(QChar character) {
    const char16_t code = character.unicode();
    // Katakana and hiragana have the same layout 0x60 apart: カ, U+30AB, becomes か, U+304B.
    if (code >= u'ァ' && code <= u'ン') return QChar(code - u'ァ' + u'ぁ');
    if (code >= u'ｦ' && code <= u'ﾝ') return kHalfWidthAsHiragana[code - u'ｦ'];
    return character;
}

// Negative, zero or positive as the word comes before, at or after the entry. The file must be
// sorted by the same plain UTF-16 values, or the search goes astray.
int compareWithEntry(QStringView word, const std::uint8_t* entry) {
    for (qsizetype index = 0; index < word.size(); ++index) {
        if (const int difference = word[index].unicode() - load_u16le(entry + 2 * index)) return difference;
    }
    return 0;
}

}  // namespace

std::optional<KanaDictionary::Match> KanaDictionary::findWord(QStringView word) const {
    if (word.isEmpty() || word.size() > kLongestWord) return std::nullopt;
    ByteReader reader = file_.reader();
    // For a word of two units, the offsets at bytes 4 and 8 bound its section; each entry there
    // takes 2 * 2 + 4 = 8 bytes.
    const std::size_t begin = reader.seek((word.size() - 1) * kOffsetSize).u32le();
    const std::size_t end = reader.u32le();
    // Offsets out of order would make the unsigned length below wrap round to a huge one.
    if (end < begin) return std::nullopt;
    const ByteView entries = reader.seek(begin).bytes(end - begin);
    const std::size_t entrySize = 2 * word.size() + kOffsetSize;

    for (std::size_t low = 0, high = entries.size() / entrySize; low < high;) {
        // The range runs from low up to but not including high, so low + high is at least 1 and
        // the subtraction cannot wrap.
        const std::size_t middle = (low + high - 1) / 2;
        const std::uint8_t* entry = &entries[middle * entrySize];
        const int order = compareWithEntry(word, entry);
        if (order == 0) return Match{word.size(), load_u32le(entry + entrySize - kOffsetSize)};
        if (order < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return std::nullopt;
}

std::optional<KanaDictionary::Match> KanaDictionary::longestMatch(QStringView text) const {
    for (qsizetype length = std::min(text.size(), kLongestWord); length > 0; --length) {
        if (const std::optional<Match> match = findWord(text.first(length))) return match;
    }
    return std::nullopt;
}

QStringList KanaDictionary::readings(const Match& match) const {
    ByteReader reader = file_.reader();
    const std::size_t size = reader.seek(match.readingOffset).u8();
    QStringList all;
    QString reading;
    for (const std::uint8_t byte : reader.bytes(size)) {
        // The low seven bits are the distance from ぁ, and the top bit closes a reading: 0x03 0x8A
        // gives い, then か, and so the reading "いか".
        reading += asHiragana(QChar(u'ぁ' + (byte & ~kLastKanaFlag)));
        if (byte & kLastKanaFlag) all << std::exchange(reading, {});
        // Only a reading still open can reach this length, because a closed one has just been
        // emptied. It is dropped, and the readings before it are kept.
        if (reading.size() == kLongestReading) break;
    }
    return all;
}

QStringList JapaneseReadingOfText(QStringView text, const KanaDictionary& dictionary) {
    if (text.isEmpty()) return {};
    if (const auto word = dictionary.findWord(text)) return dictionary.readings(*word);

    QString reading;
    for (int segment = 0; segment < kMostSegments && !text.isEmpty(); ++segment) {
        const auto word = dictionary.longestMatch(text);
        const QString piece = word ? dictionary.readings(*word).value(0) : QString(asHiragana(text.front()));
        // A piece that would bring the reading to 1024 units is left out, but the text still moves
        // on past it.
        if (reading.size() + piece.size() < kLongestOutput) reading += piece;
        text = text.sliced(word ? word->length : 1);
    }
    return {reading};
}

QStringList JapaneseReading(QStringView text) {
    // The result of the first attempt is kept, even a failure, so a file added later is not seen
    // until the program restarts.
    static const Result<MappedFile> file = MapDataFile(share_directory() / "text" / "vxkkc.dat");
    return file ? JapaneseReadingOfText(text, KanaDictionary(*file)) : QStringList();
}

}  // namespace pg::indexing
