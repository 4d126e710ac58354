/*
 * Settles characters that look alike, such as 0, O, 。 and ○, by their neighbours and by their size
 * against a capital letter. The capital height is measured once, before any reading changes,
 * because the measurement itself depends on the codes. CocrLatinContext then walks the line from
 * its first character and builds a judge for each one, whose verdict, unless it is 0, goes into
 * the candidates at once. A later character therefore sees settled readings before it and
 * unsettled ones after it. Comparisons of top and bottom take the larger value as the higher on
 * the page.
 */
#include "ocr/cjk/chinese/chinese_stages.h"
#include "ocr/cjk/line/candidate_order.h"

namespace pg::ocr::cjk {
namespace {

constexpr HanziList kNumerals = u"一二三四五六七八九十○";

struct Mean {
    int count = 0;
    int sum = 0;

    void add(int value) {
        ++count;
        sum += value;
    }
    // Divides by count, so callers first test that something was added.
    int value() const { return sum / count; }
};

// The height of a capital letter in this line, from the best evidence that it offers.
int capital_height(const ChineseLine& line, const LineCharacters& characters) {
    int tallest_letter = 0;
    Mean x_height, ideograph_height;
    for (int i = 0; i < std::ssize(characters); ++i) {
        const Glyph& glyph = characters[i];
        // Flat signs such as 一 and small marks would pull the mean down, so they are left out by
        // shape and by height.
        if (is_double_byte(glyph.code()) && glyph.width() < 2 * glyph.height() && glyph.height() > 20)
            ideograph_height.add(glyph.height());
        if (line.orientation().vertical) continue;
        // A tall letter counts only with another letter beside it, since a lone one may itself be
        // a misreading.
        const bool in_a_word =
            is_latin_letter(code_at(characters, i - 1)) || is_latin_letter(code_at(characters, i + 1));
        if (in_a_word && is_one_of(glyph.code(), "ABDEFGHKLMNPRTYbdghkpqy"))
            tallest_letter = std::max(tallest_letter, glyph.height());
        else if (is_one_of(glyph.code(), "aefmnr"))
            x_height.add(glyph.height());
    }
    // A tall letter within a word outranks the estimates. Failing that, ideographs averaging 40
    // give 36, an x-height of 20 gives 30, and a line with neither falls back on the height of its
    // box.
    if (tallest_letter > 0) return tallest_letter;
    if (ideograph_height.count > 0) return 9 * ideograph_height.value() / 10;
    return x_height.count > 0 ? 3 * x_height.value() / 2 : line.box().height();
}

// Judges one character by its neighbours and its height. Each verdict is the code to put first, or 0.
class LookalikeJudge {
public:
    LookalikeJudge(const ChineseLine& line, const LineCharacters& characters, int index, int capital_height)
        : script_(line.script()),
          characters_(characters),
          index_(index),
          glyph_(characters[index]),
          previous_(code_at(characters, index - 1)),
          next_(code_at(characters, index + 1)),
          capital_height_(capital_height),
          vertical_(line.orientation().vertical),
          admits_letters_(line.source().admits_letters) {}

    // The first group that matches decides, even when its answer is 0, so the order of the tests
    // matters. Vertical text returns at the brackets in any case and does not try the caret as A.
    Code verdict() const {
        if (reads(u"0Oo。○")) return ring();
        if (reads(u".")) return dot();
        if (reads(u"5Ss")) return five_or_s();
        if (reads(u"9g")) return nine_or_g();
        if (reads(u"CUVWZcuvwz")) return sized(glyph_.code());
        if (reads(u"Il")) return when(stroke_is_a_digit(), '1');
        if (reads(u"Pp")) return letter_p();
        if (reads({u"", u"r"})) return when(r_stands_among_ideographs(), gb(u'了'));
        if (reads(u"',，")) return comma();
        if (reads(u"-_一")) return beside_ideograph() ? dash_beside_ideograph() : dash_in_latin();
        if (reads(u"\"")) return when(beside_ideograph(), script_.code(u'”'));
        if (reads({u"`‵", u"`｀"})) return script_.code(u'、');
        if (reads(u"+")) return when(is_tall(glyph_.height()), script_.code(u'十'));
        if (reads(u"|")) return bar();
        if (reads({u"ⅰ", u""})) return when(!is_double_byte(previous_) || !is_double_byte(next_), 'i');
        if (reads(u"Ⅰ")) return 'I';
        if (reads(u"Ⅴ")) return 'V';
        if (vertical_) return vertical_bracket();
        return when(reads({u"^︿", u"^"}) && admits_letters_, 'A');
    }

private:
    bool reads(const HanziList& list) const { return script_.is(glyph_.code(), list); }
    // With a capital height of 36, a glyph 31 high is tall and one 30 high is not.
    bool is_tall(int height) const { return 10 * capital_height_ < 12 * height; }
    bool beside_ideograph() const { return is_double_byte(previous_) || is_double_byte(next_); }
    bool between_dot_and_ideograph() const {
        return (previous_ == '.' && is_double_byte(next_)) || (is_double_byte(previous_) && next_ == '.');
    }

    // Letters in vertical text are taken for capitals.
    Code sized(Code letter) const {
        return vertical_ || is_tall(glyph_.height()) ? to_ascii_upper(letter) : to_ascii_lower(letter);
    }

    Code nearest_code(int direction, std::string_view passed_over) const {
        int i = index_ + direction;
        while (is_one_of(code_at(characters_, i), passed_over)) i += direction;
        return code_at(characters_, i);
    }
    Code context_before() const { return nearest_code(-1, "./,-"); }
    // Characters further on have not been judged yet, so those that could be either digit or
    // letter are passed over as witnesses. In "lOO5" the l looks past both O's to the 5 and
    // becomes 1, and the first O then finds that 1 before it and becomes 0.
    Code context_after() const { return nearest_code(+1, "0oO1lI./,-"); }

    Code ring() const {
        const Code full_stop = script_.code(u'。');
        const Code circle = script_.code(u'○');
        // Small in both directions: with a capital height of 36, a ring of at most 17 each way is
        // a full stop whatever stands beside it.
        if (2 * std::max(glyph_.width(), glyph_.height()) < capital_height_) return full_stop;

        const Code before = context_before();
        // After a ○ the following text is not consulted, so a second ring in 二○○ is judged as part
        // of the same number in ideographs.
        const Code after = before == circle ? kNoCode : context_after();
        if (is_digit(before) || is_digit(after)) return when(capital_height_ < 3 * glyph_.height(), '0');
        if (!is_double_byte(before) && !is_double_byte(after)) return sized('O');
        // Between Latin and ideographs only a ring already read as a letter gets a verdict, and
        // that only sets its case. A following % does not count as Latin here, because it can end
        // a number.
        if (is_single_byte(before) || (is_single_byte(after) && after != '%'))
            return when(is_latin_letter(glyph_.code()), sized('O'));

        const int width = vertical_ ? glyph_.height() : glyph_.width();
        const int height = vertical_ ? glyph_.width() : glyph_.height();
        // From here on there are ideographs around the ring, and its shape decides. A low one is a
        // full stop.
        if (!is_tall(height)) return full_stop;
        const bool in_a_number = script_.is(before, kNumerals) || script_.is(after, kNumerals);
        // Outside a number in ideographs a narrow ring is a zero: at a height of 36, a width of 29
        // gives 0 and a width of 30 gives ○.
        return !in_a_number && 12 * width < 10 * height ? '0' : circle;
    }

    Code dot() const {
        // Away from the end of an ideograph phrase a dot is only checked for being a flat hyphen,
        // as when it is 10 wide and 4 high.
        if (!is_double_byte(previous_) || is_single_byte(next_)) return when(2 * glyph_.height() < glyph_.width(), '-');
        // The dot in 三.五 stays a point and does not become a full stop.
        const bool decimal_point = script_.is(previous_, kNumerals) && script_.is(next_, kNumerals);
        return when(!decimal_point, script_.code(u'。'));
    }

    Code five_or_s() const {
        if (!beside_ideograph() && !is_latin_letter(previous_) && !is_latin_letter(next_))
            return when(is_tall(glyph_.height()), '5');
        if (between_dot_and_ideograph()) return '5';
        const bool could_be_a_number = beside_ideograph() || is_digit(previous_) || is_digit(next_);
        // A 5 beside an ideograph or a digit is left alone, while one between letters, as in
        // "U5A", becomes S. An S or s that gets this far only has its case set.
        return when(glyph_.code() != '5' || !could_be_a_number, sized('S'));
    }

    Code nine_or_g() const {
        if (is_latin_letter(previous_) && is_latin_letter(next_)) return 'g';
        return when((is_digit(previous_) && is_digit(next_)) || between_dot_and_ideograph(), '9');
    }

    bool stroke_is_a_digit() const {
        const Code before = context_before();
        const Code after = context_after();
        if (is_digit(before) || is_digit(after)) return true;
        // With no Latin before it, a stroke ahead of an ideograph or % is a digit, as in 第1章.
        // After an ideograph the only other case is the end of the line.
        if (!is_single_byte(before) && (is_double_byte(after) || after == '%')) return true;
        if (is_double_byte(before)) return after == kNoCode;
        return !is_double_byte(after) && !is_latin_letter(before) && !is_latin_letter(after);
    }

    Code letter_p() const {
        if (vertical_) return 'P';
        for (const int side : {-1, +1}) {
            const Glyph* letter = find_character(characters_, index_ + side);
            if (!letter || !is_latin_letter(letter->code()) || is_one_of(letter->code(), "Pp")) continue;
            if (10 * letter->height() <= 6 * capital_height_) continue;
            // A p is told from a P by how far it reaches below a neighbouring letter. If the
            // bottoms agree within 5, the neighbour must itself be a letter with a tail; otherwise
            // p needs the lower bottom, such as 92 against 100.
            const bool descends = within(letter->bottom(), glyph_.bottom(), 5) ? is_one_of(letter->code(), "gqyQ")
                                                                               : glyph_.bottom() < letter->bottom();
            return descends ? 'p' : 'P';
        }
        return kNoCode;
    }

    bool r_stands_among_ideographs() const {
        return beside_ideograph() && !is_letter_or_digit(previous_) && !is_letter_or_digit(next_);
    }

    Code comma() const {
        if (beside_ideograph()) return script_.code(u'，');
        const Glyph* previous = find_character(characters_, index_ - 1);
        // An apostrophe must start above the top of the character before it. After another
        // apostrophe it need only start above that one's bottom, so that a pair of them holds
        // together.
        const bool raised = previous && glyph_.top() > (previous_ == '\'' ? previous->bottom() : previous->top());
        return raised ? '\'' : ',';
    }

    bool is_long_dash() const { return 10 * glyph_.width() > 7 * capital_height_; }

    Code dash_beside_ideograph() const {
        if (is_long_dash()) return script_.code(u'一');
        if (!script_.simplified || !is_double_byte(next_)) return kNoCode;
        const Glyph& next = characters_[index_ + 1];
        // A short mark that lies wholly above the middle of a nearly full-height ideograph is an
        // opening quotation mark, not a dash.
        const bool mark_sized = 2 * std::max(glyph_.width(), glyph_.height()) < capital_height_;
        return when(mark_sized && 10 * next.height() > 7 * capital_height_ && next.middle() < glyph_.bottom(),
                    gb(u'“'));
    }

    Code dash_in_latin() const {
        if (previous_ == '(' && next_ == ')' && is_long_dash()) return script_.code(u'一');
        // Without a previous character, or after a mark that shows no baseline, there is nothing
        // to measure against. This test also has to come before the index below is used.
        if (previous_ == kNoCode || is_one_of(previous_, "~\"'-.^_`")) return '-';
        const Glyph& previous = characters_[index_ - 1];
        // Beside a letter from 0 to 36 with its middle at 18, a dash from 1 to 4 is nearer the
        // bottom and becomes _, while one from 16 to 19 stays a hyphen.
        const bool on_baseline =
            std::abs(glyph_.bottom() - previous.bottom()) < std::abs(glyph_.top() - previous.middle());
        return on_baseline ? '_' : '-';
    }

    Code bar() const {
        if (is_digit(previous_) || is_digit(next_)) return '1';
        if (is_ascii_upper(previous_)) return is_ascii_upper(next_) ? 'I' : is_ascii_lower(next_) ? 'l' : '1';
        if (is_ascii_lower(previous_) || (previous_ == kNoCode && next_ == kNoCode)) return 'l';
        // The neighbours decide nothing here, so the recogniser's own first upright stroke is
        // taken.
        const Code listed = first_alternative(glyph_.candidates, is_upright_stroke);
        return listed != kNoCode ? listed : '1';
    }

    Code vertical_bracket() const {
        if (reads(u"(")) return script_.code(kVerticalOpener);
        if (reads(u")")) return script_.code(u'︶');
        if (reads({u"「", u""})) return big5(u'﹁');
        return when(reads({u"」", u""}), big5(u'﹂'));
    }

    ChineseScript script_;
    const LineCharacters& characters_;
    int index_;
    const Glyph& glyph_;
    Code previous_;
    Code next_;
    int capital_height_;
    bool vertical_;
    bool admits_letters_;
};

}  // namespace

void CocrLatinContext(const ChineseLine& line, LineCharacters& characters) {
    const int reference = capital_height(line, characters);
    for (int i = 0; i < std::ssize(characters); ++i)
        if (const Code code = LookalikeJudge(line, characters, i, reference).verdict())
            exchange_candidate(characters[i].candidates, code);
}

}  // namespace pg::ocr::cjk
