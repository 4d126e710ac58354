// Letters that differ from a look-alike by one stroke of their body.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "ocr/script/complex/devanagari/rules/glyph_picture.h"

namespace pg::ocr::script::devanagari {
namespace {

// The part of the picture in which a letter's body begins.
struct Window {
    // Picture rows count downward from 0 at the top, unlike those of glyph boxes, so `top` is the
    // smaller number.
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    // The window begins near the stem of the sign I, which has to be passed before the letter's
    // own ink.
    bool after_sign_i = false;
};

Window body_columns(const GlyphPicture& picture, std::u16string_view codes) {
    const int last = picture.width - 1;
    const auto sign = std::ranges::find_if(codes, [](char16_t code) { return code == kSignI || is_stem_sign(code); });
    if (sign == codes.end()) return {0, last / 2};
    if (*sign == kSignI) return {.left = 2 * last / 5, .right = 3 * last / 5, .after_sign_i = true};
    return {0, 2 * last / 5};
}

// Narrows the columns of `body_columns` to the rows between the head line and `bottom`. Without a
// head line, the top stays where the search for one began.
Window body_region(const GlyphPicture& picture, std::u16string_view codes, int bottom) {
    Window body = body_columns(picture, codes);
    const int unit = picture.unit;
    const auto& upper = picture.parts.upper_box;
    body.bottom = bottom;
    body.top = upper ? picture.row_of(upper->bottom) + unit : 0;
    // A head line of more than 4 units is not followed to its end; a fixed step is taken instead.
    // With a unit of 2 that is 6 rows from the start of the search, or 12 under a sign above.
    if (const auto headline = picture.find_headline(body.left, body.right, body.top, bottom); headline.is_found)
        body.top = headline.length > 4 * unit ? body.top + (upper ? 6 : 3) * unit : headline.end + picture.bar;
    // Keeps at least one row in the region, however low the head line was found.
    body.top = std::min(body.top, bottom - 1);
    const int last = picture.width - 1;
    // The first ink in the top row is taken for the stem of the sign I; the body starts two units
    // past it.
    if (body.after_sign_i)
        body.left = picture.paper_column(body.top, picture.ink_column(body.top, 0, last), last) + 2 * unit;
    return body;
}

// Where the stroke begins that leads from the left to the stem of CA, VA or TA.
struct Crossbar {
    Window body;
    int start_row = 0;  // a row under the head line that is free up to the stem
    int limit = 0;      // the last free column of that row
    // Left end of the stroke and its top row. When `is_found` is false they are fallbacks: the
    // last column where ink was met, or the limit and the start row if there was none.
    int column = 0;
    int row = 0;
    bool is_found = false;

    // Looking from `start_row` on keeps the head line out of the outline. An answer of
    // `body.bottom` or more means that the column has no ink in the region.
    int top_of(const GlyphPicture& picture, int x) const { return picture.ink_row(x, start_row, body.bottom - 1); }
    // Whether the letter draws in by more than `depth` just under the stroke.
    bool overhangs(const GlyphPicture& picture, int depth) const {
        return picture.any(row, std::min(row + 3 * picture.unit, body.bottom),
                           [&](int y) { return picture.ink_column(y, body.left, limit - 1) - column > depth; });
    }
};

Crossbar find_crossbar(const GlyphPicture& picture, std::u16string_view codes) {
    const int unit = picture.unit;
    Window body = body_region(picture, codes, picture.height / 2);
    // The search reaches half the height or 8 units below the head line, whichever is lower, but
    // stays in the picture. Height 40, top 10, bar 3 and unit 2 give max(20, 23) = 23.
    body.bottom = std::min(std::max(picture.height / 2, body.top - picture.bar + 8 * unit), picture.height - 1);
    // If no row below qualifies, the limit stays at the left edge and the scan for the stroke
    // covers that one column.
    Crossbar bar{body, body.top - picture.bar, body.left};
    for (int y = body.top - picture.bar; y < body.top; ++y) {
        const int x = picture.ink_column(y, body.left, picture.width - 1);
        // The free stretch must exceed 5 units and be no shorter than the best so far, so of
        // equally free rows the lowest is kept.
        if (x <= body.left + 5 * unit || x - 1 < bar.limit) continue;
        bar.start_row = y;
        bar.limit = x - 1;
    }
    bar.column = bar.limit;
    bar.row = bar.start_row;
    for (int x = body.left; x <= bar.limit && !bar.is_found; ++x) {
        const int top = bar.top_of(picture, x);
        if (top >= body.bottom) continue;
        bar.column = x;
        bar.row = top;
        // A speck does not start the stroke: the next column must be inked from the same row on
        // for a unit less one row. With a unit of 4, that is rows `top` to `top + 2`.
        bar.is_found = top + unit <= body.bottom && picture.paper_row(x + 1, top, top + unit - 2) > top + unit - 2;
    }
    return bar;
}

// Answers its place.
std::size_t replace_first(std::u16string& codes, std::u16string_view letters, char16_t letter) {
    const std::size_t place = codes.find_first_of(letters);
    if (place != codes.npos) codes[place] = letter;
    return place;
}

void choose(std::u16string& codes, std::u16string letters, char16_t letter) {
    // The chosen letter leaves the set first, so a reading that already has it is not matched on
    // it. Choosing PA from PA, MA and YA turns MA into PA and leaves a lone PA as it is.
    std::erase(letters, letter);
    replace_first(codes, letters, letter);
}

// Follows the left stroke down from the head line to where it meets the stem. YA is tested first,
// by a stroke that draws in, then MA by ink that juts out to the left; the foot settles the rest.
char16_t pa_ma_or_ya(const GlyphPicture& picture, Window body) {
    const int unit = picture.unit;
    const int last_row = picture.height - 1;
    const int last = picture.width - 1;
    int below_bar = picture.height;
    for (int x = body.left; x < body.right && below_bar > last_row; ++x) {
        below_bar = 0;
        for (int run = 0; run <= body.after_sign_i; ++run)
            below_bar = picture.paper_row(x, picture.ink_row(x, below_bar, last_row), last_row);
    }
    const int top = std::min(below_bar + 3 * picture.bar / 2, last_row);
    const int first = picture.ink_column(top, body.left, last);
    // The left stroke ends where three columns in a row are paper, so a gap of one or two pixels
    // does not end it.
    int opening =
        picture.find(first + 1, last - 2 * unit - 1, [&](int x) { return !picture.row_has_ink(top, x, x + 2); });
    // The body then extends two units into the opening, which leaves the stem out. With no room
    // for that, the given right edge stands.
    if (opening + 2 * unit < last)
        body.right = opening + 2 * unit;
    else
        opening = last;
    // The bowl is over at the first row whose leftmost ink lies more than a bar right of the
    // opening: there the left stroke has gone and the stem remains.
    const int bowl_end = picture.find(
        top + 1, last_row, [&](int y) { return picture.ink_column(y, body.left, last) - opening > picture.bar; });
    const int bottom = std::min(bowl_end + unit, last_row);
    // The lowest ink in a column inside the opening marks the stroke that joins the bowl to the
    // stem.
    const int floor = picture.last_ink_row(body.right, top, bottom);

    const auto right_edge = [&](int y) { return picture.last_ink_column(y, body.left, body.right); };
    // With a unit of 3, a right edge that moves 4 columns left of where it stood in the top row
    // makes a YA.
    if (picture.any(top + 1, floor - 2 * unit, [&](int y) { return right_edge(y) + unit < right_edge(top); }))
        return u'य';
    // Ink a unit or more to the left of the stroke's start is the knot of MA.
    const int left_edge = picture.ink_column(top, body.left, body.right);
    if (picture.any(top, floor, [&](int y) { return picture.row_has_ink(y, body.left, left_edge - unit); }))
        return u'म';
    // With a sign hung below, the foot is that of the body box, since the last row belongs to the
    // sign.
    const int foot =
        picture.parts.lower_box && picture.parts.body_box ? picture.row_of(picture.parts.body_box->bottom) : last_row;
    if (picture.row_has_ink(foot - unit, body.left, body.right - 1)) return u'प';
    // Ink more than a unit below the joining stroke is again the knot of MA; a plain bowl has
    // none.
    return picture.any(body.left, body.right,
                       [&](int x) { return picture.column_has_ink(x, floor + unit + 1, bottom); })
               ? u'म'
               : u'प';
}

// How often ink and paper alternate along a row, not counting slivers.
int changes_along(const GlyphPicture& picture, int y, int first, int last) {
    int changes = 0;
    // The row counts as paper before `first`, so ink in the first column is a change. With a unit
    // of 2, two columns each of ink, paper, ink, paper, ink give 5. A change less than a unit
    // after the last counted one is dropped.
    for (int x = first, counted_at = first - picture.unit; x <= last; ++x) {
        if (picture.ink(x, y) == (x > first && picture.ink(x - 1, y)) || x - counted_at < picture.unit) continue;
        ++changes;
        counted_at = x;
    }
    return changes;
}

// The top of CA is a level bar, that of VA an arch. Nothing when it is neither.
std::optional<char16_t> by_top_outline(const GlyphPicture& picture, const Crossbar& bar) {
    // Answers CA or nothing, never VA; on nothing the caller goes by the overhang. With a unit of
    // 2, tops at rows 20, 19, 18, 18, 18, 19 rise, stay level for 3 columns and fall: an arch, so
    // nothing. An outline that sinks first, never falls or rises twice gives CA.
    enum class Seen { Nothing, Rise, Fall, SecondRise } seen = Seen::Nothing;
    int previous = bar.row;
    int level_columns = 0;
    for (int x = bar.column; x < bar.limit - picture.unit; ++x) {
        const int top = bar.top_of(picture, x);
        if (seen == Seen::Nothing && top > previous) break;
        if (seen == Seen::Rise) {
            // The crown must stand at least 2 rows above the start of the stroke, so a jitter of
            // one row does not make an arch.
            if (top > previous && bar.row - previous >= 2) seen = Seen::Fall;
            // Counts the columns at the current height; a further rise starts again at 1.
            if (top <= previous) level_columns = top == previous ? level_columns + 1 : 1;
        } else if (top < previous) {
            seen = seen == Seen::Nothing ? Seen::Rise : Seen::SecondRise;
        }
        previous = top;
    }
    return seen == Seen::Fall && level_columns >= picture.unit ? std::nullopt : std::optional(u'च');
}

// Measures the paper between the upper and lower strokes and follows it to the right. In DA it
// narrows; where it keeps its height or opens, the answer is false, for TTA.
bool narrows_like_da(const GlyphPicture& picture, const Window& body) {
    const int bottom = body.bottom;
    const int first =
        picture.find(body.left, body.right - 1, [&](int x) { return picture.column_has_ink(x, body.top + 1, bottom); });
    int middle = 0;
    int widest = 0;
    // Starts 3 units in, past the left edge of the letter. The first column with a second stroke
    // clear of the bottom sets the height to compare with.
    int x = first + 3 * picture.unit;
    for (; x < picture.width && widest == 0; ++x) {
        const int gap = picture.paper_row(x, picture.ink_row(x, body.top, bottom), bottom);
        const int lower = picture.ink_row(x, gap, bottom);
        if (lower + 2 >= bottom) continue;
        middle = (gap + lower + 3) / 2;
        widest = lower - gap + 1;
    }
    for (; x < picture.width; ++x) {
        // When `middle` itself falls on ink, the lower stroke has risen that far, so its upper
        // edge is sought upward.
        int lower = picture.ink_row(x, middle, bottom - 1);
        while (lower <= middle && lower > body.top + 1 && picture.ink(x, lower - 1)) --lower;
        const int upper = picture.last_ink_row(x, body.top + 1, lower - 1);
        // The gap has run out of the letter below or above, and there is nothing more to compare.
        if (lower >= bottom || upper <= body.top) break;
        widest = std::max(widest, lower - upper);
        // The gap must lose more than a fifth of its greatest height: after 15 rows, 11 will do
        // and 12 will not.
        if (lower - upper < 4 * widest / 5) return true;
    }
    return false;
}

// Whether some paper under the head line is closed in by ink: the bowl of KA, say. Pinholes of binarising do not count.
bool has_hole_below_headline(const GlyphPicture& picture) {
    constexpr int kLeastHole = 4;  // pixels
    // The fill starts under the head line, so paper touching that row counts as open and a space
    // closed off by the head line alone is no hole.
    const int top = picture.find_headline(0, picture.width - 1, 0, picture.height / 2).end;
    const int rows = picture.height - top;
    if (rows < 3 || picture.width < 3) return false;
    // Paper that reaches the edge of the area is open; what is left of it is enclosed.
    std::vector<std::uint8_t> open(static_cast<std::size_t>(picture.width) * rows, 0);
    const auto at = [&](int x, int y) -> std::uint8_t& {
        return open[static_cast<std::size_t>(y - top) * picture.width + x];
    };
    std::vector<std::pair<int, int>> pending;
    const auto reach = [&](int x, int y) {
        // The bounds are tested before `at` is indexed. Marking a pixel as it is queued keeps it
        // from being queued twice, so the fill ends.
        if (x < 0 || x >= picture.width || y < top || y >= picture.height || at(x, y) || picture.ink(x, y)) return;
        at(x, y) = 1;
        pending.emplace_back(x, y);
    };
    for (int x = 0; x < picture.width; ++x) reach(x, top), reach(x, picture.height - 1);
    for (int y = top; y < picture.height; ++y) reach(0, y), reach(picture.width - 1, y);
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        // Paper spreads to its four neighbours but not diagonally, so strokes that touch at
        // corners still close a bowl.
        reach(x - 1, y), reach(x + 1, y), reach(x, y - 1), reach(x, y + 1);
    }
    int enclosed = 0;
    for (int y = top; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) enclosed += !at(x, y) && !picture.ink(x, y);
    return enclosed >= kLeastHole;
}

}  // namespace

// Looks at the left half, from the middle row down. The wall of a PA goes on from the ink above
// it; in a GA, the first ink of some row stands in a column that has had none since the middle.
void rule_ga_pa_ra(const GlyphPicture& picture, std::u16string& codes) {
    const int middle = picture.height / 2;
    const int limit = (picture.width - 1) / 2 - 1;
    // Half a bar in from the edge of the left stroke, so that a slightly ragged edge is not taken
    // for new ink.
    const int start = picture.ink_column(middle, 0, limit) + picture.bar / 2;
    const bool is_open = picture.any(middle, 4 * picture.height / 5 - 1, [&](int y) {
        return !picture.column_has_ink(picture.ink_column(y, start, limit), middle, std::max(middle, y - 1));
    });
    choose(codes, u"गप", is_open ? u'ग' : u'प');
}

void rule_ga_pa(const GlyphPicture& picture, std::u16string& codes) {
    const int unit = picture.unit;
    const int last = picture.width - 1;
    // Stops 2 units short of the foot, or 9 when something hangs below, to keep that ink out of
    // the columns tested.
    const Window body = body_region(picture, codes, picture.height - (picture.parts.lower_box ? 9 : 2) * unit);
    const int gap = picture.paper_column(body.top, picture.ink_column(body.top, body.left, last), last);
    // No paper follows the left stroke in this row, so there is no opening to judge and the
    // reading stands.
    if (gap > last) return;
    // About midway between the left stroke and the stem: a gap at 10 and a stem at 21 give 17. The
    // bowl of PA crosses all columns around it, while GA leaves at least one free.
    const int centre = (gap + std::min(picture.ink_column(body.top, gap, last), last - 1) + 3) / 2;
    const bool is_open = picture.any(centre - unit, centre + unit - 1,
                                     [&](int x) { return !picture.column_has_ink(x, body.top, body.bottom - 1); });
    choose(codes, u"गप", is_open ? u'ग' : u'प');
}

// Passes on columns without rows, as `pa_ma_or_ya` finds the head line itself.
void rule_pa_ma_ya(const GlyphPicture& picture, std::u16string& codes) {
    choose(codes, u"पमय", pa_ma_or_ya(picture, body_columns(picture, codes)));
}

// Can also answer BA or KA: a stroke through the bowl or a second bowl right of the stem is looked
// for before CA and VA are weighed.
void rule_ca_va(const GlyphPicture& picture, std::u16string& codes) {
    const int unit = picture.unit;
    const int last = picture.width - 1;
    const Crossbar bar = find_crossbar(picture, codes);
    const int bottom = bar.body.bottom;
    int highest = bar.row;
    int lowest = bar.row;
    // Takes the outline up to 2 units short of the stem, where the join would distort it. Without
    // a crossbar both extremes stay at `bar.row`.
    for (int x = bar.column; bar.is_found && x <= std::max(bar.limit - 2 * unit, bar.body.left); ++x) {
        highest = std::min(highest, bar.top_of(picture, x));
        lowest = std::max(lowest, bar.top_of(picture, x));
    }

    const int past_stem = picture.paper_column(highest, picture.ink_column(highest, bar.limit, last), last);
    // The bowl has ended where ink begins less than 4 units before the stem's right edge.
    const int bowl_end = picture.find(bottom, picture.height - 1, [&](int y) {
        return past_stem - picture.ink_column(y, bar.column, past_stem - 1) < 4 * unit;
    });
    const int bowl_middle = bowl_end < picture.height ? (highest + bowl_end) / 2 : lowest;
    // Five changes are ink, paper, ink, paper, ink: the bowl's wall, the stroke across it and the
    // stem.
    const bool is_crossed =
        past_stem + 2 * unit < picture.width && changes_along(picture, bowl_middle, bar.column, past_stem - 1) == 5;
    // Two units of columns past the stem, all with ink, make the second bowl of KA; BA goes first
    // if both hold.
    const bool has_second_bowl = past_stem + 3 * unit < picture.width &&
                                 !picture.any(past_stem, past_stem + 2 * unit - 1,
                                              [&](int x) { return !picture.column_has_ink(x, highest, bottom - 1); });
    if (is_crossed || has_second_bowl) {
        replace_first(codes, u"वच", is_crossed ? u'ब' : u'क');
        return;
    }

    std::optional<char16_t> letter;
    // A stroke that climbs more than 2 units from its start is VA. A nearly level one, within 2
    // rows, goes to the outline.
    if (bar.row - highest > 2 * unit)
        letter = u'व';
    else if (lowest - highest <= 2)
        letter = by_top_outline(picture, bar);
    const GlyphNode* before = picture.glyph.prev;
    const bool follows_cut = before && anatomy(*before).segment_kind == SegmentKind::CutLeft;
    // After a glyph marked as `CutLeft` the overhang is not used and VA is the default. Otherwise,
    // with a unit of 5, it must exceed 8 columns for CA.
    choose(codes, u"चवब", letter.value_or(!follows_cut && bar.overhangs(picture, 8 * unit / 5) ? u'च' : u'व'));
}

void rule_tta_da(const GlyphPicture& picture, std::u16string& codes) {
    const auto& lower = picture.parts.lower_box;
    // Leaves out the rows where a sign below joins the letter. With a bar of 4, a box that spans
    // more than 12 rows costs 12, a smaller one 4.
    const int margin = !lower ? 1 : lower->top - lower->bottom > 3 * picture.bar ? 3 * picture.bar : picture.bar;
    const bool is_da = narrows_like_da(picture, body_region(picture, codes, picture.height - margin));
    const std::size_t place = replace_first(codes, is_da ? u"ट" : u"द", is_da ? u'द' : u'ट');
    // A virama after the replaced letter goes too. At the end of the string `codes[place + 1]` is
    // the terminating null, which may be read.
    if (place != codes.npos && codes[place + 1] == kVirama) codes.erase(place + 1, 1);
}

void rule_i_dda(const GlyphPicture& picture, std::u16string& codes) {
    const int unit = picture.unit;
    const int last = picture.width - 1;
    const int bottom = picture.height - 1;
    const auto has_foot = [&](int x) { return picture.column_has_ink(x, bottom / 2 + 1, bottom); };
    // Takes the first unbroken group of columns with ink in the lower half, so that the tests
    // below see the letter's tail and not what stands beside it.
    const int left = picture.find(body_region(picture, codes, bottom).left, last, has_foot);
    const int right = picture.find(left + 1, last - 1, std::not_fn(has_foot)) - 1;
    // A blank row near the bottom, within these columns, parts a dot from the letter.
    const bool has_dot =
        picture.any(bottom - 5 * unit + 1, bottom, [&](int y) { return !picture.row_has_ink(y, left, right); });
    // Near the foot, a first stroke and the gap after it, each wider than a unit, then more ink:
    // the two legs of a RA below.
    const bool has_fork = picture.any(bottom - 2 * unit + 1, bottom, [&](int y) {
        const int start = picture.ink_column(y, left, right);
        const int gap = picture.paper_column(y, start, right);
        const int next = picture.ink_column(y, gap, right);
        return gap - start > unit && next - gap > unit && next <= right;
    });
    if (!has_dot && !has_fork) {
        if (const std::size_t place = replace_first(codes, u"ड", u'इ'); place != codes.npos) codes.erase(place + 1, 1);
    } else if (const std::size_t place = codes.find(u'इ'); place != codes.npos) {
        codes.replace(place, codes[place + 1] == kNukta ? 2 : 1, has_dot ? u"ड\u093C" : u"ड्र");
    }
}

void rule_ta_tta(const GlyphPicture& picture, std::u16string& codes) {
    constexpr std::u16string_view kSecondTa = u"\u094Dत";
    const int unit = picture.unit;
    const Crossbar bar = find_crossbar(picture, codes);
    const int left = bar.body.left;
    // A double TA needs both signs: a row by the stroke that is free for more than 5 units from
    // the left, and a stroke that juts out over what is below it.
    const bool is_doubled = picture.any(std::max(bar.start_row, bar.row - unit), bar.row, [&](int y) {
        return picture.ink_column(y, left, bar.limit) > left + 5 * unit;
    }) && bar.overhangs(picture, 7 * unit / 5);
    const std::size_t place = codes.find(u'त');
    if (place == codes.npos) return;
    const bool reads_doubled = codes.substr(place + 1).starts_with(kSecondTa);
    // Adds or removes the virama and second TA as needed; if the reading already agrees, the codes
    // stay the same.
    codes.replace(place + 1, reads_doubled ? kSecondTa.size() : 0, is_doubled ? kSecondTa : u"");
}

// The bowl of KA is a ring. Some faces draw the conjunct KRA as a KA whose bowl runs out into the stroke of RA, which
// closes in no paper; the classifier then finds the two about as near. Only then is the bowl looked at. Such a KRA
// may also read as the vowel RI, whose curl it resembles, or as a poor KA, with the other two not far behind: then
// too the bowl tells KA from KRA.
void rule_ka_kra(const GlyphPicture& picture, std::u16string& codes) {
    constexpr int kNearCurl = 115;  // per cent of the best distance
    const GlyphNode& glyph = picture.glyph;
    const auto are_near = [&](std::u16string_view first, std::u16string_view second) {
        return is_close_call(glyph, first, kNearCurl) && is_close_call(glyph, second, kNearCurl);
    };
    // RI changes when both KA and KRA are within 115 per cent of the best distance; otherwise it
    // stands.
    if (codes == u"ऋ") {
        if (are_near(u"क", u"क्र")) codes = has_hole_below_headline(picture) ? u"क" : u"क्र";
        return;
    }
    if (!codes.starts_with(u'क') || codes.starts_with(u"क्")) return;
    // The virama and RA go right after the KA, so the signs that follow are kept: कि becomes क्रि.
    const std::u16string kra = std::u16string(codes).insert(1, u"\u094D\u0930");
    const bool is_curl_in_doubt = codes == u"क" && glyph.distance() >= kPoorMatch && are_near(kra, u"ऋ");
    // The hole is looked for last, and so only when the distances leave doubt. A closed bowl
    // leaves KA as it is.
    if ((is_close_call(glyph, kra) || is_curl_in_doubt) && !has_hole_below_headline(picture)) codes = kra;
}

}  // namespace pg::ocr::script::devanagari
