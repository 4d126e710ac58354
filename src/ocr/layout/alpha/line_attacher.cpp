/*
 * Decides whether a small line, such as a mark or a loose piece of text, belongs to a larger line
 * near it, and merges the two if so. Candidate lines are gathered first, then their members are
 * searched for the nearest one over or under the small line and the nearest one beside it. The
 * closer of the two is tried first and the other serves as a fallback. Each attempt compares the
 * small line's rows with a band built from the member's body and its line's measures. A null
 * answer means that no merge was made.
 */
#include "ocr/layout/alpha/line_attacher.h"

#include "ocr/core/image_ops.h"
#include "ocr/layout/alpha/alpha_page.h"

namespace pg::ocr::layout {
namespace {

// An intersecting line past the fifth is not dropped: it falls through to the stricter tests and
// competes to be the nearest.
constexpr std::size_t kMaxIntersectingHosts = 5;

// Several touching letters: their box says little about where their ink is.
bool is_wide(const AlphaComponent& member) {
    return member.width() > 2 * member.line->coreHeight;
}

// With a core height of 20, a member of 12 rows passes and one of 13 does not.
bool is_vowel_mark_sized(const AlphaComponent& member) {
    return 100 * member.height() < 65 * member.line->coreHeight;
}

}  // namespace

// Skips the search for hosts, but the member and band tests still apply, so the answer may be
// null.
AlphaLine* LineAttacher::attach_to(const AlphaLine& host) {
    Neighbours found = none_yet();
    findNearestMembers(host, found);
    return attachToNearer(found);
}

AlphaLine* LineAttacher::attachSmallLine() {
    const auto [intersecting, nearest] = findHostLines();
    const bool nearest_is_beside = nearest && overlapsY(nearest->box, small_.box);
    AlphaComponent* facing_end = nullptr;
    if (nearest_is_beside) facing_end = small_.box.right < nearest->box.left ? &nearest->first() : &nearest->last();
    // With no intersecting line, a neighbour in the same rows is judged by its facing end alone,
    // with ascenders and descenders counted in. A refusal here is final.
    if (intersecting.empty() && nearest_is_beside)
        return meets(full_rows_of(*facing_end)) ? merge_into(*nearest, facing_end->body) : nullptr;

    Neighbours found = none_yet();
    for (const AlphaLine* host : intersecting) findNearestMembers(*host, found);
    if (nearest) {
        // consider_vertical takes a member above without comparing it with what was found before.
        // The nearest line is therefore measured on its own, and its neighbours replace the others
        // only when strictly closer.
        Neighbours other = none_yet();
        if (nearest_is_beside)
            other.side = {facing_end, horizontal_gap(nearest->box, small_.box)};
        else
            findNearestMembers(*nearest, other);
        if (intersecting.empty()) return attachToNearer(other);
        if (other.vertical.gap < found.vertical.gap) found.vertical = other.vertical;
        if (other.side.gap < found.side.gap) found.side = other.side;
    }
    return attachToNearer(found);
}

bool LineAttacher::is_too_tall_a_host(const AlphaLine& line) const {
    if (line.height() <= 2 * page_.charHeight) return false;
    const int width = small_.width();
    const int height = small_.height();
    const bool narrow = small_.count() <= 2 && 10 * width < 13 * height;
    // A small line of 10 by 10 is narrow and accepts a host of up to 50 rows; one 13 wide accepts
    // only 30.
    if (!second_thai_round_) return line.height() > (narrow ? 5 : 3) * height;
    const bool flat_mark = small_.count() == 1 && width < page_.charHeight && 10 * height < 6 * page_.charHeight &&
                           10 * width >= 13 * height;
    // The host's height is capped at 2.3 core heights: with a core of 30 the cap is 69, so a mark
    // of 7 rows finds no line too tall.
    if (narrow || flat_mark) return 10 * height < std::min(line.height(), 23 * line.coreHeight / 10);
    return line.height() > 3 * height;
}

// The lines before the small one begin no lower than it. One that begins more than `size_` and the tallest height
// above it ends more than `size_` above it, and so do all before it: none of them is a host.
AlphaLine* LineAttacher::first_that_may_reach() const {
    if (!rows_ || !rows_->by_top) return page_.lines.first();
    const int highest_top = small_.box.top - size_ - rows_->tallest;
    // For a small line at row 500, a size_ of 20 and a tallest height of 60, the walk goes back to
    // row 420. A line that begins at 419 ends by 479, out of reach.
    AlphaLine* first = &small_;
    while (first->prev && first->prev->box.top >= highest_top) first = first->prev;
    return first;
}

LineAttacher::Hosts LineAttacher::findHostLines() const {
    Hosts hosts;
    // A gap must be strictly below size_ to count, and on a tie the earlier line stays.
    int nearest_gap = size_;
    const auto compete = [&](AlphaLine* line, int gap) {
        if (gap >= nearest_gap) return;
        nearest_gap = gap;
        hosts.nearest = line;
    };
    for (AlphaLine* line = first_that_may_reach(); line && line->box.top - small_.box.bottom <= size_;
         line = line->next) {
        if (line == &small_ || gapY(line->box, small_.box) > size_) continue;
        const bool can_host =
            line->mark == LineMark::Ordinary || (page_.marks_stand_apart() && line->mark == LineMark::Oversized);
        if (!can_host || line->width() < small_.width() || 10 * line->height() < 6 * small_.height()) continue;
        // Intersecting lines are taken before the comparisons of member count, core height and
        // tallness, which only the others must pass.
        if (intersects(line->box, small_.box) && hosts.intersecting.size() < kMaxIntersectingHosts) {
            hosts.intersecting.push_back(line);
            continue;
        }
        if (line->count() <= small_.count() || line->coreHeight <= small_.coreHeight || is_too_tall_a_host(*line))
            continue;
        if (overlapsY(line->box, small_.box)) {
            compete(line, horizontal_gap(line->box, small_.box));
        } else if (overlapsX(line->box, small_.box)) {
            // Measured to single members, since the line's box reaches as high as its tallest
            // letter. A line with only a space over or under the small one does not compete.
            for (const AlphaComponent* member : line->members)
                if (overlapsX(member->box, small_.box)) compete(line, vertical_gap(member->box, small_.box));
        }
    }
    return hosts;
}

void LineAttacher::findNearestMembers(const AlphaLine& host, Neighbours& found) const {
    for (AlphaComponent* member : host.members) {
        // Members run in the order of their left edges, so no later one can be nearer at the side.
        if (member->box.left > small_.box.right + found.side.gap) break;
        if (overlapsX(member->box, small_.box)) {
            consider_vertical(*member, found.vertical);
            continue;
        }
        const int gap = gapX(member->box, small_.box);
        if (gap >= found.side.gap) continue;
        // Only the small line's end that faces the member has to share its rows, not the whole
        // box.
        const LineBox& facing = (member->box.right < small_.box.right ? small_.first() : small_.last()).box;
        const BodyBand rows = full_rows_of(*member);
        if (rows.top <= facing.bottom && facing.top <= rows.bottom) found.side = {member, gap};
    }
    drop_smaller_neighbours(found);
}

void LineAttacher::consider_vertical(AlphaComponent& member, Neighbour& found) const {
    const int ink_gap = is_wide(member) ? inkGap(member) : 0;
    const int gap = vertical_gap(member.box, small_.first().box) + ink_gap;
    if (member.box.bottom < small_.box.top) {
        const bool first_thai_round = page_.marks_stand_apart() && !second_thai_round_;
        // A member wholly above must lie within a fixed limit instead of beating the gap found so
        // far: 6 rows for a descent of 12, or for a core height of 30 in the first Thai round.
        if (gap <= (first_thai_round ? member.line->coreHeight / 5 : member.line->descent / 2)) found = {&member, gap};
    } else if (gap < found.gap) {
        found = {&member, gap};
    } else if (!page_.marks_stand_apart() && ink_gap < found.gap) {
        found = {&member, ink_gap};
    }
}

// A mark is not much taller than the character that it belongs to.
void LineAttacher::drop_smaller_neighbours(Neighbours& found) const {
    int tallest = 0;
    for (const AlphaComponent* member : small_.members) tallest = std::max(tallest, member->height());
    const auto usual_tenths = [](const AlphaComponent& base) {
        return base.height() < base.line->coreHeight ? 15 : 10;
    };

    if (const AlphaComponent* base = found.vertical.member) {
        const bool tone_on_vowel = second_thai_round_ && small_.count() <= 4 && small_.box.top < base->line->box.top &&
                                   base->box.bottom < base->body.top && is_vowel_mark_sized(*base);
        // Only the member is cleared and its gap stays; attachVertical and attachSide answer null
        // for it, so attachToNearer moves on to the other. A vowel mark of 10 rows keeps a tone
        // mark of up to 18.
        if (10 * tallest > (tone_on_vowel ? 18 : usual_tenths(*base)) * base->height()) found.vertical.member = nullptr;
    }
    if (const AlphaComponent* base = found.side.member)
        if (10 * tallest > usual_tenths(*base) * base->height()) found.side.member = nullptr;
}

// The empty rows between the member's edge that faces the small line and its ink in the small line's columns.
int LineAttacher::inkGap(const AlphaComponent& member) const {
    LayoutRect area = to_bottom_up(member.box, page_.height());
    area.left = std::max(area.left, small_.box.left);
    area.right = std::min(area.right, small_.box.right);
    const bool member_above = member.box.bottom < small_.box.top;
    int rows = 0;
    // Rows count upwards from the foot of the page here, so adding climbs into a member above and
    // subtracting descends into one below. Columns without ink give the full height.
    while (rows < area.height() && row_is_blank(page_.ink, area, member_above ? area.bottom + rows : area.top - rows))
        ++rows;
    return rows;
}

// How far above the member's body a mark may lie.
int LineAttacher::ascent_reach(const AlphaComponent& member) const {
    const AlphaLine& line = *member.line;
    const int core = line.coreHeight;
    if (!page_.marks_stand_apart()) return line.ascent;
    if (!second_thai_round_) return 3 * core / 10;

    const int quarter = member.body.span() / 4;
    const bool low_and_close = 10 * small_.height() < 6 * core && 10 * (member.box.top - small_.box.bottom) < 3 * core;
    const bool on_vowel_mark = member.box.bottom < member.body.top + quarter && is_vowel_mark_sized(member) &&
                               small_.box.bottom < member.box.top;
    const bool on_tall_letter =
        member.box.top < member.body.top && member.height() > core && small_.box.bottom < member.box.top + quarter;
    // With a core of 30, the mark must be under 18 rows tall and less than 9 above the member's
    // box; the reach is then 27 rows instead of the line's ascent.
    return low_and_close && (on_vowel_mark || on_tall_letter) ? 9 * core / 10 : line.ascent;
}

// Stops at the body's last row, unlike full_rows_of, so a small line lying among the descenders
// does not meet it.
BodyBand LineAttacher::band_of(const AlphaComponent& member) const {
    return {std::max(0, member.body.top - ascent_reach(member)), member.body.bottom};
}

// From the line's ascenders to its descenders, at this member.
BodyBand LineAttacher::full_rows_of(const AlphaComponent& member) const {
    return {std::max(0, member.body.top - member.line->ascent),
            std::min(page_.last_row(), member.body.bottom + member.line->descent)};
}

bool LineAttacher::meets(const BodyBand& rows) const {
    return rows.top <= small_.box.bottom && small_.box.top <= rows.bottom;
}

// On equal gaps the vertical neighbour goes first.
AlphaLine* LineAttacher::attachToNearer(const Neighbours& found) {
    if (found.side.gap < found.vertical.gap) {
        AlphaLine* host = attachSide(found.side.member);
        return host ? host : attachVertical(found.vertical.member);
    }
    AlphaLine* host = attachVertical(found.vertical.member);
    return host ? host : attachSide(found.side.member);
}

AlphaLine* LineAttacher::attachVertical(const AlphaComponent* member) {
    if (!member) return nullptr;
    AlphaLine& host = *member->line;
    const int height = small_.height();
    // Beside a host of 105 rows, a small line of 10 is a speck, but not in the second Thai round,
    // where the limit is a twentieth.
    const bool speck = (second_thai_round_ ? 20 : 10) * height < host.height();
    const bool text_inside_picture =
        contains(host.box, small_.box) && 3 * height >= 2 * page_.charHeight && 3 * height < host.height();
    if (speck || text_inside_picture) return nullptr;

    const BodyBand band = band_of(*member);
    if (meets(band)) return merge_into(host, member->body);
    if (attach_to_wide_member(*member)) return &host;

    const int reach = page_.marks_stand_apart() ? host.coreHeight / 5 : host.descent / 2;
    const bool sits_on_capital =
        small_.box.bottom < member->box.top && 10 * member->height() >= 8 * (host.coreHeight + host.ascent);
    // An accent or a dot over a capital stands clear of it by a share of the letters' size, however far the line's
    // descenders reach: a line without any would otherwise leave it no room at all.
    const bool mark_on_capital = sits_on_capital && !page_.marks_stand_apart() && 2 * height <= host.coreHeight;
    const int gap = vertical_gap(member->box, small_.box);
    if (gap > (mark_on_capital ? std::max(reach, host.coreHeight / 4) : reach)) return nullptr;
    const bool hangs_below =
        member->box.bottom < small_.box.top && meets({band.top, std::min(page_.last_row(), band.bottom + reach)});
    return hangs_below || sits_on_capital ? merge_into(host, member->body) : nullptr;
}

AlphaLine* LineAttacher::attachSide(const AlphaComponent* member) {
    if (!member) return nullptr;
    // The member was chosen with descender rows counted in, but this band leaves them out, so a
    // neighbour found may still be refused.
    return meets(band_of(*member)) ? merge_into(*member->line, member->body) : attach_to_wide_member(*member);
}

// A wide member's band is uncertain, so it reaches higher, and the small line takes a band between it and the next.
AlphaLine* LineAttacher::attach_to_wide_member(const AlphaComponent& member) {
    AlphaLine& host = *member.line;
    const BodyBand band = band_of(member);
    if (!is_wide(member) || !meets({std::max(0, std::min(band.top, member.box.top) - host.ascent), band.bottom}))
        return nullptr;
    // The member has to be listed in its own line, since the step past it relies on the search
    // succeeding.
    const auto after = std::ranges::find(host.members, &member) + 1;
    const BodyBand next = after == host.members.end() ? member.body : (*after)->body;
    // Bodies at rows 100 to 120 and 104 to 126 give 102 to 123; the last member of a line is
    // averaged with itself.
    return merge_into(host, {(member.body.top + next.top) / 2, (member.body.bottom + next.bottom) / 2});
}

AlphaLine* LineAttacher::merge_into(AlphaLine& host, BodyBand body) {
    // The new body is set while small_ still lists its members, before the merge hands them to the
    // host.
    for (AlphaComponent* member : small_.members) member->body = body;
    mergeLines(page_, host, small_);
    return &host;
}

}  // namespace pg::ocr::layout
