// Repairs what the cutting got wrong, and gives loose marks to their letters.

#include <algorithm>

#include "ocr/script/complex/devanagari/segment/passes.h"

namespace pg::ocr::script::devanagari {
namespace {

using enum SegmentKind;

constexpr int kLargestCrumb = 10;  // pixels of its box
// An overlap has to exceed this, so a fragment needs four shared columns to be merged by overlap.
constexpr int kLeastFragmentOverlap = 3;

// Follows the ink upwards one row at a time, staying in its column where it can and otherwise
// stepping one column aside, to the right first. A row with no ink within reach ends the path. The
// drift is judged at the end, so a stroke may sway on the way within the corridor.
bool has_vertical_path(const SegmentLine& line, const Segment& node, int column, const GlyphBox& corridor,
                       int most_drift) {
    int x = column;
    for (int y = corridor.bottom; y <= corridor.top; ++y) {
        if (line.holds(node, x, y)) continue;
        if (x < corridor.right && line.holds(node, x + 1, y))
            ++x;
        else if (x > corridor.left && line.holds(node, x - 1, y))
            --x;
        else
            return false;
    }
    return std::abs(x - column) <= most_drift;
}

bool begins_with_stem(const SegmentLine& line, const Segment& node) {
    const GlyphBox& body = *node.body_box;
    const int stroke = node.headline_thickness;
    const int height = std::min(span_y(body), line.body_height);
    // If the body goes right up to the top of the box it includes the head line, which would add
    // ink to all the columns, so the count starts below it.
    const int top = node.box.top == body.top ? body.top - stroke : body.top;
    for (int x = body.left; x <= std::min((body.left + body.right) >> 1, body.left + line.body_height / 4); ++x) {
        int ink = 0;
        for (int y = body.bottom; y <= top; ++y) ink += line.holds(node, x, y);
        const GlyphBox corridor{std::max(x - stroke / 2, body.left), top, std::min(x + stroke / 2, body.right),
                                body.bottom + stroke};
        // With a height of 40, a column with 37 or more inked rows needs just a check of its foot
        // and top, while one with 29 to 36 must also form a connected path. A column that fails
        // leaves the search to the next one.
        if (ink > 9 * height / 10) {
            if (line.row_holds(node, corridor.bottom, corridor.left, corridor.right) &&
                line.climb(node, body.left, corridor.right, std::max(top - 2 * stroke, body.bottom), top) == top)
                return true;
        } else if (ink > 7 * height / 10 && has_vertical_path(line, node, x, corridor, stroke)) {
            return true;
        }
    }
    return false;
}

// The first later glyph that covers more than 1/`share` of a square letter and shares rows with this one.
Segment* find_big_successor(SegmentLine& line, SegmentAt node, int share, bool stop_at_plain) {
    for (SegmentAt later = std::next(node); later != line.segments.end(); ++later) {
        if (span_area(later->box) > line.body_height * line.body_height / share &&
            shared_rows(later->box, node->box) > 0)
            return &*later;
        // This comes after the size test, so a plain glyph that is big enough is still returned; a
        // small one ends the search, and a sign is not carried past it to a later letter.
        if (stop_at_plain && (later->is(Plain) || later->is(CutLeft))) break;
    }
    return nullptr;
}

// The areas that hold the ink of a glyph whose box reaches into that of the next.
std::vector<GlyphBox> own_areas(const Segment& glyph, const Segment& next) {
    const GlyphBox& box = glyph.box;
    const GlyphBox& body = *glyph.body_box;
    int right = body.right;
    // Columns between the two bodies go to the left glyph, up to the edge of its own box.
    if (next.body_box && next.body_box->left > right + 1) right = std::min(box.right, next.body_box->left - 1);

    // The head line gets an area of its own, between the upper mark and the body, because it may
    // run further right than the body, up to the box of the next glyph.
    const int bar_top = glyph.upper_box ? glyph.upper_box->bottom - 1 : box.top;
    std::vector<GlyphBox> areas{{box.left, body.top, right, body.bottom},
                                {box.left, bar_top, std::max(right, next.box.left - 1), body.top + 1}};
    for (const auto& mark : {glyph.upper_box, glyph.lower_box})
        if (mark) areas.push_back(*mark);
    return areas;
}

// In columns; 0 when the fragment cannot belong to the glyph.
int fragment_overlap(const GlyphBox& fragment, const Segment& glyph, int body_height) {
    const int reach = body_height / 3;
    const GlyphBox& box = glyph.box;
    int overlap = overlap_x(fragment, box);
    if (const auto& body = glyph.body_box) {
        // A small fragment level with the foot of the letter and sticking out at its side is a
        // full stop, even where the boxes share some columns.
        const bool is_stop = std::max(fragment.width(), fragment.height()) < reach &&
                             std::abs((fragment.top + fragment.bottom) / 2 - body->bottom) < reach &&
                             (fragment.left < box.left || fragment.right > box.right);
        if (is_stop) return 0;
        if (std::abs(body->bottom - fragment.bottom) <= reach) overlap = overlap_x(fragment, *body);
    }
    // Both distances are positive when the fragment lies clear of the box. With a body height of
    // 30 it may be up to 10 rows away, but below a letter that already has something there, 6 rows
    // are too many.
    const int below = box.bottom - fragment.top;
    const int above = fragment.bottom - box.top;
    const bool too_low = below >= body_height / 5 && (reaches_below(glyph.segment_kind) || glyph.lower_box);
    const bool too_high = above >= 4 && (reaches_above(glyph.segment_kind) || glyph.upper_box);
    return std::max(below, above) > reach || too_low || too_high ? 0 : overlap;
}

// A nukta of small print hangs a few rows under the foot of its letter. Where that foot is a stroke that the letter's
// body does not yet take in, such as the left stem of PHA while it is still one piece with the letter before it, the
// dot is found under the ink of the piece: no further than a quarter of a letter's height below it, and below the
// middle of the piece's body.
Segment* letter_over_dot(SegmentLine& line, const GlyphBox& mark) {
    if (!line.is_small_nukta(mark)) return nullptr;
    for (Segment& glyph : line.segments)
        if (glyph.body_box && glyph.box != mark && 2 * (glyph.body_box->top - mark.top) >= span_y(*glyph.body_box) &&
            line.hangs_under(glyph, mark))
            return &glyph;
    return nullptr;
}

// In small print a dot is too narrow for the overlap that is asked of a fragment, and it often stands clear of a
// vowel sign. It belongs to the letter that it is over or under, not between the words as a full stop.
Segment* letter_at_mark(SegmentLine& line, const GlyphBox& mark) {
    const int centre = (mark.left + mark.right) / 2;
    Segment* nearest = nullptr;
    int least = line.body_height / 5;
    for (Segment& glyph : line.segments) {
        if (!glyph.body_box || glyph.box == mark || shared_rows(glyph.box, mark) < -line.body_height / 2) continue;
        const GlyphBox& body = *glyph.body_box;
        // Negative when the middle of the mark is within the body's columns, and lower the deeper
        // it lies: a centre of 22 in a body from 10 to 30 gives -8. The least value therefore
        // picks the letter that the mark is best centred on.
        const int aside = std::max(body.left - centre, centre - body.right);
        const bool is_above = mark.bottom > body.top && shared_columns(glyph.box, mark) > mark.width() / 2;
        // A mark above may stand a little to the side of the body, by less than a fifth of a
        // letter's height. Any other mark has to be centred strictly within the body's columns.
        if (aside >= least || (!is_above && aside >= 0)) continue;
        least = aside;
        nearest = &glyph;
    }
    return nearest ? nearest : letter_over_dot(line, mark);
}

// With a body height of 40 the longer side stays under 16, and 12 by 8 is just square enough,
// since 120 <= 120.
bool is_compact_mark(const GlyphBox& box, int body_height) {
    const auto [shorter, longer] = std::minmax({box.width(), box.height()});
    return 10 * longer < 4 * body_height && 10 * longer <= 15 * shorter;
}

bool is_stroke_over(const GlyphBox& stroke, const GlyphBox& dot, int body_height) {
    const GlyphBox both = united(stroke, dot);
    return 2 * stroke.height() > body_height && 3 * stroke.width() < stroke.height() && dot.top < stroke.bottom &&
           3 * both.width() < both.height() && 10 * both.height() < 18 * body_height;
}

bool are_dots_of_colon(const GlyphBox& a, const GlyphBox& b, int body_height) {
    const GlyphBox both = united(a, b);
    return both.height() > 2 * both.width() && 2 * both.height() > body_height && 10 * both.height() < 11 * body_height;
}

Segment* taker_of_dot(SegmentLine& line, SegmentAt dot) {
    const int height = line.body_height;
    const auto is_in_line = [&](const GlyphBox& box, int slack) {
        // The boxes must share half the columns of the narrower one. For a width of 8 that is 4
        // columns, or 3 with the slack of 2 that the glyph before is allowed.
        return box.area() > kLargestCrumb &&
               2 * overlap_x(box, dot->box) + slack >= std::min(box.width(), dot->box.width());
    };
    if (dot != line.segments.begin()) {
        Segment& before = *std::prev(dot);
        // The shape of the earlier glyph chooses the test: another dot can make a colon, while a
        // tall stroke can have this dot as its foot, as in an exclamation mark.
        const auto belongs = is_compact_mark(before.box, height) ? are_dots_of_colon : is_stroke_over;
        if (is_in_line(before.box, 2) && belongs(before.box, dot->box, height)) return &before;
    }
    // The glyph after is tried as a stroke and not as a dot, so a colon is joined when its second
    // dot is reached.
    const SegmentAt after = std::next(dot);
    if (after == line.segments.end()) return nullptr;
    return is_in_line(after->box, 0) && is_stroke_over(after->box, dot->box, height) ? &*after : nullptr;
}

// The uppermost run of ink in each column of the area.
std::vector<ColumnInk> column_profile(const SegmentLine& line, const Segment& glyph, const GlyphBox& area) {
    std::vector<ColumnInk> profile;
    for (int x = area.left; x <= area.right; ++x) {
        // A column without ink ends with both edges at the bottom of the area, like one with ink
        // in the lowest row alone.
        int top = area.top;
        while (top > area.bottom && !line.holds(glyph, x, top)) --top;
        int bottom = top;
        while (bottom > area.bottom && line.holds(glyph, x, bottom - 1)) --bottom;
        profile.push_back({top, bottom});
    }
    return profile;
}

// The column at which two marks meet.
std::optional<int> valley_of_mark(const SegmentLine& line, const Segment& glyph) {
    const std::vector<ColumnInk> profile = column_profile(line, glyph, *glyph.upper_box);
    const int width = static_cast<int>(profile.size());
    int peak = 0;
    // Goes from right to left and stops at the first column that is more than two rows below the
    // highest point so far and has a higher one on its left.
    for (int index = width - 1; index > 0; --index) {
        peak = std::max(peak, profile[index].top);
        if (peak - profile[index].top <= 2 || profile[index - 1].top <= profile[index].top) continue;
        // The first valley decides, and it has to be in the middle third: with 30 columns, index
        // 11 to 19. One nearer an end belongs to the outline of a single mark, and no other is
        // looked for.
        if (3 * index <= width || 3 * index >= 2 * width) return std::nullopt;
        int cut = index;
        // From the valley the search goes on for up to five columns to the left, as long as the
        // outline does not fall again, and keeps the column where the stroke is thinnest.
        for (int left = index - 1; left >= std::max(0, index - 5) && profile[left].top >= profile[left + 1].top; --left)
            if (profile[left].span() < profile[cut].span()) cut = left;
        return glyph.upper_box->left + cut;
    }
    return std::nullopt;
}

// Whether the body ends in two stems: the letter's own or a sign's, and that of the next syllable's sign I.
bool ends_in_stem(const SegmentLine& line, const Segment& glyph) {
    const GlyphBox& body = *glyph.body_box;
    bool past_stem = false;
    const auto profile = column_profile(line, glyph, {glyph.upper_box->left, body.top, body.right, body.bottom});
    for (auto column = profile.rbegin(); column != profile.rend(); ++column) {
        // A stem column is inked over more than 85 percent of the body. The answer is yes once a
        // shallow column that still touches the body's top is found to the left of such a stem,
        // where the bare head line goes on.
        const bool is_deep = 100 * column->span() > 85 * body.height();
        if (past_stem && !is_deep && column->top == body.top) return true;
        past_stem |= is_deep;
    }
    return false;
}

// The body is a slim stem, while the mark above spans the whole box and extends well past the stem
// on both sides, so it is made up of marks for the neighbours.
bool is_stem_between_marks(const Segment& glyph, const GlyphBox& before, int body_height) {
    const GlyphBox& box = glyph.box;
    const GlyphBox& body = *glyph.body_box;
    return 10 * overlap_x(box, before) > 2 * body_height && 2 * before.height() > body_height && !glyph.lower_box &&
           2 * body.width() < body.height() && box.left + box.width() / 3 < body.left &&
           glyph.upper_box->width() == box.width() && body.right < box.right - box.width() / 4;
}

// An area without ink changes nothing. The giver's own boxes are not touched, so the caller has to
// erase or narrow it afterwards.
void hand_over(SegmentLine& line, const Segment& from, const GlyphBox& area, Segment& to) {
    if (const auto ink = line.ink_within(from, area)) line.absorb_component(to, {{}, *ink, from.label});
}

}  // namespace

void recheck_cut_pieces(SegmentLine& line) {
    for (SegmentAt left = line.segments.begin(); left != line.segments.end(); ++left) {
        const SegmentAt right = std::next(left);
        if (right == line.segments.end() || !left->is(CutLeft) || right->is(CutLeft) || !right->body_box) continue;
        // A narrow left piece followed by a tall one that opens with a stem shows that the cut
        // went between a letter and its own stem, so the two are joined again. With a body height
        // of 30 that means under 18 wide and over 20 tall.
        if (span_x(*left->body_box) < 3 * line.body_height / 5 && span_y(right->box) > 2 * line.body_height / 3 &&
            begins_with_stem(line, *right)) {
            take_part(*left, *right);
            line.segments.erase(right);
        }
    }
}

void attach_side_marks(SegmentLine& line) {
    for (SegmentAt next = line.segments.begin(); next != line.segments.end();) {
        // The iterator moves on before the sign can be erased, so the loop never steps from a
        // segment that is gone.
        const SegmentAt sign = next++;
        Segment* letter = sign->is(StemMarkRight) ? find_big_successor(line, sign, 4, true) : nullptr;
        if (!letter) continue;
        line.absorb_component(*letter, *sign);
        merge_sub_boxes(*letter, *sign);
        // The sign adds a part above the letter, while whether anything reaches below is carried
        // over from the letter's earlier kind.
        letter->segment_kind = letter_kind(true, reaches_below(letter->segment_kind));
        line.segments.erase(sign);
    }
}

void join_small_followers(SegmentLine& line) {
    for (SegmentAt glyph = line.segments.begin(); glyph != line.segments.end(); ++glyph) {
        const SegmentAt next = std::next(glyph);
        if (next == line.segments.end() || !glyph->body_box) continue;
        // A copy, because the merge below changes the boxes of the glyph.
        const GlyphBox body = *glyph->body_box;
        // The follower must begin more than half a body width before the body's right edge. For a
        // body from 10 to 22, a follower starting at 14 gives 6 < 8 and is joined; one starting at
        // 16 gives 6 < 6 and is not.
        if (span_x(body) < line.body_height / 2 && span_y(glyph->box) < 3 * line.body_height / 4 &&
            span_x(body) / 2 < body.right - next->box.left && shared_rows(glyph->box, next->box) > 0) {
            line.absorb_component(*glyph, *next);
            merge_sub_boxes(*glyph, *next);
            line.segments.erase(next);
        }
    }
}

void relabel_glyphs(SegmentLine& line) {
    for (SegmentAt glyph = line.segments.begin(); glyph != line.segments.end(); ++glyph) {
        const Segment* next = glyph->body_box ? find_big_successor(line, glyph, 3, false) : nullptr;
        const bool overlaps = next && next->box.left <= glyph->box.right;
        // Pieces cut from one component can still share a label, so a fresh one is given to each
        // glyph, including those that overlap nothing.
        ++line.last_label;
        // Where the boxes overlap, relabelling the whole box would also take ink of the next glyph
        // with the same old label. The old label is needed to find the pixels, so the glyph's own
        // is replaced last.
        for (const GlyphBox& area : overlaps ? own_areas(*glyph, *next) : std::vector{glyph->box})
            line.labels.relabel(area, glyph->label, line.last_label);
        glyph->label = line.last_label;
    }
}

namespace {

// A hyphen stands between letters; a stroke that looks like one but lies mostly within a letter's columns has come
// loose from it, as the bar of a half SA does in worn print. That letter, if there is one.
Segment* letter_holding_dash(SegmentLine& line, SegmentAt dash) {
    for (Segment& glyph : line.segments)
        if (&glyph != &*dash && glyph.body_box && 2 * overlap_x(dash->box, glyph.box) > dash->box.width())
            return &glyph;
    return nullptr;
}

}  // namespace

void merge_fragments(SegmentLine& line) {
    const int height = line.body_height;
    for (SegmentAt next = line.segments.begin(); next != line.segments.end();) {
        const SegmentAt fragment = next++;
        // A copy, since the fragment may be absorbed and erased further down.
        const GlyphBox box = fragment->box;
        const int stroke = fragment->headline_thickness > 0 ? fragment->headline_thickness : line.thickness;
        const bool is_small = (fragment->is(Unmarked) && box.area() <= kLargestCrumb) ||
                              (box.area() < height * height / 2 && span_y(box) < 2 * height / 3);
        // Either five times as wide as high, or thin for the print and over three times as wide:
        // with a stroke of 4, a box of 17 by 5 counts, as 5 < 6 and 17 > 15.
        const bool is_dash =
            box.width() >= 5 * box.height() || (box.height() < 3 * stroke / 2 && box.width() > 3 * box.height());
        if (!is_small) continue;

        Segment* taker = is_dash ? letter_holding_dash(line, fragment) : nullptr;
        // A dash that no letter holds is a real hyphen and must be neither merged nor wiped.
        if (is_dash && !taker) continue;
        int best = kLeastFragmentOverlap;
        for (Segment& glyph : line.segments) {
            // For a dash the overlap is set to 0, so the letter already found for it stands.
            // Otherwise the largest overlap wins, and the earlier glyph on a tie.
            const int overlap = is_dash || &glyph == &*fragment ? 0 : fragment_overlap(box, glyph, height);
            if (overlap <= best) continue;
            best = overlap;
            taker = &glyph;
        }
        if (!taker && !fragment->body_box) taker = letter_at_mark(line, box);
        if (taker) {
            line.absorb_component(*taker, *fragment);
            line.segments.erase(fragment);
        } else if (std::min(span_x(box), span_y(box)) <= 2 || span_area(box) < height / 16) {
            // Reached when no letter claims the fragment, and then just for specks: two columns or
            // rows across at most, or a tiny area. Larger marks stay as glyphs of their own.
            line.wipe(fragment);
        }
    }
}

void merge_dots(SegmentLine& line) {
    for (SegmentAt next = line.segments.begin(); next != line.segments.end();) {
        const SegmentAt dot = next++;
        // The comparison relies on the order of SegmentKind: kinds listed after Headline are not
        // treated as dots.
        if (dot->segment_kind > Headline || dot->box.area() <= kLargestCrumb ||
            !is_compact_mark(dot->box, line.body_height))
            continue;
        if (Segment* taker = taker_of_dot(line, dot)) {
            line.absorb_component(*taker, *dot);
            line.segments.erase(dot);
        }
    }
}

void split_upper_marks(SegmentLine& line) {
    const int height = line.body_height;
    // The loop starts at the second glyph and stops before the last, so the glyph in hand has a
    // neighbour on both sides to receive its ink. With fewer than three there is no such glyph.
    if (line.segments.size() < 3) return;
    for (SegmentAt next = std::next(line.segments.begin()); std::next(next) != line.segments.end();) {
        const SegmentAt glyph = next++;
        if (!glyph->upper_box || !glyph->body_box) continue;
        const GlyphBox box = glyph->box;
        const GlyphBox mark = *glyph->upper_box;
        const bool has_wide_mark = 10 * overlap_x(box, next->box) > height && box.height() > height &&
                                   2 * next->box.height() > height && 2 * mark.height() < mark.width() &&
                                   10 * mark.width() > 8 * height;
        const auto cut = has_wide_mark ? valley_of_mark(line, *glyph) : std::nullopt;
        if (!cut) continue;

        // The glyph is nothing but a stem under two marks. The mark up to the cut goes to the
        // glyph before, and then all that is left goes to the next one. The order matters, as the
        // second call covers the whole box and would take both marks.
        if (Segment& before = *std::prev(glyph); is_stem_between_marks(*glyph, before.box, height)) {
            hand_over(line, *glyph, {mark.left, box.top, *cut, mark.bottom}, before);
            hand_over(line, *glyph, box, *next);
            line.segments.erase(glyph);
        } else if (box.width() > height && mark.left < glyph->body_box->right && glyph->body_box->right < mark.right &&
                   ends_in_stem(line, *glyph)) {
            // Here the glyph keeps its letter and the mark up to and including the cut column.
            // What lies to the right goes to the next glyph, and the box is narrowed to match.
            hand_over(line, *glyph, {*cut + 1, box.top, box.right, box.bottom}, *next);
            glyph->box.right = *cut;
        }
    }
}

}  // namespace pg::ocr::script::devanagari
