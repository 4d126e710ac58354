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

// The reading that the box speaks for, which is `best` itself when no rule has anything to say.
using IdeographRule = Code (*)(const CjkCharBitmap& image, const CjkCandidates& answer);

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

Code traditional_reading(const CjkCharBitmap& image, const CjkCandidates& answer) {
    const Code best = answer.best();
    switch (best) {
        case big5(u'Ⅰ'): return 'I';
        case big5(u'Ⅴ'): return 'V';
        case big5(u'Ⅹ'): return 'X';
        case big5(u'ⅰ'): return 'i';
        case big5(u'ⅴ'): return 'v';
        case big5(u'ⅹ'):
        case big5(u'×'): return 'x';
        case big5(u'夭'): return big5(u'天');
        case big5(u'曰'): return is_narrow(image) ? big5(u'日') : best;
        case big5(u'日'): return is_broad(image) ? big5(u'曰') : best;
        case big5(u'『'): return has_one_upright(image) ? big5(u'「') : best;
        case big5(u'』'): return has_one_upright(image) ? big5(u'」') : best;
        case big5(u'﹃'): return has_one_bar(image) ? big5(u'﹁') : best;
        case big5(u'﹄'): return has_one_bar(image) ? big5(u'﹂') : best;
        default: return best;
    }
}

Code simplified_reading(const CjkCharBitmap& image, const CjkCandidates& answer) {
    const Code best = answer.best();
    switch (best) {
        case gb(u'Ⅰ'): return 'I';
        case gb(u'Ⅴ'): return 'V';
        case gb(u'Ⅹ'): return 'X';
        case gb(u'夭'): return gb(u'天');
        case gb(u'曰'): return is_narrow(image) ? gb(u'日') : best;
        case gb(u'日'): return is_broad(image) ? gb(u'曰') : best;
        case gb(u'『'): return has_one_upright(image) ? gb(u'「') : best;
        case gb(u'』'): return has_one_upright(image) ? gb(u'」') : best;
        case gb(u'±'): return answer.count >= 2 && answer.codes[1] != 0 ? answer.codes[1] : best;
        case '(': return has_two_chevrons(image) ? gb(u'《') : best;
        case ')': return has_two_chevrons(image) ? gb(u'》') : best;
        default: return best;
    }
}

struct ChineseRules {
    Code one;
    Code seven;
    Code heart;
    Code north;
    std::span<const Code> narrow_gap;
    std::span<const Code> wide_gap;
    IdeographRule own_reading;
};

constexpr ChineseRules kTraditionalRules{big5(u'一'),           big5(u'七'),         big5(u'心'),        big5(u'北'),
                                         kTraditionalNarrowGap, kTraditionalWideGap, traditional_reading};
constexpr ChineseRules kSimplifiedRules{
    gb(u'一'), gb(u'七'), gb(u'心'), gb(u'北'), kSimplifiedNarrowGap, kSimplifiedWideGap, simplified_reading};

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
        default: return rules.own_reading(evidence.image, answer);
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
