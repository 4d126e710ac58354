/*
 * Packs sorted entries into an index, one record file per family, and the tree, tag and style
 * files that go with them. Texts of a coded family are split into symbols, counted to grow three
 * Huffman trees, then encoded with those same trees, so all the texts must be gathered before the
 * first record is written. Plain families skip the coder and keep their bytes behind a heading
 * mark. The index holds a pointer per entry, in sorted order, with the family and the offset in
 * that family's file.
 */
#include "tests/support/dictionary_files/quillon_package.h"

#include <algorithm>
#include <map>

#include "base/byte_writer.h"
#include "dictionary/offline/quillon/entry_reader.h"
#include "tests/support/dictionary_files/imported_files.h"

namespace pg::test {
namespace {

using namespace quillon;

// Tree 0 codes single bytes, tree 1 the first byte of a pair and tree 2 the second.
struct Symbol {
    int tree;
    std::uint8_t byte;
};

// 0xFF in tree 0 switches to pairs, 0xFF in tree 1 switches back, and a 0 ends the text. "a"
// followed by the pair B0 A1 gives (0, 61) (0, FF) (1, B0) (2, A1) (1, FF) (0, 0).
std::vector<Symbol> symbolsOf(const std::string& text) {
    std::vector<Symbol> symbols;
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = [&] { return static_cast<std::uint8_t>(text[at]); };
        if (byte() < 0x80) {
            symbols.push_back({0, byte()});
            ++at;
            continue;
        }
        symbols.push_back({0, 0xFF});
        // A run of pairs at the end of the text stops at the string's terminating zero.
        for (; byte() >= 0x80; at += 2)
            symbols.insert(symbols.end(), {{1, byte()}, {2, static_cast<std::uint8_t>(text[at + 1])}});
        symbols.push_back({1, 0xFF});
    }
    symbols.push_back({0, 0});
    return symbols;
}

class HuffmanCoder {
public:
    explicit HuffmanCoder(const std::vector<std::string>& texts) {
        std::array<std::map<std::uint8_t, int>, 3> counts;
        for (const std::string& text : texts)
            for (const Symbol& symbol : symbolsOf(text)) ++counts[symbol.tree][symbol.byte];
        for (int tree = 0; tree < 3; ++tree) grow(tree, counts[tree]);
    }

    // The three sizes in bytes come first, at two bytes a node, so that each tree can be found.
    ByteWriter treeFile() const {
        ByteWriter file;
        for (const auto& tree : trees_) file.u16le(2 * tree.size());
        for (const auto& tree : trees_)
            for (const int node : tree) file.u16le(node);
        return file;
    }

    // Fills each byte from its high bit: "101" becomes 0xA0. The text must use only symbols that
    // the constructor counted, or at() throws.
    std::string encode(const std::string& text) const {
        std::string bits;
        for (const Symbol& symbol : symbolsOf(text)) bits += codes_[symbol.tree].at(symbol.byte);
        std::string bytes((bits.size() + 7) / 8, '\0');
        for (std::size_t i = 0; i < bits.size(); ++i) bytes[i / 8] |= (bits[i] == '1') << (7 - i % 8);
        return bytes;
    }

private:
    // Joins the two rarest branches until one is left. Codes grow from the leaf up, so each new
    // bit goes in front. Counts of a 1, b 1 and c 2 give a "10", b "11" and c "0". A lone symbol
    // keeps an empty code and takes no bits.
    void grow(int tree, const std::map<std::uint8_t, int>& counts) {
        std::multimap<int, std::vector<std::uint8_t>> branches;
        for (const auto& [byte, count] : counts) {
            branches.insert({count, {byte}});
            codes_[tree][byte] = "";
        }
        while (branches.size() > 1) {
            std::pair<int, std::vector<std::uint8_t>> joined;
            for (const char bit : {'0', '1'}) {
                const auto rarest = branches.extract(branches.begin());
                joined.first += rarest.key();
                for (const std::uint8_t byte : rarest.mapped()) {
                    codes_[tree][byte].insert(0, 1, bit);
                    joined.second.push_back(byte);
                }
            }
            branches.insert(joined);
        }

        // An inner node holds the index of its "0" child, with the "1" child right after it; a
        // leaf holds 0x200 plus its byte. The codes above make {1, 0x263, 3, 0x261, 0x262}. 256
        // leaves need 511 nodes, so an index stays below 0x200. Zero can mean "not set yet"
        // because the root is nobody's child.
        std::vector<int>& nodes = trees_[tree] = {0};
        for (const auto& [byte, code] : codes_[tree]) {
            std::size_t node = 0;
            for (const char bit : code) {
                if (nodes[node] == 0) {
                    nodes[node] = static_cast<int>(nodes.size());
                    nodes.resize(nodes.size() + 2);
                }
                node = nodes[node] + (bit - '0');
            }
            nodes[node] = 0x200 + byte;
        }
    }

    std::array<std::vector<int>, 3> trees_;
    std::array<std::map<std::uint8_t, std::string>, 3> codes_;
};

constexpr std::string_view kRowTemplate =
    "<table class=\"grid\" cellpadding=\"6\">\n<tr>\n"
    "<td>-</td>\n\n"
    "<td class=\"name\"><var:f Name=\"0\" Format=\"T\"></var:f></td>\n     \n"
    "<td><var:f Name=\"1\" Format=\"T\"></var:f></td>\n     \n"
    "<td><var:f Name=\"2\" Format=\"I\" Style=width=\"16\"></var:f></td>\n     \n</tr>";

constexpr std::string_view kHeaderTemplate =
    "<div><table class=\"grid\" cellpadding=\"6\"><tr><th>Form</th><th>Use</th><th></th></tr>\n<tr>\n"
    "<td class=\"name\"><var:f Name=\"0\" Format=\"T\"></var:f></td>\n\n"
    "<td><var:f Name=\"1\" Format=\"T\"></var:f></td>\n\n"
    "<td>-</td>\n</tr>"
    "</table></div>\r\n";

ByteWriter tagFile(int charset, QuillonTags version) {
    constexpr int kAsStyle = 0xFFFF;
    const struct {
        char letter;
        int kind, type, style, classNumber;
        bool isPaired = false;
    } marks[] = {
        {'A', 0, 4, 1, kAsStyle},
        {'B', 0, 4, 1, kAsStyle},
        {'C', 1, 8, 2, kAsStyle},
        {'I', 0, 1, 2, 5},
        {'H', 0, 2, 5, kAsStyle},
        {'J', 0, 1, 5, kAsStyle},
        {'E', 5, 0, 0, 0},
        {'E', 3, 0, 6, 9},
        {'M', 2, 6, 3, kAsStyle},
        {'N', 2, 7, 3, kAsStyle},
        {'O', 0, 9, 6, kAsStyle},
        {'Y', 0, 10, 7, kAsStyle},
        {'*', 0, 11, 0, 0},
        {'T', 12, 0, 0, 0},
        {'b', 0, 0, 7, kAsStyle, true},
        {'q', 3, 0, 6, kAsStyle, true},
        {'p', 2, 0, 0, 0, true},
        {'n', 0, 14, 2, kAsStyle, true},
        {'!', -1, 0, 0, 0},
    };
    const bool hasTables = version == QuillonTags::WithTables;
    // The sum of the fields written per mark below: 4 + 4 * 4 + 2 * 2. A new field has to change
    // it too.
    constexpr int kMarkSize = 24;
    ByteWriter file;
    file.text("TAGS").u32le(hasTables ? 2 : 1).u32le(std::size(marks)).u32le(kMarkSize);
    file.u32le(8).u32le(68).u32le(1).u32le(80);
    if (hasTables) file.u32le(1).u32le(0).u32le(1).u32le(0);
    for (const auto& mark : marks) {
        file.u8(0).u8(mark.letter).u16le(0).u32le(mark.isPaired).u32le(mark.kind).u32le(mark.type).u32le(charset);
        file.u16le(mark.style).u16le(mark.classNumber);
    }
    // Room for the 8 items of 68 bytes and the one of 80 that the header announces.
    file.pad_to(file.size() + 8 * 68 + 80);
    if (hasTables)
        for (const std::string_view text : {kHeaderTemplate, kRowTemplate}) file.u32le(text.size()).text(text);
    return file;
}

// %1 becomes the dictionary's hex digits, which keeps the classes of two dictionaries apart. The
// numbers after it are the nonzero styles of the marks above.
constexpr char kStyleSheet[] = R"(
.font_%1_1 { color: #1a3d36; font-size: 17px; font-weight: 600; }
.font_%1_2 { color: #d17235; font-style: italic; }
.font_%1_3, .font_%1_6 { color: #8a7862; }
.font_%1_5 { margin-top: 4px; }
.font_%1_7 { font-weight: 600; }
.grid { border-collapse: collapse; margin-top: 8px; }
.grid td, .grid th { border: 1px solid #e2d5c5; }
.grid th { background-color: #eee3d7; }
.name { color: #1a3d36; font-weight: 600; }
)";

}  // namespace

void writeQuillonDictionary(const QString& package, DictID id, std::vector<QuillonEntry> entries, QuillonTags tags) {
    // One encoding serves headword and body alike, chosen by the larger of the two code kinds.
    const CodeKind chinese = std::max(id.headwordKind(), id.definitionKind());
    const auto bytesOf = [&](const QString& text) { return encodeText(text, encodingByID(chinese)).value(); };
    const auto write = [&](DictID file, const char* extension, const ByteWriter& content) {
        writeBytes(DictFilePath(package.toStdString(), file, extension).c_str(),
                   QByteArrayView(content.bytes()).toByteArray());
    };

    // Uses the dictionary's own key comparison, which need not be byte order. Equal headwords keep
    // the order they were given in.
    std::ranges::stable_sort(entries, [&](const QuillonEntry& left, const QuillonEntry& right) {
        return DictKeyOps(id.headwordKind()).CompareKeys(bytesOf(left.headword), bytesOf(right.headword)) < 0;
    });
    const auto textOf = [&](const QuillonEntry& entry) { return bytesOf(entry.headword + '\n' + entry.body); };
    std::map<std::uint8_t, std::vector<std::string>> texts;
    // The high bit is ignored here: families 0x7F and 0xFF are both plain and get no coder.
    for (const QuillonEntry& entry : entries)
        if ((entry.family & QuillonEntry::kPlain) != QuillonEntry::kPlain) texts[entry.family].push_back(textOf(entry));
    std::map<std::uint8_t, HuffmanCoder> coders(texts.begin(), texts.end());

    std::map<std::uint8_t, ByteWriter> records;
    ByteWriter pointers;
    std::size_t largest = 0;
    for (const QuillonEntry& entry : entries) {
        const std::string record =
            coders.contains(entry.family) ? coders.at(entry.family).encode(textOf(entry)) : "~A" + textOf(entry);
        // The family sits above a 24-bit offset: family 2 at 0x150 gives 0x02000150. The offset is
        // read before the record is appended, and points to its length.
        pointers.u32le(entry.family << 24 | records[entry.family].size());
        records[entry.family].u32le(record.size()).text(record);
        largest = std::max(largest, record.size());
    }

    write(id, ".idx", ByteWriter().u32le(entries.size()).u32le(largest).append(pointers.bytes()));
    for (const auto& [family, content] : records) write(id.withFamily(family), ".dat", content);
    for (const auto& [family, coder] : coders) write(id.withFamily(family), ".dec", coder.treeFile());
    write(id, ".tag", tagFile(static_cast<int>(chinese), tags));
    write(id, ".css", ByteWriter().text(QString(kStyleSheet).arg(id.hexDigits().c_str()).toStdString()));
}

}  // namespace pg::test
