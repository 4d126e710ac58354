/*
 * Decides between marks, bars, rings and letters whose shapes differ only in size, proportion or
 * height on the line. A judge is built for each entry, the present code selects the group of
 * tests, and the verdict is moved to the front of the candidates. Entries are changed in order, so
 * a verdict can rest on the corrected code of the one before. Vertical coordinates grow upwards,
 * so a smaller top means a lower mark.
 */
#include "ocr/cjk/japanese/entry_in_context.h"
#include "ocr/cjk/line/candidate_order.h"

namespace pg::ocr::cjk {
namespace {

constexpr Code kMiddleDot = sjis(u'・');
constexpr Code kFullStop = sjis(u'。');

bool is_long_bar(Code code) {
    return contains(sjis(u"ー一"), code);
}
bool is_small_mark(Code code) {
    return is_one_of(code, "'-._~");
}

int full_height_of(const ClassExtents& extents) {
    const int height = std::max(extents.ideograph.height, extents.digit.height);
    return height != 0 ? height : extents.latin.height;
}

// Each verdict is the code to put first, or 0.
class ShapeJudge : EntryInContext {
public:
    // Width and height are exchanged on lines that are not level, so the proportions below hold
    // for the character as it is read. The base is initialised first, which makes `entry_` and
    // `orientation_` usable here.
    ShapeJudge(const JapaneseLine& line, int i)
        : EntryInContext(line, i),
          width_(orientation_.level() ? entry_.width() : entry_.height()),
          height_(orientation_.level() ? entry_.height() : entry_.width()),
          full_height_(full_height_of(line.extents)) {}

    Code verdict() const {
        if (is_long_bar(code_)) return long_bar();
        if (is_small_mark(code_)) return orientation_.level() ? small_mark() : when(code_ == '.', kMiddleDot);
        if (is_ring(code_)) return ring();
        if (is_one_of(code_, "Ss5")) return five_or_s();
        // Small if the top hangs more than a quarter of the letter's height below the line's top.
        // For a height of 24, a drop of 7 gives 'p' and 6 gives 'P'.
        if (is_one_of(code_, "Pp")) return 4 * (line_.box().top - entry_.top()) > height_ ? 'p' : 'P';
        if (is_one_of(code_, "CcVvWwXxZz")) return sized(code_);
        if (is_one_of(code_, "g9"))
            return either_neighbour(is_latin_letter) ? when(!either_neighbour(is_digit), 'g') : Code{'9'};
        if (code_ != '|') return kNoCode;
        return either_neighbour(is_digit) ? Code{'1'} : first_alternative(entry_.candidates, is_upright_stroke);
    }

private:
    bool is_flat() const { return 10 * width_ > 15 * height_; }
    // More than five sixths of the full height: of 30, 26 passes (312 > 300) and 25 does not.
    bool is_capital_sized() const { return 12 * height_ > 10 * full_height_; }
    Code sized(Code letter) const { return is_capital_sized() ? to_ascii_upper(letter) : to_ascii_lower(letter); }

    Code long_bar() const {
        // A flat bar on a level line is either an underscore or left as it is. It never reaches
        // the '-' below, which is for lines that are not level.
        if (orientation_.level() && is_flat()) {
            const Glyph* body = neighbour_over_half(static_cast<float>(full_height_));
            return when(body && entry_.top() < body->bottom() + body->height() / 4, '_');
        }
        return when(!either_neighbour(is_double_byte), is_flat() ? '-' : '.');
    }

    // The near neighbour whose height is closest to that of the line's characters, if it is no mere mark.
    const Glyph* body_beside() const {
        constexpr int kUnrelated = 999;
        const auto misfit = [&](const Glyph& neighbour, int step) {
            return 10 * step < 15 * full_height_ ? std::abs(neighbour.height() - full_height_) : kUnrelated;
        };
        const int next_misfit = next_ ? misfit(*next_, step_between(entry_, *next_)) : kUnrelated;
        // The previous neighbour is preferred even if it fits worse by up to 5.
        const Glyph* body =
            previous_ && misfit(*previous_, step_between(*previous_, entry_)) <= next_misfit + 5 ? previous_ : next_;
        return body && 2 * body->height() >= full_height_ ? body : nullptr;
    }

    Code dot_beside(const Glyph& body) const {
        // Dots next to dots stay full points, so a dotted leader is not turned into middle dots.
        const bool in_a_row = previous_code_ == '.' || next_code_ == '.';
        return !in_a_row && nearer_as_read(entry_.bottom(), body.middle(), body.bottom()) ? kMiddleDot : Code{'.'};
    }

    // May answer 0 for a large box without a fitting alternative. `small_mark` then goes on with
    // its later tests.
    Code high_mark(const Glyph& body) const {
        if (10 * width_ > 19 * height_) return '~';
        if (height_ >= 21 && 3 * height_ > 2 * full_height_)
            return first_alternative(entry_.candidates,
                                     [](Code code) { return is_double_byte(code) && !is_long_bar(code); });
        if (height_ > width_ + 2) return '\'';
        return entry_.top() + 5 >= body.top() ? Code{'"'} : dot_beside(body);
    }

    Code small_mark() const {
        const Glyph* body = body_beside();
        if (body && entry_.top() < body->bottom() + body->height() / 3 && is_flat()) return '_';
        if (body && entry_.top() > body->top() - body->height() / 4) {
            if (const Code mark = high_mark(*body)) return mark;
        }
        if (width_ > height_ + 2) return '-';
        if (code_ == '\'' && next_)
            return when(nearer_as_read(entry_.top(), next_->middle(), next_->top()), dot_beside(*next_));
        if (sits_like_a_full_stop() && !is_single_byte(next_code_)) return kFullStop;
        return body ? dot_beside(*body) : Code{'.'};
    }

    Code ring() const {
        if (either_neighbour(is_digit)) return when(2 * height_ > full_height_, '0');
        if (!is_double_byte(previous_code_)) return when(!is_double_byte(next_code_), sized('O'));
        if (is_single_byte(next_code_)) return kNoCode;
        // With a full height of 30, a ring 14 high is a full stop, 24 is 'o' and 25 is 'O', unless
        // it is over 1.5 times as high as wide, which makes it '0'.
        if (2 * height_ < full_height_) return kFullStop;
        if (10 * height_ > 15 * width_) return '0';
        return 12 * height_ < 10 * full_height_ ? 'o' : 'O';
    }

    Code five_or_s() const {
        if (!either_neighbour(is_double_byte) && !either_neighbour(is_latin_letter))
            return when(is_capital_sized(), '5');
        // A 5 beside a digit or a double-byte character stays. Between Latin letters alone it
        // becomes an S.
        const bool could_be_a_number = either_neighbour(is_double_byte) || either_neighbour(is_digit);
        return when(code_ != '5' || !could_be_a_number, sized('S'));
    }

    int width_;  // of the character as it is read
    int height_;
    int full_height_;
};

}  // namespace

void JocrMarkShapeRules(JapaneseLine& line) {
    for (int i = 0; i < line.length(); ++i) {
        const Code code = ShapeJudge(line, i).verdict();
        if (code == kNoCode) continue;
        // A box too large for a mark must not keep the mark's good distance.
        CjkCandidates& candidates = line[i].candidates;
        // Rank and distance are taken before `place` reorders the candidates. A '.' turned into a
        // middle dot keeps the old best distance, while a '-' turned into a kanji takes the
        // kanji's own. Such a kanji comes from `first_alternative`, so it has a rank in the list.
        const int rank = candidates.rank_of(code);
        const bool was_no_mark =
            is_small_mark(line.code(i)) && is_double_byte(code) && code != kMiddleDot && code != kFullStop;
        const int distance = candidates.distances[was_no_mark ? rank : 0];
        line.place(line[i], code);
        candidates.distances[0] = distance;
    }
}

}  // namespace pg::ocr::cjk
