/*
 * Finds a dictionary's files and turns their records, Huffman-coded or plain, into text. A decoder
 * is loaded once with three trees: one for single bytes, one for the lead bytes of double-byte
 * characters and one for their trail bytes. For each record a fresh symbol reader walks those
 * trees bit by bit, and a switch symbol moves it between the two widths. Broken data makes the
 * decoder return nothing instead of partial text.
 */
#include "dictionary/offline/quillon/dict_files.h"

#include <cstdio>

namespace pg::quillon {
namespace {

using Tree = std::vector<std::uint16_t>;

// A node below this value holds the index of its child for bit 0, with the child for bit 1 right
// after it. A node from this value up is a leaf with its symbol in the low byte. In the tree {1,
// 0x241, 0x242}, bit 0 leads to 'A' and bit 1 to 'B'.
constexpr std::uint16_t kFirstLeaf = 0x200;
constexpr char kEndOfRecord = 0;
constexpr char kSwitchWidth = '\xFF';

// Reads a record's symbols, most significant bit first. After a failure every symbol is kEndOfRecord.
class SymbolReader {
public:
    SymbolReader(const std::array<Tree, 3>& trees, ByteView coded)
        : trees_(trees), coded_(coded), symbolsLeft_(kMostSymbolsPerBit * 8 * coded.size() + kKeyCapacity) {}

    bool ok() const { return ok_; }

    char singleByte() { return read(trees_[0]); }

    void appendDoubleBytes(std::string& text) {
        // A switch symbol counts only in the lead position; the same value as a trail byte is
        // text. Testing for failure here matters because a failed read never returns the switch
        // symbol.
        for (char lead = read(trees_[1]); ok_ && lead != kSwitchWidth; lead = read(trees_[1])) {
            text += lead;
            text += read(trees_[2]);
        }
    }

private:
    // A tree that is a single leaf yields symbols for no bits; three such trees would do so for ever.
    static constexpr std::size_t kMostSymbolsPerBit = 3;

    char read(const Tree& tree) {
        // Once the allowance runs out the reader has failed for good, and the short circuit keeps
        // the counter from being touched again.
        ok_ = ok_ && symbolsLeft_-- > 0;
        for (std::size_t node = 0; ok_ && node < tree.size(); ++bit_) {
            if (tree[node] >= kFirstLeaf) return static_cast<char>(tree[node]);
            // Every step down uses one bit, so even a tree whose nodes point back at themselves
            // ends here. A child index beyond the tree ends the loop instead, and both count as
            // failure.
            if (bit_ == 8 * coded_.size()) break;
            node = tree[node] + (coded_[bit_ / 8] >> (7 - bit_ % 8) & 1);
        }
        ok_ = false;
        return kEndOfRecord;
    }

    const std::array<Tree, 3>& trees_;
    ByteView coded_;
    std::size_t bit_ = 0;
    std::size_t symbolsLeft_;
    bool ok_ = true;
};

bool isLineEnd(char symbol) {
    return symbol == '\n' || symbol == '\r';
}

std::string_view upToZero(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

}  // namespace

std::string DictID::hexDigits() const {
    // Eight digits and the terminating zero.
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08X", value);
    return digits;
}

// Both directions of a language pair share a folder. Any other pair gives an empty path. The
// extension is appended as it is, so it must bring its own dot.
std::filesystem::path DictFilePath(const std::filesystem::path& package, DictID id, const char* extension) {
    const auto pairsEnglishWith = [&](CodeKind chinese) {
        return (id.headwordKind() == CodeKind::English && id.definitionKind() == chinese) ||
               (id.headwordKind() == chinese && id.definitionKind() == CodeKind::English);
    };
    if (pairsEnglishWith(CodeKind::Simplified)) return package / "CHS" / (id.hexDigits() + extension);
    if (pairsEnglishWith(CodeKind::Traditional)) return package / "CHT" / (id.hexDigits() + extension);
    return {};
}

Result<DictDecoder> DictDecoder::load(ByteReader file) {
    // The sizes are in bytes and all precede the first tree. The braces guarantee that the three
    // reads happen from left to right.
    const std::size_t sizes[] = {file.u16le(), file.u16le(), file.u16le()};
    DictDecoder decoder;
    for (std::size_t tree = 0; tree < decoder.trees_.size(); ++tree) {
        const ByteView nodes = file.bytes(sizes[tree]);
        // Adding to the index, not subtracting from the size, keeps an empty tree from wrapping
        // around; an odd last byte is ignored.
        for (std::size_t at = 0; at + 1 < nodes.size(); at += 2) decoder.trees_[tree].push_back(load_u16le(&nodes[at]));
    }
    if (!file.ok()) return file.failure();
    return decoder;
}

// The text keeps its marks. In "~Aword\n~!" the pair "~A" uses up the line's mark, the line end
// makes a new one possible, and "~!" then stops decoding. Later in a line, "~!" is ordinary text.
std::optional<std::string> DictDecoder::HuffDecodeText(ByteView coded) const {
    SymbolReader symbols(trees_, coded);
    std::string text;
    bool awaitsLineMark = true;  // the first "~" pair of a line is its mark, and the mark "~!" ends the text
    for (char symbol = symbols.singleByte(); symbol != kEndOfRecord; symbol = symbols.singleByte()) {
        const bool isEscaped = symbol == '~';
        if (isEscaped) {
            text += symbol;
            symbol = symbols.singleByte();
        }
        if (symbol == kSwitchWidth) {
            symbols.appendDoubleBytes(text);
            continue;
        }
        text += symbol;
        if (isEscaped && awaitsLineMark) {
            if (symbol == '!') break;
            awaitsLineMark = false;
        } else if (isLineEnd(symbol)) {
            awaitsLineMark = true;
        }
    }
    // A failed read looks like the end of the record to the loop, so this test is what tells them
    // apart.
    if (!symbols.ok()) return std::nullopt;
    return std::string(upToZero(text));
}

std::optional<std::string> DictDecoder::HuffDecodeLine(ByteView coded) const {
    SymbolReader symbols(trees_, coded);
    std::string line;
    // Here a zero symbol does not stop the reading, so failure has to be tested in each round. A
    // line that reaches the key capacity before its end gives nothing.
    for (char symbol = symbols.singleByte(); symbols.ok() && line.size() < kKeyCapacity;
         symbol = symbols.singleByte()) {
        if (isLineEnd(symbol)) return std::string(upToZero(line));
        if (symbol == kSwitchWidth)
            symbols.appendDoubleBytes(line);
        else
            line += symbol;
    }
    return std::nullopt;
}

std::optional<std::string> plainHeadword(std::string_view record) {
    std::string_view line = upToZero(record);
    const std::size_t end = line.find('\n');
    if (end == line.npos) return std::nullopt;
    line = line.substr(0, end);
    // Everything up to and including the mark goes: "x~Acat" leaves "cat".
    if (const std::size_t mark = line.find("~A"); mark != line.npos) line.remove_prefix(mark + 2);
    if (line.size() >= kKeyCapacity) return std::nullopt;
    return std::string(line);
}

std::optional<std::string> plainBody(std::string_view record) {
    const std::string_view text = upToZero(record);
    const std::size_t end = text.find('\n');
    if (end == text.npos) return std::nullopt;
    // A record whose first line end is its last character has an empty body, which differs from
    // having none.
    return std::string(text.substr(end + 1));
}

}  // namespace pg::quillon
