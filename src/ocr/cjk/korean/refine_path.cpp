/*
 * Walks once along the path of a line and searches again where an entry does not suit its shape or
 * its neighbours. Each entry gets a verdict, which decides between leaving it, searching its own
 * segments, and searching a window with one neighbour on each side. The searches change the line
 * in place, so later verdicts see the new path.
 */
#include "ocr/cjk/classifier/code_lists.h"
#include "ocr/cjk/korean/korean_stages.h"
#include "ocr/cjk/korean/syllable_tables.h"
#include "ocr/cjk/line/best_path.h"
#include "ocr/cjk/line/first_path.h"

namespace pg::ocr::cjk {
namespace {

enum class Verdict { Keep, SearchAlone, SearchWithNeighbours };

Verdict with_neighbours_if(bool doubted) {
    return doubted ? Verdict::SearchWithNeighbours : Verdict::Keep;
}

Verdict judge_single_segment(const SegHypothesis& entry, Code before, Code after) {
    const Code code = entry.code();
    // A double-byte character narrower than two thirds of its height is probably half of one: at
    // height 30, width 19 is doubted and 20 is kept. The curly quotes are narrow by nature.
    if (is_double_byte(code))
        return with_neighbours_if(code != ksc(u'‘') && code != ksc(u'’') && 3 * entry.width() < 2 * entry.height());
    return with_neighbours_if(code != '/' && 10 * entry.width() < 8 * entry.height() && !is_single_byte(before) &&
                              is_double_byte(after));
}

Verdict judge_joined_segments(const KoreanLine& line, const SegHypothesis& entry, Code before, Code after) {
    const Code code = entry.code();
    // Segments with a wide gap after the first were probably joined wrongly. At width 40 a gap of
    // 6 columns is too wide and 5 is not.
    if (line.gap_after(entry.first) > entry.width() / 8 && !has_gap_before_vowel(code)) return Verdict::SearchAlone;
    if (is_double_byte(code)) {
        const bool amid_latin = is_single_byte(before) && !is_double_byte(after);
        const bool too_wide = 10 * entry.width() > 14 * entry.height() &&
                              static_cast<float>(10 * entry.width()) > 12 * line.pitch &&
                              !contains(ksc(u"一二工心"), code);
        return amid_latin || too_wide ? Verdict::SearchAlone : Verdict::Keep;
    }
    const bool amid_hangul =
        !is_single_byte(before) && !is_single_byte(after) && (is_double_byte(before) || is_double_byte(after));
    return with_neighbours_if(code != '/' && amid_hangul);
}

Verdict judge(const KoreanLine& line, int index) {
    const SegHypothesis& entry = line[index];
    if (!reads_well(entry)) {
        // A poor reading below this limit is kept, since a new search is not expected to pay.
        if (entry.score < kDoubtfulKoreanDistance) return Verdict::Keep;
        return entry.single() ? Verdict::SearchWithNeighbours : Verdict::SearchAlone;
    }
    return entry.single() ? judge_single_segment(entry, line.code(index - 1), line.code(index + 1))
                          : judge_joined_segments(line, entry, line.code(index - 1), line.code(index + 1));
}

}  // namespace

void refine_path(KoreanLine& line) {
    const Heading heading = find_heading(line);
    // Raised before the loop, because the test for joined segments that are too wide measures
    // against it.
    line.pitch = std::max(line.pitch, line.widths.second);

    Code two_before = kNoCode;
    // The length is asked for in each round, as a search may change it.
    for (int i = 0; i < line.length(); ++i) {
        const Code before = line.code(i - 1);
        const Verdict verdict = judge(line, i);
        if (verdict == Verdict::SearchWithNeighbours) {
            const Range window{std::max(i - 1, 0), std::min(i + 1, line.length() - 1)};
            search_again(line, window, i, heading.size_at(line[i], line.character_size()));
        } else if (verdict == Verdict::SearchAlone && search_again(line, {i, i}, i, line.character_size())) {
            // Letters have turned up; a lone syllable before them may be letters too.
            if (is_single_byte(line.code(i)) && is_double_byte(before) && !is_double_byte(two_before) &&
                !line[i - 1].single())
                search_within(line, i - 1);
        }
        // Holds the code as it stood before this round's searches.
        two_before = before;
    }
}

}  // namespace pg::ocr::cjk
