/*
 * Builds and searches the glyph classes of a script. A class's id is its position, and the
 * classes, their sequences and their look-alikes lie in parallel vectors that grow together in
 * add. A hash map leads from text to id, and the character lookups go through it. The constructor
 * lays down the shared classes; a script's builder then appends its own and edits them by
 * character. Classes must therefore be added before they are named in attributes, groups or small
 * lists.
 */
#include "ocr/script/glyph/class_table.h"

#include <algorithm>
#include <stdexcept>

namespace pg::ocr::script {
namespace {

using namespace position;

void set_common_attributes(ClassTable& table) {
    // These lists name each of the 94 shared characters exactly once. That matters because a call
    // overwrites earlier flags: a character in two lists would keep only the later ones.
    table.set_attributes(u"aemn=", XHeightBody);
    // CaseShared stands on both cases of a letter: these eight and "p" have their capitals marked
    // below.
    table.set_attributes(u"cosuvwxz", XHeightBody | CaseShared);
    table.set_attributes(u"bdhkABDEFGHKLMNQRTY023456789#$%&<>?", Tall);
    table.set_attributes(u"COPSUVWXZ", Tall | CaseShared);
    table.set_attributes(u"*+", XHeightBody | Tall);
    table.set_attributes(u"gqy", Descender);
    table.set_attributes(u"p", Descender | XHeightBody | CaseShared);
    table.set_attributes(u"J@", Tall | Descender);
    table.set_attributes(u"r;:", Narrow | XHeightBody);
    table.set_attributes(u"ilI1!{}|", Narrow | Tall);
    table.set_attributes(u"t", Narrow | Tall | XHeightBody);
    table.set_attributes(u"fj()[]/\\", Narrow | Tall | Descender);
    table.set_attributes(u"'\"", HighMark | SmallMark);
    table.set_attributes(u"~", HighMark | FlatMark);
    table.set_attributes(u"`^", HighMark | SmallMark | Narrow);
    table.set_attributes(u"_", LowMark | FlatMark);
    table.set_attributes(u",.", LowMark | SmallMark | FlatMark | Narrow);
    table.set_attributes(u"-", MiddleMark | SmallMark | FlatMark | XHeightBody);
}

void set_common_traits(ClassTable& table) {
    table.edit(u"abdeghkmnquyABDEFGHKMNQRTUY2345689", [](GlyphClass& cls) { cls.anchor = true; });
    table.edit(u"abcdeghkmnoqrsuvwxyzABCDEFGHIKMNOPQRSTUVWXYZ02345689&",
               [](GlyphClass& cls) { cls.weak_anchor = true; });
    table.edit(u"cgoprsuvwxzCGOPSUVWXZ09-_',.", [](GlyphClass& cls) { cls.easy_override = true; });
    table.edit(u"bdfhijmnpqrtuBDEFHIJLPTU018!()-_=+[]:|", [](GlyphClass& cls) { cls.shows_slant = true; });
    table.edit(u"oO", [](GlyphClass& cls) { cls.digit_shape = DigitShapeClass::DigitOrSign; });
    // Must come after the classes are added: add gave "1" and "|" the shape DigitOrSign, which
    // this replaces with Stroke.
    table.edit(u"lI1|", [](GlyphClass& cls) { cls.digit_shape = DigitShapeClass::Stroke; });
}

}  // namespace

// The order fixes the ids: small letters 0 to 25, capitals 26 to 51, digits 52 to 61, signs 62 to
// 93. A script's own classes start at 94.
ClassTable::ClassTable(Script script) : script_(script) {
    add_each(u"abcdefghijklmnopqrstuvwxyz", ClassKind::Small);
    add_each(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", ClassKind::Capital);
    add_each(u"0123456789", ClassKind::Digit);
    add_each(u"`~!@#$%^&*()-_=+[{]};:'\"<,>.?/\\|", ClassKind::Sign);
    set_common_attributes(*this);
    set_common_traits(*this);
    add_small_classes(u"`^*-'\",.");
    // Differs from the list above at the ends: "." is only there, and "_", "=" and "~" are only
    // here.
    add_small_wide_classes(u"`^*-'\",_=~");
}

const GlyphClass& ClassTable::operator[](char16_t character) const {
    const GlyphClass* cls = find(character);
    if (!cls) throw std::out_of_range("The script has no class for this character");
    return *cls;
}

// The pointer leads into the vector of classes, so a later add may invalidate it.
const GlyphClass* ClassTable::find(std::u16string_view sequence) const {
    const auto found = by_sequence_.find(std::u16string(sequence));
    return found == by_sequence_.end() ? nullptr : &classes_[index_of(found->second)];
}

// Looks only at the mates of `cls`. A class is not its own mate, so comparing it with itself gives
// false.
bool ClassTable::in_confusable_group(const GlyphClass& cls, const GlyphClass& other) const {
    const auto mates = confusable_mates(cls.id);
    return std::ranges::find(mates, other.id) != mates.end();
}

// The id is the size before the append, so the class goes in last. An empty sequence throws.
// Letters keep the default set and digit shape of GlyphClass. The returned reference holds only
// until the next add.
GlyphClass& ClassTable::add(std::u16string_view sequence, ClassKind kind, GlyphPositionFlags attributes) {
    GlyphClass cls{.id = class_at(size()), .character = sequence.at(0), .attributes = attributes, .kind = kind};
    cls.is_sequence = sequence.size() > 1;
    if (!cls.is_letter()) {
        cls.set = cls.is_digit() ? CharacterSets::Digits : CharacterSets::Signs;
        cls.digit_shape = DigitShapeClass::DigitOrSign;
    }
    // Does not overwrite: if a sequence is added twice, lookups keep finding the first class,
    // though the second still takes an id.
    by_sequence_.emplace(sequence, cls.id);
    sequences_.emplace_back(sequence);
    mates_.emplace_back();
    return classes_.emplace_back(cls);
}

void ClassTable::add_each(std::u16string_view characters, ClassKind kind) {
    for (std::size_t i = 0; i < characters.size(); ++i) add(characters.substr(i, 1), kind);
}

void ClassTable::set_attributes(std::u16string_view characters, GlyphPositionFlags attributes) {
    edit(characters, [&](GlyphClass& cls) { cls.attributes = attributes; });
}

// For "lI1|" the mates of "I" become "l", "1" and "|". Clearing first means that a regrouped class
// drops its old mates, but those still list it.
void ClassTable::add_confusable_groups(std::u16string_view groups) {
    while (!groups.empty()) {
        const std::u16string_view group = groups.substr(0, groups.find(u' '));
        for (char16_t member : group) {
            std::vector<ClassId>& mates = mates_[index_of((*this)[member].id)];
            mates.clear();
            for (char16_t mate : group)
                if (mate != member) mates.push_back((*this)[mate].id);
        }
        // Drops the group and its space. The last group has no space after it, and removing more
        // than is left would be undefined, hence the minimum.
        groups.remove_prefix(std::min(groups.size(), group.size() + 1));
    }
}

void ClassTable::add_small_classes(std::u16string_view characters) {
    for (char16_t character : characters) small_.push_back((*this)[character].id);
}

void ClassTable::add_small_wide_classes(std::u16string_view characters) {
    for (char16_t character : characters) small_wide_.push_back((*this)[character].id);
}

}  // namespace pg::ocr::script
