/*
 * Settles characters that look alike in several scripts or sizes by what stands beside them. Dots
 * in threes become an ellipsis, Latin letters, marks, katakana and kanji are exchanged for their
 * doubles, and large kana become small ones. Each verdict is placed before the next entry is
 * judged, so the direction of a scan matters: an entry is judged beside a corrected predecessor
 * and a successor that is still raw.
 */
#include "ocr/cjk/japanese/entry_in_context.h"

namespace pg::ocr::cjk {
namespace {

bool is_ascii_or_none(Code code) {
    return code < 0x80;
}

// Each verdict is the code to put first, or 0.
class LookalikeJudge : EntryInContext {
public:
    using EntryInContext::EntryInContext;

    // The first group that holds the code decides, even if its answer is 0. Only a dash that is
    // not between ASCII neighbours falls through: '-' or '~' then becomes 一 before a kanji if a
    // kanji or nothing precedes it, and ー otherwise.
    Code by_neighbours() const {
        if (contains(sjis(u"~-一ー"), code_) && both_neighbours(is_ascii_or_none)) return '-';
        if (code_ == sjis(u'ニ'))
            return when(previous_code_ == sjis(u'第') || contains(sjis(u"部室"), next_code_), sjis(u'二'));
        if (is_one_of(code_, "-~"))
            return (previous_code_ == kNoCode || is_kanji_led(previous_code_)) && is_kanji_led(next_code_)
                       ? sjis(u'一')
                       : sjis(u'ー');
        if (is_one_of(code_, "cops")) return when(either_neighbour(is_ascii_upper), to_ascii_upper(code_));
        if (is_one_of(code_, "il|")) return when(previous_code_ == sjis(u'第'), '1');
        return when(stands_among_kana(), counterpart(code_, kLookalikeKanji, kLookalikeKatakana));
    }

    // Without a capital beside it, a letter must exceed nine tenths of the capital height. With
    // capitals 30 high, a letter of 28 is raised (280 > 270) and one of 27 is not.
    Code by_capital_height(int capital_height) const {
        const bool beside_capital = either_neighbour(is_ascii_upper);
        if (is_one_of(code_, "ckopsuvwxz"))
            return when(beside_capital || 10 * entry_.height() > 9 * capital_height, to_ascii_upper(code_));
        if (is_one_of(code_, "l|")) return when(beside_capital, 'I');
        return when(both_neighbours(is_kanji_led), counterpart(code_, kLookalikeKatakana, kLookalikeKanji));
    }

private:
    // A company's name, which follows 会社 or precedes 株式, is often katakana.
    bool stands_among_kana() const {
        if ((previous_code_ == sjis(u'社') || is_kana_or_mark(previous_code_)) &&
            (next_code_ == sjis(u'株') || is_kana_or_mark(next_code_)))
            return true;
        // The next entry has not been judged yet, so a kanji there that has a katakana double
        // still counts as katakana.
        return (is_katakana_led(previous_code_) || is_ascii_or_none(previous_code_)) &&
               (is_ascii_or_none(next_code_) || next_code_ == sjis(u'一') || contains(kLookalikeKanji, next_code_) ||
                is_katakana_led(next_code_));
    }
};

// Both strings are paired by position, so a kana added to one needs its partner at the same place
// in the other.
constexpr auto kLargeKana = sjis(u"やゆよつアイエオヤユヨツケカあうえおわウワ");
constexpr auto kSmallKana = sjis(u"ゃゅょっァィェォャュョッヶヵぁぅぇぉゎゥヮ");

// Whether the small form of `kana` makes one syllable with `head`.
bool forms_a_digraph(Code head, Code kana) {
    if (contains(sjis(u"やゆよ"), kana)) return contains(sjis(u"きぎしじちにひびぴみり"), head);
    if (contains(sjis(u"アイエオ"), kana)) return contains(sjis(u"クグスツヌフブプムズ"), head);
    return contains(sjis(u"ヤユヨ"), kana) && contains(sjis(u"キギシジチテニヒビピミリヴ"), head);
}

// Percent by which a kana is smaller than most, so that a small kana beside it may come closer to its size.
int allowance_of(Code kana) {
    if (contains(sjis(u"てでのアゥスセソチツヌノヒフベペマミメモャヨルレワヲンヵヶ"), kana)) return 3;
    if (contains(sjis(u"ぁいぅぇぉこゃゅょゎァィォッョ"), kana)) return 4;
    if (contains(sjis(u"つべぺエコニハユロヱ"), kana)) return 5;
    if (contains(sjis(u"ぃっュ"), kana)) return 6;
    return contains(sjis(u"へェヘ"), kana) ? 7 : 0;
}

// The percent of a neighbour's size up to which a kana is small.
struct SizeLimits {
    int after_katakana = 0;
    int usual = 0;
};

SizeLimits limits_of(Code kana, Code previous) {
    if (contains(sjis(u"ユエ"), kana))
        return contains(sjis(u"ウシジ"), previous) ? SizeLimits{75, 70} : SizeLimits{70, 65};
    if (kana == sjis(u'イ') && contains(sjis(u"テデ"), previous)) return {95, 85};
    if (kana == sjis(u'イ') && contains(sjis(u"ウヴ"), previous)) return {90, 85};
    if (kana == sjis(u'ア')) return {75, 73};
    if (kana == sjis(u'つ')) return {75, 70};
    return {83, 81};
}

// Vertical coordinates grow upwards, so the kana's top lies at least 3 below its neighbour's and
// its bottom at least 1 below.
bool is_sunk_beside(const Glyph& kana, const Glyph& neighbour) {
    return neighbour.top() - kana.top() >= 3 && neighbour.bottom() - kana.bottom() >= 1;
}

// `previous` and `next` are in reading order.
bool is_printed_small(LineOrientation orientation, const Glyph& kana, const Glyph* previous, const Glyph* next,
                      bool previous_is_small) {
    const auto size_of = [&](const Glyph* glyph) {
        return !glyph ? 0 : orientation.level() ? glyph->height() : glyph->width();
    };
    // Compared with 100 times the kana's size. Beside a へ 20 high, the usual 81 becomes 88 and the
    // bound 1760, so a kana of 17 is small and one of 18 is not. The cap of 99 keeps a kana as
    // large as its neighbour from passing, and a missing neighbour gives 0.
    const auto bound = [&](int percent, const Glyph* neighbour) {
        return std::min(percent + allowance_of(code_of(neighbour)), 99) * size_of(neighbour);
    };
    const Code code = kana.code();
    const Code before = code_of(previous);
    const Code after = code_of(next);
    const int size = 100 * size_of(&kana);
    const SizeLimits limits = limits_of(code, before);
    const bool small_against_next = is_kana_or_mark(after) && size < bound(limits.usual, next);

    if (is_kana_led(before)) {
        if (size <= bound(limits.usual, previous) || small_against_next) return true;
        // Beside a kana just made small the percentages would fail, so about the same size is
        // enough here.
        if (previous_is_small && size <= 105 * size_of(previous) && code != sjis(u'ア')) return true;
        if (contains(sjis(u"アイエオツケカ"), code) && is_katakana_led(before) &&
            size <= bound(limits.after_katakana, previous))
            return true;
        // For a pair that makes one syllable, being smaller at all is enough.
        if (forms_a_digraph(before, code) && size_of(&kana) < size_of(previous)) return true;
        return orientation.upright() && is_kana_led(after) && is_sunk_beside(kana, *previous) &&
               is_sunk_beside(kana, *next);
    }
    if (before == kNoCode) return small_against_next;
    // Behind anything but kana, つ alone can be small: at the end of the line below 60 percent of
    // the previous entry, or before て below 80 percent of that.
    if (code != sjis(u'つ') || !is_led_past_kana(before)) return false;
    if (!next) return size < 60 * size_of(previous);
    return small_against_next || (after == sjis(u'て') && size < 80 * size_of(next));
}

}  // namespace

void JocrMergeEllipsis(JapaneseLine& line) {
    if (line.orientation().sideways()) return;
    // Joining shortens the path, so the length is asked anew each time. Five dots become an
    // ellipsis and two dots.
    for (int i = 0; i + 2 < line.length(); ++i)
        if (line.code(i) == '.' && line.code(i + 1) == '.' && line.code(i + 2) == '.') line.join(i, i + 2, sjis(u'…'));
}

// Takes two passes, because the second needs the capital height of the whole line, including
// capitals that the first pass has just placed.
void JocrLookalikeRules(JapaneseLine& line) {
    int capital_height = 0;
    for (int i = 0; i < line.length(); ++i) {
        if (const Code code = LookalikeJudge(line, i).by_neighbours()) line.place(line[i], code);
        if (is_ascii_upper(line.code(i))) capital_height = std::max(capital_height, line[i].height());
    }
    if (capital_height == 0) {
        const int full_height = std::max(line.extents.digit.height, line.extents.ideograph.height);
        // With no capital to measure, four fifths of the full height stand in: 30 gives 24.
        capital_height = 8 * (full_height != 0 ? full_height : line.extents.latin.height) / 10;
    }
    for (int i = 0; i < line.length(); ++i)
        if (const Code code = LookalikeJudge(line, i).by_capital_height(capital_height)) line.place(line[i], code);
}

void JocrSmallKanaRule(JapaneseLine& line) {
    // Follows the reading order, because each verdict depends on whether the kana read before it
    // was made small. `find` gives null past either end, which stops the loop.
    const int onward = line.orientation().runs_backwards() ? -1 : +1;
    bool made_small = false;
    for (int i = onward > 0 ? 0 : line.length() - 1; line.find(i); i += onward) {
        const Code small = counterpart(line.code(i), kLargeKana, kSmallKana);
        made_small = small != kNoCode && is_printed_small(line.orientation(), line[i], line.find(i - onward),
                                                          line.find(i + onward), made_small);
        if (made_small) line.place(line[i], small);
    }
}

}  // namespace pg::ocr::cjk
