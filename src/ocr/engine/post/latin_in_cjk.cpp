/*
 * Settles characters that look alike in lines mixing CJK with Latin letters and digits: rings,
 * upright and level strokes, commas, dots and letters whose two cases differ only in size.
 * correct_latin_and_digits measures the height of a capital once for the line, then builds a
 * Context for each character in turn. decide picks a rule by the character's present code, and the
 * rule weighs the box against that height and looks at the neighbours. Each decision is applied
 * before the next character is looked at.
 */
#include "ocr/engine/post/text_post_processor.h"

#include <cstdlib>
#include <optional>

#include "ocr/core/character_classes.h"
#include "ocr/core/mean.h"
#include "ocr/engine/merge/cjk_signs.h"
#include "ocr/engine/merge/merge_passes.h"
#include "ocr/lexicon/line_candidates.h"

namespace pg::ocr {
namespace {

// The code that a character should have; nothing leaves it as it is.
using Decision = std::optional<Code>;
constexpr Decision kUnchanged = std::nullopt;

constexpr Decision when(bool condition, Code code) {
    return condition ? Decision(code) : kUnchanged;
}

bool is_read_turned(const RecogParams& params) {
    return params.passOption % 2 == 1;
}

// In a turned reading, only characters from the alphabetic pass have boxes whose height is the
// height of the letter; for the others height and width change places.
bool is_upright(const LayoutNode& node, const RecogParams& params) {
    return !is_read_turned(params) || node.type == kFromAlphabeticPass;
}

// The height of the line's capital letters, measured or estimated.
int latinHeight(const LayoutNode& line, const RecogParams& params) {
    // The sources are tried in order of trust: the tallest capital or long letter beside another
    // Latin letter, then nine tenths of the mean ideograph, then one and a half times the mean
    // small letter, then the line. Ideographs of 30, 32 and 34 give 96 × 9 / 10 = 86, and 86 / 3 =
    // 28. Flat signs are kept out of the ideographs, as they would pull the mean down.
    int tallest = 0;
    Mean small_letters, ideographs;
    for (const LayoutNode& one : children(line)) {
        const LayoutRect& box = one.box;
        const bool in_a_word = is_latin_letter(code_of(one.prev)) || is_latin_letter(code_of(one.next));
        if (is_double_byte(one.code())) {
            if (box.span_y() >= 20 && box.width() < 2 * box.height()) ideographs.add(box.height());
        } else if (is_upright(one, params)) {
            if (in_a_word && is_any_of(one.code(), u"ABDEFGHKLMNPRTYbdghkpqy"))
                tallest = std::max(tallest, box.height());
            if (is_any_of(one.code(), u"aefmnr")) small_letters.add(box.height());
        }
    }
    if (tallest > 0) return tallest;
    if (!ideographs.empty()) return ideographs.sum * 9 / 10 / ideographs.count;
    if (!small_letters.empty()) return small_letters.sum * 15 / 10 / small_letters.count;
    return line.box.height();
}

// The rules for one character in its place.
class Context {
public:
    Context(const LayoutNode& node, const RecogParams& params, int latin_height)
        : node_(node), params_(params), signs_(cjk_signs(params.language)), latin_height_(latin_height) {}

    // The order matters: the circle and the full stop of the language are taken by ring before the
    // rules of each language see them.
    Decision decide() const {
        if (is_any_of(code_, u"0Oo") || code_ == signs_.circle || code_ == signs_.full_stop) return ring();
        if (is_any_of(code_, u"cuvwzCUVWZ")) return twin_case_letter();
        if (is_any_of(code_, u"lI")) return when(stroke_is_a_one(), u'1');
        if (code_ == u'|') return bar();
        if (code_ == u'`') return signs_.list_comma;
        if (is(Language::Japanese)) return fixLatinJapanese();
        return is(Language::Korean) ? fixLatinKorean() : fixLatinChinese();
    }

private:
    bool is(Language language) const { return params_.language == language; }
    bool upright() const { return is_upright(node_, params_); }
    // At most five sixths of a capital: against 30, a height of 25 is small and 26 is not.
    bool small() const { return 12 * box_.height() <= 10 * latin_height_; }
    bool beside_cjk() const { return is_double_byte(before_) || is_double_byte(after_); }
    bool isNumeralLike(Code code) const { return is_any_of(code, u"0Oo") || is_any_of(code, signs_.numerals); }

    // The neighbours that tell whether a character is part of a number: separators and lookalikes are passed over.
    Code telling_before() const {
        // In "3.O" the ring sees the 3 past the dot and becomes a zero.
        const LayoutNode* node = node_.prev;
        while (node && is_any_of(node->code(), u"./,-")) node = node->prev;
        return code_of(node);
    }

    Code telling_after() const {
        // After a circle, or a full stop in Korean, what follows is treated as absent. Otherwise
        // lookalikes are skipped as well as separators, since they are themselves undecided: in
        // "O.O5" the first ring sees the 5.
        if (telling_before() == (is(Language::Korean) ? signs_.full_stop : signs_.circle)) return 0;
        const LayoutNode* node = node_.next;
        while (node && is_any_of(node->code(), u"0oO1lI./,-")) node = node->next;
        return code_of(node);
    }

    // A code of 0 stands for no neighbour, so the start and the end of the line count as CJK
    // surroundings when the other side is double-byte.
    static bool is_among_cjk(Code before, Code after) {
        if (is_double_byte(before)) return is_double_byte(after) || after == 0 || after == u'%';
        return before == 0 && is_double_byte(after);
    }

    // Where the box does not show the letter upright, its height says nothing about case, so the
    // capital is taken.
    Code sized(Code letter) const { return upright() && small() ? to_ascii_lower(letter) : to_ascii_upper(letter); }
    // Leaves digits and signs as they are; only a Latin letter gets a new case.
    Decision case_by_size() const { return when(is_latin_letter(code_), sized(code_)); }

    Decision twin_case_letter() const {
        if (!is_chinese(params_.language)) return small() ? to_ascii_lower(code_) : to_ascii_upper(code_);
        if (upright() && is_any_of(code_, u"cC") && before_ == u'(' && after_ == u')') return u'C';
        return case_by_size();
    }

    // Zero, the letter O, the circle or the full stop.
    Decision ring() const {
        const int height = box_.height();
        const bool japanese = is(Language::Japanese);
        // Against a capital of 30, a ring under 15 in both directions is a full stop, whatever
        // stands beside it.
        if (is_chinese(params_.language) && 2 * height < latin_height_ && 2 * box_.width() < latin_height_)
            return signs_.full_stop;

        const Code before = telling_before(), after = telling_after();
        // Beside a digit a ring is a zero unless it is too low: with a capital of 30 it must be
        // higher than 10, or than 15 in Japanese.
        if (is_digit(before) || is_digit(after))
            return latin_height_ < (japanese ? 2 : 3) * height ? u'0' : case_by_size();
        if (!is_double_byte(before) && !is_double_byte(after))
            return !japanese || latin_height_ < 2 * height ? sized(u'O') : case_by_size();
        if (!is_among_cjk(before, after)) return case_by_size();

        // `along` is the ring's height as a reader sees it. With a capital of 30, an upright ring
        // of 20 × 28 is full size (300 < 336) and oval (240 < 280), so it can be a zero, while one
        // of 28 × 28 is round.
        const int across = upright() ? box_.width() : height, along = upright() ? height : box_.width();
        const bool full_size = 10 * latin_height_ < 12 * along, oval = 12 * across < 10 * along;
        if (is(Language::Korean)) return full_size && oval ? u'0' : case_by_size();
        if (!full_size) return signs_.full_stop;
        // Beside a numeral or another ring even an oval remains the circle, as in a number written
        // in ideographs.
        return oval && !isNumeralLike(before) && !isNumeralLike(after) ? u'0' : signs_.circle;
    }

    bool stroke_is_a_one() const {
        const Code before = telling_before(), after = telling_after();
        return is_digit(before) || is_digit(after) || (is_byte_symbol(before) && is_byte_symbol(after)) ||
               is_among_cjk(before, after);
    }

    Decision bar() const {
        if (is_digit(before_) || is_digit(after_)) return u'1';
        if (is_ascii_upper(before_)) return is_ascii_upper(after_) ? u'I' : is_ascii_lower(after_) ? u'l' : u'1';
        if (is_ascii_lower(before_) || (!node_.prev && !node_.next)) return u'l';
        for (int i = 0; i < node_.count; ++i)
            if (is_any_of(node_.codes[i], u"1Il")) return node_.codes[i];
        return u'1';
    }

    // Also serves Korean, by way of fixLatinKorean, with the signs of that language.
    Decision fixLatinJapanese() const {
        if (code_ == u',' || code_ == signs_.comma) return beside_cjk() ? signs_.comma : u',';
        if (code_ == signs_.one && (node_.prev || node_.next) && !beside_cjk())
            return 15 * box_.height() < 10 * box_.width() ? u'.' : u'-';
        return kUnchanged;
    }

    // The Korean code set has no upright brackets; two signs of the same shape stand in for them.
    Decision fixLatinKorean() const {
        if (is_read_turned(params_) && is_any_of(code_, u"()")) return code_ == u'(' ? ksc(u'⌒') : ksc(u'∂');
        return fixLatinJapanese();
    }

    Decision fixLatinChinese() const {
        const bool simplified = is(Language::ChineseSimplified), turned = is_read_turned(params_);
        // The comma and 一 of the language are double-byte themselves, so both must be dealt with
        // before the double-byte test. The switch below then sees only single-byte codes.
        if (is_any_of(code_, u"',") || code_ == signs_.comma) return comma();
        if (is_any_of(code_, u"-_") || code_ == signs_.one) return level_stroke();
        if (is_double_byte(code_)) return simplified ? simplified_sign() : traditional_sign();
        switch (code_) {
            case u'g':
            case u'9': return g_or_nine();
            case u'p':
            case u'P': return case_of_p();
            case u's':
            case u'S':
            case u'5': return s_or_five();
            case u'r':
                return when(simplified && beside_cjk() && !is_letter_or_digit(before_) && !is_letter_or_digit(after_),
                            gb(u'了'));
            case u'.': return dot();
            case u'"': return when(beside_cjk(), simplified ? gb(u'”') : big5(u'”'));
            // A plus sign is low, whereas 十 fills its place: only one above five sixths of a
            // capital is changed.
            case u'+': return when(!small(), signs_.ten);
            case u'^': return caret();
            case u'(': return when(turned, simplified ? gb(u'⌒') : big5(u'︵'));
            case u')': return when(turned, simplified ? gb(u'︶') : big5(u'︶'));
            default: return kUnchanged;
        }
    }

    Decision simplified_sign() const {
        switch (code_) {
            case gb(u'｀'): return signs_.list_comma;
            case gb(u'Ⅰ'): return u'I';
            case gb(u'Ⅴ'): return u'V';
            default: return kUnchanged;
        }
    }

    Decision traditional_sign() const {
        switch (code_) {
            case big5(u'‵'): return signs_.list_comma;
            case big5(u'Ⅰ'): return u'I';
            case big5(u'Ⅴ'): return u'V';
            case big5(u'︿'): return caret();
            case big5(u'「'): return when(is_read_turned(params_), big5(u'﹁'));
            case big5(u'」'): return when(is_read_turned(params_), big5(u'﹂'));
            case big5(u'け'): return when(!is_double_byte(before_) || !is_double_byte(after_), u'i');
            default: return kUnchanged;
        }
    }

    Decision caret() const { return when(!is_read_turned(params_) && params_.recogniserWord.letters, u'A'); }

    // As in the list item "5.中" or the decimal ".5元".
    bool between_dot_and_cjk() const {
        return (before_ == u'.' && is_double_byte(after_)) || (is_double_byte(before_) && after_ == u'.');
    }

    // One digit beside it is not enough for a 9, nor one letter for a g; without such proof the
    // reading stays.
    Decision g_or_nine() const {
        if (is_latin_letter(before_) && is_latin_letter(after_)) return u'g';
        return when((is_digit(before_) && is_digit(after_)) || between_dot_and_cjk(), u'9');
    }

    Decision case_of_p() const {
        if (!upright()) return u'P';
        // The previous letter is asked first, then the next. Another p is as doubtful as this one,
        // and a letter of six tenths of a capital or less is too low to compare.
        for (const LayoutNode* other : {node_.prev, node_.next}) {
            const Code letter = code_of(other);
            if (!is_latin_letter(letter) || is_any_of(letter, u"pP") || 10 * other->box.height() <= 6 * latin_height_)
                continue;
            // With bottoms less than 6 pixels apart, both letters have a tail or neither has.
            // Otherwise the smaller bottom is treated as the lower one: a neighbour that reaches
            // lower makes this a capital on the line, and one that ends higher makes it a small p
            // with its tail.
            if (std::abs(other->box.bottom - box_.bottom) < 6) return is_any_of(letter, u"Qgqy") ? u'p' : u'P';
            return other->box.bottom < box_.bottom ? u'P' : u'p';
        }
        return kUnchanged;
    }

    Decision s_or_five() const {
        if (!beside_cjk() && !is_latin_letter(before_) && !is_latin_letter(after_)) return when(!small(), u'5');
        if (between_dot_and_cjk()) return u'5';
        const bool in_a_word = !beside_cjk() && !is_digit(before_) && !is_digit(after_);
        // An s or S only has its case settled. A 5 turns into a letter only when a Latin letter is
        // beside it and neither a digit nor CJK is, so "a5b" changes and "中5" does not.
        return when(code_ != u'5' || in_a_word, upright() && small() ? u's' : u'S');
    }

    Decision dot() const {
        if (!is_double_byte(before_) || (node_.next && !is_double_byte(after_)))
            return box_.span_x() < 2 * box_.height() ? u'.' : u'-';
        // Here CJK precedes, and CJK or the end of the line follows. Between two numerals the dot
        // may be a decimal point, so it is left alone.
        return when(!isNumeralLike(before_) || !isNumeralLike(after_), signs_.full_stop);
    }

    Decision comma() const {
        if (beside_cjk()) return signs_.comma;
        const LayoutNode* previous = node_.prev;
        // The mark is an apostrophe if its top has a greater value than the top of the character
        // before. After another apostrophe the bottom is used instead, because two marks of equal
        // height would fail the first comparison.
        const bool raised = previous && (before_ == u'\'' ? previous->box.bottom : previous->box.top) < box_.top;
        return raised ? u'\'' : u',';
    }

    // A hyphen, an underscore, 一, or the flattened strokes of a quotation mark.
    Decision level_stroke() const {
        // More than seven tenths of a capital: against 30, a stroke 22 wide passes (210 < 220) and
        // one of 21 does not.
        const bool full_width = 7 * latin_height_ < 10 * box_.width();
        if (full_width && (beside_cjk() || (before_ == u'(' && after_ == u')'))) return signs_.one;
        if (beside_cjk()) return when(is(Language::ChineseSimplified) && is_opening_quote(), gb(u'“'));
        // With no character before it, or only another mark, there is nothing to measure the
        // stroke's level against.
        if (!node_.prev || is_any_of(before_, u"'-.^_`~\"")) return u'-';

        const LayoutRect& previous = node_.prev->box;
        // The stroke is an underscore when it lies nearer to the bottom of the previous character
        // than to its middle.
        const int to_baseline = std::abs(box_.bottom - previous.bottom);
        return to_baseline < std::abs(box_.top - (previous.bottom + previous.top) / 2) ? u'_' : u'-';
    }

    bool is_opening_quote() const {
        // The double-byte test comes first because it also guarantees that node_.next exists. Both
        // sides of the mark must be under half a capital.
        if (!is_double_byte(after_) || 2 * box_.width() >= latin_height_ || 2 * box_.height() >= latin_height_)
            return false;
        const LayoutRect& next = node_.next->box;
        // The next character must be tall enough for its middle to mean something, and the mark
        // must lie wholly on the upper side of it.
        return 7 * latin_height_ < 10 * next.height() && (next.bottom + next.top) / 2 < box_.bottom;
    }

    const LayoutNode& node_;
    const RecogParams& params_;
    const CjkSigns& signs_;
    const int latin_height_;
    // Members are initialised in the order of their declaration, so node_ must stay above these,
    // which are read from it. The codes are those at the time of construction.
    const LayoutRect& box_ = node_.box;
    const Code code_ = node_.code();
    const Code before_ = code_of(node_.prev);
    const Code after_ = code_of(node_.next);
};

}  // namespace

void correct_latin_and_digits(LayoutNode& line, const RecogParams& params) {
    // Measured before any character is changed, so that every decision in the line rests on the
    // same height.
    const int latin_height = latinHeight(line, params);
    for (LayoutNode& node : children(line))
        if (const Decision code = Context(node, params, latin_height).decide()) setCandidateCode(node, *code);
}

}  // namespace pg::ocr
