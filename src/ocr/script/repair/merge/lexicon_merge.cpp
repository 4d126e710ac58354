/*
 * Goes through a line's glyph pairs in order and joins those that their shape or their word speaks
 * for. A pair with a reason in its shape is read as one and weighed against joining the second
 * glyph to the third, or all three. A pair without such a reason is joined only if the result
 * passes the word check. Each step answers the glyph to go on from, which is the same one after a
 * pair is joined by shape. A failed reading gives up the rest of the line.
 */
#include "ocr/script/repair/merge/merge_passes.h"
#include "ocr/script/repair/merge/merge_rules.h"
#include "ocr/script/repair/merge/merge_words.h"

namespace pg::ocr::script {
namespace {

constexpr int kWordMergeLimit = 2100;
// Stands in for a very poor distance, so that a reading that was not tried loses the comparisons
// without a test of its own.
constexpr int kNotTried = 65535;

// What the glyph after the pair has to say: the second glyph may belong to it, or all three together.
struct ThirdGlyph {
    int distance = kNotTried;
    std::optional<Trial> with_second;
    std::optional<Trial> with_both;

    int second_and_third() const { return with_second ? with_second->distance : kNotTried; }
    int all_three() const { return with_both ? with_both->distance : kNotTried; }
};

bool fits_one_glyph(const GlyphNode& first, const GlyphNode& last, GlyphSize typical) {
    // With a typical height of 30, the span from edge to edge must stay below 51 columns.
    return 10 * std::abs(last.box.right - first.box.left) < 17 * typical.height;
}

bool third_stands_apart(const GlyphPair& pair, const GlyphNode& third) {
    const GlyphSize typical = pair.context.size;
    // Adjacent boxes give a step of 1, so the blank columns between them are one fewer than the
    // step.
    const int step = third.box.left - pair.second.box.right;
    if (step < 2) return false;
    const int width = std::abs(third.box.right - pair.second.box.left);
    const int height = united(pair.second.box, third.box).height() - 1;
    const bool would_be_wide =
        (step > 2 || 3 * width >= 2 * height) && 4 * width > 3 * typical.width && 4 * third.width() >= width;
    // The blank columns must be at least 1.5 times the pair's own gap. With a nearest gap of 2, a
    // step of 5 leaves 4 columns and is enough alone, while a step of 4 leaves 3 and needs
    // would_be_wide as well.
    if (2 * step - 2 >= 3 * pair.gaps.nearest && (step >= 5 || would_be_wide)) return true;
    return 3 * width >= 5 * height && 2 * height >= typical.height;
}

// Null means that a reading failed, and the caller then gives up the line. A result with its
// default values means that the third glyph has no say. If the three are too wide for one glyph,
// only with_both stays empty.
std::optional<ThirdGlyph> consult_third_glyph(const GlyphPair& pair) {
    const RecognizerContext& context = pair.context;
    const GlyphNode* glyph = pair.second.next;
    ThirdGlyph third;
    if (is_missing_or_blank(glyph) || !fits_one_glyph(pair.second, *glyph, context.size) ||
        third_stands_apart(pair, *glyph))
        return third;
    third.distance = fitting_distance(*glyph);
    third.with_second = read_joined(context, pair.second, *glyph);
    if (!third.with_second) return std::nullopt;
    if (!fits_one_glyph(pair.first, *glyph, context.size)) return third;
    third.with_both = read_joined(context, pair.first, *glyph);
    return third.with_both ? std::optional(std::move(third)) : std::nullopt;
}

bool pair_reads_best(const GlyphPair& pair, int merged, const ThirdGlyph& third) {
    const int rival = third.second_and_third();
    // The pair must beat the rival by about 5 per cent, or beat the average of the rival and the
    // first glyph left alone. A merged distance of 1000 loses to a rival of 900 on the first test,
    // but passes the second if the first glyph has 1300.
    return (105 * merged < 100 * rival || 2 * merged < rival + pair.first_distance) && merged < third.all_three();
}

bool accepts_all_three(const GlyphPair& pair, int pair_distance, const ThirdGlyph& third) {
    if (!third.with_both) return false;
    const Trial& all = *third.with_both;
    const int rival = third.second_and_third();
    const bool is_broken_m =
        pair.first.reads(u'r') && all.reads(u'm') && third.with_second->reads(u'n') && pair.gaps.same_row <= 1;
    const bool beats_both_pairs =
        all.distance < std::min(pair_distance, rival) ||
        2 * all.distance < std::min(rival + pair.first_distance, pair_distance + third.distance);
    // A broken "m" is spared the comparison with the two pairs, but must still meet the limits
    // below.
    if (!is_broken_m && !beats_both_pairs) return false;

    const int limit = !all.reads(u'@') ? 2300 : pair.family() == MergeFamily::English ? 3300 : 2700;
    const int sum = pair.sum_of_distances() + third.distance;
    const int worst = std::max({pair.first_distance, pair.second_distance, third.distance});
    const bool is_compact = 10 * all.box.width() <= 15 * pair.context.size.height;
    // For distances of 1000, 1200 and 1400 the sum is 3600, so the joined glyph passes at 1090 or
    // less. If it is compact, anything below their average of 1200 will do. The last test helps
    // where one piece reads much worse than the others.
    return all.distance < limit &&
           (33 * all.distance < 10 * sum || (3 * all.distance < sum && is_compact) || 13 * all.distance < 10 * worst);
}

class LexiconMerge {
public:
    explicit LexiconMerge(RecognizerContext& context) : context_(context), pairs_(context) {}

    void run() {
        GlyphNode* glyph = pairs_.seek(context_.line.first());
        while (glyph) glyph = pairs_.seek(examine(*glyph));
    }

private:
    // These answer the glyph to go on from, or null to give up the line.
    GlyphNode* examine(GlyphNode& first) {
        // The pair holds references and measures taken now, so it is built afresh for each step
        // and is stale once a merge is installed.
        const GlyphPair pair(context_, first);
        if (const auto reason = reason_to_merge(pair)) return merge_by_shape(first, pair, *reason);
        if (!pairs_.word_can_be_checked() || pair.width >= context_.size.height) return first.next;
        auto merged = read_joined(context_, first, pair.second);
        if (!merged) return nullptr;
        if (makes_a_word(pair, *merged)) install_merge(context_.line, first, *first.next, std::move(*merged));
        // After a merge this is the glyph beyond the joined one, otherwise the second of the pair.
        return first.next;
    }

    GlyphNode* merge_by_shape(GlyphNode& first, const GlyphPair& pair, MergeReason reason) {
        auto merged = read_joined(context_, first, pair.second);
        auto third = merged ? consult_third_glyph(pair) : std::nullopt;
        // An empty third covers both failures, that of the pair's own reading and that of the
        // readings with the third glyph.
        if (!third) return nullptr;
        if (pair.gaps.nearest < 1) merged->distance = merged->candidates.best().distance;
        // A known word lowers the distance by a sixth, from 1800 to 1500, which favours the pair
        // in all the comparisons that follow.
        if (makes_a_word(pair, *merged)) merged->distance = 5 * merged->distance / 6;

        GlyphNode& second = *first.next;
        // Only a doubtful reason has to win against the third glyph. If it loses, joining all
        // three is the one merge left to try.
        if (reason != MergeReason::Doubtful || pair_reads_best(pair, merged->distance, *third)) {
            if (!accepts_merge(pair, reason, *merged)) return &second;
            // The third glyph lies within the second's right edge, so joining the pair alone would
            // leave it stranded. All three may therefore fit somewhat worse: against 1000 for the
            // pair, up to 1199. The next glyph exists here because with_both is set only after it
            // was read.
            const bool encloses_third = third->with_both && second.next->box.right <= second.box.right &&
                                        10 * third->all_three() < 12 * merged->distance;
            if (!encloses_third) {
                install_merge(context_.line, first, second, std::move(*merged));
                return &first;  // it may still lack a piece
            }
        } else if (!accepts_all_three(pair, merged->distance, *third)) {
            return &second;
        }
        // Both ways to this line have checked that with_both is set.
        install_merge(context_.line, first, *second.next, std::move(*third->with_both));
        return first.next;
    }

    bool makes_a_word(const GlyphPair& pair, const Trial& merged) const {
        return pairs_.word_can_be_checked() &&
               check_merge_word(context_, pair.first, merged.candidates, pair.gaps.same_row, kWordMergeLimit);
    }

    RecognizerContext& context_;
    RejectedPairs pairs_;
};

}  // namespace

void lexicon_merge_split(RecognizerContext& context) {
    LexiconMerge(context).run();
}

}  // namespace pg::ocr::script
