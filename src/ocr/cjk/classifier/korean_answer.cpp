#include "ocr/cjk/classifier/answer_rules.h"
#include "ocr/cjk/classifier/code_lists.h"
#include "ocr/cjk/classifier/ink_measures.h"

namespace pg::ocr::cjk {
namespace {

// A best reading farther than this from its template is no character of the set.
constexpr int kRejectAbove = 9000;

// Characters that have a blank gap between columns of ink: those of the narrow list a gap under a quarter of their
// width, those of the wide list any gap. Such a gap is rewarded in them; any other character that shows a gap
// wider than about an eighth of its width pays for it.
constexpr auto kNarrowGap = ksc(u"가갸끼라리마먀뱌사시아야카캬키");
constexpr auto kWideGap = ksc(u"기미바비이");

Code reading_by_shape(const CjkCharBitmap& image, Code best) {
    const bool flat = 2 * image.width() >= 3 * image.height();
    const bool slender = 10 * image.height() >= 35 * image.width();
    switch (best) {
        case ksc(u'一'): return '-';
        case '-':
        case '.': return flat ? '-' : '.';
        case '<': return slender ? '(' : '<';
        case '>': return slender ? ')' : '>';
        case 'i': return has_dot_gap(image) ? 'i' : '1';
        default: return best;
    }
}

int distance_after_gap(const CjkCharBitmap& image, Code best, int distance) {
    const int gap = widest_column_gap(image);
    const int rewarded = std::max(distance - kGapBonus, 1);
    if (gap <= image.width() / 8) return best == ksc(u'州') ? rewarded : distance;
    const bool expected =
        best == '"' || (gap < image.width() / 4 && contains(kNarrowGap, best)) || contains(kWideGap, best);
    return expected ? rewarded : distance + kGapPenalty * gap;
}

}  // namespace

CjkCandidates korean_answer(const AnswerEvidence& evidence) {
    const RankedTemplate nearest = evidence.ranked.empty() ? kNoMatch : evidence.ranked.front();
    CjkCandidates answer;
    if (const Code reading = reading_by_shape(evidence.image, nearest.code);
        evidence.shape_rules && reading != nearest.code)
        answer.append(reading, just_ahead_of(nearest.distance));
    for (const RankedTemplate& ranked : evidence.ranked)
        if (!answer.contains(ranked.code) && (ranked.code != ':' || has_colon_gap(evidence.image)))
            answer.append(ranked.code, ranked.distance);
    if (answer.count == 0) answer.append(nearest.code, nearest.distance);

    answer.distances[0] = distance_after_gap(evidence.image, answer.best(), answer.best_distance());
    answer.reject = answer.best_distance() > kRejectAbove;
    return answer;
}

}  // namespace pg::ocr::cjk
