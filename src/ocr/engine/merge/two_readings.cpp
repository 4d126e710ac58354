/*
 * Links two readings of one line by position, keeps the verdict on each alphabetic character, and
 * finally carries the verdicts out on the CJK line. Links and groups are set once on construction,
 * and callers then change only the marks. The object points into both lines, so these must outlive
 * it, and after a replacement the links must not be used again.
 */
#include "ocr/engine/merge/two_readings.h"

#include <algorithm>

#include "ocr/core/mean.h"

namespace pg::ocr::merge {

TwoReadings::TwoReadings(LayoutNode& cjk_line, const LayoutNode& alpha_line) : cjk_line_(cjk_line) {
    const LayoutNode* search_from = cjk_line.firstChild;
    for (const LayoutNode& letter : children(alpha_line)) {
        // The search resumes at the last link found, which is correct only if both lines are
        // sorted by left edge. A letter without a link leaves the starting point where it was.
        const LayoutNode* link = search_from;
        while (link && overlap(link->box, letter.box) <= 0) link = link->next;
        if (link) search_from = link;
        chars_.push_back({&letter, link});
    }
    for (int first = 0, end = 0; first < size(); first = end) {
        // Links X, X, Y give the groups 2, 2, 1. A letter without a link shares it with nobody and
        // gets 1.
        for (end = first + 1; share_a_link(first, end);) ++end;
        for (int i = first; i < end; ++i) chars_[i].group = end - first;
    }
}

void TwoReadings::mark_range(int first, int last) {
    for (int i = first; i <= last; ++i) mark(i);
}

// Must not be called with null, which would match every letter that has no link.
void TwoReadings::unmark_all_on(const LayoutNode* cjk_char) {
    for (AlphaChar& letter : chars_)
        if (letter.link == cjk_char) letter.mark = MergeMark::KeepCjk;
}

std::vector<MarkedRun> TwoReadings::marked_runs() const {
    std::vector<MarkedRun> runs;
    bool open = false;
    for (int i = 0; i < size(); ++i) {
        // A marked space keeps the run open without being counted: "ab cd", fully marked, gives
        // first 0, last 4 and length 4.
        if (!chars_[i].is_marked()) open = false;
        if (!chars_[i].is_marked() || chars_[i].is_space()) continue;
        if (!open) runs.push_back({.first = i});
        open = true;
        runs.back().last = i;
        ++runs.back().length;
    }
    return runs;
}

void TwoReadings::replace(NodePool& pool, const std::vector<Span>& spans, int tolerance, int type_of_added) {
    std::vector<const LayoutNode*> added;
    for (const Span& span : spans) {
        for (LayoutNode& cjk : children(cjk_line_)) {
            const auto covers = [&](const AlphaChar& letter) {
                return !letter.is_space() && span.holds(letter.box()) && overlap(letter.box(), cjk.box) > 0;
            };
            // A CJK character in the span that no letter covers stays, because freeing it would
            // lose text that nothing replaces.
            if (span.holds(cjk.box) && (cjk.code() == u' ' || std::ranges::any_of(chars_, covers))) pool.freeChar(&cjk);
        }
        for (const AlphaChar& letter : chars_) {
            const auto in_the_way = [&](const LayoutNode& cjk) { return overlap(cjk.box, letter.box()) > tolerance; };
            if (span.holds(letter.box()) && std::ranges::none_of(children(cjk_line_), in_the_way))
                added.push_back(letter.node);
        }
    }
    // Letters are added only after all spans are done, so that the overlap test above meets CJK
    // characters alone. Each goes to the front of the line, and the sort then restores the order.
    for (const LayoutNode* letter : added) {
        LayoutNode* copy = pool.addChar(&cjk_line_, nullptr, cjk_line_.firstChild, letter->box);
        copy->count = letter->count;
        copy->codes = letter->codes;
        copy->scores = letter->scores;
        copy->type = type_of_added;
    }
    NodePool::sortChildrenByLeft(&cjk_line_);
}

LetterHeights letter_heights(const LayoutNode& alpha_line) {
    Mean capitals, tall, small;
    int tallest_sure_capital = 0;
    for (const LayoutNode& letter : children(alpha_line)) {
        if (letter.score() > kWorstClearScore) continue;
        const int height = letter.box.height();
        if (is_any_of(letter.code(), u"ABDEFGHKLMNPRTY")) {
            capitals.add(height);
            if (letter.score() < 50) tallest_sure_capital = std::max(tallest_sure_capital, height);
        }
        if (is_any_of(letter.code(), u"bdfghkpqy")) tall.add(height);
        if (is_any_of(letter.code(), u"aemnr")) small.add(height);
    }
    // One capital scoring under 50 outweighs the averages: heights of 30 at score 45 and 26 at
    // score 55 give 30, not 28.
    return {tallest_sure_capital > 0 ? tallest_sure_capital : std::max(capitals.value(), tall.value()), small.value()};
}

}  // namespace pg::ocr::merge
