/*
 * Decides from the CJK character under a letter whether the CJK reading must stand, before the
 * letter's own score is heard. Each judgement copies the character, its neighbours and two letters
 * into a Place, which a rule set for the language then examines. The character lists are converted
 * to the code page of that language, so a rule set is meaningful only for lines of its own
 * language. No state outlives a call.
 */
#include "ocr/engine/merge/lookalikes.h"

namespace pg::ocr::merge {
namespace {

// A CJK character with its neighbours, and the alphabetic reading of the same place.
struct Place {
    Place(const TwoReadings& line, int i)
        : box(line[i].link->box),
          code(line[i].link->code()),
          score(line[i].link->score()),
          before(code_of(line[i].link->prev)),
          after(code_of(line[i].link->next)),
          letter(line[i].code()),
          next_letter(line[i + 1].code()) {}

    // With a height of 12, a span of 24 still counts as flat and a span of 23 does not.
    bool is_flat_under_a_hyphen() const { return letter == u'-' && box.span_x() >= 2 * box.height(); }
    bool reads_as(Code first, Code second) const { return letter == first && next_letter == second; }
    bool stands_beside_latin() const { return is_letter_or_digit(before) || is_letter_or_digit(after); }

    LayoutRect box;
    Code code;
    int score;
    Code before;
    Code after;
    Code letter;
    Code next_letter;
};

bool shi_is_a_letter(const Place& place) {
    const bool before_latin = is_latin_letter(place.after) || place.after == u'0';
    if (place.score >= 1500 && before_latin) return true;
    // A missing neighbour has code 0 and counts as single-byte, so し alone on its line is taken
    // for a letter.
    if (!is_double_byte(place.after) && !is_double_byte(place.before)) return true;
    return place.before == u'0' || is_latin_letter(place.before);
}

bool keeps_japanese(const Place& place) {
    const Code code = place.code;
    // The five kana excepted here resemble letters too closely for a good score to settle it. Of
    // these, し gets its own test further down.
    if (place.score < 1500 && is_kana_like(code) && !is_any_of(code, sjis(u"ロニセくし"))) return true;
    if (is_any_of(code, sjis(u"、。品用「」月万"))) return true;
    if (is_any_of(code, sjis(u"山つ"))) return place.score < 1800;
    // The first rule has kept these below 1500 already. This one raises the bound to 1800, and
    // beyond that they give way only next to a Latin letter or digit.
    if (is_any_of(code, sjis(u"トルいたての"))) return place.score < 1800 || !place.stands_beside_latin();
    if (is_any_of(code, sjis(u"アハマ"))) return is_double_byte(place.before) || is_double_byte(place.after);
    if (is_any_of(code, sjis(u"リり"))) return !place.stands_beside_latin();
    switch (code) {
        case sjis(u'川'): return place.score < 1500 && !is_latin_letter(place.after);
        case sjis(u'し'): return !shi_is_a_letter(place);
        case sjis(u'小'): return place.reads_as(u'/', u'J');
        case sjis(u'一'): return place.is_flat_under_a_hyphen();
        default: return false;
    }
}

bool keeps_korean(const Place& place) {
    if (is_any_of(place.code, ksc(u"가니기이"))) return place.score < 1700;
    if (is_any_of(place.code, ksc(u"바개"))) return place.score < 1500;
    return place.code == ksc(u'아') || (place.code == ksc(u'그') && place.score < 1900);
}

bool keeps_traditional(const Place& place) {
    switch (place.code) {
        case big5(u'一'): return place.is_flat_under_a_hyphen();
        case big5(u'比'): return place.score < 1500 && place.reads_as(u't', u't');
        case big5(u'工'):
        // One single-byte neighbour, or the edge of the line, is enough to open these two to the
        // letter's score.
        case big5(u'八'): return is_double_byte(place.before) && is_double_byte(place.after);
        default: return is_any_of(place.code, big5(u"、。小「」了下上品"));
    }
}

bool keeps_simplified(const Place& place, int x_height) {
    switch (place.code) {
        // With an x-height of 20 the full stop is kept up to a span of 14, as a larger ring may be
        // a small letter. Without a known x-height it is kept.
        case gb(u'。'): return x_height == 0 || place.box.span_y() < x_height - 5;
        case gb(u'小'): return place.reads_as(u'/', u'J');
        case gb(u'一'): return place.is_flat_under_a_hyphen();
        case gb(u'月'): return place.score < 1500;
        default: return is_any_of(place.code, gb(u"、「」"));
    }
}

bool keeps(const Place& place, const RecogParams& params, int x_height) {
    // A double-byte character read this well is kept in any language, so the score bounds in the
    // rule sets matter only from 1200 upwards.
    if (is_double_byte(place.code) && place.score < 1200) return true;
    if (params.language == Language::Japanese) return keeps_japanese(place);
    if (params.language == Language::Korean) return keeps_korean(place);
    return is_simplified(params) ? keeps_simplified(place, x_height) : keeps_traditional(place);
}

}  // namespace

bool is_kana_like(Code sjis_code) {
    const int value = lead_first(sjis_code);
    // Shift JIS puts hiragana before katakana, so one range covers both. The codes are compared
    // through lead_first because their stored order need not follow the code page.
    return (value >= lead_first(sjis(u'あ')) && value <= lead_first(sjis(u'ヴ'))) ||
           is_any_of(sjis_code, sjis(u"々ー〒"));
}

std::optional<MergeMark> judge_by_lookalikes(const TwoReadings& line, int i, const RecogParams& params, int x_height) {
    const Place place(line, i);
    if (params.language == Language::Japanese) {
        // Both Japanese exceptions must come before keeps(), which would hold on to a well-read ー
        // even inside a Latin word.
        if (place.code == sjis(u'ー') && is_latin_letter(place.before)) return MergeMark::TakeOnConfidence;
        const bool ends_a_word = is_any_of(place.letter, u"tf") && is_letter_or_digit(place.before);
        if (place.code == sjis(u'我') && place.score > 1800 && ends_a_word && line[i].score() <= kWorstConfidentScore)
            return MergeMark::Take;
    }
    if (keeps(place, params, x_height)) return MergeMark::KeepCjk;
    return std::nullopt;
}

}  // namespace pg::ocr::merge
