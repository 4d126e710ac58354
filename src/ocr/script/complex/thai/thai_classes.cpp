/*
 * Builds the table of classes that a Thai glyph can be read as, and turns class sequences back
 * into spelt text. Single characters go in first, since each stack takes its attributes from its
 * consonant's entry. The table and the list of mark carriers are function statics built at first
 * use; the carriers come from the table, so building the table must not ask for them.
 */
#include "ocr/script/complex/thai/thai_classes.h"

#include <algorithm>

#include "ocr/script/complex/thai/stack_tables.h"

namespace pg::ocr::script::thai {
namespace {

using namespace position;

void add_range(ClassTable& table, char16_t first, char16_t last, ClassKind kind) {
    for (char16_t code = first; code <= last; ++code) table.add({&code, 1}, kind, XHeightBody);
}

void add_single_characters(ClassTable& table) {
    add_range(table, u'《', u'」', ClassKind::Sign);
    add_range(table, u'ก', u'ะ', ClassKind::CaselessLetter);
    add_range(table, u'า', u'ำ', ClassKind::CaselessLetter);
    add_range(table, u'฿', u'ๆ', ClassKind::CaselessLetter);
    add_range(table, u'๏', u'๏', ClassKind::CaselessLetter);
    add_range(table, u'๐', u'๙', ClassKind::Digit);
    add_range(table, u'๚', u'๛', ClassKind::CaselessLetter);

    table.set_attributes(u"ปฝฟำโใไ", Tall);
    table.set_attributes(u"ฎฏฤฦ", Descender);
    // How far tails and flourishes reach differs from one typeface to the next.
    table.set_attributes(u"ชซศษสฬฮ๒๔๕๖๗๘๙", XHeightBody | Tall);
    table.set_attributes(u"ญๅๆฯ๚", XHeightBody | Descender);
    table.set_attributes(u"ฐ฿《》「」", XHeightBody | Tall | Descender);
    table.set_attributes(u"เ", XHeightBody | Narrow);
    table.edit(u"ะารงวโใไๅ「」", [](GlyphClass& cls) { cls.attributes |= Narrow; });
    table.edit(u"กขคฆงจฉณดตถทธนบผพภมยรลวหอ", [](GlyphClass& cls) { cls.anchor = cls.weak_anchor = true; });
    table.edit(u"กดตถทนบปผพภมยหเแ", [](GlyphClass& cls) { cls.shows_slant = true; });
}

void add_stacks(ClassTable& table, std::u16string_view stacks) {
    while (!stacks.empty()) {
        const std::u16string_view stack = stacks.substr(0, stacks.find(u' '));
        // Takes the consonant's attributes from the table, so its single character must already be
        // there. XHeightBody goes because every mark makes the glyph reach higher or lower: "ก"
        // with U+0E34 ends up as Tall alone, with U+0E38 as Descender alone.
        GlyphPositionFlags attributes = table[stack[0]].attributes.without(XHeightBody);
        for (char16_t mark : stack.substr(1)) attributes |= is_lower_mark(mark) ? Descender : Tall;
        table.add(stack, ClassKind::CaselessLetter, attributes);
        // Drops the stack and its separator, so the lists need exactly one space after each stack,
        // the last included.
        stacks.remove_prefix(stack.size() + 1);
    }
}

ClassTable build_classes() {
    ClassTable table(Script::Thai);
    add_single_characters(table);
    add_stacks(table, kStacksWithOneMark);
    add_stacks(table, kStacksWithTwoMarks);
    table.add_confusable_groups(
        u"aล cC kKห lI1'|เ nกท oO0๐ pP sSธร uUนบม vV wWผพ xX zZ Jง -_ :ะ ',/ ขฃ คฅ ชซ ดต ฝฟฬ าๅใไ");
    return table;
}

std::optional<ClassId> find_carrier(const std::vector<ClassId>& carriers, std::u16string_view marks) {
    // Compares the marks without the consonant, so a carrier answers for its marks on whatever
    // consonant they stand.
    const auto found =
        std::ranges::find(carriers, marks, [](ClassId id) { return thai_classes().sequence(id).substr(1); });
    return found == carriers.end() ? std::nullopt : std::optional(*found);
}

std::vector<ClassId> find_carriers() {
    std::vector<ClassId> carriers;
    for (const GlyphClass& cls : thai_classes()) {
        const std::u16string_view marks = thai_classes().sequence(cls.id).substr(1);
        // is_sequence has to be tested before marks[0], because a class of one character leaves
        // the view empty. Stacks whose first mark is a lower one are passed over, and a set of
        // marks already carried is not added twice.
        if (cls.is_sequence && is_upper_mark(marks[0]) && !find_carrier(carriers, marks)) carriers.push_back(cls.id);
    }
    return carriers;
}

}  // namespace

const ClassTable& thai_classes() {
    static const ClassTable kClasses = build_classes();
    return kClasses;
}

std::u16string_view upper_marks(std::u16string_view sequence) {
    // Takes everything from the first upper mark to the end, so lower marks must come before upper
    // ones in a sequence. Without an upper mark the view is empty.
    return {std::ranges::find_if(sequence, is_upper_mark), sequence.end()};
}

void append_recomposed(std::u16string& text, std::u16string_view sequence) {
    // Steps back over one tone mark, since the ring is stored before it. "น", ring, tone mark and
    // then "า" give a size of 3 and before_tone 2, so the ring at 1 is erased and "ำ" goes after
    // the tone mark: "น้ำ".
    const std::size_t before_tone = text.size() - (!text.empty() && is_tone_mark(text.back()));
    if (is_one_of(sequence[0], u"าำ") && before_tone > 0 && text[before_tone - 1] == kNikhahit) {
        text.erase(before_tone - 1, 1);
        text += u'ำ';
    } else if (sequence == u"เ" && text.ends_with(u'เ')) {
        // Replaces the last character, so the text does not grow here, nor does it when a ring is
        // absorbed. Callers that keep something for each character must allow for that.
        text.back() = u'แ';
    } else {
        text += sequence;
    }
}

const std::vector<ClassId>& mark_carriers() {
    static const std::vector<ClassId> kCarriers = find_carriers();
    return kCarriers;
}

std::optional<ClassId> carrier_of(std::u16string_view marks) {
    return find_carrier(mark_carriers(), marks);
}

}  // namespace pg::ocr::script::thai
