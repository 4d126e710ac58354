/*
 * Finds stacks of long lines that share a left or right edge and cuts the few that reach beyond
 * it, where there is a wide enough space. The stacks are gathered over the whole block first;
 * then, for each of four lines or more, the common edges are measured, the cuts planned line by
 * line against a moving reference, and only then made. Edges are handled as positions that grow
 * outwards, so most comparisons read the same for both sides. A cut that seems to run through
 * continuous text is undone by merging its two parts again.
 */
#include "ocr/layout/cjk/cjk_page.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <span>
#include <unordered_set>

#include "ocr/layout/layout_tree.h"

namespace pg::ocr::layout {
namespace {

enum class Stacking { No, Partly, Yes };

// An upper charSize of 30 accepts a lower one from 16 to 89. Lines that share over a tenth of the
// upper one's height stand side by side and are not stacked.
Stacking groupLinkTest(const LayoutNode& upper, LayoutNode& lower) {
    const bool alike = upper.charSize < 2 * lower.charSize && lower.charSize < 3 * upper.charSize;
    if (!alike || 10 * shared_rows(upper.box, lower.box) > upper.box.height()) return Stacking::No;
    const int shared = shared_columns(upper.box, lower.box);
    if (10 * shared < 6 * std::min(upper.box.width(), lower.box.width()))
        return shared > 0 ? Stacking::Partly : Stacking::No;
    if (32 * lower.charSize >= 10 * lower.box.height()) return Stacking::Yes;
    // The line is over 3.2 times as high as its characters, as with a charSize of 20 and a height
    // of 65. The 0 keeps it out of later stacks too, since it then fails the test for likeness and
    // cannot start a stack.
    lower.charSize = 0;
    return Stacking::No;
}

// Relies on the top-down order of the list, as it looks only at lines after `first`. `taken` keeps
// a line from joining two stacks.
std::vector<LayoutNode*> stack_from(LayoutNode& first, std::unordered_set<const LayoutNode*>& taken) {
    std::vector<LayoutNode*> stack{&first};
    for (LayoutNode& line : siblings_from(first.next)) {
        if (line.vertical != first.vertical || has_one_char(line) || !overlapsX(line.box, first.box) ||
            taken.contains(&line))
            continue;
        // Rows count upwards, so the difference is the space between the last member and the line.
        // With a charSize of 30, more than 45 rows end the stack.
        if (2 * (stack.back()->box.bottom - line.box.top) > 3 * first.charSize) break;
        const Stacking stacking = groupLinkTest(first, line);
        if (stacking == Stacking::No) continue;
        const auto overlap = [&](const LayoutNode* member) { return shared_columns(member->box, line.box); };
        // A line that shares few columns with the first must also link to the member it shares the
        // most columns with, which may be the first itself.
        if (stacking == Stacking::Partly &&
            groupLinkTest(**std::ranges::max_element(stack, {}, overlap), line) == Stacking::No)
            continue;
        stack.push_back(&line);
        taken.insert(&line);
    }
    return stack;
}

// Of sorted edges, the most numerous run whose holes are at most `hole` columns; the first of equals.
std::span<const int> findEdgeRun(std::span<const int> edges, int hole) {
    std::span<const int> best;
    // Equal edges stay in one run. With a hole of 3, the edges 100, 101, 101, 110, 111 give runs
    // of three and two, for 110 - 101 - 1 = 8.
    for (std::size_t first = 0, end = 1; first < edges.size(); first = end++) {
        while (end < edges.size() && edges[end] - edges[end - 1] - 1 <= hole) ++end;
        if (end - first > best.size()) best = edges.subspan(first, end - first);
    }
    return best;
}

// One side of a stack. Its positions grow outwards: they are columns on the right, and negated columns on the left.
struct Side {
    // Left edges at columns 50 and 53 become -50 and -53, so `inner` is -53 and `outer` is -50,
    // and a line that starts at column 40 lies beyond them with -40.
    bool is_left;
    int inner = 0;  // the common edge lies between these two
    int outer = 0;

    int position(int column) const { return is_left ? -column : column; }
    int column(int position) const { return is_left ? -position : position; }
    int edge_of(const LayoutNode& line) const { return is_left ? -line.box.left : line.box.right; }
};

std::optional<Side> common_edge(const CjkPage& page, const std::vector<LayoutNode*>& stack, bool is_left) {
    Side side{is_left};
    const int centre = centre_x(page.block.box);
    // Only edges in this side's half of the block count, and none within 10 columns of the page's
    // border.
    const int innermost = side.position(is_left ? centre : centre + 1);
    const int outermost = side.position(is_left ? 10 : page.frame_width(stack.front()->vertical) - 10);
    std::vector<int> edges;
    for (const LayoutNode* line : stack)
        if (const int edge = side.edge_of(*line); edge >= innermost && edge <= outermost) edges.push_back(edge);
    std::ranges::sort(edges);

    const int size = stack.front()->charSize;
    std::span<const int> run = findEdgeRun(edges, size / 3);
    // A stack of 4 needs three edges in the run, one of 20 needs six.
    if (run.size() <= std::max<std::size_t>(2, stack.size() / 4)) return std::nullopt;
    // Narrows the band to the tightest run tried that keeps more than seven tenths of the edges.
    // With a size of 48 the holes go from 3 to 15 in steps of 2, and of ten edges eight must stay.
    for (int hole = std::max(3, size / 16); hole < size / 3; hole += 2) {
        const std::span<const int> narrower = findEdgeRun(run, hole);
        if (10 * narrower.size() <= 7 * run.size()) continue;
        run = narrower;
        break;
    }
    side.inner = run.front();
    side.outer = run.back();
    return side;
}

// The line must have a character. The answer is null for a lone one, and when no box begins beyond
// the end of the one before it.
std::optional<int> widestInnerGap(const LayoutNode& line) {
    int widest = 0;
    for (const LayoutNode& character : siblings_from(line.firstChild->next))
        widest = std::max(widest, character.box.left - character.prev->box.right);
    return widest > 0 ? std::optional(widest) : std::nullopt;
}

// Whether the text of `neighbour` runs on, with a clearly smaller space, where the piece starts.
bool has_text_across(const LayoutNode& neighbour, const LayoutNode& line, const LayoutNode& piece) {
    // Finds the first character that reaches past the start of the piece. If the cut is 30 columns
    // wide, the space before that character must be under 20.
    const LayoutNode* character = neighbour.firstChild;
    while (character && character->box.right <= piece.box.left) character = character->next;
    return character && character->prev &&
           3 * (character->box.left - character->prev->box.right) < 2 * (piece.box.left - line.box.right);
}

// Plans the cuts in one stack of lines, comparing each line with a reference line above it, and then makes them.
class StackCutter {
public:
    // The stack must not be empty. A stack of 4 or 5 lines has a quorum of 2, one of 6 has 3 and
    // one of 11 has 5.
    StackCutter(NodePool& pool, const std::vector<LayoutNode*>& stack, std::vector<Side> sides)
        : pool_(pool),
          sides_(std::move(sides)),
          size_(stack.front()->charSize),
          tolerance_(size_ / 4),
          quorum_(stack.size() > 5 ? static_cast<int>(stack.size()) / 2 : 2) {
        for (LayoutNode* line : stack) members_.push_back({line});
    }

    void plan_cuts() {
        Member* reference = &members_.front();
        for (Member& member : std::span(members_).subspan(1)) {
            // A cut taken over from the reference comes first, so the line's own test does not
            // choose another. The reference then learns from the line in turn, before the line may
            // succeed it.
            hand_cuts(member, *reference);
            for (const Side& side : sides_) cut_if_sticking_out(member, *reference, side);
            hand_cuts(*reference, member);
            vote_on_reference(*reference, member);
            if (is_better_reference(member.line->box, reference->line->box)) reference = &member;
        }
    }

    void make_cuts() {
        int spacing = 0;
        // Measured before a cut changes any box. The stacks have four lines or more, so the
        // divisor is at least 3.
        for (std::size_t i = 1; i < members_.size(); ++i)
            spacing += members_[i - 1].line->box.bottom - members_[i].line->box.top;
        mean_spacing_ = spacing / static_cast<int>(members_.size() - 1);
        for (Member& member : members_) {
            if (!member.is_marked()) continue;
            const int size = std::min(member.line->charSize, size_);
            const std::optional<int> widest = widestInnerGap(*member.line);
            // The least width is in tenths of a pixel. With a size of 30 and a widest inner space
            // of 12, it is max(120, 240) = 240, or 24 pixels; with a widest space of 40 it is 40
            // pixels, so only the widest space will do.
            for (const Side& side : sides_)
                make_cut(member, side, widest ? std::max(10 * *widest, 8 * size) : 3 * size);
        }
    }

private:
    struct Member {
        LayoutNode* line;
        std::array<std::optional<int>, 2> cuts{};

        // Index 0 is the right side and 1 the left. The value is a position, not a column.
        std::optional<int>& cut(const Side& side) { return cuts[side.is_left]; }
        bool is_marked() const { return cuts[0] || cuts[1]; }
    };

    bool sticks_out(const Member& member, const Member& beyond, const Side& side) const {
        return side.edge_of(*member.line) > side.edge_of(*beyond.line) + tolerance_;
    }
    // The band reaches one character beyond the common edge, so a slightly long line can still
    // serve as a measure.
    bool is_in_band(const Member& member, const Side& side) const {
        return side.edge_of(*member.line) >= side.inner && side.edge_of(*member.line) <= side.outer + size_;
    }

    void hand_cuts(Member& from, Member& to) const {
        if (to.is_marked()) return;
        for (const Side& side : sides_) {
            std::optional<int>& cut = from.cut(side);
            if (!cut) continue;
            const int edge = side.edge_of(*to.line);
            // A giver that reaches past the receiver has its cut drawn in to the receiver's edge
            // if that is less than two characters away: with a size of 40, a cut at 500 and an
            // edge at 490 give 490.
            if (sticks_out(from, to, side) && *cut - edge < 2 * size_) cut = std::min(*cut, edge);
            // Otherwise the receiver takes the same cut, unless it ends over a quarter of a
            // character beyond it.
            if (!sticks_out(from, to, side) && edge <= *cut + tolerance_) to.cut(side) = cut;
        }
    }

    // When many lines stick out alike, it is the reference that is short.
    void cut_if_sticking_out(Member& member, const Member& reference, const Side& side) const {
        const bool beyond_reference = sticks_out(member, reference, side) && is_in_band(reference, side);
        const bool beyond_edge = side.edge_of(*member.line) > side.outer;
        if (!member.cut(side) && (beyond_reference || beyond_edge))
            member.cut(side) = beyond_edge ? side.outer : side.edge_of(*reference.line);
        if (!beyond_reference) return;
        const Member* first_counted = side.is_left ? &member : &member + 1;
        // Counts from this line downwards: on the left with the line itself, on the right only
        // those after it. In a stack of six the quorum is 3, so two more lines are enough on the
        // left and three are needed on the right. The reset also drops a cut taken over from the
        // reference.
        const auto alike = std::count_if(first_counted, members_.data() + members_.size(),
                                         [&](const Member& other) { return sticks_out(other, reference, side); });
        if (alike >= quorum_) member.cut(side).reset();
    }

    struct Vote {
        const Side& side;
        bool by_member;  // the reference sticks out beyond the member, not merely beyond the common edge
        int count;       // lines that stick out so, the reference included
    };

    // Turns the test round, as the reference may be the one that is too long. Its supporters are
    // the uncut lines above it that stick out beyond the same member.
    void vote_on_reference(Member& reference, const Member& member) {
        std::vector<Vote> votes;
        for (const Side& side : sides_) {
            const auto is_alike = [&](const Member& other) {
                return !other.is_marked() && sticks_out(other, member, side);
            };
            if (sticks_out(reference, member, side) && is_in_band(member, side))
                votes.push_back(
                    {side, true, 1 + static_cast<int>(std::count_if(members_.data(), &reference, is_alike))});
            else if (side.edge_of(*reference.line) > side.outer)
                votes.push_back({side, false, 1});
        }
        // In a stack of eight the quorum is 4: a count of 1 cuts the reference alone, 2 or 3
        // spread the cut to the lines above, and 4 cut nothing. A count of 1 on either side rules
        // out spreading on both.
        const bool alone = std::ranges::count(votes, 1, &Vote::count) > 0;
        for (const Vote& vote : votes) {
            if (vote.count >= quorum_) continue;
            if (alone)
                cut_reference(reference, member, vote);
            else
                spread_cuts(reference, member, vote.side);
        }
    }

    void cut_reference(Member& reference, const Member& member, const Vote& vote) const {
        const Side& side = vote.side;
        const int edge = side.edge_of(*member.line);
        std::optional<int>& cut = reference.cut(side);
        // An existing cut only moves outwards here, and to the member's edge only from less than
        // two characters away.
        if (!cut)
            cut = side.edge_of(*reference.line) <= side.outer ? edge : side.outer;
        else if (!vote.by_member)
            cut = std::max(*cut, side.outer);
        else if (edge - *cut < 2 * size_)
            cut = std::max(*cut, edge);
    }

    void spread_cuts(const Member& reference, const Member& member, const Side& side) {
        const int edge = side.edge_of(*member.line);
        const int limit = side.is_left ? side.outer + size_ : side.outer;
        // Walks up from the reference to the first line that does not stick out. The index comes
        // from the address, so the reference must be an element of members_.
        for (auto i = &reference - members_.data(); i >= 0 && sticks_out(members_[i], member, side); --i) {
            std::optional<int>& cut = members_[i].cut(side);
            if (!cut)
                cut = side.edge_of(*members_[i].line) > limit ? limit : edge;
            else if (std::abs(*cut - edge) < 2 * size_)
                cut = edge;
        }
    }

    // As a rule the next line down takes over. One that shares rows with the reference must also
    // share more columns with the stack's first line.
    bool is_better_reference(const LayoutRect& box, const LayoutRect& reference) const {
        const LayoutRect& first = members_.front().line->box;
        if (overlapsX(box, reference) && !overlapsY(box, reference)) return true;
        return shared_columns(box, first) > shared_columns(reference, first) &&
               reference.height() < 10 * shared_rows(box, reference);
    }

    void make_cut(Member& member, const Side& side, int least_tenths) {
        std::optional<int>& cut = member.cut(side);
        // A cut planned more than two characters inside the common edge is not made.
        if (!cut || *cut < (side.is_left ? side.inner : side.outer) - 2 * size_) return;
        const Gap gap = side.is_left ? Gap{side.column(side.outer), side.column(side.inner)}
                                     : Gap{std::max(side.inner, *cut), side.outer};
        LayoutNode* piece = splitLineAtGap(pool_, *member.line, gap, least_tenths);
        if (!piece) return;
        if (rejoinSplitLine(member, *piece, side)) {
            merge_line(pool_, *piece, *member.line);
            // rejoinSplitLine ignores marked neighbours when it looks for paragraph spacing, so an
            // undone cut must not leave its mark.
            cut.reset();
        } else if (side.is_left) {
            // After a cut on the left the text is the right-hand piece. The member must follow it,
            // so that the right side, which comes next, cuts the text and not the stub.
            member.line = piece;
        }
    }

    // Whether the cut just made, between the member's line and `piece`, is to be undone.
    bool rejoinSplitLine(Member& member, const LayoutNode& piece, const Side& side) const {
        const LayoutNode& line = *member.line;
        const auto is_sliver = [](const LayoutNode& part) { return 5 * part.box.width() < 3 * part.box.height(); };
        if (is_sliver(line) || is_sliver(piece) ||
            piece.box.left - line.box.right > std::min(line.charSize, piece.charSize))
            return false;
        // The stub is the part taken off. If the planned column runs through it, the space found
        // lies further in than planned, and the cut is undone.
        const LayoutNode& stub = side.is_left ? line : piece;
        const int cut = side.column(*member.cut(side));
        if (stub.box.left < cut && cut < stub.box.right) return true;

        const Member* above = &member == &members_.front() ? nullptr : &member - 1;
        const Member* below = &member == &members_.back() ? nullptr : &member + 1;
        const LayoutRect both = united(line.box, piece.box);
        const auto stands_off = [&](const Member* other) {
            return other && !other->is_marked() && gapY(other->line->box, both) > mean_spacing_;
        };
        if (stands_off(above) || stands_off(below)) {
            // The line starts or ends a paragraph, where one character may hang outside the edge.
            const Member* model = stands_off(above) && below ? below : stands_off(below) ? above : nullptr;
            const bool hangs_little =
                !model || side.edge_of(line) <= side.edge_of(*model->line) + model->line->charSize;
            const int own = stub.charSize;
            const int text = (side.is_left ? piece : line).charSize;
            // For a text size of 40, a lone character passes with a size from 24 to 36, and
            // several with one from 37 to 44.
            const bool of_the_text =
                has_one_char(stub) ? 10 * text >= 11 * own && 10 * own >= 6 * text : within_ratio(own, text, 11);
            if (10 * stub.box.width() >= 7 * stub.box.height() && hangs_little && of_the_text) return true;
        }
        // Otherwise the lines next to it decide: text that runs on across the cut, above or below,
        // speaks against a column gap there.
        return (above && has_text_across(*above->line, line, piece)) ||
               (below && has_text_across(*below->line, line, piece));
    }

    NodePool& pool_;
    std::vector<Side> sides_;  // those that have a common edge, the left one first
    // From the top down. Its size must not change after construction, since planning keeps
    // pointers into it and finds neighbours by address.
    std::vector<Member> members_;
    // Must stay declared before tolerance_, which is initialised from it.
    int size_;
    int tolerance_;
    int quorum_;
    int mean_spacing_ = 0;
};

}  // namespace

void splitColumnsByEdges(const CjkPage& page) {
    sortLinesTopDown(page.block);
    fitBoxToChildren(page.block);
    // Also lifts a 0 left by an earlier pass; stack_from may set it anew.
    renew_char_sizes(page);

    // All stacks are gathered before the first cut, since a cut puts new lines into the list being
    // walked.
    std::vector<std::vector<LayoutNode*>> stacks;
    std::unordered_set<const LayoutNode*> taken;
    for (LayoutNode& line : page.lines())
        if (line.charSize != 0 && !has_one_char(line) && !taken.contains(&line) &&
            line.box.width() >= 5 * line.box.height())
            stacks.push_back(stack_from(line, taken));

    for (const auto& stack : stacks) {
        if (stack.size() <= 3) continue;
        std::vector<Side> sides;
        // The left side must come first, as make_cut moves the member on to the right-hand piece.
        // With no common edge `sides` stays empty and nothing is cut.
        for (const bool is_left : {true, false})
            if (const std::optional<Side> side = common_edge(page, stack, is_left)) sides.push_back(*side);
        StackCutter cutter(page.pool, stack, std::move(sides));
        cutter.plan_cuts();
        cutter.make_cuts();
    }
}

}  // namespace pg::ocr::layout
