/*
 * Keeps the working record of a line as a table of hypotheses and a path of pointers into it. The
 * constructor lays out every allowed run with its box, while classification waits until a run is
 * first read. Joining, splitting and moving borders exchange pointers in the path, so a hypothesis
 * keeps its reading after it leaves the path and can return later. Edits that change the number of
 * entries shift the indices of those behind them.
 */
#include "ocr/cjk/line/line_context.h"

#include <array>
#include <cassert>
#include <limits>
#include <utility>

#include "ocr/cjk/line/candidate_order.h"

namespace pg::ocr::cjk {
namespace {

// The distance of a reading that a rule imposes on a segment that was never read: better than kDoubtfulDistance,
// though no sure match.
constexpr int kForcedDistance = 1500;

}  // namespace

CjkLineContext::CjkLineContext(LineSource source)
    : source_(std::move(source)), hypotheses_(kMaxSegmentsPerCharacter * source_.segments.size()) {
    for (int first = 0; first < segment_count(); ++first) {
        LayoutRect grown = source_.segments[first];
        for (int last = first; last < std::min(first + kMaxSegmentsPerCharacter, segment_count()); ++last) {
            grown = cjk::joint_box(grown, source_.segments[last]);
            SegHypothesis& run = hypothesis(first, last);
            run.box = grown;
            run.first = first;
            run.last = last;
        }
    }
}

Extent CjkLineContext::upright_extent(const Glyph& glyph) const {
    if (orientation().glyphs_lie_across()) return {glyph.height(), glyph.width()};
    return {glyph.width(), glyph.height()};
}

// At a quarter turn the layout's verdict is reversed: a block it took for horizontal is vertical
// text lying on its side, so the other flag counts.
std::optional<int> CjkLineContext::smallest_flat_character() const {
    if (orientation().quarter_pass()) return source_.in_horizontal_text ? std::optional(15) : std::nullopt;
    return source_.in_vertical_text ? std::optional(20) : std::nullopt;
}

void CjkLineContext::place(Glyph& glyph, Code code, int rank) const {
    exchange_code(glyph.candidates, code, rank);
}

// A hypothesis already read goes through place(). An unread one gets the code as its sole
// candidate and stays unclassified, so a later read() would still classify it.
void CjkLineContext::force(SegHypothesis& hypothesis, Code code) {
    if (hypothesis.classified) return place(hypothesis, code);
    hypothesis.candidates = {};
    hypothesis.candidates.append(code, kForcedDistance);
    hypothesis.score = kForcedDistance;
}

int CjkLineContext::gap_after(int index) const {
    return index + 1 < segment_count() ? step_between(segment(index), segment(index + 1)) - 1 : 0;
}

int CjkLineContext::widest_gap_in(const SegHypothesis& hypothesis) const {
    // A single segment has no inner gap and returns this floor, which stays below real gaps in a
    // caller's comparison.
    int widest = std::numeric_limits<short>::min();
    for (int index = hypothesis.first; index < hypothesis.last; ++index) widest = std::max(widest, gap_after(index));
    return widest;
}

SegHypothesis& CjkLineContext::hypothesis(int first, int last) {
    assert(0 <= first && first <= last && last < segment_count() && last - first < kMaxSegmentsPerCharacter);
    // One row for each run length: with 10 segments, the run 3 to 5 lies at 2 * 10 + 3 = 23.
    // Single segments fill the first row, which lets segment() index the table directly.
    return hypotheses_[(last - first) * segment_count() + first];
}

SegHypothesis& CjkLineContext::read(int first, int last) {
    SegHypothesis& run = hypothesis(first, last);
    // A run classified earlier comes back as it is, even if the pitch has changed since.
    if (!run.classified) classify(run, character_size(), kNoCode);
    return run;
}

LayoutRect CjkLineContext::joint_box(int first_entry, int last_entry) const {
    LayoutRect joint = path[first_entry]->box;
    for (int entry = first_entry + 1; entry <= last_entry; ++entry) joint = cjk::joint_box(joint, path[entry]->box);
    return joint;
}

Range CjkLineContext::segments_of(int first_entry, int last_entry) const {
    return {path[first_entry]->first, path[last_entry]->last};
}

SegHypothesis* CjkLineContext::read_together(int first_entry, int last_entry) {
    const Range run = segments_of(first_entry, last_entry);
    return run.size() <= kMaxSegmentsPerCharacter ? &read(run.first, run.last) : nullptr;
}

SegHypothesis* CjkLineContext::join(int first_entry, int last_entry, Code forced) {
    const Range run = segments_of(first_entry, last_entry);
    // Checked before anything is touched, because hypothesis() has no slot for a longer run.
    if (run.size() > kMaxSegmentsPerCharacter) return nullptr;
    SegHypothesis& joined = hypothesis(run.first, run.last);
    if (forced == kNoCode)
        read(run.first, run.last);
    else
        force(joined, forced);
    replace({first_entry, last_entry}, std::array{&joined});
    return &joined;
}

void CjkLineContext::split(int entry) {
    Path pieces;
    for (int index = path[entry]->first; index <= path[entry]->last; ++index) pieces.push_back(&read(index, index));
    replace({entry, entry}, pieces);
}

// `segment` must lie behind the entry's first segment and not behind its last: cutting 4 to 7
// before 6 gives 4 to 5 and 6 to 7.
void CjkLineContext::cut_before(int entry, int segment) {
    replace({entry, entry}, std::array{&read(path[entry]->first, segment - 1), &read(segment, path[entry]->last)});
}

void CjkLineContext::move_border(int entry, int segment) {
    path[entry] = &read(path[entry]->first, segment - 1);
    path[entry + 1] = &read(segment, path[entry + 1]->last);
}

// Both ends of `entries` are removed. `replacement` must not view the path itself, since the
// erasure moves its elements.
void CjkLineContext::replace(Range entries, std::span<SegHypothesis* const> replacement) {
    const auto hole = path.erase(path.begin() + entries.first, path.begin() + entries.last + 1);
    path.insert(hole, replacement.begin(), replacement.end());
}

}  // namespace pg::ocr::cjk
