/*
 * Compares the letters of the leading candidate with the strokes in the image and lets a runner-up
 * take the lead when the strokes favour it. The vowel is checked first, then the initial and a
 * single final, each against the record of whichever candidate leads by then. Every change goes
 * through one promotion step, which demands the same layout, the drawn letter, an allowed
 * difference and a close distance. A lower distance means a better match.
 */
#include "ocr/cjk/korean/verifier/hangul_verifier.h"

#include "ocr/cjk/classifier/classifier_file.h"
#include "ocr/cjk/korean/verifier/letter_tests.h"
#include "ocr/cjk/line/candidate_order.h"

namespace pg::ocr::cjk {
namespace {

using namespace verifier;
using enum SyllableLayout;

// The stroke tests err more often than a classifier that is sure of itself, so they only settle close calls.
constexpr int kCloseCallPercent = 106;

bool differ_only_at(int position, const JamoRecord& own, JamoRecord other) {
    // Positions count from 1. `other` is a copy, so its letter can be overwritten to compare the
    // rest.
    other.letters[position - 1] = own.at(position);
    return other.letters == own.letters;
}

// A part of the vowel may have been taken for a part of the initial, which then has to change too.
bool differ_in_vowel(const JamoRecord& own, const JamoRecord& other) {
    const auto initials = [&](std::u16string_view from, Jamo to) {
        return among(own.initial(), from) && other.initial() == to;
    };
    if (differ_only_at(2, own, other)) return true;
    if (own.layout == Compound) return own.initial() == other.initial() && own.at(3) == u'ㅏ' && other.at(3) == u'ㅣ';
    if (own.layout == Vertical)
        return (initials(u"ㅁㅂ", u'ㄷ') && among(own.vowel(), u"ㅣㅓ")) ||
               (initials(u"ㅂ", u'ㄴ') && own.vowel() == u'ㅣ');
    if (own.layout != VerticalFinal || own.at(3) != other.at(3)) return false;
    return ((initials(u"ㅂㅃ", u'ㄴ') || initials(u"ㅃ", u'ㅂ')) && among(own.vowel(), u"ㅑㅏㅣ")) ||
           (initials(u"ㄷ", u'ㅁ') && among(own.vowel(), u"ㅐㅒㅖㅔ"));
}

// The second resort, for a reading that is in doubt anyway.
bool differ_in_vowel_and_consonant(const JamoRecord& own, const JamoRecord& other) {
    // The vowel is not compared here, because `promote` has already matched it to the drawn one.
    // These rules only limit which consonants may change along with it.
    const auto initials = [&](std::u16string_view from, Jamo to) {
        return among(own.initial(), from) && other.initial() == to;
    };
    const bool same_initial = own.initial() == other.initial();
    const bool same_final = own.at(3) == other.at(3);
    switch (own.layout) {
        case Vertical: return initials(u"ㄹㅁㅌ", u'ㄷ') || initials(u"ㅌ", u'ㅁ');
        case Horizontal: return initials(u"ㄲ", u'ㄱ');
        case HorizontalFinal:
            return ((same_initial || same_final) && other.initial() != u'ㄲ' && other.at(3) != u'ㅅ') ||
                   (initials(u"ㅁ", u'ㅇ') && own.at(3) == u'ㅁ' && other.at(3) == u'ㅇ');
        case VerticalFinal:
            return (same_final && (initials(u"ㅁ", u'ㅇ') || initials(u"ㄲ", u'ㄱ'))) ||
                   (same_initial && own.at(3) == u'ㄷ' && other.at(3) == u'ㄴ');
        default: return false;
    }
}

class HangulJamoVerifier {
public:
    HangulJamoVerifier(const CjkCharBitmap& image, const CjkClassifierFile& model, CjkCandidates& candidates)
        : model_(model), candidates_(candidates), record_(*model.jamo_record(candidates.best())), s_(image, record_) {}

    void verify() {
        // The layout survives a promotion, so at most one vowel check runs and the letter count
        // stays fixed during the loop.
        if (s_.is(Horizontal) || s_.is(HorizontalFinal) || s_.is(HorizontalTwoFinals)) check_horizontal_vowel();
        if (s_.is(Vertical) || s_.is(VerticalFinal) || s_.is(VerticalTwoFinals)) check_vertical_vowel();
        if (s_.is(Compound) && among(s_.initial, u"ㅇㅎ")) check_compound_vowel();
        for (int position = 1; position <= record_.letter_count(); ++position) check_consonant(position);
    }

private:
    template <typename Test>
    bool promote(int position, Jamo letter, Test is_related) {
        const int leading = candidates_.best_distance();
        for (int rank = 1; rank < candidates_.count; ++rank) {
            const std::optional<JamoRecord> other = model_.jamo_record(candidates_.codes[rank]);
            if (!other || other->layout != record_.layout || other->at(position) != letter ||
                !is_related(record_, *other))
                continue;
            // The first related runner-up settles the matter, and a distant one ends the search.
            // With a leading distance of 1000, a runner-up at 1060 passes and one at 1061 does
            // not.
            if (100 * candidates_.distances[rank] > kCloseCallPercent * leading) return false;
            lift_code(candidates_, candidates_.codes[rank]);
            // The new leader gets a distance below the old one's, 950 for 1000, so that the
            // distances agree with the new order. `leading` was read before the lift for this
            // reason.
            candidates_.distances[0] = leading * 95 / 100;
            // Later checks must compare with the new leader. The letters held by `s_` are
            // refreshed separately, in `check_consonant`.
            record_ = *other;
            return true;
        }
        return false;
    }

    void check_horizontal_vowel() {
        const Jamo drawn = drawn_horizontal_vowel(s_, s_.w, s_.h);
        if (drawn == s_.vowel || promote(2, drawn, differ_in_vowel)) return;
        if (candidates_.best_distance() > 2000 || s_.third == u'ㅁ' || s_.initial == u'ㄲ')
            promote(2, drawn, differ_in_vowel_and_consonant);
    }

    void check_vertical_vowel() {
        const Jamo drawn = drawn_vertical_vowel(s_);
        if (drawn == s_.vowel || promote(2, drawn, differ_in_vowel)) return;
        const int worst = candidates_.distances[candidates_.count - 1];
        // The second resort could turn ㅌ into ㄷ or ㅁ. This holds it back when the candidates fit
        // well and the strokes show no second stem; above 80 rows, the column at a quarter of the
        // width must also hold enough ink, 25 pixels for a height of 100.
        const bool is_clear_tieut = s_.initial == u'ㅌ' && !s_.has_two_stems() && worst <= 1800 &&
                                    (s_.h <= 80 || s_.column(s_.w / 4) >= (s_.h + 3) / 4);
        if ((candidates_.best_distance() > 2000 || worst <= 2009) && !is_clear_tieut)
            promote(2, drawn, differ_in_vowel_and_consonant);
    }

    void check_compound_vowel() {
        const auto is_tall = [&](int x) { return s_.column(x) > s_.h / 2; };
        const int stem_right = first_down(s_.w - 1, s_.w / 2, is_tall).value_or(0);
        // Walks left from the stem's right edge to the first column whose left neighbour is no
        // longer tall.
        const int stem_left = first_down(stem_right, s_.w / 2, [&](int x) { return !is_tall(x - 1); }).value_or(0);
        // The horizontal part of the vowel is then measured left of the stem and in the lower
        // half, so that the stem does not count as ink of the long stroke.
        s_.confine_to(stem_left, s_.h / 2);
        const Jamo drawn = drawn_horizontal_vowel(s_, stem_left - 3, s_.h / 2);
        // A stem this close to the right border leaves no space for the tick of ㅏ. The promotion
        // is then tried even if the horizontal part was read correctly, since `differ_in_vowel`
        // also accepts a change from ㅏ to ㅣ in third place.
        const bool has_no_room_for_tick = s_.third == u'ㅏ' && s_.w - stem_right <= 5 && s_.w > 80;
        if (drawn != s_.vowel || has_no_room_for_tick) promote(2, drawn, differ_in_vowel);
    }

    void check_consonant(int position) {
        // The last letter is a lone final only in these layouts. In a plain compound it is part of
        // the vowel, and double finals are not tested.
        const bool is_final = position == record_.letter_count() &&
                              (s_.is(HorizontalFinal) || s_.is(VerticalFinal) || s_.is(CompoundFinal));
        if (position != 1 && !is_final) return;
        // An earlier promotion may have changed the record, and the stroke tests read the expected
        // letters from `s_`.
        s_.expect(record_);
        const Jamo drawn = drawn_consonant(s_, position, record_.at(position));
        if (drawn != record_.at(position))
            promote(position, drawn, [&](const JamoRecord& own, const JamoRecord& other) {
                return differ_only_at(position, own, other);
            });
    }

    const CjkClassifierFile& model_;
    CjkCandidates& candidates_;
    JamoRecord record_;  // of the leading candidate
    // Must stay declared after `record_`: members are initialised in declaration order, and this
    // one is built from it.
    Syllable s_;
};

}  // namespace

void verify_syllable(const CjkCharBitmap& image, const CjkClassifierFile& model, CjkCandidates& candidates) {
    // A change of lead needs a runner-up, and the constructor dereferences the leading candidate's
    // record without a check of its own.
    if (candidates.count >= 2 && !image.empty() && model.jamo_record(candidates.best()))
        HangulJamoVerifier(image, model, candidates).verify();
}

}  // namespace pg::ocr::cjk
