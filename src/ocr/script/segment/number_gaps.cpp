#include "ocr/script/segment/number_gaps.h"

#include <algorithm>
#include <vector>

namespace pg::ocr::script {
namespace {

constexpr std::u16string_view kNumberMarks = u",.";

// How much wider the white after the mark is than the white before it, in hundredths of the digits' height. A space
// is a third of their height or more, and a mark's own sides differ by less than a fifth; in between, as where
// italic print slants a comma under the digit before it, the gaps of the line decide as they did.
constexpr int kMostWithinNumber = 22;
constexpr int kLeastBetweenNumbers = 30;

// Digits are set on a pitch, each in a cell of one width, so that a space between two of them, as "17 000" has, widens
// the step from the middle of one to the middle of the next by a space; the white between them says less, where a
// narrow "1" stands in the middle of its cell. Steps are in hundredths of the digits' height beyond the line's usual
// step between digits that no space parts; at least two such steps make that measure.
constexpr int kLeastSpaceOnPitch = 30;
constexpr int kMostOnPitch = 12;
constexpr std::size_t kLeastStepsMeasured = 2;
// Without that measure, as in "57,2" or "22", the white between two digits tells: a space there is a third of their
// height or more, with the sides of the digits' cells, while the cells alone leave a quarter or less.
constexpr int kMostWhiteWithinNumber = 28;

// A stroke beside a glyph read worse than this, in a word that is half digits, stands in the number; the glyph before
// a stroke must be read a little worse than the one after it.
constexpr int kPoorAfterAStroke = kPoorMatch;
constexpr int kPoorBeforeAStroke = 2100;

bool has_digit_shape(const GlyphNode& glyph) {
    return glyph.best_class().digit_shape != DigitShapeClass::None;
}

bool is_stroke(const RecognizerContext& context, const GlyphNode& glyph) {
    if (glyph.width() >= context.size.width || glyph.height() <= context.size.width) return false;
    const bool may_be_one = glyph.reads(u'7') || (context.measured_italic && glyph.reads(u'J'));
    return glyph.best_class().digit_shape == DigitShapeClass::Stroke ||
           (may_be_one && 3 * glyph.width() < glyph.height());
}

// A capital whose hairlines broke reads as a sign, and poorly: the left half of an "M" as "^".
bool may_be_capital(const GlyphNode& glyph) {
    return glyph.is_capital() || (glyph.is_sign() && glyph.distance() > kPoorMatch);
}

bool stroke_stands_in_number(const RecognizerContext& context, const GlyphNode& stroke, const GlyphNode& other,
                             const GapOnTheLine& gap, const WordBeforeGap& word, int poor_match) {
    if (!is_stroke(context, stroke)) return false;
    const bool half_digits = word.digit_likes >= word.glyphs / 2;
    const bool other_is_stroke = other.best_class().digit_shape == DigitShapeClass::Stroke;
    const bool is_in_number = (has_digit_shape(other) && (!other_is_stroke || 2 * word.digit_likes > word.glyphs)) ||
                              (other.distance() > poor_match && half_digits);
    if (!is_in_number) return false;
    return !(gap.capital_may_follow && may_be_capital(other) && 2 * gap.columns > gap.lower + gap.upper);
}

bool is_space(const GlyphNode* node) {
    return node && node->blank;
}

bool is_digit_like(const GlyphNode* glyph) {
    return !is_missing_or_blank(glyph) && glyph->best_class().digit_shape != DigitShapeClass::None &&
           !glyph->reads_any(kNumberMarks);
}

GlyphNode* glyph_after(GlyphNode* node) {
    while (is_space(node)) node = node->next;
    return node;
}

// Twice the column of the middle of the glyph's box.
int doubled_middle(const GlyphNode& glyph) {
    return glyph.box.left + glyph.box.right;
}

void space_digits_by_their_pitch(RecognizerContext& context) {
    std::vector<std::pair<GlyphNode*, GlyphNode*>> neighbours;
    std::vector<int> steps;  // doubled
    for (GlyphNode& glyph : context.line) {
        GlyphNode* next = glyph_after(glyph.next);
        if (!glyph.is_digit() || !next || !next->is_digit()) continue;
        neighbours.emplace_back(&glyph, next);
        if (next == glyph.next) steps.push_back(doubled_middle(*next) - doubled_middle(glyph));
    }
    if (steps.size() < kLeastStepsMeasured) {
        for (const auto& [left, right] : neighbours) {
            const int height = std::max(left->height(), right->height());
            if (right != left->next && 100 * (right->box.left - left->box.right - 1) <= kMostWhiteWithinNumber * height)
                while (is_space(left->next)) context.line.freeChar(left->next);
        }
        return;
    }
    const auto usual = steps.begin() + static_cast<std::ptrdiff_t>((steps.size() - 1) / 2);
    std::ranges::nth_element(steps, usual);
    for (const auto& [left, right] : neighbours) {
        const int height = std::max(left->height(), right->height());
        const int beyond = doubled_middle(*right) - doubled_middle(*left) - *usual;
        const bool spaced = right != left->next;
        if (spaced && 100 * beyond <= 2 * kMostOnPitch * height) {
            while (is_space(left->next)) context.line.freeChar(left->next);
        } else if (!spaced && 100 * beyond >= 2 * kLeastSpaceOnPitch * height) {
            context.line.add_space_before(*right);
        }
    }
}

// Whether the mark stands wholly within the columns of the digit: then it is a piece that wear broke off that digit, or
// a speck on it, since a number's own marks stand between its digits.
bool lies_under(const GlyphNode& mark, const GlyphNode& digit) {
    return mark.box.left >= digit.box.left && mark.box.right <= digit.box.right;
}

// The first column of the upper half of the mark, its head. Italic print slants the tail of a comma under the digit
// before it, where the white before the mark is to be measured from its head.
int head_left(const GlyphNode& mark) {
    const GlyphBitmap& ink = mark.bitmap;
    for (int x = 0; x < ink.width(); ++x)
        for (int y = ink.height() / 2; y < ink.height(); ++y)
            if (ink.is_ink(x, y)) return mark.box.left + x;
    return mark.box.left;
}

bool is_one_across_a_point(const GlyphNode& left, const GlyphNode& right) {
    const auto is_digit = [](const GlyphNode* node) { return node && node->is_digit(); };
    if (right.reads(u'1') && (left.is_digit() || (left.reads(u'.') && is_digit(left.prev)))) return true;
    return left.reads(u'1') && (right.is_digit() || (right.reads(u'.') && is_digit(right.next)));
}

}  // namespace

void WordBeforeGap::add(const GlyphNode& glyph) {
    ++glyphs;
    digit_likes += has_digit_shape(glyph);
}

bool is_white_beside_a_stroke(const RecognizerContext& context, const GlyphNode& left, const GlyphNode& right,
                              const GapOnTheLine& gap, const WordBeforeGap& word) {
    return stroke_stands_in_number(context, left, right, gap, word, kPoorAfterAStroke) ||
           stroke_stands_in_number(context, right, left, gap, word, kPoorBeforeAStroke);
}

bool is_white_of_a_one(const GlyphNode& left, const GlyphNode& right, int space_width, int height, bool across_points) {
    if (2 * space_width >= height) return false;
    if (across_points) return is_one_across_a_point(left, right);
    return left.is_digit() && right.is_digit() && (left.reads(u'1') || right.reads(u'1'));
}

void space_numbers_by_their_marks(RecognizerContext& context) {
    space_digits_by_their_pitch(context);
    for (GlyphNode& mark : context.line) {
        if (mark.blank || !mark.reads_any(kNumberMarks)) continue;
        GlyphNode* after = glyph_after(mark.next);
        if (!is_digit_like(mark.prev) || !is_digit_like(after)) continue;
        if (after == mark.next && (lies_under(mark, *mark.prev) || lies_under(mark, *after))) {
            context.line.freeChar(&mark);
            continue;
        }
        const int height = std::max(mark.prev->height(), after->height());
        const int left = context.italic ? head_left(mark) : mark.box.left;
        const int widening = (after->box.left - mark.box.right) - (left - mark.prev->box.right);
        const bool spaced = after != mark.next;
        if (spaced && 100 * widening <= kMostWithinNumber * height) {
            while (is_space(mark.next)) context.line.freeChar(mark.next);
        } else if (!spaced && 100 * widening >= kLeastBetweenNumbers * height) {
            context.line.add_space_before(*after);
        }
    }
}

}  // namespace pg::ocr::script
