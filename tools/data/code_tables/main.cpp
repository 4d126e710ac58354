// Makes the engine's double-byte code tables from iconv and OpenCC's character lists.
//
//   make-code-tables sources FOLDER                 the tables that are compiled into the engine
//   make-code-tables tables FOLDER TS ST TW         the table files; the lists are OpenCC dictionaries as text

#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <vector>

#include "base/byte_writer.h"
#include "base/files.h"
#include "base/unicode.h"
#include "ocr/core/code_page_tables.h"
#include "ocr/core/code_table_layout.h"
#include "tools/data/code_tables/decoder.h"

namespace pg::data {
namespace {

using namespace pg::ocr;
namespace fs = std::filesystem;

using Decode = std::function<std::optional<char32_t>(Code)>;
using Conversion = std::map<char32_t, char32_t>;

constexpr char32_t kLastUnit = 0xFFFF;

template <typename T>
T checked(Result<T> result) {
    if (!result) throw std::runtime_error(result.error().alertMessage());
    if constexpr (!std::is_void_v<T>) return std::move(*result);
}

std::string hex(const char* format, unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The private-use codes that Big5's user-defined cells have by custom: each range counts on from its first code.
std::map<char16_t, Code> private_use_cells() {
    struct Range {
        int first, last;
        char16_t first_code;
    };
    constexpr Range kRanges[] = {
        {0xFA40, 0xFEFE, 0xE000}, {0x8E40, 0xA0FE, 0xE311}, {0x8140, 0x8DFE, 0xEEB8}, {0xC6A1, 0xC8FE, 0xF6B1}};
    CodeTableLayout all_cells = kBig5Table;
    all_cells.first_lead = 0x81;

    std::map<char16_t, Code> cells;
    for (const Range& range : kRanges) {
        char16_t code = range.first_code;
        const int last = *all_cells.cell_of(from_lead_first(range.last));
        for (int cell = *all_cells.cell_of(from_lead_first(range.first)); cell <= last; ++cell)
            cells[code++] = all_cells.code_of(cell);
    }
    return cells;
}

// The Hong Kong characters beyond the basic plane, and the five that entered it last.
std::map<char16_t, char32_t> private_use_map() {
    const Decoder decode("BIG5-HKSCS");
    std::map<char16_t, char32_t> records;
    for (const auto& [code, cell] : private_use_cells()) {
        const char32_t character = decode(cell).value_or(0);
        if (character > kLastUnit || (character >= 0x9FC7 && character <= 0x9FCB)) records[code] = character;
    }
    return records;
}

// GB 2312, and the vertical forms of brackets that GBK added.
Decode gb_decoder() {
    return [gb2312 = std::make_shared<Decoder>("GB2312"), gbk = std::make_shared<Decoder>("GBK")](Code code) {
        return lead_first(code) >= 0xA6E0 && lead_first(code) <= 0xA6E9 ? (*gbk)(code) : (*gb2312)(code);
    };
}

Decode decoder(const char* encoding) {
    return [decode = std::make_shared<Decoder>(encoding)](Code code) { return (*decode)(code); };
}

// Vendors disagree on a few symbols; a literal may use either's character. The lowest code of the first decoder
// wins, counting from `first_lead` so that a standard code beats its copy among the extensions.
std::string literal_table(std::string_view name, int first_lead, const std::vector<Decode>& decoders) {
    std::vector<Code> codes(kLastUnit + 1);
    for (const Decode& decode : decoders) {
        for (int row = 0; row < 0x80; ++row) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                const Code code = double_byte(0x80 + (first_lead + row) % 0x80, trail);
                const auto character = decode(code);
                if (character && *character <= kLastUnit && codes[*character] == 0) codes[*character] = code;
            }
        }
    }
    std::string source = "inline constexpr char16_t " + std::string(name) + "[] =";
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (i % 256 == 0) source += i == 0 ? "\nu\"" : "\"\nu\"";
        source += codes[i] == 0 ? "\\0" : hex("\\x%X", codes[i]);
    }
    return source + "\";\n";
}

// An unchanged file keeps its time, so that nothing is compiled again.
void write_source(const fs::path& path, const std::string& text) {
    if (read_file(path).value_or("") != text) checked(write_file(path, text));
}

void write_sources(const fs::path& folder) {
    std::string records;
    for (const auto& [code, character] : private_use_map())
        records += hex("{0x%X, ", code) + hex("0x%X},\n", character);
    write_source(folder / "private_use_map.inc", records);

    write_source(folder / "cjk_literal_tables.inc",
                 literal_table("kBig5Codes", 0xA1, {decoder("BIG5-HKSCS"), decoder("BIG5")}) +
                     literal_table("kGbCodes", 0xA1, {gb_decoder(), decoder("GBK")}) +
                     literal_table("kSjisCodes", 0x81, {decoder("CP932"), decoder("SHIFT_JIS")}) +
                     literal_table("kKscCodes", 0xA1, {decoder("EUC-KR")}));
}

// Lines of "character TAB choices"; the first choice is the usual one.
Conversion read_conversion(const fs::path& path) {
    Conversion conversion;
    std::istringstream lines(checked(read_file(path)));
    for (std::string line; std::getline(lines, line);) {
        const std::u32string characters = to_utf32(line);
        if (characters.size() >= 3 && characters[1] == U'\t') conversion[characters[0]] = characters[2];
    }
    return conversion;
}

// A character stays as it is when its counterpart does not fit one unit.
std::u16string converted(std::u16string cells, const Conversion& conversion) {
    for (char16_t& cell : cells) {
        const auto found = conversion.find(cell);
        if (found != conversion.end() && found->second <= kLastUnit) cell = static_cast<char16_t>(found->second);
    }
    return cells;
}

std::u16string cells_of(const CodeTableLayout& layout, const Decode& decode) {
    std::map<char32_t, char16_t> private_use;
    for (const auto& [code, character] : private_use_map()) private_use[character] = code;

    std::u16string cells;
    for (int cell = 0; cell < layout.cell_count(); ++cell) {
        const char32_t character = decode(layout.code_of(cell)).value_or(kUnmapped);
        cells += character > kLastUnit ? private_use.at(character) : static_cast<char16_t>(character);
    }
    return cells;
}

void write_table(const fs::path& folder, const CodeTableLayout& layout, const std::u16string& cells) {
    ByteWriter file;
    for (const char16_t cell : cells) file.u16le(cell);
    checked(write_file(folder / layout.file_name, file.bytes()));
}

void write_tables(const fs::path& folder, const Conversion& to_simplified, const Conversion& to_traditional,
                  const Conversion& to_taiwan_forms) {
    const std::u16string big5 = cells_of(kBig5Table, decoder("BIG5-HKSCS"));
    write_table(folder, kBig5Table, big5 + converted(big5, to_simplified));
    const std::u16string gb = cells_of(kGbTable, gb_decoder());
    write_table(folder, kGbTable, gb + converted(converted(gb, to_traditional), to_taiwan_forms));
    write_table(folder, kSjisTable, cells_of(kSjisTable, decoder("CP932")));
    write_table(folder, kKscTable, cells_of(kKscTable, decoder("EUC-KR")));
}

}  // namespace
}  // namespace pg::data

int main(int argc, char** argv) try {
    using namespace pg::data;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "sources") {
        write_sources(args[1]);
    } else if (args.size() == 5 && args[0] == "tables") {
        write_tables(args[1], read_conversion(args[2]), read_conversion(args[3]), read_conversion(args[4]));
    } else {
        std::cerr << "usage: make-code-tables sources FOLDER | tables FOLDER TS ST TW\n";
        return 2;
    }
    return 0;
} catch (const std::exception& error) {
    std::cerr << "make-code-tables: " << error.what() << '\n';
    return 1;
}
