/*
 * Numbers the classes of the four character sets and finds the class of a code. Each ClassLayout
 * divides the numbers from 0 into consecutive ranges: two levels of characters, an extension,
 * symbols, letters, digits and marks. class_of looks a single-byte code up in the ASCII ranges; a
 * double-byte code goes first to code_to_class, which computes its number from the code's
 * position, and then to the set's symbol table. The class numbers are also indices into the tables
 * of the model file, so a range, a symbol's position or a block's first class cannot change unless
 * the model does.
 */
#include "ocr/cjk/classifier/class_layout.h"

#include "ocr/cjk/classifier/char_classifier.h"
#include "ocr/cjk/classifier/code_lists.h"

namespace pg::ocr::cjk {
namespace {

// A bracket that is listed twice has a second class among those that a box of ordinary proportions may be read as.
constexpr auto kTraditionalSymbols = big5(
    u"。、　，‘’“”‵′‧…—︵︶【】︻︼《》︽︾〈〉︿﹀「」﹁﹂『』﹃﹄"
    u"①②③④⑤⑥⑦⑧⑨⑩⑴⑵⑶⑷⑸⑹⑺⑻⑼⑽《》〈〉【】︽︾○×"
    u"ⅠⅡⅢⅣⅤⅥⅦⅧⅨⅩⅰⅱⅲⅳⅴⅵⅶⅷⅸⅹ　　　　　　　　　　　　　　　　　");

// The last two hold a column's round brackets, the opener under the code of the arc.
constexpr auto kSimplifiedSymbols =
    gb(u"。、　，‘’“”｀·〔〕〈〉《》「」『』【】"
       u"①②③④⑤⑥⑦⑧⑨⑩⑴⑵⑶⑷⑸⑹⑺⑻⑼⑽○×±　　　　　　　　　　　　　　　"
       u"ⅠⅡⅢⅣⅤⅥⅦⅧⅨⅩⅪⅫ　　　　　　　　　⌒︶");

// Shift-JIS has no brackets for columns: the first two classes stand for ︵︶, and the two after the full stop for
// ﹁﹂.
constexpr std::array<Code, 28> kJapaneseSymbols{sjis(u'⌒'),
                                                sjis(u'∂'),
                                                sjis(u'∇'),
                                                sjis(u'㈱'),
                                                sjis(u'㈹'),
                                                sjis(u'〇'),
                                                sjis(u'㈲'),
                                                double_byte(0x88, 0x40),
                                                double_byte(0x88, 0x41),
                                                double_byte(0x88, 0x42),
                                                double_byte(0x88, 0x43),
                                                double_byte(0x88, 0x44),
                                                double_byte(0x88, 0x45),
                                                sjis(u'「'),
                                                sjis(u'」'),
                                                sjis(u'。'),
                                                double_byte(0x81, 0xCA),
                                                double_byte(0x81, 0xC7),
                                                sjis(u'①'),
                                                sjis(u'②'),
                                                sjis(u'③'),
                                                sjis(u'④'),
                                                sjis(u'⑤'),
                                                sjis(u'⑥'),
                                                sjis(u'⑦'),
                                                sjis(u'⑧'),
                                                sjis(u'⑨'),
                                                sjis(u'⑩')};

// The second and third classes stand for a column's round brackets.
constexpr std::array<Code, 10> kKoreanSymbols{ksc(u'　'),
                                              double_byte(0xA1, 0xD2),
                                              double_byte(0xA1, 0xD3),
                                              ksc(u'　'),
                                              ksc(u'｜'),
                                              ksc(u'…'),
                                              ksc(u'‘'),
                                              ksc(u'’'),
                                              ksc(u'“'),
                                              ksc(u'”')};

// The classes before the kanji, in code order. Small kana, ヘベペ and the long-vowel mark have none.
constexpr auto kJapaneseKanaClasses = sjis(
    u"仝々〒"
    u"あいうえおかがきぎくぐけげこごさざしじすずせぜそぞただちぢつづてでとどなにぬねのはばぱひびぴふぶぷへべぺほぼぽ"
    u"まみむめもやゆよらりるれろわゐゑをん"
    u"アイウエオカガキギクグケゲコゴサザシジスズセゼソゾタダチヂツヅテデトドナニヌネノハバパヒビピフブプホボポ"
    u"マミムメモヤユヨラリルレロワヰヱヲンヴ");

// Each range must begin where the one before it ends, as here 5401 + 7659 = 13060 and 13060 + 4184
// = 17244. The last ends at 17440, which class_count() returns.
constexpr ClassLayout kTraditional{
    .set = CharacterSet::Traditional,
    .file_name = "cocr_trad",
    .first_level = {0, 5401},
    .second_level = {5401, 7659},
    .extension = {13060, 4184},
    .symbols = {17244, 102},
    .letters = {17346, 52},
    .digits = {17398, 10},
    .marks = {17408, 32},
    .symbol_codes = kTraditionalSymbols,
    .second_level_penalty = 300,
    .extension_penalty = 300,
    .template_count = 60518,
    .matrix_offset = 349324,
    .projection_shift = 7,
};

constexpr ClassLayout kSimplified{
    .set = CharacterSet::Simplified,
    .file_name = "cocr_sim",
    .first_level = {0, 3755},
    .second_level = {3755, 3008},
    .extension = {6763, 2022},
    .symbols = {8785, 83},
    .letters = {8868, 52},
    .digits = {8920, 10},
    .marks = {8930, 32},
    .symbol_codes = kSimplifiedSymbols,
    .second_level_penalty = 300,
    .extension_penalty = 0,
    .template_count = 41199,
    .matrix_offset = 257404,
    .projection_shift = 7,
};

// The extension is empty but still placed at 6502, the end of the second level; with a count of 0
// it contains no class. The marks number 35 because the three extra characters at the end of
// kMarks count here.
constexpr ClassLayout kJapanese{
    .set = CharacterSet::Japanese,
    .file_name = "jocr",
    .first_level = {0, 3112},
    .second_level = {3112, 3390},
    .extension = {6502, 0},
    .symbols = {6502, 28},
    .letters = {6530, 52},
    .digits = {6582, 10},
    .marks = {6592, 35},
    .symbol_codes = kJapaneseSymbols,
    .second_level_penalty = 250,
    .extension_penalty = 0,
    .template_count = 10311,
    .matrix_offset = 115766,
    .projection_shift = 7,
};

constexpr ClassLayout kKorean{
    .set = CharacterSet::Korean,
    .file_name = "kocr",
    .first_level = {0, 2350},
    .second_level = {2350, 4888},
    .extension = {7238, 0},
    .symbols = {7238, 10},
    .letters = {7248, 52},
    .digits = {7300, 10},
    .marks = {7310, 32},
    .symbol_codes = kKoreanSymbols,
    .second_level_penalty = 0,
    .extension_penalty = 0,
    .template_count = 29276,
    .matrix_offset = 118786,
    .projection_shift = 6,
};

// A symbol's class is its position in the table, so the blanks have to stay: dropping one would
// shift each symbol after it to the wrong class.
static_assert(kTraditionalSymbols.size() == kTraditional.symbols.count);
static_assert(kSimplifiedSymbols.size() == kSimplified.symbols.count);

// A run of consecutive classes, between two codes as their standard prints them.
struct CodeBlock {
    // Both ends belong to the block, and both are written lead byte first.
    int first;
    int last;
    int first_class;
};

// The place of a code among all codes of its code set, or -1 when its trail byte is not one that the set uses.
using Ordinal = int (*)(int published);

// A lead byte has 157 trail bytes, 0x40 to 0x7E and 0xA1 to 0xFE. Subtracting 34 closes the gap
// between them: 0xA1 becomes 127, right after 0x7E, which is 126. Ordinals do not start at 0, so
// only the difference between two of them means anything.
int big5_ordinal(int published) {
    const int trail = published & 0xFF;
    if (trail < 0x40 || (trail > 0x7E && trail < 0xA1) || trail == 0xFF) return -1;
    return (published >> 8) * 157 + (trail < 0x7F ? trail : trail - 34);
}

// There are 94 trail bytes, 0xA1 to 0xFE, with no gap to close.
int euc_ordinal(int published) {
    const int trail = published & 0xFF;
    return trail < 0xA1 || trail == 0xFF ? -1 : (published >> 8) * 94 + trail;
}

// There are 188 trail bytes, 0x40 to 0xFC without 0x7F. Adding 1 to those below the gap makes 0x7E
// the neighbour of 0x80.
int sjis_ordinal(int published) {
    const int trail = published & 0xFF;
    if (trail < 0x40 || trail == 0x7F || trail > 0xFC) return -1;
    return (published >> 8) * 188 + (trail < 0x7F ? trail + 1 : trail);
}

int class_in_blocks(Code code, Ordinal ordinal, std::initializer_list<CodeBlock> blocks) {
    const int published = lead_first(code);
    // This has to come before the blocks: an impossible trail byte can still lie numerically
    // between a block's ends and would get the class of another code.
    if (ordinal(published) < 0) return -1;
    for (const CodeBlock& block : blocks)
        if (published >= block.first && published <= block.last)
            return block.first_class + ordinal(published) - ordinal(block.first);
    return -1;
}

int kana_class(Code code) {
    // The search compares codes lead byte first, so the list must stay sorted in that form; a
    // character added out of order could make others impossible to find.
    const auto found = std::ranges::lower_bound(kJapaneseKanaClasses, lead_first(code), {}, lead_first);
    if (found == kJapaneseKanaClasses.end() || *found != code) return -1;
    return static_cast<int>(found - kJapaneseKanaClasses.begin());
}

int class_in_range(const ClassRange& range, std::u16string_view characters, Code code) {
    // Cutting the list to the range's count keeps the last three marks out of the sets that have
    // only 32: there the code 0xA9 gives -1, while in Japanese it gives 6592 + 33 = 6625.
    const std::size_t offset = characters.substr(0, range.count).find(code);
    return offset == std::u16string_view::npos ? -1 : range.first + static_cast<int>(offset);
}

}  // namespace

int code_to_class(CharacterSet set, Code code) {
    switch (set) {
        case CharacterSet::Traditional:
            // Each block fills its range exactly. 0xC67E lies 34 * 157 + 62 = 5400 places after
            // 0xA440, which makes it the last class of the first level, and the second block goes
            // on from 5401.
            return class_in_blocks(code, big5_ordinal, {{0xA440, 0xC67E, 0}, {0xC940, 0xF9DC, 5401}});
        case CharacterSet::Simplified:
            return class_in_blocks(code, euc_ordinal, {{0xB0A1, 0xD7F9, 0}, {0xD8A1, 0xF7FE, 3755}});
        case CharacterSet::Japanese:
            // Below lead byte 0x88 the codes with a class are scattered, so they are listed and
            // not computed. The list holds 147 characters, which is why the first kanji block
            // starts at class 147.
            if (lead_byte(code) < 0x88) return kana_class(code);
            // The second level takes two blocks because the lead bytes jump from 0x9F to 0xE0. The
            // first of them holds 1410 codes, so the other starts at 3112 + 1410 = 4522.
            return class_in_blocks(code, sjis_ordinal,
                                   {{0x889F, 0x9872, 147}, {0x989F, 0x9FFC, 3112}, {0xE040, 0xEAA4, 4522}});
        case CharacterSet::Korean:
            return class_in_blocks(code, euc_ordinal, {{0xB0A1, 0xC8FE, 0}, {0xCAA1, 0xFDFE, 2350}});
    }
    return -1;
}

int ClassLayout::class_of(Code code) const {
    if (!is_double_byte(code))
        return std::max({class_in_range(letters, kLetters, code), class_in_range(digits, kDigits, code),
                         class_in_range(marks, kMarks, code)});
    if (const int native = code_to_class(set, code); native >= 0) return native;
    // Finds the first of two equal codes. Traditional 《 therefore gives 17244 + 19 = 17263; its
    // second class, 17299, is never returned from here.
    const auto symbol = std::ranges::find(symbol_codes, code);
    return symbol == symbol_codes.end() ? -1 : symbols.first + static_cast<int>(symbol - symbol_codes.begin());
}

const ClassLayout& class_layout(CharacterSet set) {
    // The order must be that of the CharacterSet enumerators, as in lists_of.
    static constexpr std::array kLayouts{&kTraditional, &kSimplified, &kJapanese, &kKorean};
    return *kLayouts[static_cast<std::size_t>(set)];
}

}  // namespace pg::ocr::cjk
