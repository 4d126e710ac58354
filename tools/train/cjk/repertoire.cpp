/*
 * Lists the glyphs that a classifier for one character set learns, each with what to draw, the
 * code to report, its class, a rarity and its worth in templates. The glyphs come from the set's
 * own code table, then from the layout's symbols and the guests, then from ASCII, and a final sort
 * brings those of one class together. Class and code are separate, so a class can hold several
 * glyphs that read differently.
 */
#include "tools/train/cjk/repertoire.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "ocr/cjk/classifier/char_classifier.h"
#include "ocr/core/cjk_literals.h"
#include "tools/train/cjk/usage.h"

namespace pg::train::cjk {
namespace {

using ocr::big5;
using ocr::double_byte;
using ocr::gb;
using ocr::ksc;
using ocr::sjis;

// Rarities. model_file() multiplies them by kDimensions and adds them to a template's distance, so
// a rarer glyph must fit that much better to win.
constexpr int kUncommon = 60;
constexpr int kRare = 130;
constexpr int kVeryRare = 260;
constexpr double kMinorWorth = 30;
constexpr int kMinorTemplates = 8;

// A shape that has no class of its own, or that stands in for a class's nominal character.
struct Guest {
    std::u32string_view drawn;
    Code host;
    Code code;
    int rarity = 0;
};

// The vertical brackets move into the classes of ⌒ and ︶ but report the code of the upright
// bracket: ﹁ sits with ⌒ and reads as 「.
constexpr Guest kSimplifiedGuests[] = {
    {U"︵", gb(u'⌒'), gb(u'⌒')},
    {U"﹁", gb(u'⌒'), gb(u'「'), kUncommon},
    {U"﹂", gb(u'︶'), gb(u'」'), kUncommon},
    {U"﹃", gb(u'⌒'), gb(u'『'), kUncommon},
    {U"﹄", gb(u'︶'), gb(u'』'), kUncommon},
    {U"︽", gb(u'⌒'), gb(u'《'), kUncommon},
    {U"︾", gb(u'︶'), gb(u'》'), kUncommon},
    {U"…", gb(u'︶'), gb(u'…'), kUncommon},
};

// Several of these share a class with a character that looks the same. ー is drawn in the class of
// 一 and reads as 一, while ヘ joins へ but keeps its own code at a penalty.
constexpr Guest kJapaneseGuests[] = {
    {U"︵", sjis(u'⌒'), sjis(u'⌒')},
    {U"︶", sjis(u'∂'), sjis(u'∂')},
    {U"﹁﹁﹃", double_byte(0x81, 0xCA), double_byte(0x81, 0xCA)},
    {U"﹂﹂﹄", double_byte(0x81, 0xC7), double_byte(0x81, 0xC7)},
    {U"、", '`', '`'},
    {U"゛", '`', '`', kUncommon},
    {U"『", sjis(u'「'), sjis(u'「')},
    {U"』", sjis(u'」'), sjis(u'」')},
    {U"ー", sjis(u'一'), sjis(u'一')},
    {U"ヘ", sjis(u'へ'), sjis(u'ヘ'), kRare},
    {U"ベ", sjis(u'べ'), sjis(u'ベ'), kRare},
    {U"ペ", sjis(u'ぺ'), sjis(u'ペ'), kUncommon},
};

constexpr Guest kKoreanGuests[] = {
    {U"︵", double_byte(0xA1, 0xD2), double_byte(0xA1, 0xD2), kRare},
    {U"︶", double_byte(0xA1, 0xD3), double_byte(0xA1, 0xD3), kRare},
};

// Classes that are left without templates, unless a guest brings some.
constexpr std::u32string_view kNotDrawn = U"　⌒∂∇￢¬｜｀‵′";

// Marks that mostly lose to a commoner twin: the line's rules tell them apart by where they sit.
constexpr std::u32string_view kVeryRareMarks = U"`^_|\\{}<>‧·•・—―ⅠⅤⅩⅰⅴⅹ±×™®©〇○";
constexpr std::u32string_view kRareMarks =
    U"'\"‘’“”︻︼︽︾~*&$#@=+[]〔〕〈〉︿﹀ⅡⅢⅣⅥⅦⅧⅨⅪⅫⅱⅲⅳⅵⅶⅷⅸ仝〒ゐゑヰヱヂヅヲぢぺ";

// Pairs of a character and another that is read as it.
constexpr std::u32string_view kWideForms = U",，:：;；!！?？(（)）%％~～0０1１2２3３4４5５6６7７8８9９";
constexpr std::u32string_view kJapaneseForms = U"つっやゃゆゅよょアァイィエェオォツッヤャユュヨョ.・。゜";

// The value of the set is the index, so the tables here and in guests_of() must stand in the order
// of the enumerators.
const char16_t* codes_by_unicode(CharacterSet set) {
    using namespace ocr::cjk_literal_detail;
    return std::array<const char16_t*, 4>{kBig5Codes, kGbCodes, kSjisCodes, kKscCodes}[static_cast<std::size_t>(set)];
}

std::span<const Guest> guests_of(CharacterSet set) {
    return std::array<std::span<const Guest>, 4>{
        {{}, kSimplifiedGuests, kJapaneseGuests, kKoreanGuests}}[static_cast<std::size_t>(set)];
}

// Where several characters have the same code, emplace() keeps the first, which is the one with
// the lowest code point. The map runs in order of code, and add_native_glyphs() numbers the
// extension classes by that order.
std::map<Code, char32_t> characters_by_code(CharacterSet set) {
    constexpr char32_t kPrivateUse = 0xE000;
    constexpr char32_t kVerticalForms = 0xFE10;
    std::map<Code, char32_t> characters;
    const char16_t* codes = codes_by_unicode(set);
    // The ideographs between the private-use area and the vertical forms are duplicates.
    for (char32_t character = 0x80; character < 0xFFF0; ++character)
        if (codes[character] != 0 && (character < kPrivateUse || character >= kVerticalForms))
            characters.emplace(codes[character], character);
    return characters;
}

bool contains(std::u32string_view characters, char32_t character) {
    return characters.find(character) != characters.npos;
}

int rarity_of_minor(char32_t character, CharacterSet set) {
    if (contains(kVeryRareMarks, character)) return kVeryRare;
    // A piece of an ideograph easily passes for a Latin letter, and the line then sees no reason to cut again.
    const bool is_letter = character < 0x80 && kLetters.find(static_cast<char16_t>(character)) != kLetters.npos;
    return contains(kRareMarks, character) || (is_letter && set != CharacterSet::Korean) ? kRare : 0;
}

Glyph minor_glyph(char32_t character, Code code, int class_index, Group group, CharacterSet set) {
    const int rarity = rarity_of_minor(character, set);
    // The character stands three times in `drawn` and each twin that is read as it is added once,
    // so a comma holds three commas and one full-width comma.
    Glyph glyph{{character, character, character}, code, class_index, group, rarity, kMinorWorth, kMinorTemplates};
    // Every pixel of a full stop or comma changes its outline, so they have many shapes. And no phrase holds を, so
    // phrase correction would trade it for any runner-up that makes a word.
    if (contains(U".,を", character)) {
        glyph.worth = 10 * kMinorWorth;
        glyph.most_templates = character == U'.' ? 32 : 15;
    }
    for (const std::u32string_view pairs : {kWideForms, set == CharacterSet::Japanese ? kJapaneseForms : U""})
        for (std::size_t i = 0; i < pairs.size(); i += 2)
            if (pairs[i] == character) glyph.drawn += pairs[i + 1];
    return glyph;
}

// Nothing for the commonest sixth of the first level, then more with each doubling of the rank.
Glyph first_level_glyph(char32_t character, Code code, int class_index, int rank, const ClassLayout& layout) {
    // With 6000 characters in the first level, ranks up to 999 give 0, rank 2449 gives 0.5 and
    // rank 5999 gives 1. The middle one gets rarity 65 and worth 6.5. The clamp holds ranks beyond
    // the level at 1.
    const double common = layout.first_level.count / 6.0;
    const double rareness = std::clamp(std::log((rank + 1) / common) / std::log(6.0), 0.0, 1.0);
    return {.drawn = {character},
            .code = code,
            .class_index = class_index,
            .rarity = static_cast<int>(kRare * rareness),
            .worth = 10 - 7 * rareness,
            .most_templates = layout.set == CharacterSet::Korean ? 14 : 8};
}

void add_native_glyphs(std::vector<Glyph>& glyphs, const ClassLayout& layout, const UsageRanks& usage) {
    // Extension classes are handed out one by one to ideographs of the traditional set that have
    // no class, until the range is full; the rest get no glyph.
    int next_extension = layout.extension.first;
    for (const auto& [code, character] : characters_by_code(layout.set)) {
        const int class_index = code_to_class(layout.set, code);
        const bool is_ideograph_or_syllable = character >= 0x3400 && character < 0xD800;
        const int rank = usage.rank_of(character);
        // This test must come first, because a second-level ideograph would also pass the next one
        // and be taken for first level.
        if (layout.second_level.contains(class_index)) {
            // The rarity is set only where the layout has no penalty of its own for the second
            // level, so that the two do not add up.
            const int rarity = layout.second_level_penalty == 0 ? kRare : 0;
            // The worth falls from 2 at rank 0 to 1.5 at rank 1000 and never below 1.
            glyphs.push_back({{character}, code, class_index, Group::SecondLevel, rarity, 1 + 1000.0 / (rank + 1000)});
        } else if (class_index >= 0 && is_ideograph_or_syllable) {
            glyphs.push_back(first_level_glyph(character, code, class_index, rank, layout));
        } else if (class_index >= 0) {
            glyphs.push_back(minor_glyph(character, code, class_index, Group::Kana, layout.set));
        } else if (is_ideograph_or_syllable && layout.set == CharacterSet::Traditional &&
                   layout.extension.contains(next_extension)) {
            glyphs.push_back({{character}, code, next_extension++, Group::Extension});
        }
    }
}

void add_symbol_glyphs(std::vector<Glyph>& glyphs, const ClassLayout& layout) {
    const std::map<Code, char32_t> characters = characters_by_code(layout.set);
    for (int offset = 0; offset < layout.symbols.count; ++offset) {
        const auto found = characters.find(layout.symbol_codes[offset]);
        // The class number comes from the offset, so a symbol that is passed over leaves its class
        // empty and the others do not shift.
        if (found == characters.end() || contains(kNotDrawn, found->second)) continue;
        glyphs.push_back(
            minor_glyph(found->second, found->first, layout.symbols.first + offset, Group::Symbol, layout.set));
        // The range from Ⅰ to just before ⓿ holds numerals and circled characters, but arrows and
        // mathematical operators too. Their worth drops from 30 to 3, which leaves more templates
        // for the rest.
        if (glyphs.back().drawn[0] >= U'Ⅰ' && glyphs.back().drawn[0] < U'⓿') glyphs.back().worth = 3;
    }
    // The host picks the class and the code is what gets reported. Guests skip minor_glyph(), so
    // their rarity is the one in the table and no twins are added.
    for (const Guest& guest : guests_of(layout.set))
        glyphs.push_back({std::u32string(guest.drawn), guest.code, layout.class_of(guest.host), Group::Symbol,
                          guest.rarity, kMinorWorth, kMinorTemplates});
}

void add_ascii_glyphs(std::vector<Glyph>& glyphs, const ClassLayout& layout) {
    // This one code is drawn as ™ but keeps its own value, both as the code reported and for
    // finding the class.
    constexpr Code kTradeMark = 0x99;
    // Only as many marks as the layout has classes for are taken. In the Japanese set the
    // backquote is left out, because its class is lent to the guests 、 and ゛.
    for (const std::u16string_view codes : {kLetters, kDigits, kMarks.substr(0, layout.marks.count)})
        for (const Code code : codes)
            if (code != '`' || layout.set != CharacterSet::Japanese)
                glyphs.push_back(minor_glyph(code == kTradeMark ? U'™' : code, code, layout.class_of(code),
                                             Group::Ascii, layout.set));
}

}  // namespace

Result<std::vector<Glyph>> repertoire(CharacterSet set) {
    const auto usage = UsageRanks::read(set);
    if (!usage) return fail(usage.error());
    std::vector<Glyph> glyphs;
    add_native_glyphs(glyphs, class_layout(set), *usage);
    add_symbol_glyphs(glyphs, class_layout(set));
    add_ascii_glyphs(glyphs, class_layout(set));
    // model_file() finds the bounds of each class by binary search, which needs this order. Being
    // stable, the sort keeps the glyphs of a class in the order they were added.
    std::ranges::stable_sort(glyphs, {}, &Glyph::class_index);
    return glyphs;
}

}  // namespace pg::train::cjk
