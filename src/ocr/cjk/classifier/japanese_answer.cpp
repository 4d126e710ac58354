#include "ocr/cjk/classifier/answer_rules.h"
#include "ocr/cjk/classifier/code_lists.h"
#include "ocr/cjk/classifier/ink_measures.h"
#include "ocr/cjk/classifier/japanese_shapes.h"

namespace pg::ocr::cjk {
namespace {

// A best reading farther than this from its template is no character of the set.
constexpr int kRejectAbove = 9000;
// An 'f' whose hook has a foot is in doubt: its distance becomes this, past the line's doubtful distance.
constexpr int kDoubtfulLetterF = 2500;

// The ideographic comma has no class of its own.
constexpr Code kComma = '`';
constexpr Code kFullStop = sjis(u'。');
constexpr Code kOne = sjis(u'一');

// Neighbours in this list look alike: a katakana, then a kanji or its own small form.
constexpr auto kLookAlikePairs = sjis(u"エ工オ才カ力セ七タ夕ニ二ヌ又ハ八ヒ匕ホ木ロ口ト卜イィウゥツッヤャユュヨョワヮ");

// Characters that have a blank gap between columns of ink: those of the small list a gap up to an eighth of their
// width, those of the narrow list a gap under a quarter, those of the wide list any gap. Such a gap is rewarded in
// them; any other character that shows a gap wider than an eighth of its width pays for it.
constexpr auto kSmallGap = sjis(u"州小心八北");
constexpr auto kNarrowGap = sjis(u"けげハバパリ化旧叫訓州心叩八北");
constexpr auto kWideGap = sjis(u"いにル引小川");

void seed_with_look_alikes(CjkCandidates& answer, const RankedTemplate& nearest) {
    const auto found = std::ranges::find(kLookAlikePairs, nearest.code);
    if (found == kLookAlikePairs.end()) return;
    const auto position = static_cast<std::size_t>(found - kLookAlikePairs.begin());
    answer.append(nearest.code, just_ahead_of(nearest.distance));
    answer.append(kLookAlikePairs[position ^ 1], nearest.distance);
    if (answer.contains(sjis(u'エ'))) answer.append(sjis(u'ェ'), nearest.distance);
}

bool fits_the_box(Code code, const CjkCharBitmap& image, bool would_lead) {
    const int width = image.width();
    const int height = image.height();
    switch (code) {
        case ',': return width <= height;
        case '.': return width <= 24 && height <= 24;
        case ':': return has_colon_gap(image);
        case '>': return !would_lead || is_greater_sign(image);
        case sjis(u'宀'):
        case sjis(u'冖'): return 3 * height <= 2 * width;
        case sjis(u'ご'):
        case sjis(u'二'):
        case sjis(u'ニ'): return 2 * height <= 3 * width;
        case sjis(u'い'): return height >= 11;
        default: return true;
    }
}

// A thin bar may be a hyphen, "one" or the long-vowel mark, so all are offered; a thick shape is none of them.
void settle_dash(CjkCandidates& answer, const CjkCharBitmap& image, Code other_dash) {
    const bool dash_sized = image.height() <= 30 && (image.width() < 11 || 10 * image.width() >= 15 * image.height());
    for (int rank = 1; !dash_sized && rank < answer.count; ++rank)
        if (answer.codes[rank] != other_dash && answer.codes[rank] != '>')
            return promote_code(answer, answer.codes[rank]);

    promote_code(answer, other_dash, 1);
    answer.distances[1] = answer.distances[0];
    answer.distances[0] = just_ahead_of(answer.distances[0]);
    if (answer.best() == kOne) promote_code(answer, sjis(u'ー'));
}

bool is_small_box(const CjkCharBitmap& image) {
    return image.width() <= 19 && image.height() <= 19;
}
bool is_flat(const CjkCharBitmap& image) {
    return 2 * image.width() >= 3 * image.height();
}
bool is_small_ring(const CjkCharBitmap& image) {
    return is_small_box(image) && is_split_at_middle_row(image);
}

Code small_mark_reading(const CjkCharBitmap& image) {
    if (is_split_at_middle_row(image)) return kFullStop;
    return leans_like_comma(image) ? kComma : '.';
}

Code ascii_reading(const CjkCharBitmap& image, Code best) {
    switch (best) {
        case '"': return has_two_strokes(image) ? best : '.';
        case '\'':
            if (is_split_at_middle_row(image)) return kFullStop;
            return leans_like_comma(image) ? kComma : best;
        case ',': return is_small_box(image) && image.height() <= image.width() + 2 ? small_mark_reading(image) : best;
        case '~': return is_small_box(image) && image.width() <= image.height() + 3 ? small_mark_reading(image) : best;
        case '-':
            if (is_flat(image)) return best;
            return is_small_ring(image) ? kFullStop : '.';
        case '.':
            if (is_flat(image)) return '-';
            if (is_small_ring(image)) return kFullStop;
            return leans_like_comma(image) ? kComma : best;
        case 'i': return has_dot_gap(image) ? best : '1';
        case 'j':
        case 'J': return is_closing_corner(image) ? sjis(u'」') : best;
        default: return best;
    }
}

// Where a kanji and a katakana share a shape, the katakana leads; the line's context may turn it back.
Code double_byte_reading(const CjkCharBitmap& image, Code best) {
    const int width = image.width();
    const int height = image.height();
    switch (best) {
        case sjis(u'丶'):
        case sjis(u'、'): return kComma;
        case sjis(u'〇'): return '0';
        case sjis(u'亰'): return sjis(u'東');
        case sjis(u'八'): return sjis(u'ハ');
        case sjis(u'力'): return sjis(u'カ');
        case sjis(u'木'): return sjis(u'ホ');
        case sjis(u'冫'): return sjis(u'ン');
        case sjis(u'卜'): return sjis(u'ト');
        case sjis(u'二'): return sjis(u'ニ');
        case sjis(u'口'): return sjis(u'ロ');
        case sjis(u'工'): return sjis(u'エ');
        case sjis(u'夕'): return sjis(u'タ');
        case sjis(u'日'): return 10 * width > 9 * height ? sjis(u'曰') : best;
        case sjis(u'曰'): return 10 * width < 9 * height ? sjis(u'日') : best;
        case sjis(u'う'): return width >= height ? sjis(u'つ') : best;
        case sjis(u'厂'): return 10 * height > 12 * width ? 'r' : best;
        case sjis(u'三'): return middle_column_runs(image) == 2 ? sjis(u'二') : best;
        case sjis(u'⌒'): return is_single_arc(image) ? best : sjis(u'八');
        case sjis(u'味'): return has_sun_on_the_left(image) ? sjis(u'昧') : best;
        case sjis(u'咋'): return has_sun_on_the_left(image) ? sjis(u'昨') : best;
        case sjis(u'儿'): return has_level_foot(image) ? best : sjis(u'ル');
        default: return best;
    }
}

void apply_shape_rules(CjkCandidates& answer, const AnswerEvidence& evidence) {
    const CjkCharBitmap& image = evidence.image;
    const Code best = answer.best();
    if (best == kOne) return settle_dash(answer, image, '-');
    if (best == '-' && is_flat(image) && evidence.native) return settle_dash(answer, image, kOne);
    if (best == 'f') {
        const HookShape shape = hook_shape(image);
        if (shape == HookShape::OpeningCorner) promote_code(answer, sjis(u'「'));
        if (shape == HookShape::Footed) answer.distances[0] = kDoubtfulLetterF;
        return;
    }
    promote_code(answer, is_double_byte(best) ? double_byte_reading(image, best) : ascii_reading(image, best));
}

int distance_after_gap(const CjkCharBitmap& image, Code best, int distance) {
    const int gap = widest_column_gap(image);
    const int rewarded = distance < kGapBonus ? 1 : distance - kGapBonus;
    if (gap <= image.width() / 8) return contains(kSmallGap, best) ? rewarded : distance;
    const bool expected =
        best == '"' || (gap < image.width() / 4 && contains(kNarrowGap, best)) || contains(kWideGap, best);
    return expected ? rewarded : distance + kGapPenalty * gap;
}

}  // namespace

CjkCandidates japanese_answer(const AnswerEvidence& evidence) {
    const RankedTemplate nearest = evidence.ranked.empty() ? kNoMatch : evidence.ranked.front();
    CjkCandidates answer;
    if (evidence.shape_rules) seed_with_look_alikes(answer, nearest);
    for (const RankedTemplate& ranked : evidence.ranked)
        if (!answer.contains(ranked.code) && fits_the_box(ranked.code, evidence.image, answer.count == 0))
            answer.append(ranked.code, ranked.distance);
    if (answer.count == 0) answer.append(nearest.code, nearest.distance);

    if (evidence.shape_rules) apply_shape_rules(answer, evidence);
    answer.distances[0] = distance_after_gap(evidence.image, answer.best(), answer.best_distance());
    answer.reject = answer.best_distance() > kRejectAbove;
    return answer;
}

}  // namespace pg::ocr::cjk
