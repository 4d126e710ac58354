/*
 * Loads a CJK language's table and converts codes through it. toUnicode settles the Japanese
 * backslash and some Korean symbols itself, then relies on to_phrase_unicode, which sends
 * double-byte codes to the table and everything else to the code page conversion. Languages
 * without a table load successfully with no cells.
 */
#include "ocr/core/code_page_tables.h"

#include "base/mapped_file.h"
#include "ocr/core/code_table_layout.h"

namespace pg::ocr {
namespace {

struct KoreanSymbol {
    int lead_first;
    char16_t unicode;
};

// The Korean table file starts at the first Hangul row; these are the symbols before it that can be recognised.
constexpr KoreanSymbol kCommonKoreanSymbols[] = {
    {0xA1A2, u'、'}, {0xA1A3, u'。'}, {0xA1AE, u'‘'},  {0xA1AF, u'’'}, {0xA1B0, u'“'},
    {0xA1B1, u'”'},  {0xA1D2, u'︵'}, {0xA1D3, u'︶'}, {0xA1DB, u'○'}, {0xA3AC, u'，'},
};
// Only toUnicode looks here. Through to_phrase_unicode these codes become kUnmapped, because their
// lead bytes come before 0xB0, the table's first row.
constexpr KoreanSymbol kOtherKoreanSymbols[] = {
    {0xA3A1, u'！'}, {0xA3A2, u'〞'}, {0xA3A3, u'＃'}, {0xA3A4, u'＄'}, {0xA3A5, u'％'}, {0xA3A6, u'＆'},
    {0xA3A7, u'‵'},  {0xA3A8, u'（'}, {0xA3A9, u'）'}, {0xA3AA, u'＊'}, {0xA3AB, u'＋'}, {0xA3AD, u'–'},
    {0xA3BA, u'：'}, {0xA3BB, u'；'}, {0xA3BC, u'＜'}, {0xA3BD, u'＝'}, {0xA3BE, u'＞'}, {0xA3BF, u'？'},
    {0xA3C0, u'＠'}, {0xA3DB, u'﹝'}, {0xA3DD, u'﹞'}, {0xA3DE, u'︿'}, {0xA3E0, u'′'},  {0xA3FB, u'﹛'},
    {0xA3FD, u'﹜'}, {0xA1A6, u'…'},
};

// A code keeps its lead byte in the low half, so it is turned round before the comparison: 0xA2A1
// is matched as 0xA1A2.
std::optional<char16_t> find_symbol(std::span<const KoreanSymbol> symbols, Code code) {
    for (const KoreanSymbol& symbol : symbols)
        if (symbol.lead_first == lead_first(code)) return symbol.unicode;
    return std::nullopt;
}

// These codes have a zero trail byte, which no table covers, so in CJK text they must bypass the
// table or they would become kUnmapped.
bool is_single_byte_sign(Code code) {
    return code_page_detail::is_same_everywhere(code) || code == code_page_detail::kTradeMark;
}

}  // namespace

Result<CodePageTables> CodePageTables::load(const std::filesystem::path& data_directory, Language language) {
    CodePageTables tables(language);
    const CodeTableLayout* layout = code_table_layout(language);
    if (!layout) return tables;

    const auto file = MapDataFile(data_directory / layout->file_name);
    if (!file) return fail(file.error());
    ByteReader reader = file->reader();
    // The file has no header, so its exact size is the only check on its shape. Big5 has 118 rows
    // of 157 cells, 18526 in all; two tables make 37052 units, or 74104 bytes.
    tables.cells_.resize(layout->cell_count() * layout->table_count);
    if (!reader.require(reader.size() == 2 * tables.cells_.size(), "not the size of a code table"))
        return reader.failure();
    for (char16_t& cell : tables.cells_) cell = reader.u16le();
    return tables;
}

char16_t CodePageTables::toUnicode(Code code, OutputCodeSet output) const {
    if (code == u'\\' && language_ == Language::Japanese) return u'¥';
    if (language_ == Language::Korean)
        if (const auto symbol = find_symbol(kOtherKoreanSymbols, code)) return *symbol;
    return to_phrase_unicode(code, output);
}

std::u16string CodePageTables::toUnicode(std::u16string_view codes, OutputCodeSet output) const {
    std::u16string text(codes);
    for (char16_t& unit : text) unit = toUnicode(unit, output);
    return text;
}

char16_t CodePageTables::to_phrase_unicode(Code code, OutputCodeSet output) const {
    if (is_cjk(language_) && !is_single_byte_sign(code)) return double_byte_to_unicode(code, output);
    return to_unicode(code, code_page_of(language_));
}

char16_t CodePageTables::double_byte_to_unicode(Code code, OutputCodeSet output) const {
    // The layout is dereferenced unchecked, so each language that is_cjk accepts needs one.
    const CodeTableLayout& layout = *code_table_layout(language_);
    const std::optional<int> cell = layout.cell_of(code);
    // Tested before the empty table, so these symbols convert even when nothing was loaded.
    if (!cell && language_ == Language::Korean) return find_symbol(kCommonKoreanSymbols, code).value_or(kUnmapped);
    if (!cell || cells_.empty()) return kUnmapped;
    const bool other_set = (language_ == Language::ChineseTraditional && output == OutputCodeSet::Simplified) ||
                           (language_ == Language::ChineseSimplified && output == OutputCodeSet::Traditional);
    // The second table follows the first, so a Big5 code in cell 5 has its simplified form in cell
    // 18531.
    return cells_[*cell + (other_set ? layout.cell_count() : 0)];
}

}  // namespace pg::ocr
