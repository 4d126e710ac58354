/*
 * Puts together lines of a page that were found as separate pieces of one row. joinRowLines lets a
 * line take in its neighbours in the list, first those after it and then those before it, with
 * RowPair judging one pair at a time; splitRuleLines merges into a line with a wide flat member
 * the lines whose letters lie level with that member. Both go through mergeLines, which removes
 * the absorbed line and measures the other again, so a RowPair, which keeps references and cached
 * measures, serves for a single decision. Both repeat their passes until the merging they watch
 * for stops.
 */
#include "ocr/layout/alpha/alpha_page.h"

#include <cstdlib>
#include <optional>

namespace pg::ocr::layout {
namespace {

// The columns two boxes share, both ends included. For boxes apart, left exceeds right, and a
// member would have to span the whole gap to reach them.
struct Columns {
    int left, right;

    Columns(const LineBox& a, const LineBox& b) : left(std::max(a.left, b.left)), right(std::min(a.right, b.right)) {}
    bool reach(const AlphaComponent& member) const { return member.box.left <= right && left <= member.box.right; }
};

// Thai: whether the members of two lines stand in and on each other, as letters and their marks do.
bool membersInterleave(const AlphaLine& a, const AlphaLine& b) {
    // The measure is the first line's core height, so the order of arguments matters; RowPair
    // passes the wider line first.
    const int core = a.coreHeight;
    const Columns shared(a.box, b.box);
    for (const AlphaComponent* one : a.members) {
        if (!shared.reach(*one)) continue;
        for (const AlphaComponent* other : b.members) {
            // Touching columns are required, while a small space between rows is allowed: with a
            // core of 30, 8 rows pass (80 < 90) and 9 do not.
            const int gap = gapY(one->box, other->box);
            if (shared.reach(*other) && gapX(one->box, other->box) <= 1 && (gap <= 1 || 10 * gap < 3 * core))
                return true;
        }
    }
    // A lone member that touches nothing can still belong if it lies within the line's columns and
    // shares its rows with a letter-sized neighbour no further off than the core height.
    if (b.count() != 1 || b.box.left < a.box.left || b.box.right > a.box.right ||
        10 * shared_rows(a.box, b.box) <= 8 * core)
        return false;
    const LineBox& lone = b.first().box;
    return std::ranges::any_of(a.members, [&](const AlphaComponent* member) {
        const bool letter_sized = 10 * member->height() >= 8 * core && 10 * member->height() <= 25 * core;
        return letter_sized && gapX(member->box, lone) <= core &&
               10 * shared_rows(member->box, lone) > 8 * std::min(core, lone.height());
    });
}

std::optional<LineBox> members_within(const AlphaLine& line, const Columns& columns) {
    std::optional<LineBox> bounds;
    for (const AlphaComponent* member : line.members)
        if (columns.reach(*member)) bounds = bounds ? united(*bounds, member->box) : member->box;
    return bounds;
}

// Arabic and Hindi: false when the lines' boxes overlap only because one line runs above the other.
bool overlapConsistent(const AlphaLine& a, const AlphaLine& b) {
    if (share_rows_of_either(a.box, b.box, 80)) return true;
    if (!overlapsX(a.box, b.box)) return share_rows_of_either(a.box, b.box, 50);
    // Long sloping lines can have overlapping boxes although their ink is apart, so the parts
    // within the common columns are compared instead.
    const Columns shared(a.box, b.box);
    const auto of_a = members_within(a, shared);
    const auto of_b = members_within(b, shared);
    if (!of_a || !of_b || overlapsY(*of_a, *of_b)) return true;
    const int core = std::max(a.coreHeight, b.coreHeight);
    // Parts that lie one above the other are still let through when both are low or both are
    // narrow against the core, as marks are; larger ones show two rows.
    return 10 * std::max(of_a->height(), of_b->height()) <= 8 * core ||
           10 * std::max(of_a->width(), of_b->width()) <= 8 * core;
}

// Justified print stretches the spaces between words beyond a line's height: old book pages set them 40 to 55 pixels
// wide in lines 39 pixels high. The pieces of a row reach half a line further; the scripts whose letters join keep the
// line's height, since their loose marks would join rows.
constexpr int kJustifiedReachHalves = 3;

// Whether line `b` continues line `a`, whose rows it shares.
class RowPair {
public:
    RowPair(const AlphaPage& page, const AlphaLine& a, const AlphaLine& b, int max_gap)
        : page_(page),
          a_(a),
          b_(b),
          wide_(a.width() >= b.width() ? a : b),
          narrow_(&wide_ == &a ? b : a),
          char_height_(page.charHeight),
          max_gap_(max_gap),
          close_gap_(std::max(max_gap / 4, 5)),
          gap_(gapX(a.box, b.box)),
          rows_(shared_rows(a.box, b.box)) {}

    bool shouldJoinLines() const {
        // Refusals come first, then the two ways to join: close together, or with ends that line
        // up. The close test relies on the earlier ones having turned away neighbours and print of
        // another size.
        if (gap_ > max_gap_ || rows_ <= 0 || !share_rows_of_either(a_.box, b_.box, 15)) return false;
        if (towers_over(a_, b_) || towers_over(b_, a_)) return false;
        if (page_.is_joined_script() && (differ_as_marks_and_text() || !overlapConsistent(a_, b_))) return false;
        if (run_alongside() || wide_.coreHeight >= wide_.width() || differ_in_size()) return false;
        if (gap_ <= close_gap_ && (share_most_rows() || are_alike())) return true;

        const Alignment alignment = b_comes_second() ? linesAligned(a_, b_) : linesAligned(b_, a_);
        // Line `a` is the one that grows, so the limits are not symmetrical: with its core at 20,
        // the core of `b` may be 10 to 30.
        if (alignment.level) return b_.coreHeight >= a_.coreHeight / 2 && 10 * b_.coreHeight <= 15 * a_.coreHeight;
        // Ends that are not level may still join at a shorter distance: a max_gap_ of 60 gives a
        // close_gap_ of 15, and the gap may then be at most 37 (74 <= 75).
        return 10 * wide_.height() >= 8 * narrow_.height() && wide_.height() <= 2 * narrow_.height() &&
               alignment.smallest_angle <= 30 && overlapClassY(wide_.box, narrow_.box, 30) == Overlap::Covered &&
               2 * gap_ <= max_gap_ + close_gap_;
    }

private:
    // A Thai line with its marks is far taller than a stray piece of it.
    int greatest_height_ratio() const {
        const auto [low_core, high_core] = std::minmax(a_.coreHeight, b_.coreHeight);
        // Three is the ordinary limit; the larger ones are for scripts whose marks stand apart,
        // with cores not too unlike and most of the narrow line's rows shared.
        if (!page_.marks_stand_apart() || high_core >= 4 * low_core || 10 * rows_ < 7 * narrow_.height()) return 3;
        const int core = wide_.coreHeight;
        const bool at_an_end =
            narrow_.box.right < wide_.box.left + 2 * core || narrow_.box.left > wide_.box.right - 2 * core;
        if (overlapsX(a_.box, b_.box) && !(at_an_end && membersInterleave(wide_, narrow_))) return 3;
        // A single flat shape gets the widest limit: with a core of 30, one 20 wide and 10 high
        // qualifies (200 > 120 and 200 >= 130) if its own core is below 15.
        const bool flat_mark = narrow_.count() == 1 && 2 * narrow_.coreHeight < core &&
                               10 * narrow_.width() > 4 * core && 10 * narrow_.width() >= 13 * narrow_.height();
        return flat_mark && gap_ < core / 2 && 10 * rows_ >= 9 * narrow_.height() ? 12 : 6;
    }

    // A line that starts with a dash may be that low.
    bool towers_over(const AlphaLine& tall, const AlphaLine& low) const {
        // The ratio is worked out last, and just for a tall line above twice the letter height
        // whose counterpart does not begin with a dash.
        return tall.height() > 2 * char_height_ && low.first().width() <= 3 * low.first().height() &&
               tall.height() > greatest_height_ratio() * low.height();
    }

    bool differ_as_marks_and_text() const {
        const bool upright_blot = narrow_.width() < 3 * narrow_.height() && narrow_.height() > 3 * char_height_ &&
                                  narrow_.height() > 2 * wide_.height();
        const auto [low, high] = std::minmax(a_.coreHeight, b_.coreHeight);
        // One core must be clearly above the page's letter height and the other clearly below: for
        // letters 20 high, cores of 36 and 14 are kept apart.
        return upright_blot ||
               (10 * high >= 13 * low && 10 * high >= 18 * char_height_ && 10 * low <= 7 * char_height_);
    }

    bool narrow_is_substantial() const {
        if (narrow_.count() > 2) return true;
        // In scripts that do not join, two members are not enough, and a single one counts if it
        // is more than three times as wide as the line is high.
        if (!page_.is_joined_script()) return narrow_.count() == 1 && narrow_.first().width() > 3 * narrow_.height();
        return char_height_ < 2 * narrow_.coreHeight || 2 * wide_.coreHeight < 3 * narrow_.coreHeight ||
               2 * narrow_.width() > 3 * narrow_.height();
    }

    // Two lines of their own that have columns in common are neighbours, not halves.
    bool run_alongside() const {
        const bool alongside = narrow_is_substantial() && overlapClassX(wide_.box, narrow_.box, 10) == Overlap::Covered;
        if (!page_.marks_stand_apart()) return alongside && !lies_within_row();
        const int core = wide_.coreHeight;
        // Where marks stand apart, a long stretch of common columns or few common rows settles it;
        // otherwise interleaving members can still save the pair.
        if (alongside && (10 * shared_columns(a_.box, b_.box) >= 15 * core || 10 * rows_ < 6 * core)) return true;
        const bool inside = overlapClassX(wide_.box, narrow_.box, 100) == Overlap::Covered;
        return (alongside || inside) && !membersInterleave(wide_, narrow_);
    }

    // A word of broken letters may be found apart from its row, and the row then grows round it: it lies in the
    // row's box, between two of its letters that stand level with it. It is no neighbour but a piece of the row,
    // whose box would otherwise be read with its ink once more.
    bool lies_within_row() const {
        if (!contains(wide_.box, narrow_.box)) return false;
        const AlphaComponent* before = nullptr;
        const AlphaComponent* after = nullptr;
        for (const AlphaComponent* member : wide_.members) {
            // Finds the members that end nearest before the piece and start nearest after it; one
            // that overlaps its columns is neither.
            if (member->box.right < narrow_.box.left && (!before || member->box.right > before->box.right))
                before = member;
            if (member->box.left > narrow_.box.right && (!after || member->box.left < after->box.left)) after = member;
        }
        const auto level_beside = [&](const AlphaComponent* member) {
            // A missing neighbour fails, so a piece at either end of the row does not count as
            // lying within it.
            if (!member || gapX(member->box, narrow_.box) > max_gap_) return false;
            const int shared =
                std::min(member->body.bottom, narrow_.box.bottom) - std::max(member->body.top, narrow_.box.top);
            // The shared rows are a plain difference of edges, so the box's height is taken less
            // one to match.
            return 10 * shared >= 8 * std::min(member->body.span(), narrow_.box.height() - 1);
        };
        return level_beside(before) && level_beside(after);
    }

    bool differ_in_size() const {
        // A single member is not held to the size limits until its core is more than twice the
        // wide line's, since a lone letter's height says little about its line.
        if (narrow_.count() == 1 && 2 * wide_.coreHeight >= narrow_.coreHeight) return false;
        if (10 * narrow_.width() < 7 * wide_.width())
            return 10 * wide_.coreHeight < 8 * narrow_.coreHeight && 10 * wide_.height() < 8 * narrow_.height();
        // Lines of nearly equal width are held to the page's letter height rather than to each
        // other: with 20, a core of 30 is refused, or one above 40 in a joined script.
        const int core = std::max(a_.coreHeight, b_.coreHeight);
        return page_.is_joined_script() ? core > 2 * char_height_ : 2 * core >= 3 * char_height_;
    }

    bool share_most_rows() const {
        if (!page_.is_joined_script()) return share_rows_of_either(a_.box, b_.box, 80);
        const int a_core = 5 * a_.coreHeight;
        const int b_core = 5 * b_.coreHeight;
        // A line's own share of rows counts if it is small for the page or not too small beside
        // the other: with letters of 20, a core of 18 beside one of 50 fails both (90 against 80
        // and 100).
        const bool b_fits = b_core < 4 * char_height_ || b_core >= 2 * a_.coreHeight;
        const bool a_fits = a_core < 4 * char_height_ || a_core >= 2 * b_.coreHeight;
        return (b_fits && 10 * rows_ >= 8 * b_.height()) || (a_fits && 10 * rows_ >= 8 * a_.height());
    }

    bool are_alike() const {
        // A low piece such as a dash has a height unlike its row's, so three quarters of its rows
        // are enough.
        const bool low_piece = narrow_.height() < std::min(20, wide_.height()) && 4 * rows_ >= 3 * narrow_.height();
        return low_piece || is_about(a_.height(), b_.height()) || is_about(a_.coreHeight, b_.coreHeight);
    }

    bool b_comes_second() const {
        return page_.is_joined_script() ? b_.box.left >= a_.box.right
                                        : b_.first().centreX() >= a_.rightmost().centreX();
    }

    struct Alignment {
        bool level = false;
        int smallest_angle = 0;
    };

    // Compares the end of one line with the start of the next: by their baselines, body tops and boxes.
    Alignment linesAligned(const AlphaLine& first, const AlphaLine& second) const {
        const AlphaComponent& end = first.rightmost();
        const AlphaComponent& start = second.first();
        const bool large_print = std::min(first.coreHeight, second.coreHeight) > 2 * char_height_;
        // The empty result is not a refusal: it is not level and has angle 0, so the caller goes
        // on to its height and gap tests, where the angle passes.
        if (end.width() > 2 * max_gap_ && large_print && 8 * second.coreHeight < 10 * end.height()) return {};

        const bool joined = page_.is_joined_script();
        const int between_centres = std::abs(start.centreX() - end.centreX());
        const int distance = joined ? std::abs(start.box.left - end.box.right) : between_centres;
        // Correcting for the cores compares both edges of the letter bodies: bottoms 100 and 98
        // with cores 20 and 18 give a baseline step of 2 and a corrected step of 0.
        const int core_step = first.coreHeight - second.coreHeight;
        const int baseline_step = end.body.bottom - start.body.bottom;
        const int body_top_step = end.body.top - start.body.top;
        const int top_step = end.box.top - start.box.top;
        const int bottom_step = end.box.bottom - start.box.bottom;
        const auto level = [&](int one_step, int other_step, int dx) {
            const int limit = joined ? 15 : kLevelAngle;
            return is_level(angle_of(one_step, dx), limit) && is_level(angle_of(other_step, dx), limit);
        };
        // One agreeing pair of edges is enough. The boxes are also tried over the distance between
        // centres, which is longer than the space between the letters and so gives smaller angles.
        return {.level = level(baseline_step - core_step, baseline_step, distance) ||
                         level(body_top_step, body_top_step + core_step, distance) ||
                         level(top_step, bottom_step, distance) || level(top_step, bottom_step, between_centres),
                .smallest_angle = angle_of(std::min(std::abs(top_step), std::abs(bottom_step)), between_centres)};
    }

    const AlphaPage& page_;
    const AlphaLine& a_;
    const AlphaLine& b_;
    const AlphaLine& wide_;
    const AlphaLine& narrow_;
    int char_height_;
    int max_gap_;
    int close_gap_;
    int gap_;
    int rows_;
};

// Joins the lines on one side of `line` in the list; answers whether there were any.
bool join_neighbours(AlphaPage& page, AlphaLine& line, AlphaLine* AlphaLine::*side, int max_gap) {
    // The box is read afresh at every step, so the reach grows with the line. Going forward, the
    // list's top-edge order means that nothing beyond the first line out of reach can be in reach.
    const auto in_reach = [&](const AlphaLine& other) {
        return side == &AlphaLine::next ? other.box.top <= line.box.bottom : other.box.bottom >= line.box.top;
    };
    bool joined = false;
    for (AlphaLine* other = line.*side; other && in_reach(*other);) {
        if (RowPair(page, line, *other, max_gap).shouldJoinLines()) {
            mergeLines(page, line, *other);
            joined = true;
            // The merged line is gone from the list and `line` has grown, so the walk starts again
            // beside it; lines refused before may now fit.
            other = line.*side;
        } else {
            other = other->*side;
        }
    }
    return joined;
}

const AlphaComponent* widest_rule_in(const AlphaLine& line, int char_height) {
    const AlphaComponent* widest = nullptr;
    for (const AlphaComponent* member : line.members) {
        const bool flat = 2 * member->width() > 5 * member->height() && member->width() > 2 * char_height;
        // The height limits leave out thin drawn rules as well as tall shapes; what remains is a
        // wide shape about as high as text.
        const bool text_high = member->height() > char_height / 2 && member->height() < 2 * char_height;
        if (flat && text_high && (!widest || member->width() > widest->width())) widest = member;
    }
    return widest;
}

bool stands_on_rule(const AlphaLine& other, const AlphaLine& line, const AlphaComponent& rule) {
    // The lines must share over half the lower one's rows and some columns, and their cores may
    // differ by half at most: 20 and 30 pass, 20 and 31 do not.
    const auto [low_core, high_core] = std::minmax(line.coreHeight, other.coreHeight);
    if (2 * shared_rows(line.box, other.box) <= std::min(line.height(), other.height()) ||
        2 * shared_columns(line.box, other.box) <= low_core || 2 * high_core > 3 * low_core)
        return false;
    const bool spans_line = other.box.left <= line.box.left && other.box.right >= line.box.right;
    const auto is_letter = [&](int index) {
        return index >= 0 && 2 * other.members[index]->height() > other.coreHeight;
    };
    for (int i = 0; i < other.count(); ++i) {
        const LineBox& box = other.members[i]->box;
        const bool past_rule = box.left > rule.box.right;
        // Members over the rule's columns count, and so does the first one past it if the other
        // line spans this one. A low mark passes on the strength of the letter just before it.
        if ((overlapsX(box, rule.box) || (past_rule && spans_line)) && (is_letter(i) || is_letter(i - 1)) &&
            shared_rows(box, rule.box) > other.coreHeight / 2)
            return true;
        if (past_rule) break;
    }
    return false;
}

}  // namespace

void joinRowLines(AlphaPage& page) {
    for (bool joined_upwards = true; joined_upwards;) {
        joined_upwards = false;
        for (AlphaLine* line = page.lines.first(); line && line->next;) {
            // A line of size 40 reaches 60 pixels, or 40 in a joined script, before the page's
            // limits are applied.
            const int reach = page.is_joined_script() ? line->size() : kJustifiedReachHalves * line->size() / 2;
            const int max_gap = std::clamp(reach, page.charHeight, 5 * std::max(page.charHeight, page.charWidth));
            // The lines before are tried just when one after was joined. If both sides joined, the
            // same line is tried again and another pass follows; since a merge removes a line,
            // this comes to an end.
            if (line->mark != LineMark::Oversized && join_neighbours(page, *line, &AlphaLine::next, max_gap) &&
                join_neighbours(page, *line, &AlphaLine::prev, max_gap))
                joined_upwards = true;
            else
                line = line->next;
        }
    }
}

void splitRuleLines(AlphaPage& page) {
    // A merge can give a line a wider flat member or a larger box, so the passes repeat until the
    // number of lines stays the same. A page without lines gets no pass.
    for (int count_before = 0; page.lines.count() != count_before;) {
        count_before = page.lines.count();
        for (AlphaLine* line = page.lines.first(); line; line = line->next) {
            const AlphaComponent* rule = widest_rule_in(*line, page.charHeight);
            if (!rule) continue;
            for (AlphaLine* other : page.lines.all())
                if (other != line && stands_on_rule(*other, *line, *rule)) mergeLines(page, *line, *other);
        }
    }
}

}  // namespace pg::ocr::layout
