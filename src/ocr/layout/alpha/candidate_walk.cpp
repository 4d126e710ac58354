/*
 * Extends a text line by judging candidate components one after another against a moving
 * reference, the last component that could serve as one. Each judgement compares the slopes
 * between the body edges of the pair, then takes the candidate, refuses it, leaves it undecided or
 * ends the walk. Taking moves the reference and spreads the decision to candidates of the same
 * existing line. Body bands of both components may be rewritten on the way, so later judgements
 * depend on the order of earlier ones.
 */
#include "ocr/layout/alpha/candidate_walk.h"

#include <cstdlib>

namespace pg::ocr::layout {
namespace {

struct EdgeAngles {
    int top, bottom;
};

// Of the body bands, across the gap between the facing edges.
EdgeAngles edgeAngles(const AlphaComponent& a, const AlphaComponent& b) {
    const AlphaComponent& right = a.box.left > b.box.left ? a : b;
    const AlphaComponent& left = &right == &a ? b : a;
    // Boxes that overlap in x still give a positive distance, the depth of the overlap.
    const int dx = std::abs(right.box.left - left.box.right);
    return {angle_of(left.body.top - right.body.top, dx), angle_of(left.body.bottom - right.body.bottom, dx)};
}

// One edge goes on nearly level while the other jumps: a tall letter or a tail next to a low one.
bool is_one_sided_step(const EdgeAngles& angles) {
    // Signs are dropped, so it doesn't matter which edge jumps or which way: 5 and -70 pass, 5 and
    // 85 don't.
    const auto [gentle, steep] = std::minmax({std::abs(angles.top), std::abs(angles.bottom)});
    return gentle <= 20 && steep >= 60 && steep <= 79;
}

}  // namespace

void CandidateWalk::walk_letters(AlphaComponent& reference, int seed_height) {
    reference_ = &reference;
    // is_settled must run for decided candidates too, since it may advance the reference.
    for (int i = 0; i < std::ssize(candidates_); ++i)
        if (!is_settled(i) && !judge_letter(i, seed_height)) break;
}

void CandidateWalk::walk_words(AlphaComponent& reference, int start) {
    reference_ = &reference;
    for (int i = start; i < std::ssize(candidates_); ++i)
        if (!is_settled(i) && !judge_word(i)) break;
    // The rightward pass has moved the reference, so the leftward one must start again from the
    // original.
    reference_ = &reference;
    for (int i = start - 1; i >= 0; --i)
        if (!is_settled(i) && !judge_word(i)) break;
}

// A candidate that was taken along with its line may still serve as the reference.
bool CandidateWalk::is_settled(int index) {
    AlphaComponent& candidate = *candidates_[index];
    if (decisions_[index] == Decision::Take && candidate.box.left > reference_->box.right &&
        candidate.body.span() >= reference_->body.span())
        reference_ = &candidate;
    return decisions_[index] != Decision::Undecided;
}

// False ends the walk.
bool CandidateWalk::judge_letter(int index, int seed_height) {
    AlphaComponent& candidate = *candidates_[index];
    AlphaComponent& reference = *reference_;
    // The candidates are sorted by left edge, so the ones after this would be too far away as
    // well. An overlap gives a negative distance and passes.
    if (candidate.box.left - reference.box.right > line_.first().height()) return false;
    const auto is_low = [&](const AlphaComponent& component) { return 10 * component.height() <= 6 * seed_height; };
    if (is_low(candidate)) {
        decisions_[index] = Decision::Refuse;
        return true;
    }

    const int dx = std::abs(candidate.centreX() - reference.centreX());
    const int top_angle = angle_of(reference.body.top - candidate.body.top, dx);
    if (is_level(angle_of(reference.body.bottom - candidate.body.bottom, dx))) {
        // They stand on one baseline, so the lower of the two tops is the top of the body.
        const bool rises = top_angle > kLevelAngle;
        // A positive angle means that the candidate's top is higher. With a reference span of 20,
        // a candidate body ending at 121 gets its top at 101. A low reference is no measure for
        // that, so it takes over the candidate's span instead, but only if the candidate is at
        // least four times as tall; otherwise both bands stay.
        if (rises && !is_low(reference))
            candidate.body.top = candidate.body.bottom - reference.body.span();
        else if (top_angle < -kLevelAngle || (rises && candidate.height() >= 4 * reference.height()))
            reference.body.top = reference.body.bottom - candidate.body.span();
        take(index, Companions::Later);
    } else if (is_level(top_angle)) {
        take_by_top_edge(index, Companions::Later);
    } else if (share_rows_of_both(reference.box, candidate.box, 50)) {
        take_stepped(index);
    } else {
        refuse_line_of(candidate);
    }
    return true;
}

bool CandidateWalk::judge_word(int index) {
    const AlphaComponent& candidate = *candidates_[index];
    const AlphaComponent& reference = *reference_;
    const int gap = gapX(reference.box, candidate.box);
    if (gap > line_.first().height()) return false;
    // With a core height of 40, a height of 12 is refused and 13 is judged further.
    if (10 * candidate.height() <= 3 * line_.coreHeight) {
        decisions_[index] = Decision::Refuse;
        return true;
    }
    const bool share_a_row = overlapsY(reference.box, candidate.box);
    if (const AlphaLine* other = candidate.line) {
        // A candidate directly above or below the reference belongs to another row of text; if its
        // line is nearly as tall as the reference, the walk stops there.
        const bool stacked = overlapClassX(reference.box, candidate.box, 100) == Overlap::Covered && !share_a_row;
        if (stacked && 10 * other->height() >= 7 * reference.height()) return false;
        const bool is_short = 10 * candidate.height() < 8 * reference.height();
        // Passed over without a decision: joining would stretch the other line to more than one
        // and a half times its height, as from 40 to 61.
        if (is_short && 2 * united(other->box, reference.box).height() > 3 * other->height()) return true;
    }

    const EdgeAngles angles = edgeAngles(reference, candidate);
    const bool close_step = gap <= 5 && is_one_sided_step(angles) && (reference.height() > 10 || share_a_row);
    if (is_level(angles.bottom))
        take(index, Companions::All);
    else if (is_level(angles.top))
        take_by_top_edge(index, Companions::All);
    else if (close_step || share_rows_of_both(reference.box, candidate.box, 30))
        take_stepped(index);
    else
        refuse_line_of(candidate);
    return true;
}

void CandidateWalk::take(int index, Companions companions) {
    reference_ = candidates_[index];
    decisions_[index] = Decision::Take;
    // Without this return, a null line would match every other candidate that has no line.
    if (!reference_->line) return;
    // Earlier decisions are overwritten, even a refusal.
    for (int i = companions == Companions::All ? 0 : index + 1; i < std::ssize(candidates_); ++i)
        if (candidates_[i]->line == reference_->line) decisions_[i] = Decision::Take;
}

void CandidateWalk::refuse_line_of(const AlphaComponent& candidate) {
    // A candidate without a line stays undecided, and the walk goes on past it.
    if (!candidate.line) return;
    for (std::size_t i = 0; i < candidates_.size(); ++i)
        if (candidates_[i]->line == candidate.line) decisions_[i] = Decision::Refuse;
}

// The tops are level and the bottoms are not: one of the two has a descender.
void CandidateWalk::take_by_top_edge(int index, Companions companions) {
    AlphaComponent& candidate = *candidates_[index];
    AlphaComponent& reference = *reference_;
    // Only the first candidate, when it ends higher than a reference of similar height, has its
    // band settled from both components.
    if (index == 0 && candidate.body.bottom < reference.body.bottom && is_about(candidate.height(), reference.height()))
        return alignBody(index, candidate, reference);

    const bool taller = candidate.height() > reference.height();
    const auto shares_less_than = [&](int percent) {
        return overlapClassY(candidate.box, reference.box, percent) == Overlap::Partial;
    };
    // A candidate already in a line has its band changed only if it lies wholly to the right of
    // the reference.
    const bool takes_band = candidate.line
                                ? (taller || shares_less_than(80)) && candidate.box.left > reference.box.right
                                : taller || shares_less_than(40);
    // The component with the descender has its bottom pulled up to the other's span. A loose
    // candidate under 0.8 of the reference's height shows that the descender is the reference's.
    if (takes_band)
        candidate.body.bottom = candidate.body.top + reference.body.span();
    else if (!candidate.line && 10 * candidate.height() < 8 * reference.height())
        reference.body.bottom = reference.body.top + candidate.body.span();
    take(index, companions);
}

// Neither edge is level: an ascender next to a descender.
void CandidateWalk::take_stepped(int index) {
    AlphaComponent& candidate = *candidates_[index];
    // Whichever way round they are passed, it is the candidate at `index` that gets taken.
    if (candidate.body.bottom <= reference_->body.bottom)
        alignBody(index, candidate, *reference_);
    else
        alignBody(index, *reference_, candidate);
}

// The body is what the two have in common: from the lower one's top to the upper one's bottom.
void CandidateWalk::alignBody(int index, AlphaComponent& upper, AlphaComponent& lower) {
    // An upper body of 90 to 120 and a lower one of 100 to 130 share 100 to 120, which both then
    // keep.
    BodyBand common{lower.body.top, upper.body.bottom};
    // The bodies share no rows. The upper one is first extended to the foot of its box, if that
    // reaches below the lower one's top.
    if (upper.body.bottom < common.top) {
        if (common.top < upper.box.bottom)
            common.bottom = upper.body.bottom = upper.box.bottom;
        else
            common.top = upper.body.bottom - 1;
    }
    // Still true only if that extension wasn't possible; now the lower body is extended to the top
    // of its box, if that lies high enough.
    if (common.bottom < lower.body.top) {
        if (lower.box.top < common.bottom)
            common.top = lower.body.top = lower.box.top;
        else
            common.bottom = lower.box.top - 1;
    }
    upper.body.top = common.top;
    lower.body.bottom = common.bottom;
    take(index, Companions::Later);
}

}  // namespace pg::ocr::layout
