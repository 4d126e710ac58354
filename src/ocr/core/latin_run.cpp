/*
 * Judges a recognised line in two stages. The codes are tried first: letters or digits close
 * together, digits that add up, or a telling first letter settle the answer at once. Otherwise
 * each child gets a class in `type`, the mean gap between neighbouring ideographs is measured, and
 * that gap feeds a spacing test and then a shape test. Those later tests read `type`, so they
 * depend on the classes having been assigned for the same line and language.
 */
#include "ocr/core/latin_run.h"

#include <optional>

#include "ocr/core/character_classes.h"

namespace pg::ocr {
namespace {

// The spans are inclusive Shift-JIS ranges, compared as whole two-byte values. A value inside a
// span passes even if its second byte forms no valid character.
bool is_kanji_or_kana(Code code) {
    const int value = lead_first(code);
    const bool kanji = value >= 0x889F && value <= 0xEEEC;
    const bool hiragana = value >= 0x829F && value <= 0x82F1;
    const bool katakana = value >= 0x8340 && value <= 0x8396;
    return kanji || hiragana || katakana;
}

// Relies on the three ideograph classes standing first in CharClass. An untouched `type` of 0
// passes as well, so classes must be assigned before this is asked.
bool is_cjk_char(const LayoutNode* node) {
    return node && node->type <= static_cast<int>(CharClass::KanjiOrKana);
}

// `node.prev` must exist. Edges are inclusive, so touching boxes give 1 (right 40, left 41), and
// overlapping ones are clamped to 0.
int gap_before(const LayoutNode& node) {
    return std::max(0, node.box.left - node.prev->box.right);
}

bool reads_as(const LayoutNode* node, std::u16string_view codes) {
    return node && codes.find(node->code()) != codes.npos;
}

bool is_alphanumeric(const LayoutNode* node) {
    return node && is_letter_or_digit(node->code());
}

// A CJK classifier reads some Latin letters as slashes and brackets, so those count beside a digit.
int digit_weight(const LayoutNode& digit) {
    // A 7 after a slash weighs 2, and so does a 1 before a full stop, so either alone reaches the
    // threshold of `codes_show_latin_run`; a plain 7 weighs 1.
    constexpr std::u16string_view kLetterLookalikes = u"/\\[]";
    return 1 + reads_as(digit.prev, kLetterLookalikes) + reads_as(digit.next, kLetterLookalikes) +
           (digit.code() == u'1' && reads_as(digit.next, u"."));
}

bool codes_show_latin_run(const LayoutNode& line) {
    int digits = 0;
    for (const LayoutNode& node : children(line)) {
        if (!is_alphanumeric(&node)) continue;
        // Weights add up over the whole line, so two plain digits are enough however far apart
        // they stand.
        if (is_digit(node.code()) && (digits += digit_weight(node)) >= 2) return true;
        if (!node.prev && reads_as(&node, u"Lt")) return true;
        // The neighbour after next counts too, so a single other character between two letters
        // does not hide the run.
        if (is_alphanumeric(node.next) || (node.next && is_alphanumeric(node.next->next))) return true;
    }
    return false;
}

std::optional<float> mean_cjk_gap(const LayoutNode& line) {
    int sum = 0;
    int count = 0;
    for (const LayoutNode& node : children(line)) {
        if (!is_cjk_char(&node) || !is_cjk_char(node.prev)) continue;
        sum += gap_before(node);
        ++count;
    }
    // Without two ideographs side by side there is no spacing to compare with, which differs from
    // a measured mean of 0.
    if (count == 0) return std::nullopt;
    return static_cast<float>(sum) / static_cast<float>(count);
}

// A short Latin word that was read as one ideograph has a space on either side.
bool has_spaced_out_char(const LayoutNode& line, float mean_gap) {
    // The mean is the divisor below.
    if (mean_gap == 0) return false;
    for (const LayoutNode& node : children(line)) {
        if (!is_cjk_char(node.prev) || !is_cjk_char(&node) || !is_cjk_char(node.next)) continue;
        const float left = static_cast<float>(gap_before(node)) / mean_gap;
        const float right = static_cast<float>(gap_before(*node.next)) / mean_gap;
        // Both gaps must be wide and roughly alike. With a mean of 5, gaps of 10 and 12 give 2.0
        // and 2.4 and pass; gaps of 10 and 20 give 2.0 and 4.0 and fail, since 0.6 * 4.0 exceeds
        // 2.0.
        if (left >= 1.8f && right >= 1.8f && 0.6f * right <= left && left <= 1.4f * right) return true;
    }
    return false;
}

// The line's only letter or digit stands at one end, cut by the picture's edge or far from the text.
bool only_letter_is_stray(const LayoutNode& line, float mean_height, float mean_gap, int image_width) {
    const LayoutNode* letter = nullptr;
    for (const LayoutNode& node : children(line)) {
        if (!is_alphanumeric(&node)) continue;
        if (letter) return false;
        letter = &node;
    }
    // Equal answers mean neighbours on both sides or on neither, so the letter is not at one end
    // of a longer line.
    if (!letter || (letter->prev != nullptr) == (letter->next != nullptr)) return false;
    const auto height = static_cast<float>(letter->box.height());
    if (height < 0.8f * mean_height || height > 1.2f * mean_height) return false;
    const bool touches_edge = letter->next ? letter->box.left < 2 : letter->box.right >= image_width - 1;
    // `gap_before` looks backwards, so for a leading letter the gap is asked of the character
    // after it.
    const int gap = gap_before(letter->next ? *letter->next : *letter);
    return touches_edge || static_cast<float>(gap) >= 3.5f * mean_gap;
}

float aspect_of(const LayoutNode& node) {
    return static_cast<float>(node.box.width()) / static_cast<float>(std::max(1, node.box.height()));
}

bool has_word_shaped_char(const LayoutNode& line, Language language, float mean_gap, int image_width) {
    float count = 0;
    float aspect_sum = 0;
    float height_sum = 0;
    for (const LayoutNode& node : children(line)) {
        if (!is_cjk_char(&node)) continue;
        height_sum += static_cast<float>(node.box.height());
        if (aspect_of(node) >= 3.0f) continue;
        aspect_sum += aspect_of(node);
        ++count;
    }
    if (count == 0) return false;
    const float mean_height = height_sum / count;
    if (only_letter_is_stray(line, mean_height, mean_gap, image_width)) return false;

    constexpr int kPoorJapaneseScore = 1600;
    const bool japanese = language == Language::Japanese;
    const bool wide_font = aspect_sum / count >= 1.15f;
    // Ideographs wider than high on average raise the limit, so that a broad typeface is not taken
    // for words.
    const float too_wide = wide_font ? (japanese ? 2.2f : 1.7f) : (japanese ? 1.2f : 1.3f);
    for (const LayoutNode& node : children(line)) {
        const auto height = static_cast<float>(node.box.height());
        const bool of_text_height = height >= 0.48f * mean_height && height <= 1.2f * mean_height;
        // Scores are distances, so a Japanese character must also have been read poorly. At a mean
        // height of 40, a character 60 wide and 40 high has aspect 1.5: over the Chinese limit of
        // 1.3 for an ordinary font, under the 1.7 for a wide one.
        if (aspect_of(node) >= too_wide && of_text_height && (!japanese || node.score() >= kPoorJapaneseScore))
            return true;
    }
    return false;
}

}  // namespace

// The language's own sets are asked before the common ones, so a code that both would accept takes
// the language's class.
CharClass char_class(Code code, Language language) {
    if (language == Language::ChineseTraditional) {
        if (class_big5_hanzi(code)) return CharClass::Big5Ideograph;
        if (class_big5_symbol(code)) return CharClass::Symbol;
    } else if (language == Language::ChineseSimplified) {
        if (class_gb_hanzi(code)) return CharClass::GbIdeograph;
        if (class_gb_symbol(code)) return CharClass::Symbol;
    } else if (language == Language::Japanese && is_kanji_or_kana(code)) {
        return CharClass::KanjiOrKana;
    }
    if (is_digit(code)) return CharClass::Digit;
    if (is_ascii_punct(code)) return CharClass::Symbol;
    return is_latin_letter(code) ? CharClass::LatinLetter : CharClass::Other;
}

bool line_has_latin_run(LayoutNode& line, Language language, int image_width) {
    if (codes_show_latin_run(line)) return true;
    // Must come before the gap is measured, because `is_cjk_char` would otherwise judge whatever
    // an earlier stage left in `type`.
    for (LayoutNode& node : children(line)) node.type = static_cast<int>(char_class(node.code(), language));
    const std::optional<float> mean_gap = mean_cjk_gap(line);
    if (!mean_gap) return false;
    return has_spaced_out_char(line, *mean_gap) || has_word_shaped_char(line, language, *mean_gap, image_width);
}

}  // namespace pg::ocr
