#pragma once

#include <string_view>

#include "ocr/script/glyph/glyph_node.h"

// Small tests of characters and of nodes that may be missing, so that a rule can read as a sentence.
namespace pg::ocr::script {

constexpr bool is_ascii_small(char16_t character) {
    return character >= u'a' && character <= u'z';
}
constexpr bool is_ascii_capital(char16_t character) {
    return character >= u'A' && character <= u'Z';
}
constexpr bool is_ascii_letter(char16_t character) {
    return is_ascii_small(character) || is_ascii_capital(character);
}
constexpr bool is_ascii_digit(char16_t character) {
    return character >= u'0' && character <= u'9';
}
constexpr bool is_ascii(char16_t character) {
    return character <= u'~';
}
constexpr bool is_west_european_letter(char16_t character) {
    return is_ascii_letter(character) || (character >= u'À' && character <= u'ÿ');
}

// The Vietnamese letters on O and on U, whose two cases differ only in size.
inline constexpr std::u16string_view kCapitalOAndUFamilies = u"ÒÓÔÕƠỌỎỐỒỔỖỘỚỜỞỠỢÙÚŨƯỤỦỨỪỬỮỰ";
inline constexpr std::u16string_view kSmallOAndUFamilies = u"òóôõơọỏốồổỗộớờởỡợùúũưụủứừửữự";

// The Vietnamese letters that bear two marks, one over the other or one over and one under, and those that bear one.
inline constexpr std::u16string_view kVietnameseTwoMarked =
    u"ấầẩẫậắằẳẵặếềểễệốồổỗộớờởỡợứừửữựẤẦẨẪẬẮẰẲẴẶẾỀỂỄỆỐỒỔỖỘỚỜỞỠỢỨỪỬỮỰ";
inline constexpr std::u16string_view kVietnameseOneMarked =
    u"àáâãèéêìíòóôõùúýăĩũơưạảẹẻẽỉịọỏụủỳỵỷỹđÀÁÂÃÈÉÊÌÍÒÓÔÕÙÚÝĂĨŨƠƯẠẢẸẺẼỈỊỌỎỤỦỲỴỶỸĐ";

// The marks that the Vietnamese letters of a text bear, a letter of two marks counting two.
inline int count_vietnamese_marks(std::u16string_view text) {
    int marks = 0;
    for (const char16_t letter : text)
        marks += kVietnameseTwoMarked.find(letter) != std::u16string_view::npos   ? 2
                 : kVietnameseOneMarked.find(letter) != std::u16string_view::npos ? 1
                                                                                  : 0;
    return marks;
}

// All of these are false, null or 0 for a missing node.
inline bool is_glyph(const GlyphNode* node) {
    return !is_missing_or_blank(node);
}
inline bool is_space(const GlyphNode* node) {
    return node && node->blank;
}
inline bool is_letter(const GlyphNode* node) {
    return node && node->is_letter();
}
inline bool is_small(const GlyphNode* node) {
    return node && node->is_small();
}
inline bool is_capital(const GlyphNode* node) {
    return node && node->is_capital();
}
inline bool is_digit(const GlyphNode* node) {
    return node && node->is_digit();
}
inline bool is_sign(const GlyphNode* node) {
    return node && node->is_sign();
}
inline bool reads(const GlyphNode* node, std::u16string_view any_of) {
    return node && node->reads_any(any_of);
}
inline char16_t character_of(const GlyphNode* node) {
    return node ? node->character() : u'\0';
}
inline GlyphNode* node_before(const GlyphNode* node) {
    return node ? node->prev : nullptr;
}
inline GlyphNode* node_after(const GlyphNode* node) {
    return node ? node->next : nullptr;
}

// 1 for glyphs in adjacent columns, 0 or less when they overlap.
inline int step_between(const GlyphNode& left, const GlyphNode& right) {
    return right.box.left - left.box.right;
}

}  // namespace pg::ocr::script
