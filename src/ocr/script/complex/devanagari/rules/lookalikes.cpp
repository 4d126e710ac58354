// The danda is a bar, the zero a ring and the avagraha an "s". Only the neighbours tell which script they belong to.

#include "ocr/script/complex/devanagari/rules/passes.h"

#include <algorithm>
#include <utility>

#include "ocr/script/word/context/context_rules.h"
#include "ocr/script/word/context/decisions.h"

#include "ocr/script/complex/devanagari/classes.h"
#include "ocr/script/complex/devanagari/rules/signs.h"
#include "ocr/script/word/context/regrouping.h"
#include "ocr/script/word/context/shape_tests.h"
#include "ocr/script/word/context/web_address.h"

namespace pg::ocr::script::devanagari {
namespace {

using enum NeighbourKind;

bool is_latin(const GlyphNode* node) {
    return is_ascii_letter(character_of(node));
}
bool is_latin_digit(const GlyphNode* node) {
    return is_ascii_digit(character_of(node));
}
void read_as(const GlyphInContext& at, char16_t character) {
    set_best_code(at.glyph, at.context.classes[character]);
}

// Walks from the glyph in one direction, by `next` or `prev`, and stops at the first node that is
// no glyph, so a bracket in another word does not count.
bool word_has(const GlyphNode& glyph, GlyphNode* GlyphNode::*onward, char16_t character) {
    for (const GlyphNode* node = glyph.*onward; is_glyph(node); node = node->*onward)
        if (node->reads(character)) return true;
    return false;
}

// The Devanagari zero is tried first, then the Latin one; a ring that fits neither keeps its
// reading, which leaves the letter o in Latin words alone.
void decide_ring(const GlyphInContext& at) {
    const GlyphNode* before = at.glyph.prev;
    const GlyphNode* after = at.glyph.next;
    const auto is_no_letter = [](const GlyphNode* node) { return !is_latin(node) || node->reads_any(u"oO"); };
    // A following ०  is no evidence, since it is a ring as doubtful as this one. A digit before
    // the space also counts, so a lone ring after "५ " becomes ०.
    if ((is_devanagari_digit(before) && is_no_letter(after)) ||
        (is_devanagari_digit(after) && !after->reads(u'०') && is_no_letter(before)) ||
        (is_space(before) && is_devanagari_digit(before->prev)))
        return read_as(at, u'०');
    const bool number_before = is_latin_digit(before) || is_space(before) || reads(before, u".,");
    // The next ring may still be read as a letter: in "1oo" the first ring has 1 before it and o
    // after it, and becomes 0.
    const bool number_after = is_latin_digit(after) || is_space(after) || reads(after, u"Oo.,%\"'");
    // After a digit and a point the ring is a zero whatever follows it, as in "3.0m".
    const bool is_decimal = reads(before, u".,") && is_latin_digit(before->prev);
    if ((number_before && number_after) || is_decimal || (at.glyph.reads(u'०') && is_latin_digit(before)))
        read_as(at, u'0');
}

// One Devanagari letter beside the sign is enough unless a Latin letter stands on its other side.
// With both scripts around it, the reading stays as it was.
void decide_avagraha(const GlyphInContext& at) {
    const GlyphNode* before = at.glyph.prev;
    const GlyphNode* after = at.glyph.next;
    if ((is_devanagari_letter(before) && !is_latin(after)) || (is_devanagari_letter(after) && !is_latin(before)))
        read_as(at, u'ऽ');
    else if (at.glyph.reads(u'ऽ') && is_latin(before) && is_latin(after))
        read_as(at, u'S');
}

void decide_opening_square_bracket(const GlyphInContext& at) {
    // A bracket that is closed later in the word is kept. Without a partner it may be the left
    // part of a broken round letter or zero, so that merge is tried before the single letters.
    if (word_has(at.glyph, &GlyphNode::next, u']') || merge_with_closing_bracket(at, u"0OoD")) return;
    at.promote_within(13, at.has(position::Narrow) ? u't' : u'E');
}

void decide_closing_square_bracket(const GlyphInContext& at) {
    if (word_has(at.glyph, &GlyphNode::prev, u'[')) return;
    const auto stroke = at.glyph.candidates.find_any(u"l1", 1);
    // Neighbours of one sort settle the choice between 1 and l. Otherwise the stroke must be
    // offered at no more than 1.3 times the best distance: 1300 passes against 1000.
    if (at.around.only(Digit) || at.around.only_letters())
        at.promote(at.around.only(Digit) ? u'1' : u'l');
    else if (stroke && 10 * at.glyph.candidates[*stroke].distance <= 13 * at.glyph.distance())
        at.glyph.candidates.promote_candidate(*stroke);
}

void decide_nine(const GlyphInContext& at) {
    const auto place = at.glyph.candidates.find(u'g');
    // The g must be among the first three candidates and the neighbours small letters.
    if (!at.around.only(Small) || !place || *place > 2) return;
    const int distance = at.glyph.candidates[*place].distance;
    // With a best distance of 1400, g needs less than 2200; whatever the best, 2500 is the limit.
    if (distance <= 2500 && 7 * distance < 11 * at.glyph.distance()) at.promote(u'g');
}

void decide_zed(const GlyphInContext& at) {
    const GlyphNode& glyph = at.glyph;
    // Both neighbours must exist, since the test below looks one node beyond each of them.
    if (!glyph.prev || !glyph.next || !find_close(glyph, u'2')) return;
    if (at.around.both(Digit) || (at.around.left == Digit && !is_letter(glyph.next->next)) ||
        (at.around.right == Digit && !is_letter(glyph.prev->prev)))
        at.promote(u'2');
}

void decide_seven(const GlyphInContext& at) {
    const auto place = at.glyph.candidates.find(u'1');
    if (!place || *place > 4) return;
    const int distance = at.glyph.candidates[*place].distance;
    // A 1 that is not close goes on to the shape test only if it is below 1600 and below 1.6 times
    // the best: 1400 against 900 does, 1500 does not. The picture then has the last word, and
    // without a verdict the 7 stays.
    if (!find_close(at.glyph, u'1') && (distance >= 1600 || 10 * distance >= 16 * at.glyph.distance())) return;
    if (const auto verdict = seven_test(at.glyph.bitmap, at.context.italic); verdict && verdict->is_one)
        at.promote(u'1');
}

bool merge_with_stem(const GlyphInContext& at) {
    const GlyphNode& glyph = at.glyph;
    if (glyph.candidates[1].cls.is(u'(') && merge_with_closing_bracket(at, u"0OoD")) return true;
    if (!reads(glyph.next, u"<")) return false;
    const int step = step_between(glyph, *glyph.next);
    // The gap must be under a quarter of the line's height. A poor K is accepted when the parts
    // nearly touch: up to 3, or up to a fourteenth of the width, which is 5 for a width of 70.
    return step < at.context.size.height / 4 &&
           try_merge_with_neighbour(at.context, at.glyph,
                                    {.wanted = u"Kk", .accept_poor = step <= 3 || 14 * step <= at.context.size.width});
}

// The cases run from the most specific to the most general, and the first that fits decides. A
// stroke between a capital and a small letter fits none of the last ones and keeps its reading.
void decide_stroke(const GlyphInContext& at) {
    const GlyphNode* before = at.glyph.prev;
    const GlyphNode* after = at.glyph.next;
    // A merge has to end the decision: the glyph is no longer a lone stroke, and `after` may have
    // been taken into it.
    if (merge_with_stem(at)) return;
    if (!at.context.italic && find_close(at.glyph, u'/') && looks_like_slash(at.glyph.bitmap)) return read_as(at, u'/');

    const bool may_end_sentence = !is_glyph(after) || is_devanagari(after) || is_sign(after);
    // Covers a danda printed with a space before it: no neighbour on either side, and a Devanagari
    // letter just beyond the space or sign.
    const bool is_set_off =
        at.around.none() && (is_space(before) || is_sign(before)) && is_devanagari_letter(before->prev);
    if (may_end_sentence && (is_devanagari_letter(before) || is_set_off)) return read_as(at, kDanda);
    // Digits on both sides allow a wider limit than a digit on one side. If the promotion fails,
    // the cases below still get their turn.
    if (at.around.either(Digit) && at.promote_within(at.around.only(Digit) ? 30 : 10, u'1')) return;

    // In "|o" at the start of a word, the ring may not have become a zero yet, so the pair is
    // recognised as a ten here.
    const bool starts_ten =
        !is_glyph(before) && reads(after, u"oO") && (!is_glyph(after->next) || reads(after->next, u".,%"));
    // True when the kind stands on at least one side and the other side has the same kind, a sign
    // or nothing.
    const auto among = [&](NeighbourKind kind) {
        const auto admits = [&](NeighbourKind side) { return side == kind || side == None || side == Sign; };
        return at.around.either(kind) && admits(at.around.left) && admits(at.around.right);
    };
    if (starts_ten || at.around.none())
        read_as(at, u'1');
    else if (among(Capital) || among(Small))
        read_as(at, among(Capital) ? u'I' : u'l');
}

// The limits on height keep dots and dashes from serving as the measure: in a line of height 30
// the letter must be between 15 and 60 high.
const GlyphNode* letter_near(const GlyphInContext& at) {
    return nearest_of_height(at.glyph, at.context.size.height / 2, 2 * at.context.size.height);
}

// Without a letter to compare with, a mark does not count as high, so the callers treat it as one
// on the base line.
bool sits_high(const GlyphInContext& at) {
    const GlyphNode* letter = letter_near(at);
    return letter && sits_high_beside(at.glyph, *letter);
}

// A comma is a dot whose tail runs down to the right, narrower than the dot; a full stop is round. In small print the
// tail is a pixel or two: the middle of the foot then stands right of the middle of the upper half's ink by a fifth
// of the width or more, where the top row, a pixel or two of the round head, tells nothing.
bool has_tail_to_lower_right(const GlyphBitmap& ink) {
    const int width = ink.width();
    const int height = ink.height();
    // For a row without ink `first` equals `width`, and the callers test for that before they use
    // the pair.
    const auto ends_of_row = [&](int y) {
        int first = 0;
        while (first < width && !ink.is_ink(first, y)) ++first;
        int last = width - 1;
        while (last > first && !ink.is_ink(last, y)) --last;
        return std::pair{first, last};
    };
    int widest = 0;
    for (int y = 0; y < height; ++y) {
        const auto [first, last] = ends_of_row(y);
        if (first < width) widest = std::max(widest, last - first + 1);
    }
    const auto [top_first, top_last] = ends_of_row(height - 1);
    const auto [foot_first, foot_last] = ends_of_row(0);
    // The checks on the two end rows also ensure that the upper half has ink, without which the
    // comparison of averages below would hold trivially.
    if (height < 3 || top_first >= width || foot_first >= width) return false;
    // The sums of both ends are twice the middles, which avoids halves. With a width of 8, a foot
    // on columns 5 to 6 and a top on 2 to 5 give 11 - 7 = 4: a shift of two columns, just the
    // quarter of the width that the return asks for.
    const int shift_twice = foot_first + foot_last - top_first - top_last;
    const int foot_width = foot_last - foot_first + 1;
    int upper_ink = 0;
    int upper_columns = 0;  // the sum of the columns of the upper half's ink
    for (int y = height - (height + 1) / 2; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (ink.is_ink(x, y)) ++upper_ink, upper_columns += x;
    // The average column of the upper ink is compared without dividing. For a width of 5, a foot
    // on columns 3 to 4 and six pixels whose columns add up to 15, it is 210 - 150 >= 60: the
    // foot's middle, 3.5, lies one column right of 2.5.
    const bool foot_leans_right =
        5 * upper_ink * (foot_first + foot_last) - 10 * upper_columns >= 2 * upper_ink * width;
    return 4 * height >= 3 * width &&
           ((2 * shift_twice >= width && 2 * foot_width <= widest) || (foot_leans_right && foot_width < widest));
}

// Proportions come first, and the tail is looked for in what is roughly round. A mark of 3 by 6
// becomes a comma, or an apostrophe if it sits high; one of 7 by 3 becomes a dash.
void decide_full_stop(const GlyphInContext& at) {
    const int width = at.glyph.width();
    const int height = at.glyph.height();
    if (sits_high(at) && 15 * width < 10 * height)
        at.promote(u'\'');
    else if (3 * height > 5 * width || width > 2 * height)
        at.promote(height > width ? u',' : u'-');
    else if (has_tail_to_lower_right(at.glyph.bitmap))
        at.promote(u',');
}

void decide_comma(const GlyphInContext& at) {
    if (sits_high(at)) return force_reading(at.glyph, at.context.classes[u'’']);
    const int width = at.glyph.width();
    const int height = at.glyph.height();
    // The share of the box that is inked, in per cent, tells a blunt dot from a tapering comma. A
    // box of 4 by 4 with 12 pixels has 75 and is a full stop; one of 3 by 5 with 12 has 80, short
    // of the 85 asked of a narrow mark, and is a comma.
    const int density = 100 * at.glyph.bitmap.ink_count() / at.glyph.box.area();
    at.promote((width >= height && density > 65) || (5 * width >= 3 * height && density > 85) ? u'.' : u',');
}

void decide_dash(const GlyphInContext& at) {
    const GlyphBox& box = at.glyph.box;
    // A mark at least five sixths as high as wide is no dash. It becomes a full stop, except in a
    // line that holds an address, where the reading is left alone.
    if (12 * box.height() >= 10 * box.width()) {
        if (!holds_address(at.context.line)) force_reading(at.glyph, at.context.classes[u'.']);
    } else if (const GlyphNode* letter = letter_near(at)) {
        // For a letter from row 10 to row 40, a dash with its bottom at 22 is 3 from the middle
        // and 12 from the foot, so it stays a dash; at 12 it is an underscore.
        const int to_middle = std::abs(box.bottom - (letter->box.top + letter->box.bottom) / 2);
        const bool is_low = to_middle > std::abs(box.bottom - letter->box.bottom);
        at.promote(is_low ? u'_' : u'-');
    }
}

// Chooses a rule by the glyph's present reading, and the first match ends the call.
void resolve_lookalike(const GlyphInContext& at) {
    GlyphNode& glyph = at.glyph;
    // A glyph first read as a mark that is no punctuation of the line, such as a backquote, may have become a full stop
    // among its neighbours. Hindi print has no backquote: one low in the line is a comma or a full stop.
    if (glyph.reads(u'.')) return decide_full_stop(at);
    if (glyph.reads(u'`') && !sits_high(at)) return decide_comma(at);
    if (glyph.reads_any(kBars)) return decide_stroke(at);
    if (glyph.reads_any(u"oO0०")) return decide_ring(at);
    if (glyph.reads_any(u"sSऽ")) return decide_avagraha(at);
    if (glyph.reads_any(u"Zz")) return decide_zed(at);
    if (glyph.reads(u'[')) return decide_opening_square_bracket(at);
    if (glyph.reads(u']')) return decide_closing_square_bracket(at);
    if (glyph.reads(u'9')) return decide_nine(at);
    if (glyph.reads(u'7')) return decide_seven(at);
    // The remaining cases test the reading against size or position: a j without a descender may
    // be an i, a large ^ an A, an = higher than wide a colon, and a narrow backslash a danda or an
    // l.
    if (glyph.reads(u'j') && !at.has(position::Descender))
        at.promote_within(at.has(position::Narrow) ? 14 : 11, u'i');
    else if (glyph.reads(u'^') && !at.has(position::SmallMark))
        at.promote_within(20, u'A');
    else if (glyph.reads(u'=') && glyph.width() < glyph.height())
        at.promote_within(20, u':');
    else if (glyph.reads(u'\\') && glyph.prev && 2 * glyph.width() < glyph.height())
        read_as(at, is_space(glyph.prev) && is_devanagari_letter(glyph.prev->prev) ? kDanda : u'l');
}

void resolve_punctuation(const GlyphInContext& at) {
    if (at.glyph.reads(u'.')) return decide_full_stop(at);
    if (at.glyph.reads_any(u",'’")) return decide_comma(at);
    if (at.glyph.reads_any(u"-_")) return decide_dash(at);
    if (at.glyph.reads_any(u"/(;")) return decide_punctuation(at);
    // A low opening quote becomes a comma; a high one is kept.
    if (at.glyph.reads(u'‘') && !sits_high(at)) at.promote(u',');
}

}  // namespace

// The rules look at the current readings of the neighbours, so what one of them changes can alter
// what the next one decides; keep that in mind before reordering the two.
void resolve_lookalikes(RecognizerContext& context) {
    apply_context_rules_with(context, {resolve_punctuation, resolve_lookalike});
}

}  // namespace pg::ocr::script::devanagari
