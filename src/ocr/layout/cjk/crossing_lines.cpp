/*
 * Joins lines that lie side by side in the same rows, and marks those that span two stacked lines
 * so that they stay apart. In each round the eligible lines are tested against their neighbours,
 * the matches are gathered in `LineLinks`, and the groups are merged after the tests are done.
 * Rounds repeat until the number of lines stays the same, since a merged line can meet new
 * neighbours. A `charSize` of 0 is the shared mark of a crossing line: it starts no test of its
 * own and is merged with nothing for the rest of the call.
 */
#include "ocr/layout/cjk/cjk_page.h"

#include <cstdlib>
#include <optional>

#include "ocr/layout/layout_tree.h"

namespace pg::ocr::layout {
namespace {

// Only Alone, Free and FreeAnySize let `link_line` go on to join. Crossing also sets the tested
// line's `charSize` to 0, while Linked and Undecided leave the line as it is for this round.
enum class Verdict {
    Alone,        // no line shares its rows
    Free,         // it may be joined to its candidates
    FreeAnySize,  // and that even when it is much taller or lower than they are
    Linked,       // the test itself has linked it to some of them
    Undecided,
    Crossing,  // it spans two stacked lines
};

bool is_substantial(const LayoutRect& box) {
    return box.height() > 20 && box.width() > 10;
}

bool is_wide(const LayoutRect& box) {
    return 2 * box.width() > 3 * box.height();
}

// How one line stands to the candidates: the lines near it that share its rows.
class CrossingTest {
public:
    CrossingTest(const CjkPage& page, LineLinks& links, const LayoutNode& line, int typical_height)
        : page_(page), links_(links), line_(line), height_(line.box.height()), typical_height_(typical_height) {
        collect_candidates();
    }

    // `reference` is the line on whose behalf one of its candidates is tested in turn.
    Verdict crossingLineTest(const LayoutNode* reference = nullptr) {
        // A line already marked as crossing collects no candidates, so a reverse test of it also
        // ends here as Alone.
        if (candidates_.empty()) return Verdict::Alone;
        bool crossing = false;
        // With a reference, only pairs that contain it are tried, and striking out then removes
        // just its partner.
        if (candidates_.size() > 1 && reference) crossing = testCrossingCandidate(*reference, std::nullopt);
        // The loop goes on after a crossing is found, because later pairs can still strike out
        // candidates. Struck ones become null instead of being erased, so that the indices hold
        // until the loop is over.
        for (std::size_t i = 0; i < candidates_.size() && !reference; ++i)
            if (candidates_[i] && testCrossingCandidate(*candidates_[i], i)) crossing = true;
        std::erase(candidates_, nullptr);

        const Verdict verdict = crossing ? judge_crossing() : halves_.empty() ? judge_trailing_mark() : judge_halves();
        if (verdict != Verdict::Free && verdict != Verdict::Crossing) return verdict;
        if (link_stacked_pair()) return Verdict::Linked;
        const auto narrow =
            std::ranges::count_if(candidates_, [](auto* c) { return c->box.width() <= 3 * c->box.height(); });
        // A long line with at least half of its neighbours narrow is left undecided: it is not
        // joined, but keeps its `charSize` and can be tested again in another round. For a height
        // of 20, long means over 120 wide and narrow means up to 60.
        const bool long_line = line_.box.width() > 6 * height_;
        return verdict == Verdict::Crossing && long_line && 2 * narrow >= std::ssize(candidates_) ? Verdict::Undecided
                                                                                                  : verdict;
    }

    const std::vector<LayoutNode*>& candidates() const { return candidates_; }

private:
    static constexpr std::size_t kMaxCandidates = 9;
    static constexpr std::size_t kMaxHalves = 16;

    void collect_candidates() {
        if (line_.charSize == 0) return;
        const auto offer = [&](LayoutNode* other) {
            if (candidates_.size() < kMaxCandidates && isCrossingCandidate(*other)) candidates_.push_back(other);
        };
        // The early stops count on the order of the lines in the block. With mixed directions both
        // scans run to the ends of the list instead.
        const bool scan_all = page_.mixed_directions;
        for (LayoutNode* other = line_.next; other && (scan_all || other->box.top >= line_.box.bottom);
             other = other->next)
            offer(other);
        for (LayoutNode* other = line_.prev; other && (scan_all || other->box.top - line_.box.top <= 2 * height_);
             other = other->prev)
            offer(other);
    }

    bool isCrossingCandidate(const LayoutNode& other) const {
        const LayoutRect& box = other.box;
        if (other.vertical != line_.vertical || !overlapsY(box, line_.box)) return false;
        const bool own_streak = 10 * line_.box.width() < height_ && box.height() < height_;
        const bool other_streak = box.height() > height_ && box.height() > 10 * box.width();
        const int gap = gapX(box, line_.box);
        if (own_streak || other_streak || 2 * gap >= 5 * std::max(height_, box.height())) return false;
        // `gapY` is negative where rows are shared, so its negation counts them. The test on
        // `span_x` works likewise: a box that overlaps this line by more than half its own width
        // does not count by itself.
        const int overlap = -gapY(box, line_.box);
        if ((10 * overlap >= 3 * height_ || 2 * overlap >= std::min(box.height(), height_)) && box.span_x() >= -2 * gap)
            return true;
        // A line that barely shares rows counts when it is like one that does; vertical lines are all taken as alike.
        return std::ranges::any_of(candidates_, [&](const LayoutNode* known) {
            return other.vertical || within_ratio(known->charSize, other.charSize, 12);
        });
    }

    // Whether `one` and a later candidate stacked on it are two lines that this line spans. May strike both out.
    bool testCrossingCandidate(const LayoutNode& one, std::optional<std::size_t> index) {
        if (!is_substantial(one.box)) return false;
        for (std::size_t i = index ? *index + 1 : 0; i < candidates_.size(); ++i) {
            const LayoutNode* other = candidates_[i];
            if (!other || other == &one ||
                10 * shared_columns(one.box, other->box) < 6 * std::min(one.box.width(), line_.box.width()))
                continue;
            const auto strike_both = [&] { candidates_[i] = candidates_[index.value_or(i)] = nullptr; };
            const auto [lower, taller] = std::minmax({one.box.height(), other->box.height()});
            if (2 * lower > 3 * height_) {
                strike_both();
                return false;
            }
            if (taller <= height_ / 2 && !is_wide(one.box) && !is_wide(other->box)) {
                // Both pieces are at most half as high as this line here. A pair that reaches over
                // more than 0.8 of the character size is struck out; a closer pair of single
                // characters may be kept for `judge_halves`. With a character size of 60, a span
                // of 49 is struck out and one of 48 is not.
                if (10 * united(one.box, other->box).span_y() > 8 * line_.charSize)
                    strike_both();
                else if (index && has_one_char(one) && has_one_char(*other) && !overlapsY(one.box, other->box) &&
                         halves_.size() < kMaxHalves)
                    halves_.insert(halves_.end(), {&one, other});
                return false;
            }
            if (is_substantial(other->box) && spans(one, *other)) {
                // A long partner is struck out although the crossing counts, which can leave
                // `judge_crossing` with fewer than two candidates and so settle the verdict.
                if (other->box.span_x() >= 7 * other->box.height() + 7) strike_both();
                return true;
            }
        }
        return false;
    }

    bool spans(const LayoutNode& one, const LayoutNode& other) const {
        const LayoutRect pair = united(one.box, other.box);
        // Lines lying between this one and the pair bridge the space, so the gap is measured from
        // their far edge.
        LayoutRect reach = line_.box;
        for (const LayoutNode* between : candidates_) {
            if (!between || between == &one || between == &other) continue;
            const LayoutRect& box = between->box;
            if ((box.left >= line_.box.right && box.right <= pair.left) ||
                (box.left >= pair.right && box.right <= line_.box.left))
                reach = united(reach, box);
        }
        // A lone character no higher than usual, beside something taller, gets more leeway: a pair
        // twice as high or more does not count as outgrown, and the gap may reach 2 character
        // sizes instead of 1.5.
        const bool lone_character = height_ <= typical_height_ && has_one_char(line_) &&
                                    std::max(one.box.height(), other.box.height()) > height_;
        const bool headline =
            height_ >= typical_height_ && (line_.box.width() < 4 * height_ || 6 * one.charSize < pair.span_x());
        const bool outgrown = 5 * pair.height() > 6 * height_ && (pair.height() < 2 * height_ || !lone_character);
        return headline || outgrown || 2 * gapX(reach, pair) > (lone_character ? 4 : 3) * line_.charSize;
    }

    // Whether a line as high as this one goes on at `box`, so that what lies there is inside a text line.
    bool findLineBeside(const LayoutRect& box) const {
        const int reach = std::min(6 * (box.left - line_.box.right) / 10, 998);
        const auto goes_on = [&](const LayoutNode& other) {
            return other.vertical == line_.vertical && other.box.height() >= 10 * height_ / 12 &&
                   other.box.height() <= 12 * height_ / 10 && other.box.left - box.right <= reach;
        };
        for (const LayoutNode* other = line_.prev; other && line_.box.bottom - other->box.top <= height_;
             other = other->prev)
            if (goes_on(*other)) return true;
        for (const LayoutNode* other = line_.next; other && other->box.bottom - line_.box.top <= height_;
             other = other->next)
            if (goes_on(*other)) return true;
        return false;
    }

    bool is_trailing_mark(const LayoutNode& other) const {
        const int width = other.box.width();
        const int height = other.box.height();
        const bool dash = height_ <= 3 * width && width <= 6 * height;
        const bool dot = 3 * width <= height_ && 5 * width <= 6 * height;
        return other.box.left > line_.box.right && has_at_most(other, 2) && width <= height_ && 5 * height <= height_ &&
               (dash || dot);
    }

    Verdict judge_trailing_mark() {
        const auto found =
            std::ranges::find_if(candidates_, [&](const LayoutNode* other) { return is_trailing_mark(*other); });
        if (found == candidates_.end()) return Verdict::Free;
        const LayoutRect& mark = (*found)->box;
        if (shared_rows(mark, line_.box) < mark.height() || 2 * gapX(mark, line_.box) >= 3 * mark.height())
            return findLineBeside(mark) ? Verdict::FreeAnySize : Verdict::Free;
        links_.link_together({&line_, *found});
        return Verdict::Linked;
    }

    Verdict judge_halves() {
        LayoutRect whole;
        for (const LayoutNode* half : halves_) whole = unionRect(whole, half->box);
        // For a height of 40 the pieces together must be 20 to 48 high. This line is not linked
        // itself: once the halves are merged, the next round can test it against the whole
        // character.
        if (height_ > 2 * whole.height() || 10 * whole.height() > 12 * height_ || !findLineBeside(whole))
            return Verdict::Free;
        links_.link_together(halves_);
        return Verdict::Linked;
    }

    // Stacked lines that together are as high as this one, with text going on behind them, are broken characters.
    Verdict judge_crossing() const {
        if (candidates_.size() < 2) return Verdict::Crossing;
        LayoutRect rest;
        for (std::size_t i = 1; i < candidates_.size(); ++i) rest = unionRect(rest, candidates_[i]->box);
        if (!within_ratio(height_, rest.height(), 12) || !findLineBeside(rest)) return Verdict::Crossing;
        const LayoutNode& widest = **std::ranges::max_element(candidates_, {}, [](auto* c) { return c->box.width(); });
        const bool in_headline = 2 * height_ >= 3 * typical_height_ &&
                                 10 * line_.box.width() >= 9 * widest.box.width() && has_at_most(widest, 4);
        return in_headline ? Verdict::FreeAnySize : Verdict::Free;
    }

    // Two short, alike lines, one over the other, that together are as high as this line.
    bool link_stacked_pair() {
        const auto is_short = [&](const LayoutNode* other) {
            return other->box.width() <= line_.box.width() && other->box.width() <= 5 * other->box.height();
        };
        // Only the first short line is tried as one half of the pair; if it has no match, other
        // pairs are not looked for.
        const auto first = std::ranges::find_if(candidates_, is_short);
        if (first == candidates_.end()) return false;
        const LayoutRect& box = (*first)->box;
        const auto second = std::find_if(first + 1, candidates_.end(), [&](const LayoutNode* other) {
            const int gap = alignedGap(box, other->box, true);
            return is_short(other) && gap > 0 && gap < box.height() &&
                   within_ratio(box.width(), other->box.width(), 15) &&
                   within_ratio(box.height(), other->box.height(), 15);
        });
        if (second == candidates_.end()) return false;
        const LayoutRect pair = united(box, (*second)->box);
        const bool near = gapX(pair, line_.box) - std::min(pair.right, line_.box.right) < pair.width();
        if (!near || !within_ratio(height_, pair.height(), 12)) return false;
        links_.link_together({&line_, *first, *second});
        return true;
    }

    const CjkPage& page_;
    LineLinks& links_;
    const LayoutNode& line_;
    int height_;
    int typical_height_;
    std::vector<LayoutNode*> candidates_;    // null once struck out
    std::vector<const LayoutNode*> halves_;  // upper and lower halves of characters, in pairs
};

// With a typical height of 20, heights of 34 and 20 differ (68 >= 60 and 340 >= 340), while 33 and
// 20 do not.
bool differ_as_headline_and_text(const LayoutRect& a, const LayoutRect& b, int typical_height) {
    const auto [lower, taller] = std::minmax({a.height(), b.height()});
    return 2 * taller >= 3 * typical_height && 10 * taller >= 17 * lower;
}

// The better two lines agree in their rows, the further apart they may be.
bool continue_one_another(const LayoutRect& a, const LayoutRect& b, int line_size) {
    const auto [lower, taller] = std::minmax({a.height(), b.height()});
    const int overlap = -gapY(a, b);
    const int gap = gapX(a, b);
    if (10 * overlap > 6 * taller && gap < std::min(line_size, taller)) return true;
    if (taller - lower < 30 && 3 * overlap > 2 * lower && gap < std::min(lower, 25)) return true;
    if (5 * overlap > 4 * lower && gap < std::min(taller, 100)) return true;
    if (2 * std::abs(centre_y(a) - centre_y(b)) > std::min(lower, 40)) return false;
    return (2 * overlap > lower && gap < std::min(taller, 50)) ||
           (2 * overlap > taller && 3 * taller < 5 * lower && gap < taller);
}

// Such a line starts no test of its own, yet can still turn up as a candidate of another.
bool is_picture(const CjkPage& page, const LayoutNode& line) {
    return page.is_whole_page() && has_one_char(line) &&
           (line.box.height() > page.frame_height(line.vertical) / 3 ||
            line.box.width() > page.frame_width(line.vertical) / 3);
}

bool may_join(Verdict verdict) {
    return verdict == Verdict::Free || verdict == Verdict::FreeAnySize || verdict == Verdict::Alone;
}

void link_line(const CjkPage& page, LineLinks& links, LayoutNode& line, int line_size, int typical_height) {
    CrossingTest test(page, links, line, typical_height);
    const Verdict verdict = test.crossingLineTest();
    if (verdict == Verdict::Crossing) line.charSize = 0;
    if (!may_join(verdict)) return;

    Verdict in_reverse = Verdict::Free;
    // Candidates at least as high as this line are tested in turn, as it may be one of two lines
    // that they span. Finding one marks that candidate and ends the joining of this line for the
    // round.
    for (LayoutNode* other : test.candidates()) {
        if (other->box.height() < line.box.height()) continue;
        in_reverse = CrossingTest(page, links, *other, typical_height).crossingLineTest(&line);
        if (in_reverse != Verdict::Crossing) continue;
        other->charSize = 0;
        return;
    }
    if (!may_join(in_reverse)) return;
    for (const LayoutNode* other : test.candidates()) {
        if (links.is_linked(*other) || other->charSize == 0) continue;
        if (verdict == Verdict::Free && differ_as_headline_and_text(line.box, other->box, typical_height)) continue;
        if (continue_one_another(line.box, other->box, line_size)) links.link(*other, line);
    }
}

}  // namespace

void mergeCrossingLines(const CjkPage& page, int line_size) {
    const int typical_height = typicalLineHeight(page.block);
    renew_char_sizes(page);
    for (int count_before = 0; page.pool.line_count() != count_before;) {
        count_before = page.pool.line_count();
        LineLinks links(page);
        for (LayoutNode& line : page.lines())
            if (line.charSize != 0 && !is_picture(page, line)) link_line(page, links, line, line_size, typical_height);
        for (auto& group : links.groups()) {
            // A line may have been linked before a later test marked it as crossing, so marked
            // lines are taken out before merging.
            std::erase_if(group, [](const LayoutNode* line) { return line->charSize == 0; });
            if (group.size() < 2) continue;
            for (std::size_t i = 1; i < group.size(); ++i) merge_line(page.pool, *group[i], *group.front());
            // Merging brings in characters from either side, so their order and then the size that
            // further rounds compare must be renewed.
            sortChildrenLeftToRight(*group.front());
            renew_char_size(*group.front());
        }
    }
}

}  // namespace pg::ocr::layout
