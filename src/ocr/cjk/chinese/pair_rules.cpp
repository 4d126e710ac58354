// Each rule here looks at the entry `i` and its neighbours. It answers true when the pair is its own case, whether or
// not it then joins anything, and no later rule is asked.

#include "ocr/cjk/chinese/chinese_stages.h"

namespace pg::ocr::cjk {
namespace {

// The left half, the right half, and the whole.
using Halves = std::array<Code, 3>;
constexpr Halves kTraditionalHalves[] = {big5(u"言亥該"), big5(u"言十計"), big5(u"車專轉"),
                                         big5(u"言己記"), big5(u"言舌話"), big5(u"白勺的"),
                                         big5(u"自勺的"), big5(u"酉己配"), big5(u"力口加")};
constexpr Halves kSimplifiedHalves[] = {gb(u"酉己配"), gb(u"力口加")};

bool tall_comma_before_strokes(ChineseLine& line, int i) {
    // With a pitch of 40, a comma 20 high is too tall for punctuation and is taken for a stroke of
    // a character.
    if (!line.simplified() || line.code(i) != ',' || static_cast<float>(2 * line[i].height()) < line.pitch)
        return false;
    // The joined reading is left to the recogniser, as no code is given.
    if (contains(gb(u"川t"), line.code(i + 1))) line.join(i, i + 1);
    return true;
}

bool known_halves(ChineseLine& line, int i) {
    for (const auto& [left, right, whole] :
         line.simplified() ? std::span<const Halves>(kSimplifiedHalves) : kTraditionalHalves) {
        // The table supplies the code of the whole, so the join does not depend on how the pair
        // reads together.
        if (line.code(i) == left && line.code(i + 1) == right) {
            line.join(i, i + 1, whole);
            return true;
        }
    }
    return false;
}

bool north_read_as_letters(ChineseLine& line, int i) {
    if (!is_one_of(line.code(i), "Jj|") || !is_one_of(line.code(i + 1), "kt")) return false;
    const Code north = line.script().code(u'北');
    const bool beside_latin = is_single_byte(line.code(i - 1)) || is_single_byte(line.code(i + 2));
    // Away from Latin text the pair is taken for 北 outright. Beside Latin text the letters could
    // be real, so the recogniser must read 北 from both parts together.
    if (code_of(line.read_together(i, i + 1)) == north || !beside_latin) line.join(i, i + 1, north);
    return true;
}

// 號 without its left half.
bool tiger_after_a_narrow_piece(ChineseLine& line, int i) {
    if (i < 1 || !line.is(line.code(i), {u"虎", u""})) return false;
    const SegHypothesis& piece = line[i - 1];
    // The entry at `i` is the right half here, so the join looks back. The piece must be upright
    // and the whole not too wide: with 虎 40 high, both together must span less than 48.
    if (10 * piece.height() > 12 * piece.width() && 10 * (line[i].right() - piece.left()) < 12 * line[i].height())
        line.join(i - 1, i);
    return true;
}

// The radical of 治 or 活 read as ",1".
bool radical_read_as_comma_and_stroke(ChineseLine& line, int i) {
    if (i < 2 || !line.is(line.code(i), u"台舌")) return false;
    if (line.code(i - 2) == ',' && is_upright_stroke(line.code(i - 1))) line.join(i - 2, i);
    return true;
}

// Joins two entries only if both are over two thirds of an ideograph's height and their union is
// less than 1.3 times as wide as high. The answer is true only if the join itself succeeded, which
// tells the caller whether positions have shifted.
bool join_full_height_halves(ChineseLine& line, int first) {
    const LayoutRect joint = line.joint_box(first, first + 1);
    const int lower = std::min(line[first].height(), line[first + 1].height());
    return 3 * lower > 2 * line.extents.ideograph.height && 10 * joint.width() < 13 * joint.height() &&
           line.join(first, first + 1);
}

// In 股份有限公司 both 份 and 限 come apart.
bool limited_company(ChineseLine& line, int i) {
    if (!line.is(line.code(i), u"有")) return false;
    // Both outer characters are looked up before anything is joined, because a join moves the
    // positions after it.
    const bool after_shares = line.is(line.code(i - 3), u"股");
    const bool before_company = line.is(line.code(i + 3), u"公");
    // Joining the halves of 份 leaves one entry fewer before 有, so `i` steps back to stay on it.
    if (after_shares && join_full_height_halves(line, i - 2)) --i;
    if (before_company) join_full_height_halves(line, i + 1);
    return true;
}

// 小 in three pieces.
bool stroke_between_dots(ChineseLine& line, int i) {
    if (i < 2 || line.code(i) != '\\') return false;
    const SegHypothesis& stroke = line[i - 1];
    const int taller_dot = std::max(line[i - 2].height(), line[i].height());
    // The middle stroke must clearly exceed both dots: with the taller dot 20 high, it has to be
    // over 30.
    if (stroke.height() > 2 * stroke.width() && 10 * stroke.height() > 15 * taller_dot) line.join(i - 2, i);
    return true;
}

// 上 or 下 whose bar has broken.
bool bar_before_letter(ChineseLine& line, int i) {
    const Code letter = line.code(i + 1);
    if (!is_one_of(line.code(i), "-.") || !is_one_of(letter, "FLf")) return false;
    // Without ideographs on both sides, "-F" may be real Latin text. It stays apart, and no later
    // rule is asked.
    if (!is_double_byte(line.code(i - 1)) || !is_double_byte(line.code(i + 2))) return true;
    SegHypothesis* whole = line.join(i, i + 1);
    // The join may fail, so its result is tested. Traditional text then takes its code from the
    // letter, L for 上 and F or f for 下, while simplified text keeps what the recogniser reads.
    if (whole && !line.simplified()) line.place(*whole, letter == 'L' ? big5(u'上') : big5(u'下'));
    return true;
}

bool stands_high_beside(const Glyph& mark, const Glyph* neighbour) {
    // A mark is high when its bottom lies above the upper four tenths of the neighbour. For a
    // neighbour 40 high with its top at 50, the bottom must be over 34.
    return neighbour && mark.bottom() > neighbour->top() - 4 * neighbour->height() / 10;
}

bool two_single_quotes(ChineseLine& line, int i) {
    constexpr HanziList kQuotes{u"',`，‘’", u"',`’"};
    if (!line.is(line.code(i), kQuotes) || !line.is(line.code(i + 1), kQuotes)) return false;
    const bool high =
        stands_high_beside(line[i], line.find(i - 1)) || stands_high_beside(line[i + 1], line.find(i + 2));
    // One high mark is enough, but the bottoms must agree within 4 for the two to form one
    // quotation mark.
    if (high && within(line[i].bottom(), line[i + 1].bottom(), 4)) line.join(i, i + 1);
    return true;
}

// In vertical text the parts of ? ! : and ; follow each other along the line.
bool stacked_punctuation(ChineseLine& line, int i) {
    const LineOrientation orientation = line.orientation();
    // Vertical text is handled on pass 0 and other text on pass 1. Elsewhere the rule declines, so
    // the later ones are still asked.
    if (orientation.pass_option != (orientation.vertical ? 0 : 1)) return false;
    const SegHypothesis& upper = line[i];
    const SegHypothesis& lower = line[i + 1];
    const bool is_bar =
        is_upright_stroke(upper.code()) || (is_one_of(upper.code(), "',") && upper.width() > 3 * upper.height());

    if (is_one_of(upper.code(), "9?") && is_one_of(lower.code(), ".:")) {
        line.join(i, i + 1, '?');
    } else if (is_bar && lower.code() == '.') {
        line.join(i, i + 1, '!');
    } else if (line.is(upper.code(), {u".一", u"."}) && line.is(lower.code(), {u"',’，", u"',’"})) {
        // The upper part may be at most 3 larger than the lower one is wide, and both together
        // must stay under 1.2 times the pitch. If either test fails, the pair is still claimed and
        // stays apart.
        const bool dot_sized = std::max(upper.width(), upper.height()) <= lower.width() + 3;
        if (dot_sized && static_cast<float>(10 * (lower.right() - upper.left())) < 12 * line.pitch)
            line.join(i, i + 1, lower.width() > lower.height() + 3 ? ';' : ':');
    } else {
        return false;
    }
    return true;
}

// The strokes of 八 stand so far apart, and make such good slashes, that no other rule would join them.
bool eight_read_as_slashes(ChineseLine& line, int i) {
    if (line.code(i) != '/' || line.code(i + 1) != '\\') return false;
    // The pair is read as a whole before it is joined, so real slashes stay as they are unless 八
    // is read with confidence.
    const SegHypothesis* whole = line.read_together(i, i + 1);
    if (whole && whole->confident() && line.is(whole->code(), u"八")) line.join(i, i + 1);
    return true;
}

bool double_v(ChineseLine& line, int i) {
    if (!is_one_of(line.code(i), "Vv") || !is_one_of(line.code(i + 1), "Vv")) return false;
    // Capitals give a small w too. LookalikeJudge sets the case of a w by its height.
    line.join(i, i + 1, 'w');
    return true;
}

// The order decides who claims a pair. A tall comma in simplified text, for instance, is claimed
// by the first rule and does not reach the one for quotes.
constexpr bool (*kPairRules[])(ChineseLine&, int) = {
    tall_comma_before_strokes,
    known_halves,
    north_read_as_letters,
    tiger_after_a_narrow_piece,
    radical_read_as_comma_and_stroke,
    limited_company,
    stroke_between_dots,
    bar_before_letter,
    two_single_quotes,
    stacked_punctuation,
    eight_read_as_slashes,
    double_v,
};

}  // namespace

void CocrRulePairTable(ChineseLine& line) {
    if (line.length() < 5) return;
    // The length is asked for again on each turn, because joins shorten the line.
    for (int i = 0; i + 1 < line.length(); ++i)
        for (const auto rule : kPairRules)
            if (rule(line, i)) break;
}

}  // namespace pg::ocr::cjk
