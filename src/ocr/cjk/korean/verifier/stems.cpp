#include "ocr/cjk/korean/verifier/vertical_ticks.h"

namespace pg::ocr::cjk::verifier {
namespace {

using enum SyllableLayout;

// The step in the column counts that makes a stem's edge need be no higher than this, however tall the syllable.
constexpr int kHighestJump = 20;
// The right edge of a second stem lies at least this many columns left of the first stem's right edge, and the first
// stem is at least this wide, or a fifteenth of the syllable, before a second is sought.
constexpr int kLeastStemSpacing = 5;

// Where the search for stems stops, and the column counts that make a stem's edge, in pixels. Stems are sought in the
// right part of the syllable, which is the wider where two stems are expected.
struct StemThresholds {
    int left_bound;
    int tall;  // the count that a stem's column exceeds
    int jump;  // and by how much it exceeds a column beside the stem
};

StemThresholds thresholds_for(const Syllable& s) {
    const int upper = s.upper_height();
    StemThresholds found{.left_bound = (s.has_two_stems() && !among(s.initial, u"ㅂㅊㅍㅎㄸ") ? 9 : 11) * s.w / 20,
                         .tall = 3 * upper / 5,
                         .jump = std::min(s.h >= 90 ? upper / 7 : 7 * upper / 40, kHighestJump)};
    if (s.is(Vertical)) {
        if (among(s.initial, u"ㅁㅂ") && s.vowel == u'ㅣ') found.left_bound = 2 * s.w / 5;
        if (s.has_two_stems()) found.tall = (s.h < 46 ? 12 : s.h < 70 ? 11 : s.h < 100 ? 10 : 9) * upper / 20;
    } else if (s.is(VerticalFinal)) {
        if (among(s.initial, u"ㅂㅃ") && s.has_bare_left()) found.left_bound = 2 * s.w / 5;
        const bool squat = s.third == u'ㅇ' && s.w > 1.15 * s.h && s.final_top >= s.h / 2 && s.h > 55;
        if (squat || (s.initial == u'ㅃ' && s.h < 1.5 * s.w && s.h < kLargePrint)) found.tall = 2 * upper / 5;
        if (squat) found.jump = upper / 7;
    }
    return found;
}

bool may_begin_second_stem(const Syllable& s, const Stem& first, int x) {
    if (first.right - x < kLeastStemSpacing || first.width() < std::min(s.w / 15, kLeastStemSpacing)) return false;
    if (!s.is(Vertical) && x > 7 * s.w / 10 + first.width() && s.column(s.w / 5) > 0) return false;
    // The side of a consonant stops short of the top.
    const bool far_off = (s.h <= 50 && first.left - x > 10) || (s.w <= 30 && first.left - x > 7);
    return !s.is(VerticalFinal) || !far_off ||
           !first_up(2 * s.h / 3, s.h - 5, [&](int y) { return s.ink(x, y) && !s.ink(x, y + 1) && !s.ink(x, y + 2); });
}

Stems search_from_right(const Syllable& s) {
    const StemThresholds limits = thresholds_for(s);
    const auto is_edge = [&](int x, int side) {
        return s.column(x) > limits.tall &&
               s.column(x) - std::min(s.column(x + side), s.column(x + 2 * side)) > limits.jump;
    };
    Stems stems;
    std::optional<int> right_edge;
    if (std::min(s.column(s.w - 1), s.column(s.w - 2)) > limits.tall) right_edge = s.w - 1;
    for (int x = s.w - 2; x > limits.left_bound && stems.count < 2; --x) {
        if (!right_edge && is_edge(x, +1) && (stems.count == 0 || may_begin_second_stem(s, stems.first, x)))
            right_edge = x;
        if (!is_edge(x, -1)) continue;
        const int reach = s.column(x) > 7 * s.upper_height() / 8 ? 4 : 2;
        if (stems.count == 1 &&
            (right_edge ? stems.first.left - x <= 2 : stems.first.left - x <= reach || s.has_two_stems()))
            stems.first.left = x;
        else if (right_edge)
            (stems.count++ == 0 ? stems.first : stems.second) = {x, *right_edge};
        right_edge.reset();
    }
    return stems;
}

// The second stem may be the right side of the initial, or one half of a thick stem with a nick in it.
enum class SecondStem { Real, OfTheInitial, HalfOfTheFirst };

SecondStem of_the_initial_if(bool condition) {
    return condition ? SecondStem::OfTheInitial : SecondStem::Real;
}

// Left of the second stem there is just one more upright, which makes a closed letter with it.
bool closes_a_box(const Syllable& s, const Stem& second) {
    const auto is_tall = [&](int x) { return s.column(x) > s.h / 2; };
    const std::vector<int> uprights = spaced_groups(0, second.left - 2, s.w / 10, is_tall);
    if (uprights.size() != 1) return false;
    const bool broken = first_up(1, second.left - 2, [&](int x) {
                            return is_tall(x) && s.column(x) <= 0.6 * s.column(x - 1);
                        }).has_value();
    return !broken && !(s.h > 90 && s.column(second.left) > 1.2833 * s.column(uprights[0]));
}

SecondStem judge_over_final(const Syllable& s, const Stems& stems) {
    const auto [first, second] = std::pair(stems.first, stems.second);
    const int gap = stems.gap();
    const int blank = gap - 1;
    const int overall = first.right - second.left;
    const bool boxy = among(s.initial, u"ㅁㅂㅃ");
    if (!s.has_two_stems() && boxy && s.w <= 42 && (2 * first.width() < gap || second.left < s.w / 2))
        return SecondStem::OfTheInitial;
    if (s.initial == u'ㅂ' && s.vowel == u'ㅣ' &&
        (blank > 0.75 * std::min(first.width(), second.width()) ||
         (second.left <= (s.w + 1) / 2 && second.width() < s.column(second.left / 2))))
        return SecondStem::OfTheInitial;
    if (s.initial == u'ㅂ' && s.ticks_right() && first.width() < blank && second.left < 9 * s.w / 20)
        return SecondStem::OfTheInitial;
    if (s.initial == u'ㅍ' && s.has_two_stems() && blank > 2.5 * first.width()) return SecondStem::OfTheInitial;
    const bool linked =
        std::min(s.column(second.right + 1), s.column(second.right + 2)) >= std::max(3, (first.width() - 1) / 2);
    if (s.initial == u'ㄷ' && among(s.vowel, u"ㅐㅒ") && !linked && second.left <= s.w / 2)
        return SecondStem::OfTheInitial;

    const int valley =
        std::min(s.column(first.left), s.column(second.right)) - s.column((first.left + second.right) / 2);
    if (std::min(first.width(), second.width()) < 4 && overall < s.w / 5 && s.h > 60 && valley < s.h / 6)
        return SecondStem::HalfOfTheFirst;
    if ((s.initial == u'ㅈ' && s.ticks_left() && s.w >= 70) ||
        (s.initial != u'ㅂ' && !s.has_two_stems() && std::min(first.width(), second.width()) / 2 >= gap))
        return SecondStem::OfTheInitial;
    if (s.vowel == u'ㅣ' && overall < s.w / 6) return SecondStem::HalfOfTheFirst;

    const bool stops_short =
        s.vowel == u'ㅕ' && s.w < 30 && !first_up(s.h - 3, s.h, [&](int y) { return s.ink(second.right, y); });
    const int middle = (second.left + second.right) / 2;
    const bool is_side_of_rieul = s.initial == u'ㄹ' && s.vowel == u'ㅣ' && first_up(s.final_top, s.h - 4, [&](int y) {
                                      return s.is_over_stroke(middle, y + 2) && !s.ink(middle, y + 3);
                                  });
    return of_the_initial_if(
        stops_short || is_side_of_rieul ||
        (gap >= first.width() + second.width() && s.w > kLargePrint && std::min(first.width(), second.width()) > 10) ||
        (first.width() >= 3 * second.width() && second.width() <= 2 && s.w < 40) ||
        (s.vowel == u'ㅐ' && boxy && s.w < 40 && 3 * first.width() < gap));
}

SecondStem judge_without_final(const Syllable& s, const Stems& stems) {
    const auto [first, second] = std::pair(stems.first, stems.second);
    const int blank = stems.gap() - 1;
    const bool is_bi = s.initial == u'ㅂ' && s.vowel == u'ㅣ';
    if (is_bi) {
        const bool close_pair =
            (blank <= std::max(4.0, 0.75 * first.width()) || first.width() >= 8 || second.left > 3 * s.w / 5) &&
            blank < 1.3 * std::max(first.width(), second.width()) && (second.width() >= stems.gap() || s.w >= 25) &&
            (second.left > s.w / 2 || s.w <= 25);
        if (s.column(second.left / 2) >= first.width() && !close_pair) {
            const int end = 3 * second.left / 4 - 2;
            const int drop = first_up(0, end, [&](int x) { return s.column(x + 2) < s.column(x) / 2; }).value_or(end);
            return of_the_initial_if(
                !first_up(drop + 1, end, [&](int x) { return 1.5 * s.column(x + 2) < s.column(x + 4); }));
        }
    }
    return of_the_initial_if((is_bi || s.initial == u'ㄱ') && stems.gap() < first.width() - 1 &&
                             s.fullest_column(1, 2 * second.left - second.right + 1) <= s.h / 3);
}

SecondStem judge_second_stem(const Syllable& s, const Stems& stems) {
    const auto [first, second] = std::pair(stems.first, stems.second);
    if (s.is(VerticalTwoFinals)) return SecondStem::Real;
    if (s.is(VerticalFinal) && !s.has_two_stems() && (s.h > 50) + first.width() + 1 >= 2 * second.width())
        return SecondStem::OfTheInitial;
    if (among(s.initial, u"ㅁㅇ") && s.vowel == u'ㅣ' &&
        s.column(second.left - 2) >= std::min(first.width(), second.width()) - 1)
        return of_the_initial_if(closes_a_box(s, second));
    if (among(s.initial, u"ㄷㅌ") && second.left <= 11 * s.w / 20 && among(s.vowel, u"ㅖㅔ"))
        return of_the_initial_if(s.column(second.left + 1) - s.column(second.width() - 2) < s.h / 10);
    return s.is(VerticalFinal) ? judge_over_final(s, stems) : judge_without_final(s, stems);
}

bool second_stem_is_feeble(const Syllable& s, const Stems& stems) {
    const Stem& second = stems.second;
    if (!s.has_two_stems() && s.fullest_column(second.right - 1, second.right + 1) < 0.7 * s.column(stems.first.right))
        return true;
    const auto has_ink = [&](int y) { return s.ink_between(second.left, second.right, y) > 0; };
    // A true stem may end below the top, but it does not start again.
    return s.is(VerticalTwoFinals) && spaced_groups(s.final_top + 1, s.h, 0, has_ink).size() > 1;
}

}  // namespace

Stems find_stems(const Syllable& s) {
    Stems stems = search_from_right(s);
    if (stems.count == 2) {
        const SecondStem second = judge_second_stem(s, stems);
        if (second != SecondStem::Real) stems.count = 1;
        if (second == SecondStem::HalfOfTheFirst) stems.first.left = stems.second.left;
    }
    // Two stems that have run together.
    const int spread = stems.first.right - stems.first.left;
    if (stems.count == 1 && spread > s.w / (std::max(s.w, s.h) < 90 ? 4 : 3)) {
        stems.count = 2;
        stems.second = {stems.first.left, stems.first.left + spread / 3};
        stems.first.left += 2 * (spread / 3);
    }
    if (stems.count == 2 && second_stem_is_feeble(s, stems)) stems.count = 1;
    return stems;
}

}  // namespace pg::ocr::cjk::verifier
