/*
 * Decides which classes may be matched against a box, from its shape and from what the request
 * allows. A wide, tall or small box goes through candidates_by_shape, which takes a short fixed
 * list from the set's ClassLists and turns its codes into class numbers. A box of ordinary
 * proportions works the other way round: a cluster offers classes and admits_cluster_member turns
 * some of them away. Both read the same ClassLists, so its parts must be kept in step: a symbol
 * class refused for ordinary boxes needs a place in a shape list to be matched at all.
 */
#include "ocr/cjk/classifier/class_filter.h"

#include <string_view>

#include "ocr/cjk/classifier/code_lists.h"

namespace pg::ocr::cjk {
namespace {

using Codes = std::span<const Code>;
using Ascii = std::u16string_view;

// Gives a list of codes a home that outlives the table that names it.
template <auto kCodes>
constexpr auto kList = kCodes;

// What a box of one shape can be.
struct ShapeList {
    // These are spans and views, so what they point to must have static storage; kList provides it
    // for a list written in place.
    Codes first_level{};
    Codes second_level{};
    Codes symbols{};
    Ascii letters{};
    Ascii digits{};
    Ascii marks{};
};

// The seven shape lists are what list_for chooses among; the members from is_ordinary_symbol on
// serve admits_cluster_member instead.
struct ClassLists {
    ShapeList small;
    ShapeList small_wide;
    ShapeList small_tall;
    ShapeList wide;
    ShapeList very_wide;
    ShapeList tall;
    ShapeList very_tall;
    bool small_symbols_always = false;  // even when the request admits none of the set's own characters

    // A box of ordinary proportions.
    bool (*is_ordinary_symbol)(int offset);
    Ascii thin_letters;  // the letters that it cannot be
    Ascii ordinary_marks;
};

constexpr Ascii kSmallMarks = u"`~^&-;:'\",.";
constexpr Ascii kSmallWideMarks = u"~-";
constexpr Ascii kSmallTallMarks = u":,";
constexpr Ascii kVeryTallLetters = u"ilI";
constexpr Ascii kVeryTallDigits = u"1";

// Both Chinese sets share their ASCII and differ in their own codes. For an extreme shape the
// codes stay the same and the ASCII alone narrows: a tall box can be any of 21 letters, a very
// tall one just i, l or I.
constexpr ClassLists chinese_lists(Codes small_symbols, Codes small_wide_symbols, ShapeList wide, ShapeList tall,
                                   bool (*is_ordinary_symbol)(int)) {
    // Letters, digits or marks already in the list passed in are dropped, so callers fill in the
    // code lists alone.
    const auto with_ascii = [](ShapeList list, Ascii letters, Ascii digits, Ascii marks) {
        return ShapeList{list.first_level, list.second_level, list.symbols, letters, digits, marks};
    };
    return {
        .small = {.symbols = small_symbols, .marks = kSmallMarks},
        .small_wide = {.symbols = small_wide_symbols, .marks = kSmallWideMarks},
        .small_tall = {.marks = kSmallTallMarks},
        .wide = with_ascii(wide, {}, {}, u"`~-_="),
        .very_wide = with_ascii(wide, {}, {}, u"~-_"),
        .tall = with_ascii(tall, u"bcdfghijklpqrstyEGIJS", kDigits, u"!$%&()[{]};:',?/\\|"),
        .very_tall = with_ascii(tall, kVeryTallLetters, kVeryTallDigits, u"!()[{]};:|"),
        .is_ordinary_symbol = is_ordinary_symbol,
        .thin_letters = u"ijl",
        .ordinary_marks = u"~@#$%&*+,.?/",
    };
}

// The offsets count from the first symbol class: 0 is 。 and 27 is 「, so 1 to 26 are refused for an
// ordinary box. 《 stands at 19 and again at 55, so its first class is refused and its second
// admitted.
constexpr ClassLists kTraditionalLists =
    chinese_lists(kList<big5(u"。、，‘’“”‵′‧「」『』﹃﹄")>, kList<big5(u"…—")>,
                  {.first_level = kList<big5(u"一二工心皿")>, .symbols = kList<big5(u"…—︵︶︻︼︽︾︿﹀﹁﹂﹃﹄")>},
                  {.first_level = kList<big5(u"卜丫弓白目旨自貝")>,
                   .second_level = kList<big5(u"彳爿")>,
                   .symbols = kList<big5(u"【】《》「」『』ⅠⅡⅰⅱ")>},
                  [](int offset) { return offset == 0 || offset >= 27; });

// Offset 2 is the ideographic space, 60 is Ⅰ, which the tall list names, and 81 and 82 are the
// column's round brackets, which the wide list names.
constexpr ClassLists kSimplifiedLists =
    chinese_lists(kList<gb(u"。、，‘’“”｀·")>, {},
                  {.first_level = kList<gb(u"二工皿心一")>,
                   .second_level = kList<gb(u"丶亠冖厶艹廾夂宀灬")>,
                   .symbols = kList<gb(u"⌒︶")>},
                  {.first_level = kList<gb(u"白贝卜弓目丫旨自")>,
                   .second_level = kList<gb(u"丨丿丶刂亻嬴讠卩阝厶扌彳彡犭饣忄丬爿氵纟攵殳礻钅衤")>,
                   .symbols = kList<gb(u"〔〕〈〉《》「」『』【】ⅠⅡ")>},
                  [](int offset) { return offset <= 80 && offset != 2 && offset != 60; });

constexpr Ascii kTallLetters = u"bcdfghijklpqrstyAEFGIJLSTX";

constexpr auto kJapaneseFullStop = sjis(u"。");
constexpr auto kJapaneseWideRadicals = sjis(u"亠冖宀");
// These must be the very codes that kJapaneseSymbols gives its column brackets, at offsets 0, 1,
// 16 and 17, or class_of will not find their classes.
constexpr std::array kJapaneseColumnBrackets{sjis(u'⌒'), sjis(u'∂'), double_byte(0x81, 0xCA), double_byte(0x81, 0xC7)};
constexpr auto kJapaneseTall = sjis(u"うきくさしとまもりイトドミリ卜シヤルン");
constexpr auto kJapaneseTallRadicals = sjis(u"丿亅冫");
constexpr auto kJapaneseCorners = sjis(u"「」");
constexpr Ascii kJapaneseWideMarks = u"~-_=";
constexpr Ascii kJapaneseTallMarks = u"!$%&()[{]};:,?/\\|";

// Offset 15 is the full stop. It is refused for ordinary boxes because the three small lists name
// it, and small_symbols_always keeps it there even when the request is not for native characters.
constexpr ClassLists kJapaneseLists{
    .small = {.symbols = kJapaneseFullStop, .marks = kSmallMarks},
    .small_wide = {.symbols = kJapaneseFullStop, .marks = kSmallWideMarks},
    .small_tall = {.symbols = kJapaneseFullStop, .marks = kSmallTallMarks},
    .wide = {kList<sjis(u"いへエニハユ心一二")>,
             kJapaneseWideRadicals,
             kJapaneseColumnBrackets,
             {},
             {},
             kJapaneseWideMarks},
    .very_wide = {kList<sjis(u"一")>, kJapaneseWideRadicals, kJapaneseColumnBrackets, {}, {}, kJapaneseWideMarks},
    .tall = {kJapaneseTall, kJapaneseTallRadicals, kJapaneseCorners, kTallLetters, kDigits, kJapaneseTallMarks},
    .very_tall = {kJapaneseTall, kJapaneseTallRadicals, kJapaneseCorners, kVeryTallLetters, kVeryTallDigits,
                  kJapaneseTallMarks},
    .small_symbols_always = true,
    .is_ordinary_symbol = [](int offset) { return offset != 15; },
    .thin_letters = u"ijlI",
    .ordinary_marks = u"~@#$%&*+,>.?/\\\x99\xA9\xAE",
};

constexpr std::array kKoreanWideSymbols{double_byte(0xA1, 0xD2), double_byte(0xA1, 0xD3), ksc(u'…')};
// 一 is a Hanja here and so sits in the second level: it is a candidate only when the request
// admits that level as well.
constexpr ShapeList kKoreanWide{.second_level = kList<ksc(u"一")>, .symbols = kKoreanWideSymbols, .marks = u"`~-_="};
constexpr auto kKoreanTallSymbols = ksc(u"｜");
constexpr Ascii kKoreanTallMarks = u"!$%&()[{]};:'<,>?/\\|";

// Offsets 0 and 3 are the two classes that hold the ideographic space. The other eight symbols are
// refused for ordinary boxes and reached through the shape lists.
constexpr ClassLists kKoreanLists{
    .small = {.symbols = kList<ksc(u"‘’“”")>, .marks = kSmallMarks},
    .small_wide = {.symbols = kKoreanWideSymbols, .marks = kSmallWideMarks},
    .small_tall = {.symbols = kList<ksc(u"‘’")>, .marks = kSmallTallMarks},
    .wide = kKoreanWide,
    .very_wide = kKoreanWide,
    .tall = {{}, {}, kKoreanTallSymbols, kTallLetters, kDigits, kKoreanTallMarks},
    .very_tall = {{}, {}, kKoreanTallSymbols, kVeryTallLetters, kVeryTallDigits, kKoreanTallMarks},
    .is_ordinary_symbol = [](int offset) { return offset == 0 || offset == 3; },
    .thin_letters = u"ijlI",
    .ordinary_marks = u"~@#$%&*=+<,>.?/",
};

const ClassLists& lists_of(const ClassLayout& layout) {
    // Indexed by the enumerator's value, so the order must be that of CharacterSet.
    static constexpr std::array kAll{&kTraditionalLists, &kSimplifiedLists, &kJapaneseLists, &kKoreanLists};
    return *kAll[static_cast<std::size_t>(layout.set)];
}

// The order of the tests matters: small is asked first, so a small wide box never gets the full
// wide list, and extreme has no effect on it. A box with no shape flag gets an empty list.
ShapeList list_for(const ClassLists& lists, const ShapeFlags& shape) {
    if (shape.small) return shape.wide ? lists.small_wide : shape.tall ? lists.small_tall : lists.small;
    if (shape.wide) return shape.extreme ? lists.very_wide : lists.wide;
    if (shape.tall) return shape.extreme ? lists.very_tall : lists.tall;
    return {};
}

}  // namespace

// The class must belong to the layout, from 0 up to class_count(). The ranges are tried in turn
// and whatever is left over is taken for a mark, so an index outside them would read beyond
// kMarks.
bool admits_cluster_member(const ClassLayout& layout, const CjkCharRequest& request, int class_index) {
    const bool native = request.native && !request.alphanumeric_only;
    if (layout.first_level.contains(class_index)) return native;
    if (layout.second_level.contains(class_index)) return native && request.second_level;
    if (layout.extension.contains(class_index)) return native && request.extension;

    const ClassLists& lists = lists_of(layout);
    if (layout.symbols.contains(class_index))
        return native && lists.is_ordinary_symbol(class_index - layout.symbols.first);
    // In the Traditional set, i is class 17346 + 8 = 17354 and is refused here; a very tall box
    // can still be read as i.
    if (layout.letters.contains(class_index))
        return request.letters && lists.thin_letters.find(kLetters[class_index - layout.letters.first]) == Ascii::npos;
    if (layout.digits.contains(class_index)) return request.digits;
    return lists.ordinary_marks.find(kMarks[class_index - layout.marks.first]) != Ascii::npos;
}

// The order of the calls to add is the order of competition, so moving one changes the result and
// not just the layout of the code.
std::vector<int> candidates_by_shape(const ClassLayout& layout, const CjkCharRequest& request) {
    const ClassLists& lists = lists_of(layout);
    const ShapeList list = list_for(lists, request.shape);
    std::vector<int> classes;
    const auto add = [&](const auto& codes) {
        // Every code in the lists must have a class in this layout: the -1 that class_of gives for
        // an unknown code would be added like any other number.
        for (const Code code : codes) classes.push_back(layout.class_of(code));
    };
    if (request.native) add(list.first_level);
    if (request.native && request.second_level) add(list.second_level);
    if (request.native || (request.shape.small && lists.small_symbols_always)) add(list.symbols);
    if (request.letters) add(list.letters);
    if (request.digits) add(list.digits);
    // Marks depend on no flag of the request, just as in admits_cluster_member.
    add(list.marks);
    return classes;
}

}  // namespace pg::ocr::cjk
