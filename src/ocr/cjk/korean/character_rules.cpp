#include "ocr/cjk/korean/column_cuts.h"
#include "ocr/cjk/korean/korean_stages.h"
#include "ocr/cjk/korean/syllable_tables.h"
#include "ocr/cjk/line/candidate_order.h"
#include "ocr/core/cjk_literals.h"

namespace pg::ocr::cjk {
namespace {

// Each of the next two answers whether `body` has taken the stray in.
bool take_stroke(const KoreanLine& line, Glyph& body, const Glyph& stroke) {
    if (is_consonant_beside_stem(body, stroke)) {
        body = line.read_box({body.left(), stroke.top(), stroke.right(), stroke.bottom()});
        return true;
    }
    const Code completed = with_stroke_added(body.code(), step_between(body, stroke));
    if (completed == kNoCode) return false;
    body.candidates.codes[0] = completed;
    body.box = joint_box(body, stroke);
    return true;
}

// One tick reads as a dash or a dot, and the two of ㅑ as a colon.
bool take_ticks(const KoreanLine& line, Glyph& body, const Glyph& mark) {
    const int margin = body.height() / 5;
    const bool beside_stem = mark.code() == ':'
                                 ? mark.top() <= body.top() - margin && body.bottom() + margin <= mark.bottom()
                                 : lies_in_middle_half(mark, body);
    if (beside_stem)
        body = line.read_box({body.left(), body.top(), std::max(mark.right(), body.left()), body.bottom()});
    return beside_stem;
}

// A tick that touches a round bracket makes it look pointed, or like a "c".
bool is_bracket_with_tick(const Glyph& glyph) {
    return is_one_of(glyph.code(), "<{") ||
           (is_one_of(glyph.code(), "Cc") && glyph.distance() > kDoubtfulKoreanDistance);
}

void part_tick_from_bracket(const KoreanLine& line, Glyph& body, Glyph& bracket) {
    const ColumnCutter columns(line.image(), bracket.box);
    for (int x = 0; x + 1 < columns.width(); ++x) {
        const int border = bracket.left() + x;
        if (columns.ink_in(x) + 3 >= columns.ink_in(x + 1) || border < body.left()) continue;
        body = line.read_box({body.left(), body.top(), border, body.bottom()});
        bracket = line.read_box({border + 1, bracket.top(), bracket.right(), bracket.bottom()});
        return;
    }
}

bool join_ellipsis(LineCharacters& characters, int index) {
    Glyph& first = characters[index];
    for (int i = index; i < index + 3; ++i)
        if (code_at(characters, i) != '.' || !within(characters[i].bottom(), first.bottom(), 4)) return false;
    const int distance = first.distance();
    first.candidates = {};
    first.candidates.append(ksc(u'…'), distance);
    first.box.right = characters[index + 2].right();
    characters.erase(characters.begin() + index + 1, characters.begin() + index + 3);
    return true;
}

void take_tick_from_next(const KoreanLine& line, Glyph& body, Glyph& next) {
    const Extent syllable = line.extents.ideograph;
    const Code completed = with_tick_added(body.code());
    if (completed == kNoCode || step_between(body, next) > 1 || 10 * next.width() <= 9 * syllable.width ||
        next.height() <= syllable.height / 2)
        return;

    ColumnCutter columns(line.image(), next.box);
    columns.mark_outline_steps(2, 3 * next.width() / 8);
    const std::vector<LayoutRect> pieces = columns.pieces(columns.pick_cuts());
    if (pieces.empty() || ink_gap(line.image(), body.box, pieces.front()) > 0) return;
    for (const LayoutRect& piece : pieces) {
        const bool tick_sized = piece.width() <= 14 && piece.height() <= 14;
        const bool beside_stem =
            piece.top <= body.top() - body.height() / 5 && piece.bottom > body.bottom() + body.height() / 3;
        if (!tick_sized || !beside_stem || piece.right < body.left() || piece.right >= next.right()) return;
        const Glyph widened = line.read_box({body.left(), body.top(), piece.right, body.bottom()});
        if (widened.code() != completed) continue;
        body = widened;
        next = line.read_box({body.right() + 1, next.top(), next.right(), next.bottom()});
        return;
    }
}

Code reading_of_small_mark(const Glyph& mark, const Glyph& body, bool amid_hangul) {
    const bool high = nearer(mark.top(), body.top(), body.middle());
    if (!high) return when(mark.code() == ksc(u'’') || mark.code() == '\'', ',');
    if (!amid_hangul) return '\'';
    for (int rank = 0; rank < mark.candidates.count; ++rank)
        if (const Code code = mark.candidates.codes[rank]; code == ksc(u'‘') || code == ksc(u'’')) return code;
    return ksc(u'’');
}

Code reading_by_place(const LineCharacters& characters, int index, float pitch) {
    const Glyph& glyph = characters[index];
    const Glyph* previous = find_character(characters, index - 1);
    const Glyph* next = find_character(characters, index + 1);
    const bool amid_hangul = is_double_byte(code_of(previous)) || (is_double_byte(glyph.code()) && next);
    const bool is_small = static_cast<float>(2 * glyph.height()) < pitch;
    const auto is_full = [&](const Glyph* other) { return other && 2 * other->height() >= static_cast<int>(pitch); };

    switch (glyph.code()) {
        case '"': return when(amid_hangul, ksc(u'”'));
        case 'J': return when(glyph.height() < glyph.width(), ksc(u'그'));
        case '}': return ')';
        case '`':
            return when(is_small && is_full(previous) && nearer(glyph.bottom(), previous->bottom(), previous->middle()),
                        ',');
        case ksc(u'’'):
        case '\'':
        case ',':
        case '.':
            if (!is_small || (!is_full(previous) && !is_full(next))) return kNoCode;
            return reading_of_small_mark(glyph, is_full(previous) ? *previous : *next, amid_hangul);
        default: return kNoCode;
    }
}

}  // namespace

void reattach_strays(const KoreanLine& line, LineCharacters& characters) {
    for (int i = 0; i < std::ssize(characters); ++i) {
        Glyph& glyph = characters[i];
        Glyph* previous = i > 0 ? &characters[i - 1] : nullptr;
        const bool adjoins = previous && step_between(*previous, glyph) <= 1;
        bool taken = false;
        if (previous && is_one_of(glyph.code(), "1Il|}") && fit_one_square(*previous, glyph, line.pitch))
            taken = take_stroke(line, *previous, glyph);
        else if (adjoins && is_one_of(glyph.code(), "-.`:"))
            taken = take_ticks(line, *previous, glyph);
        else if (adjoins && is_bracket_with_tick(glyph) && is_double_byte(previous->code()))
            part_tick_from_bracket(line, *previous, glyph);
        else if (!join_ellipsis(characters, i) && i + 1 < std::ssize(characters))
            take_tick_from_next(line, glyph, characters[i + 1]);
        if (taken) characters.erase(characters.begin() + i--);
    }
}

void fix_quote_marks(LineCharacters& characters, float pitch) {
    for (int i = 0; i < std::ssize(characters); ++i)
        if (const Code reading = reading_by_place(characters, i, pitch); reading != kNoCode)
            lift_code(characters[i].candidates, reading);
}

}  // namespace pg::ocr::cjk
