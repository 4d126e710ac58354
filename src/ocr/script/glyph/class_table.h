#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ocr/core/language.h"
#include "ocr/script/glyph/glyph_class.h"

namespace pg::ocr::script {

// True when `script` is one of the others.
constexpr bool is_among(Script script, auto... others) {
    return ((script == others) || ...);
}

// The classes of one script, in the order of its model. Built once, then read-only and shared between threads.
class ClassTable {
public:
    // Starts with the 94 classes that all scripts share: a-z, A-Z, 0-9 and the ASCII signs, with their attributes,
    // their anchors and the lists of small and small wide glyphs.
    explicit ClassTable(Script script);

    Script script() const { return script_; }
    int size() const { return static_cast<int>(classes_.size()); }
    auto begin() const { return classes_.begin(); }
    auto end() const { return classes_.end(); }

    const GlyphClass& operator[](ClassId id) const { return classes_.at(index_of(id)); }
    // The class of a character that the script is known to have; throws std::out_of_range otherwise.
    const GlyphClass& operator[](char16_t character) const;
    // Null when no class stands for the character or the sequence.
    const GlyphClass* find(char16_t character) const { return find(std::u16string_view(&character, 1)); }
    const GlyphClass* find(std::u16string_view sequence) const;
    // All the characters that a class stands for.
    std::u16string_view sequence(ClassId id) const { return sequences_.at(index_of(id)); }

    // The other members of the class's group of look-alikes, in the group's order.
    std::span<const ClassId> confusable_mates(ClassId id) const { return mates_.at(index_of(id)); }
    bool in_confusable_group(const GlyphClass& cls, const GlyphClass& other) const;

    // What a low glyph can be, when it is not wide and when it is.
    std::span<const ClassId> small_classes() const { return small_; }
    std::span<const ClassId> small_wide_classes() const { return small_wide_; }

    // Building. Lists of characters name classes that were added before.
    GlyphClass& add(std::u16string_view sequence, ClassKind kind, GlyphPositionFlags attributes = {});
    void add_each(std::u16string_view characters, ClassKind kind);
    void edit(std::u16string_view characters, auto change) {
        for (char16_t character : characters) change(classes_[index_of((*this)[character].id)]);
    }
    void set_attributes(std::u16string_view characters, GlyphPositionFlags attributes);
    // Groups are separated by spaces. A class named in two groups keeps the mates of the later one.
    void add_confusable_groups(std::u16string_view groups);
    void add_small_classes(std::u16string_view characters);
    void add_small_wide_classes(std::u16string_view characters);

private:
    Script script_;
    std::vector<GlyphClass> classes_;
    std::vector<std::u16string> sequences_;
    std::vector<std::vector<ClassId>> mates_;
    std::unordered_map<std::u16string, ClassId> by_sequence_;
    std::vector<ClassId> small_;
    std::vector<ClassId> small_wide_;
};

// The look-alikes of plain Latin, with which most scripts' groups begin.
inline constexpr std::u16string_view kLatinConfusableGroups = u"-_ cC lI1| oO0 pP sS uU vV wW xX zZ";

// The table of one of the seven alphabetic scripts. The complex scripts build their own.
const ClassTable& alphabetic_classes(Script script);

}  // namespace pg::ocr::script
