/*
 * Groups a line's segments into characters, chooses between at most two guesses of the pitch, and
 * reads the outcome. choose_first_path has greedy_path build a path for each guess and lets
 * reads_better classify the stretches where they differ. classify_path and find_heading work on
 * the path stored in the line, and find_heading depends on its codes having been read.
 */
#include "ocr/cjk/line/first_path.h"

#include <utility>
#include <vector>

namespace pg::ocr::cjk {
namespace {

const SegHypothesis* find_segment(const CjkLineContext& line, int index) {
    return index >= 0 && index < line.segment_count() ? &line.segment(index) : nullptr;
}

int longer_side(const Glyph& glyph) {
    return std::max(glyph.width(), glyph.height());
}

// In vertical text two flat characters in a row, such as brackets or Latin letters, can fit into one square.
bool are_two_flat_characters(const CjkLineContext& line, const SegHypothesis& open, const SegHypothesis& next) {
    const std::optional<int> smallest = line.smallest_flat_character();
    const LayoutRect joint = joint_box(open, next);
    // The joint box must be at least twice as long along the line as across it, and neither
    // character may be smaller than the smallest flat one. Without such a measure the answer is
    // no.
    return smallest && 2 * joint.span_y() <= joint.span_x() &&
           std::min(longer_side(open), longer_side(next)) >= *smallest;
}

int cost_at_pitch(const CjkLineContext& line, SegHypothesis& hypothesis, float pitch) {
    line.classify_proposal(hypothesis, static_cast<int>(pitch));
    // Weighted by segments, so that a stretch costs the same measure however many characters it is
    // divided into.
    return hypothesis.score * hypothesis.segments();
}

struct Proposal {
    Path path;
    float pitch = 0;
};

// Each stretch over which the paths differ is a vote, and a lead of two ends the count.
bool reads_better(const CjkLineContext& line, const Proposal& challenger, const Proposal& holder) {
    int lead = 0;
    auto held = holder.path.begin();
    auto challenging = challenger.path.begin();
    // Testing one path for its end is enough, because both cover the same segments and so finish
    // together.
    while (held != holder.path.end() && std::abs(lead) <= 1) {
        // Compares addresses, which relies on the line handing out one hypothesis object per run
        // of segments.
        if (*held == *challenging) {
            ++held;
            ++challenging;
            continue;
        }
        int held_cost = 0;
        int challenging_cost = 0;
        int held_end = -1;
        int challenging_end = -1;
        do {
            // The side that lags behind advances until both end at the same segment. If one path
            // has 0-1 and 2 where the other has 0 and 1-2, the stretch closes at segment 2 with
            // two readings on each side.
            if (held_end <= challenging_end) {
                held_end = (*held)->last;
                held_cost += cost_at_pitch(line, **held++, holder.pitch);
            } else {
                challenging_end = (*challenging)->last;
                challenging_cost += cost_at_pitch(line, **challenging++, challenger.pitch);
            }
        } while (held_end != challenging_end);
        // Equal costs count for the challenger, but an even count of votes at the end keeps the
        // holder.
        lead += held_cost < challenging_cost ? -1 : 1;
    }
    return lead > 0;
}

}  // namespace

const SegHypothesis* neighbour_before(const CjkLineContext& line, int segment) {
    return find_segment(line, line.orientation().vertical ? segment + 1 : segment - 1);
}

const SegHypothesis* neighbour_after(const CjkLineContext& line, int segment) {
    return find_segment(line, line.orientation().vertical ? segment - 1 : segment + 1);
}

Path greedy_path(CjkLineContext& line, const PitchGuess& guess) {
    const int count = line.segment_count();
    std::vector<SegmentLink> links(count);
    // Each link is derived from the one before it, so the order matters; the first keeps its
    // default.
    for (int index = 1; index < count; ++index) links[index] = line.link(index, links[index - 1], guess);

    // The pitch loses its fraction first: 20.9 gives a reach of 30.
    const int reach = 3 * static_cast<int>(guess.pitch()) / 2;
    const auto fits = [&](const SegHypothesis& open, int index) {
        return line.segment(index).right() - open.left() < reach;
    };
    // Leaves a segment to the next character when it links both ways, there is no room for all,
    // and the gap after it is smaller than the one before. The count is checked before
    // `links[index + 1]` is touched.
    const auto is_needed_by_next = [&](const SegHypothesis& open, int index) {
        return links[index].kind == SegmentLink::Joined && index + 1 < count && links[index + 1].joins() &&
               !fits(open, index + 1) && line.gap_after(index) < line.gap_after(index - 1);
    };

    // Needs a line with at least one segment.
    Path path{&line.hypothesis(0, 0)};
    for (int index = 1; index < count; ++index) {
        const SegHypothesis& open = *path.back();
        const bool extends = links[index].kind != SegmentLink::Cut && open.segments() < kMaxSegmentsPerCharacter &&
                             fits(open, index) && !are_two_flat_characters(line, open, line.segment(index)) &&
                             !is_needed_by_next(open, index);
        if (extends)
            path.back() = &line.hypothesis(open.first, index);
        else
            path.push_back(&line.hypothesis(index, index));
    }
    return path;
}

void choose_first_path(CjkLineContext& line) {
    const auto propose = [&](const PitchGuess& guess) { return Proposal{greedy_path(line, guess), guess.pitch()}; };
    Proposal chosen = propose({line.widths.typical, line.heights.typical, line.gaps.typical});
    // Zero stands for no second group. A missing second height alone does not prevent the trial;
    // the typical height is used instead.
    if (line.widths.second != 0 && line.gaps.second != 0) {
        const float height = line.heights.second != 0 ? line.heights.second : line.heights.typical;
        Proposal larger = propose({line.widths.second, height, line.gaps.second});
        if (reads_better(line, larger, chosen)) chosen = std::move(larger);
    }
    line.path = std::move(chosen.path);
    line.pitch = chosen.pitch;
}

void classify_path(CjkLineContext& line, const std::function<void(SegHypothesis&)>& after_reading) {
    Code previous = kNoCode;
    for (SegHypothesis* entry : line.path) {
        if (!entry->classified) line.classify(*entry, line.character_size(), previous);
        // Runs before `previous` is set, so a reading changed by the callback is the one that
        // guides the next box.
        if (after_reading) after_reading(*entry);
        // A doubtful or single-byte reading gives the next box no preference.
        previous = is_double_byte(entry->code()) && line.trusts(*entry) ? entry->code() : kNoCode;
    }
}

Heading find_heading(const CjkLineContext& line) {
    int size = 0;
    for (const SegHypothesis* entry : line.path) {
        if (entry->code() == ':') return {entry->first, size};
        // Characters two pitches long or longer are left out, so that a fused pair does not
        // inflate the size.
        if (is_double_byte(entry->code()) && static_cast<float>(longer_side(*entry)) < 2 * line.pitch)
            size = std::max(size, longer_side(*entry));
    }
    // Without a colon the end stays at -1, and size_at then gives the line's own size for every
    // entry.
    return {};
}

}  // namespace pg::ocr::cjk
