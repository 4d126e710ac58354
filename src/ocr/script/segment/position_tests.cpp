/*
 * Turns a glyph's box into flags that say where it stands on its line, and filters the
 * classifier's candidates by such flags. Marks are settled first; what is no mark is tested
 * against the zones above and below the body, and against the body itself when it reaches neither.
 * A second path runs the same tests after moving the line's rows onto a nearby glyph whose flags
 * are trusted. Rows count upwards, so a larger row is higher on the page. Glyphs are only read
 * here, never changed.
 */
#include "ocr/script/segment/position_tests.h"

#include "ocr/core/language_profile.h"
#include "ocr/script/classify/script_traits.h"

namespace pg::ocr::script {
namespace {

using namespace position;

// Distances grow as a match gets worse, and both limits are exclusive: exactly 1600 already fails.
// The looser 1700 serves only right-hand anchors whose flags come from a reference.
constexpr int kReliableMatch = 1600;
constexpr int kReliableRightAnchor = 1700;

// With a typical glyph of 20 by 30 and no allowance, a box 12 wide and 7 high is slim (96 <= 100
// and 12 < 14), hence a SmallMark; at 5 high, 12 < 10 fails and it is a FlatMark. Empty flags mean
// no mark, and send the caller on to the zone tests.
GlyphPositionFlags mark_size(const GlyphBox& box, const LineGauge& gauge) {
    const int width = box.width();
    const int height = box.height();
    const auto [typical_width, typical_height] = gauge.size;
    const int allowance = script_traits(gauge.script).small_mark_allowance;
    const bool is_slim = 2 * width <= typical_width || (8 * width <= 5 * typical_width && width < 2 * height);
    if (is_slim && height - 1 < (typical_height + 1) / 2 + allowance) return SmallMark;
    return height < typical_height / 2 ? FlatMark : GlyphPositionFlags();
}

// The order of the tests matters, as high wins over low and low over middle. With the base row at
// 100 and an x-height of 20, a top up to 106 is low, and one up to 110 is too if the bottom lies
// at 105 or below.
GlyphPositionFlags mark_place(const GlyphBox& box, const LineGauge& gauge) {
    const LineMetrics& rows = gauge.rows;
    const int x_height = rows.x_height();
    const int high_from = rows.upper_zone() != 0 ? rows.meanRow : rows.ascenderRow - gauge.size.height / 8;
    if (box.top >= high_from) return HighMark;
    if (box.top <= rows.baseRow + x_height / 3 ||
        (box.bottom <= rows.baseRow + x_height / 4 && box.top <= rows.baseRow + x_height / 2))
        return LowMark;
    if (box.top <= rows.meanRow && (box.height() <= box.width() || 5 * box.width() < x_height)) return MiddleMark;
    // The size flag stands without a place, and `class_matches_mask` then accepts that kind of
    // mark at any height.
    return {};
}

// Rise and top must both agree, so a high box that hangs low fails. With an x-height of 20 and an
// upper zone of 9, the rise must be at least 23 and the top more than 5 rows above the mean row.
bool reaches_upper_zone(const GlyphBox& box, const LineMetrics& rows) {
    const int upper = rows.upper_zone();
    const int rise = box.height() - 1;
    const bool is_high_enough =
        rise >= rows.x_height() + (upper + 2) / 3 || (upper == 0 && rise >= 7 * (rows.ascenderRow - rows.baseRow) / 8);
    const bool has_high_top =
        box.top > rows.meanRow + (upper + 1) / 2 || (upper == 0 && box.top >= rows.ascenderRow - box.height() / 6);
    return is_high_enough && has_high_top;
}

bool reaches_lower_zone(const GlyphBox& box, const LineMetrics& rows, int typical_height) {
    const int lower = rows.lower_zone();
    // The bound by typical height needs no lower zone, so a descender is found even where the
    // line's rows show none.
    const bool has_low_bottom =
        (lower != 0 && box.bottom < rows.baseRow - lower / 2) || box.bottom < rows.baseRow - typical_height / 3;
    return box.height() >= rows.x_height() + (lower + 2) / 3 && has_low_bottom;
}

// For a glyph that reaches into neither outer zone.
GlyphPositionFlags body_place(const GlyphBox& box, const LineMetrics& rows) {
    const int upper = rows.upper_zone();
    const int lower = rows.lower_zone();
    const int x_height = rows.x_height();
    const int height = box.height();
    const bool stays_below = box.top < rows.ascenderRow - (upper + 1) / 2;
    const bool stays_above =
        box.bottom > rows.baseRow - lower / 2 || (lower == 0 && box.bottom > rows.baseRow - x_height / 5);
    const bool is_low = (upper != 0 && height < x_height + upper / 2) || height < 7 * x_height / 8;
    if (stays_below && stays_above && is_low) return XHeightBody;
    // As high as the body and a whole outer zone, yet neither zone test held: the box is tall, but
    // the side it sticks out on is unknown.
    if ((upper != 0 && height >= x_height + upper) || (lower != 0 && height >= x_height + lower)) return TallUnplaced;
    return upper >= 1 && height - 1 < x_height ? ShortUnplaced : GlyphPositionFlags();
}

bool is_narrow(const GlyphBox& box, const LineGauge& gauge) {
    const int width = box.width();
    const int height = box.height();
    // Slanting widens a box, hence the italic alternative: at a typical width of 20, a box 12 by
    // 32 is narrow only in italics.
    return width - 1 < height / 4 || (width - 1 < gauge.size.width / 2 && width - 1 < height / 2) ||
           (gauge.italic && 5 * width <= 3 * gauge.size.width && 8 * width <= 3 * height);
}

// Too long to be a mark, but slim and high like a long apostrophe.
bool is_raised_stroke(const GlyphBox& box, const LineGauge& gauge) {
    if (!script_traits(gauge.script).has_raised_strokes) return false;
    return gauge.rows.upper_zone() != 0 && box.width() < 2 * box.height() && box.top >= gauge.rows.meanRow &&
           2 * box.width() <= gauge.size.width && 10 * box.height() < 8 * gauge.size.height;
}

// Its flags are trusted and fix one pair of rows without doubt.
bool shows_rows(const GlyphNode& glyph) {
    // Tall together with Descender does not qualify by itself, because
    // `reference_rows_from_neighbour` puts the base row at the bottom of a Tall glyph, which a
    // descender would drag down.
    const GlyphPositionFlags flags = glyph.positionFlags;
    return !glyph.blank && glyph.has_trusted_flags() &&
           (flags.has(XHeightBody) || flags.has(Tall) != flags.has(Descender));
}

struct Reference {
    const GlyphNode* glyph = nullptr;
    int steps = 0;
};

// A weak anchor counts as three times as far away as it is.
Reference left_reference(const GlyphNode* start) {
    // The 300 stands for "no weak anchor yet"; it also means that, without one, an anchor 300 or
    // more steps away is given up.
    Reference weak{nullptr, 300};
    int steps = 1;
    const GlyphNode* glyph = start;
    for (; glyph; glyph = glyph->prev, ++steps) {
        if (!shows_rows(*glyph)) continue;
        if (glyph->distance() >= kReliableMatch && glyph->flagSource != FlagSource::Reference) continue;
        if (glyph->best_class().anchor) break;
        if (!weak.glyph && glyph->best_class().weak_anchor) weak = {glyph, 3 * steps};
    }
    // A weak anchor at step 2 counts as 6: it loses to an anchor at step 5 and wins against one at
    // step 6. Within the first three steps the walk's own end wins, even when that is the start of
    // the line and so null.
    return steps < 4 || weak.steps > steps ? Reference{glyph, steps} : weak;
}

Reference first_to_the_right(const GlyphNode* start, auto qualifies) {
    Reference found{start, 1};
    while (found.glyph && !(shows_rows(*found.glyph) && qualifies(*found.glyph)))
        found = {found.glyph->next, found.steps + 1};
    return found;
}

const GlyphNode* nearest_reference(const GlyphBox& box, const GlyphNode* prev, const GlyphNode* next,
                                   int typical_height) {
    const Reference left = left_reference(prev);
    if (left.glyph) {
        const Reference anchor = first_to_the_right(next, [](const GlyphNode& glyph) {
            return glyph.flagSource == FlagSource::Reference && glyph.distance() < kReliableRightAnchor &&
                   glyph.best_class().anchor;
        });
        // A tie goes to the right. The search below is less strict than this one, so it may stop
        // at a glyph nearer than `anchor`.
        if (!anchor.glyph || left.steps < anchor.steps) return left.glyph;
    }
    const Reference right = first_to_the_right(next, [](const GlyphNode& glyph) {
        return glyph.flagSource == FlagSource::Reference ||
               (glyph.distance() < kReliableMatch && glyph.best_class().anchor);
    });
    return right.glyph && right.glyph->box.left - box.right < 10 * typical_height ? right.glyph : nullptr;
}

}  // namespace

GlyphPositionFlags vertical_position_flags(const GlyphBox& box, const LineGauge& gauge) {
    if (const GlyphPositionFlags mark = mark_size(box, gauge); !mark.empty()) return mark | mark_place(box, gauge);

    GlyphPositionFlags flags;
    if (reaches_upper_zone(box, gauge.rows)) flags |= Tall;
    if (reaches_lower_zone(box, gauge.rows, gauge.size.height)) flags |= Descender;
    if (flags.empty()) flags = body_place(box, gauge.rows);
    if (is_narrow(box, gauge)) flags |= Narrow;
    if (is_raised_stroke(box, gauge)) flags |= HighMark;
    return flags;
}

LineMetrics reference_rows_from_neighbour(const GlyphNode& neighbour, const LineMetrics& line_rows,
                                          int typical_height) {
    LineMetrics rows = line_rows;
    const auto shift_upper = [&](int by) { rows.ascenderRow += by, rows.meanRow += by; };
    const auto shift_lower = [&](int by) { rows.baseRow += by, rows.descenderRow += by; };
    const GlyphPositionFlags flags = neighbour.positionFlags;
    const GlyphBox& box = neighbour.box;
    const int height = box.height();

    // Each pair of rows moves together, which keeps the line's zone heights until the corrections
    // below cap them.
    if (flags.has_any(XHeightBody | Tall)) {
        shift_lower(box.bottom - rows.baseRow);
        shift_upper(box.top - (flags.has(Tall) ? rows.ascenderRow : rows.meanRow));
        // An upper zone too large for this glyph would squeeze the body: for a Tall glyph 30 high,
        // a zone of 12 (36 > 30) shrinks to 7.
        if (flags.has(Tall) && 3 * rows.upper_zone() > height)
            rows.meanRow = rows.ascenderRow - height / 4;
        else if (flags.has(XHeightBody) && 2 * rows.upper_zone() > height)
            rows.ascenderRow = rows.meanRow + 2 * height / 5;
        rows.descenderRow = std::min(rows.descenderRow, rows.baseRow - rows.x_height() / 3);
    } else if (flags.has(Descender)) {
        shift_upper(box.top - rows.meanRow);
        shift_lower(box.bottom - rows.descenderRow);
        if (3 * rows.upper_zone() > height) rows.ascenderRow = rows.meanRow + height / 3;
    }

    // A line without an upper zone cannot tell body from ascender. The row the neighbour has fixed
    // stays, and the other one moves a quarter of the typical height away.
    if (rows.upper_zone() == 0) {
        if (flags.has_any(XHeightBody | Descender))
            rows.ascenderRow += typical_height / 4;
        else if (flags.has(Tall))
            rows.meanRow -= typical_height / 4;
    }
    if (rows.lower_zone() == 0 && flags.has(Descender)) rows.baseRow += typical_height / 4;
    return rows;
}

GlyphPositionFlags position_flags_near(const GlyphBox& box, const GlyphNode* prev, const GlyphNode* next,
                                       const LineGauge& gauge) {
    LineGauge local = gauge;
    // Only the rows are replaced; the typical size stays the line's. Without a reference the
    // line's own rows serve.
    if (const GlyphNode* reference = nearest_reference(box, prev, next, gauge.size.height))
        local.rows = reference_rows_from_neighbour(*reference, gauge.rows, gauge.size.height);
    return vertical_position_flags(box, local);
}

bool class_matches_mask(const GlyphClass& cls, GlyphPositionFlags mask) {
    const GlyphPositionFlags attributes = cls.attributes;
    if (mask.has_any(SmallMark | FlatMark)) {
        if (!attributes.has(mask.has(FlatMark) ? FlatMark : SmallMark)) return false;
        for (GlyphPositionFlags place : {HighMark, LowMark, MiddleMark})
            if (mask.has(place)) return attributes.has(place);
        return true;
    }
    // The test runs one way: a class may have more zones than the mask asks for, but must have
    // each one asked for.
    for (GlyphPositionFlags zone : {Tall, Descender, XHeightBody})
        if (mask.has(zone) && !attributes.has(zone)) return false;
    // Narrow decides before the unplaced flags, which are then not looked at.
    if (mask.has(Narrow)) return attributes.has(Narrow);
    const bool leaves_the_body = attributes.has_any(Tall | Descender);
    if (mask.has(TallUnplaced)) return leaves_the_body;
    if (mask.has(ShortUnplaced)) return !leaves_the_body || attributes.has(XHeightBody);
    return true;
}

bool class_matches_mask(const GlyphCandidates& candidates, int place, GlyphPositionFlags mask, Language language) {
    const GlyphClass& cls = candidates[place].cls;
    const bool is_ordinal_sign = profile_of(language).raised_letters_mark_ordinals && place == 0 && cls.is_any(u"ao") &&
                                 mask.has_any(SmallMark | FlatMark) && mask.has(HighMark);
    return is_ordinal_sign || class_matches_mask(cls, mask);
}

std::optional<int> first_candidate_matching(const GlyphCandidates& candidates, GlyphPositionFlags mask, int start) {
    for (int place = start; place < candidates.count(); ++place)
        if (class_matches_mask(candidates[place].cls, mask)) return place;
    return std::nullopt;
}

std::optional<int> first_candidate_matching(const GlyphCandidates& candidates, GlyphPositionFlags mask,
                                            Language language, int start) {
    for (int place = start; place < candidates.count(); ++place)
        if (class_matches_mask(candidates, place, mask, language)) return place;
    return std::nullopt;
}

int best_distance_matching(const GlyphCandidates& candidates, GlyphPositionFlags mask) {
    const auto place = first_candidate_matching(candidates, mask);
    // Uses the overload without a language, so raised ordinal letters get no exception here. With
    // a best distance of 800 and no match the result is 1600.
    return place ? candidates[*place].distance : 2 * candidates.best().distance;
}

}  // namespace pg::ocr::script
