/*
 * Runs the rules for one consonant of a syllable and returns the letter its strokes support. A
 * ConsonantCheck picks a method by layout and, where needed, by place; that method asks its rules
 * in a fixed order and passes the answers to heed(). They share the state in drawn: an undecided
 * answer leaves it alone and a later decided one replaces it. Conditions on expected look at the
 * letter first read, while still() also needs it unchanged, so moving a line can change which
 * rules are asked.
 */
#include "ocr/cjk/korean/verifier/consonant_rules.h"
#include "ocr/cjk/korean/verifier/letter_tests.h"

namespace pg::ocr::cjk::verifier {
namespace {

using enum SyllableLayout;

// Which rules examine a consonant, and in what order. Several hold only for certain sizes of image.
class ConsonantCheck {
public:
    ConsonantCheck(Syllable& syllable, Place its_place, Jamo consonant)
        : s(syllable), place(its_place), expected(consonant), drawn(consonant) {}

    // Compound and CompoundFinal do not branch on place. A layout that matches no line returns the
    // expected letter.
    Jamo run() {
        const bool initial = place == Place::Initial;
        if (s.is(Vertical)) beside_vowel();
        if (s.is(Horizontal)) over_vowel();
        if (s.is(Compound)) within_compound_vowel();
        if (s.is(HorizontalFinal)) initial ? over_vowel_and_final() : under_horizontal_vowel();
        if (s.is(VerticalFinal)) initial ? beside_vowel_over_final() : under_vertical_vowel();
        if (s.is(CompoundFinal)) around_compound_vowel();
        return drawn;
    }

private:
    void heed(Jamo answer) {
        if (answer != kUndecided) drawn = answer;
    }
    // A ㅋ that became ㄱ is not still(ㄱ), because expected remains ㅋ, so the rules for a ㄱ read as
    // such pass it by.
    bool still(Jamo letter) const { return expected == letter && drawn == letter; }
    bool small() const { return s.w < 50; }
    bool is_kwa() const {
        return place == Place::Initial && s.initial == u'ㅋ' && s.vowel == u'ㅗ' && s.third == u'ㅏ';
    }
    void check_roundness() { heed(mieum_or_ieung(s, place, drawn)); }

    void beside_vowel() {
        if (expected == u'ㅋ') heed(kieuk_to_giyeok(s));
        if (still(u'ㄱ')) heed(giyeok_to_kieuk(s));
        if (still(u'ㄱ') && small()) heed(giyeok_or_jieut(s));
        // The ㅁ tests stop at the first change. Once this one answers ㅂ, the roundness and ㄷ tests
        // are skipped, and bieup_to_mieum cannot turn it back because expected is ㅁ.
        if (still(u'ㅁ')) heed(mieum_to_bieup(s, place));
        if (still(u'ㅁ') && s.w < kLargePrint) check_roundness();
        if (still(u'ㅁ')) heed(mieum_or_digeut(s));
        if (still(u'ㅂ')) heed(bieup_to_mieum(s, place));
        if (still(u'ㅈ')) heed(siot_or_jieut(s));
        if (still(u'ㅊ') || still(u'ㅈ')) heed(jieut_or_chieut(s, place));
        if (still(u'ㅈ') && small()) heed(giyeok_or_jieut(s));
        if (among(expected, u"ㄷㅌ")) heed(tieut_or_digeut(s, place));
        if (expected == u'ㅎ' && small()) heed(hieut_or_ieung(s));
        if (expected == u'ㄲ' && small()) heed(double_giyeok_to_giyeok(s));
        if (expected == u'ㄸ') heed(double_digeut_to_mieum(s));
        // A ㄸ that has just become ㅁ is compared with ㅍ too, but a ㅂ that became ㅁ is not.
        if (among(expected, u"ㅁㄸ") && drawn == u'ㅁ') heed(mieum_or_pieup(s));
        if (expected == u'ㅃ' && s.vowel == u'ㅐ' && s.h > kLargePrint) heed(split_double_bieup(s));
    }

    void over_vowel() {
        if (expected == u'ㅋ') heed(kieuk_to_giyeok(s));
        if (expected == u'ㄲ' && small()) heed(double_giyeok_to_mieum(s));
        // Also runs when the line above has answered ㅁ, and a decided answer here replaces it.
        if (expected == u'ㄲ') heed(double_giyeok_to_giyeok(s));
        if (expected == u'ㅌ') heed(tieut_or_digeut(s, place));
        // Heights below 20 can get this test and heights above 20 the ㅍ test at the end; 20 itself
        // gets neither.
        if (still(u'ㅁ') && s.vowel == u'ㅡ' && s.h < 20) heed(mieum_or_digeut(s));
        if (still(u'ㅁ')) check_roundness();
        if (expected == u'ㅊ') heed(jieut_or_chieut(s, place));
        if (expected == u'ㄸ') heed(double_digeut_to_digeut(s));
        if ((still(u'ㅁ') || still(u'ㅍ')) && s.h > 20) heed(mieum_or_pieup(s));
    }

    void within_compound_vowel() {
        if (is_kwa()) heed(kieuk_to_giyeok(s));
        if (expected == u'ㅁ' && s.w < 40) check_roundness();
        if (expected == u'ㄲ') heed(double_giyeok_to_digeut(s));
        if (expected == u'ㄸ' && s.w > 75) heed(double_digeut_to_digeut(s));
        if (expected == u'ㅊ') heed(jieut_or_chieut(s, place));
    }

    void over_vowel_and_final() {
        if (expected == u'ㄱ' && s.vowel != u'ㅗ') heed(giyeok_to_double(s));
        if (expected == u'ㅈ') heed(siot_or_jieut(s));
        if (expected == u'ㅊ') heed(jieut_or_chieut(s, place));
        if (expected == u'ㅋ') heed(kieuk_to_giyeok(s));
        if (expected == u'ㄲ') heed(double_giyeok_to_giyeok(s));
        if (expected == u'ㅂ') heed(bieup_to_mieum(s, place));
        if (expected == u'ㅁ' && s.w > 50) heed(mieum_to_rieul(s, place));
        if (still(u'ㅁ') || still(u'ㅇ')) check_roundness();
        if (among(expected, u"ㄷㅌ") && s.h < kLargePrint) heed(tieut_or_digeut(s, place));
        if ((still(u'ㅁ') || still(u'ㅍ')) && s.w >= 16) heed(mieum_or_pieup(s));
        if (expected == u'ㄸ') heed(double_digeut_to_digeut(s));
    }

    void under_horizontal_vowel() {
        if (expected == u'ㅁ' && s.w > 80) heed(mieum_to_bieup(s, place));
        // Looks at expected, so it runs even after mieum_to_bieup, and its ㄹ would replace a ㅂ.
        // Widths from 51 to 80 get only this one of the two.
        if (expected == u'ㅁ' && s.w > 50) heed(mieum_to_rieul(s, place));
        if (still(u'ㅁ')) check_roundness();
        if (expected == u'ㅂ') heed(bieup_to_mieum(s, place));
        if (expected == u'ㅌ') heed(final_tieut_to_mieum(s));
        if (expected == u'ㅌ') heed(final_tieut_to_rieul(s));
        if (expected == u'ㅎ' && s.h <= 50) heed(hieut_or_ieung(s));
    }

    void beside_vowel_over_final() {
        if (expected == u'ㄱ') heed(giyeok_to_jieut(s));
        if (expected == u'ㅋ') heed(kieuk_to_giyeok(s));
        if (expected == u'ㅁ' && s.w < 40) check_roundness();
        if (still(u'ㅁ') || (still(u'ㅂ') && s.h < 45 && s.third == u'ㅇ')) heed(mieum_to_bieup(s, place));
        if (still(u'ㄷ') || still(u'ㅁ')) heed(mieum_or_digeut(s));
        if (expected == u'ㄷ' && drawn == u'ㅁ' && s.w < 45) check_roundness();
        if (among(expected, u"ㅅㅈㅊ")) heed(siot_or_jieut(s));
        // A ㅅ that siot_or_jieut made ㅈ goes on to be tested for ㅊ, whereas a ㅊ it made ㅈ stops
        // there.
        if ((still(u'ㅊ') && s.h < 140) || (among(expected, u"ㅅㅈ") && drawn == u'ㅈ'))
            heed(jieut_or_chieut(s, place));
        if (still(u'ㅈ') && s.has_bare_left() && s.w < 85) heed(giyeok_or_jieut(s));
        if (expected == u'ㅌ' && (s.w > 50 || s.h > 40)) heed(tieut_to_bieup(s));
        if (expected == u'ㄷ' && s.w < kLargePrint && s.third != u'ㄴ') heed(digeut_to_tieut(s));
        // A ㅌ made from ㄷ one line earlier is not sent back, since still() wants ㅌ as the first
        // reading.
        if (still(u'ㅌ') && s.w < kLargePrint) heed(tieut_or_digeut(s, place));
        if (expected == u'ㄸ' && between(s.w, 56, 129)) heed(double_digeut_to_mieum(s));
        if (among(expected, u"ㅁㄸ") && drawn == u'ㅁ') heed(mieum_or_pieup(s));
    }

    void under_vertical_vowel() {
        if (expected == u'ㄷ' && !s.has_two_stems() && small()) heed(final_digeut_to_rieul(s));
        if (still(u'ㄷ')) heed(final_digeut_to_nieun(s));
        if (expected == u'ㄹ') heed(final_rieul_to_mieum(s));
        if (among(expected, u"ㅁㅂㅍ")) heed(final_to_nieun(s));
        // Its answer may replace the ㄴ of final_to_nieun. Either change keeps the still(ㅁ) tests
        // below from running.
        if (expected == u'ㅁ' && small()) heed(mieum_to_rieul(s, place));
        if (still(u'ㅁ') && s.w <= 160) heed(mieum_to_bieup(s, place));
        if (still(u'ㅁ')) check_roundness();
        if (still(u'ㅂ')) heed(bieup_to_mieum(s, place));
        if (expected == u'ㅈ' && s.h < 140) heed(jieut_or_chieut(s, place));
        if (expected == u'ㅋ' && small()) heed(final_kieuk_to_bieup(s));
        if (expected == u'ㅌ' && small()) heed(tieut_or_digeut(s, place));
        if (expected == u'ㅌ') heed(final_tieut_to_rieul(s));
        if (expected == u'ㅎ' && s.h <= 50) heed(hieut_or_ieung(s));
    }

    // is_kwa() accepts only an initial; the ㅁ and ㄷ tests take a consonant in either place.
    void around_compound_vowel() {
        if (is_kwa()) heed(kieuk_to_giyeok(s));
        if (expected == u'ㅁ') check_roundness();
        if (expected == u'ㄷ') heed(digeut_to_ieung(s));
    }

    Syllable& s;
    const Place place;
    const Jamo expected;
    Jamo drawn;
};

}  // namespace

// Position 1 is the initial and any other number counts as the final. The expected letter comes
// back when no rule decides otherwise.
Jamo drawn_consonant(Syllable& s, int position, Jamo expected) {
    return ConsonantCheck(s, position == 1 ? Place::Initial : Place::Final, expected).run();
}

}  // namespace pg::ocr::cjk::verifier
