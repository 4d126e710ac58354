#include "ocr/cjk/classifier/answer_rules.h"
#include "ocr/cjk/classifier/code_lists.h"
#include "ocr/cjk/classifier/ink_measures.h"

namespace pg::ocr::cjk {
namespace {

// A best reading farther than this from its template is no character of the set.
constexpr int kRejectAbove = 2000;
// 北 is split down the middle by a gap wider than most characters have, and is rewarded the more for it.
constexpr int kNorthGapBonus = 600;

// Characters that have a blank gap between columns of ink: those of the narrow lists a gap under a quarter of their
// width, those of the wide lists any gap. Such a gap is rewarded in them; any other character that shows a gap
// wider than about an eighth of its width pays for it.
constexpr auto kTraditionalNarrowGap = big5(
    u"八刈化孔心扎仙加北卯叩叫叱外扑札氾犯乩兆划刎刖印圳朴牝佔伯冶別利即卵吧吶沁汨那佻刷呻呷帕所服沾泊甽祁邶門非"
    u"侶剎剃削剌則咽咱帥很挑洮洎訃郎倡個俳弱桃涓浥蚓訓釗釙鬥啡啗徘捫排淌眺釧創腓菲稞詣馴榨誹⑴⑵⑶⑷⑸⑹⑺⑻⑼");
constexpr auto kTraditionalWideGap = big5(u"…“”Ⅱ儿小川仆引");
constexpr auto kSimplifiedNarrowGap =
    gb(u"⑴⑵⑶⑷⑸⑹⑺⑻⑼扒拜北别舶补非啡诽讣刚化混即剿叫旧郎礼临卵卯门趴排徘扑朴祁帅孙挑眺外卧削小心驯训丫眼姚扎兆脂");
constexpr auto kSimplifiedWideGap = gb(u"…“”Ⅱ叭八川儿仆引");

bool is_narrow(const CjkCharBitmap& image) {
    return 10 * image.width() < 8 * image.height();
}
bool is_broad(const CjkCharBitmap& image) {
    return image.width() > image.height();
}
bool has_one_upright(const CjkCharBitmap& image) {
    return ink_runs_in_row(image, image.height() / 2) == 1;
}
bool has_one_bar(const CjkCharBitmap& image) {
    return ink_runs_in_column(image, image.width() / 2) == 1;
}
bool has_two_chevrons(const CjkCharBitmap& image) {
    return ink_runs_in_row(image, image.height() / 3) == 2;
}

// A best reading that the box turns into another: always, or where `holds` says so of its shape.
struct ShapeReading {
    Code read;
    Code becomes;
    bool (*holds)(const CjkCharBitmap& image) = nullptr;
};

// The two sets read the same lookalikes, each in its own codes. Only the traditional set holds the small Roman
// numerals and the vertical corner brackets; only the simplified one reads round brackets of two chevrons as
// double angle brackets.
constexpr ShapeReading kTraditionalReadings[] = {
    {big5(u'Ⅰ'), 'I'},
    {big5(u'Ⅴ'), 'V'},
    {big5(u'Ⅹ'), 'X'},
    {big5(u'ⅰ'), 'i'},
    {big5(u'ⅴ'), 'v'},
    {big5(u'ⅹ'), 'x'},
    {big5(u'×'), 'x'},
    {big5(u'夭'), big5(u'天')},
    {big5(u'曰'), big5(u'日'), is_narrow},
    {big5(u'日'), big5(u'曰'), is_broad},
    {big5(u'『'), big5(u'「'), has_one_upright},
    {big5(u'』'), big5(u'」'), has_one_upright},
    {big5(u'﹃'), big5(u'﹁'), has_one_bar},
    {big5(u'﹄'), big5(u'﹂'), has_one_bar},
};
constexpr ShapeReading kSimplifiedReadings[] = {
    {gb(u'Ⅰ'), 'I'},
    {gb(u'Ⅴ'), 'V'},
    {gb(u'Ⅹ'), 'X'},
    {gb(u'夭'), gb(u'天')},
    {gb(u'曰'), gb(u'日'), is_narrow},
    {gb(u'日'), gb(u'曰'), is_broad},
    {gb(u'『'), gb(u'「'), has_one_upright},
    {gb(u'』'), gb(u'」'), has_one_upright},
    {'(', gb(u'《'), has_two_chevrons},
    {')', gb(u'》'), has_two_chevrons},
};

// What sets the rules of the two character sets apart, each in the set's own codes.
struct ChineseRules {
    Code one;
    Code seven;
    Code heart;
    Code north;
    std::span<const Code> narrow_gap;
    std::span<const Code> wide_gap;
    std::span<const ShapeReading> readings;
    // A best reading that gives way to the candidate after it where there is one; none where this is false.
    bool has_runner_up_reading = false;
    Code gives_way_to_runner_up = 0;
};

constexpr ChineseRules kTraditionalRules{.one = big5(u'一'),
                                         .seven = big5(u'七'),
                                         .heart = big5(u'心'),
                                         .north = big5(u'北'),
                                         .narrow_gap = kTraditionalNarrowGap,
                                         .wide_gap = kTraditionalWideGap,
                                         .readings = kTraditionalReadings};
constexpr ChineseRules kSimplifiedRules{.one = gb(u'一'),
                                        .seven = gb(u'七'),
                                        .heart = gb(u'心'),
                                        .north = gb(u'北'),
                                        .narrow_gap = kSimplifiedNarrowGap,
                                        .wide_gap = kSimplifiedWideGap,
                                        .readings = kSimplifiedReadings,
                                        .has_runner_up_reading = true,
                                        .gives_way_to_runner_up = gb(u'±')};

// The reading that the box speaks for, which is the best itself when no rule has anything to say.
Code own_reading(const CjkCharBitmap& image, const CjkCandidates& answer, const ChineseRules& rules) {
    const Code best = answer.best();
    if (rules.has_runner_up_reading && best == rules.gives_way_to_runner_up)
        return answer.count >= 2 && answer.codes[1] != 0 ? answer.codes[1] : best;
    for (const ShapeReading& reading : rules.readings)
        if (reading.read == best) return !reading.holds || reading.holds(image) ? reading.becomes : best;
    return best;
}

bool is_semicolon_shape(const CjkCharBitmap& image) {
    const std::vector<InkComponent> pieces = pieces_larger_than(image, 2);
    return pieces.size() == 2 && pieces[1].width() + 3 <= pieces[1].height();
}

Code reading_by_shape(const AnswerEvidence& evidence, const CjkCandidates& answer, const ChineseRules& rules) {
    const int width = evidence.image.width();
    const int height = evidence.image.height();
    switch (answer.best()) {
        case '-':
            if (evidence.native && width >= 21) return rules.one;
            return width > height + 2 ? '-' : '.';
        case '.': return 2 * height >= 3 * width || height >= width + 3 ? ',' : '.';
        case ':': return is_semicolon_shape(evidence.image) ? ';' : ':';
        case 't': return evidence.native && 10 * width >= 9 * height ? rules.seven : Code{'t'};
        default: return own_reading(evidence.image, answer, rules);
    }
}

// What the widest blank gap adds to every distance; negative for a character that is known to have one.
int gap_adjustment(const CjkCharBitmap& image, Code best, const ChineseRules& rules) {
    const int gap = widest_column_gap(image);
    const int bonus = best == rules.north ? kNorthGapBonus : kGapBonus;
    if (gap < image.width() / 8) return best == rules.heart ? -bonus : 0;
    const bool expected =
        best == '"' || (gap < image.width() / 4 && contains(rules.narrow_gap, best)) || contains(rules.wide_gap, best);
    return expected ? -bonus : kGapPenalty * gap;
}

}  // namespace

CjkCandidates chinese_answer(const AnswerEvidence& evidence, CharacterSet set) {
    const ChineseRules& rules = set == CharacterSet::Traditional ? kTraditionalRules : kSimplifiedRules;
    CjkCandidates answer;
    for (const RankedTemplate& ranked : evidence.ranked)
        if (!answer.contains(ranked.code)) answer.append(ranked.code, ranked.distance);
    if (answer.count == 0) return answer;

    if (evidence.shape_rules) promote_code(answer, reading_by_shape(evidence, answer, rules));
    const int adjustment = gap_adjustment(evidence.image, answer.best(), rules);
    for (int& distance : std::span(answer.distances).first(answer.count))
        distance = distance + adjustment < 0 ? 1 : distance + adjustment;
    answer.reject = answer.best_distance() > kRejectAbove;
    return answer;
}

}  // namespace pg::ocr::cjk
