/*
 * Weeds out components by the size and place of their boxes; no reading is consulted. Rows count
 * upward and row 0 is the bottom of the image, so the `top` of a box is its larger row. The two
 * histogram tests look at the whole line in image rows, while the off-band test cuts the line into
 * stretches and counts rows from the line's bottom. Glyphs are freed in place, so a later test
 * sees the shorter line, and a pointer to a glyph should not be kept across a call.
 */
#include "ocr/script/segment/glyph_filters.h"
#include "ocr/script/classify/script_traits.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace pg::ocr::script {
namespace {

constexpr int kCrowded = 200;

// Both sides must be small: with a `side` of 4, a 3 x 4 dot goes, but a 2 x 12 stroke stays, since
// it may be an "l" or a bar.
void drop_up_to(GlyphLine& line, int side) {
    line.free_if([&](const GlyphNode& glyph) { return glyph.width() <= side && glyph.height() <= side; });
}

// How many glyphs have one of their edges in each band of a tenth of the line's height.
struct EdgeHistogram {
    int band_height;
    std::vector<int> counts;

    // The band and its two neighbours together, so that edges scattered across a band's border
    // still count as one row of print. Neighbours beyond either end of the histogram are left out.
    int around(int band) const {
        int sum = 0;
        for (int i = std::max(0, band - 1); i <= band + 1 && i < std::ssize(counts); ++i) sum += counts[i];
        return sum;
    }
};

// Nothing for a line too small or too short to tell.
std::optional<EdgeHistogram> edge_histogram(const GlyphLine& line, int GlyphBox::*edge) {
    // A height of 30 or more also keeps `band_height` at 3 or above, so the divisions by it are
    // defined.
    if (line.box.height() < 30 || line.size() < 5) return std::nullopt;
    const int band_height = line.box.height() / 10;
    // Edges are divided as image rows, not from the line's bottom, so the number of bands depends
    // on how high the line lies. With a top row of 100 and bands of 4 rows there are 27: the top
    // falls in band 25, and band 26 is a spare neighbour for it. `at` throws should a glyph reach
    // far above the line's box.
    EdgeHistogram histogram{band_height, std::vector<int>(std::max(21, line.box.top / band_height + 2))};
    for (const GlyphNode& glyph : line) ++histogram.counts.at(glyph.box.*edge / band_height);
    return histogram;
}

// The outermost bands of inked rows and the gaps next to them, counted from the bottom of the line.
struct OuterBands {
    int low_start = 0;
    int low_end = 0;  // the first row of the gap
    int above_low_gap = 0;
    int high_end = 0;
    int below_high = 0;  // the top row of the gap
    int below_high_gap = 0;
};

OuterBands outer_bands(const GlyphBox& line_box, std::span<GlyphNode* const> glyphs) {
    const int height = line_box.height();
    std::vector<bool> inked(height);
    for (const GlyphNode* glyph : glyphs) {
        // Specks of fewer than 7 pixels do not count as ink here, as one of them could bridge the
        // gap that sets a remnant apart.
        if (glyph->blank || glyph->box.area() < 7) continue;
        const int top = std::min(glyph->box.top - line_box.bottom, height - 1);
        for (int row = std::max(0, glyph->box.bottom - line_box.bottom); row <= top; ++row) inked[row] = true;
    }
    const auto up_to = [&](bool wanted, int row) {
        while (row < height && inked[row] != wanted) ++row;
        return row;
    };
    const auto down_to = [&](bool wanted, int row) {
        while (row > 0 && inked[row] != wanted) --row;
        // The searches from `high_end - 1` and `below_high - 1` may start at -1, which must come
        // out as row 0.
        return std::max(row, 0);
    };
    OuterBands bands;
    bands.low_start = up_to(true, 0);
    bands.low_end = up_to(false, bands.low_start);
    bands.above_low_gap = up_to(true, bands.low_end);
    bands.high_end = down_to(true, height - 1);
    bands.below_high = down_to(false, bands.high_end - 1);
    bands.below_high_gap = down_to(true, bands.below_high - 1);
    return bands;
}

// A flat bar clear of both neighbours' columns, with their bottoms less than a quarter of the
// typical height above its top. At the start or end of the line a bar never qualifies, for want of
// a neighbour.
bool looks_like_underscore(const GlyphNode& glyph, int typical_height) {
    const GlyphBox& box = glyph.box;
    const auto stands_just_above = [&](const GlyphNode& other) {
        return 4 * (other.box.bottom - box.top) < typical_height;
    };
    return box.width() > 5 * box.height() && glyph.prev && glyph.next && glyph.prev->box.right < box.left &&
           glyph.next->box.left > box.right && stands_just_above(*glyph.prev) && stands_just_above(*glyph.next);
}

// The glyph before a dot below, passing over a mark that stands on it: in "ệ" the circumflex may begin left of the
// dot, and it then comes between the letter and the dot.
const GlyphNode* letter_before(const GlyphNode& dot) {
    const GlyphNode* letter = dot.prev;
    const GlyphNode* below = letter ? letter->prev : nullptr;
    const bool stands_on_it = below && letter->box.bottom > below->box.top && letter->box.left <= below->box.right &&
                              letter->box.right >= below->box.left;
    return stands_on_it ? below : letter;
}

bool looks_like_dot_below(const GlyphNode& glyph, int line_height) {
    const GlyphNode* previous = letter_before(glyph);
    if (!previous || glyph.box.bottom == 0) return false;
    const GlyphBox& dot = glyph.box;
    const GlyphBox& letter = previous->box;
    const bool is_close = letter.bottom > line_height / 2 || letter.bottom - dot.top < letter.height() / 2;
    // The ratio is cut to whole per cent: 5 x 7 gives 71 and 9 x 7 gives 128, which both pass,
    // while 7 x 5 gives 140 and fails.
    const bool is_square = std::abs(100 * dot.width() / dot.height() - 100) <= 29;
    const int off_centre = std::abs((dot.left + dot.right) / 2 - (letter.left + letter.right) / 2);
    // Under two letters that touch, as bold print runs them together, the dot stands under one of them.
    const bool is_under_a_pair =
        2 * letter.width() > 3 * letter.height() && dot.left > letter.left && dot.right < letter.right;
    return is_close && is_square && dot.width() < letter.width() / 2 &&
           (off_centre < letter.width() / 5 || is_under_a_pair);
}

// The size limits come first: with a typical height of 30, a 7 x 5 mark passes (28 < 30 and 70 <=
// 75), and one 8 wide does not. A neighbour then serves as the stem if it is narrow, over four
// times as high as the dot, below it and under more than about 60 per cent of its width.
bool looks_like_dot_of_i(const GlyphNode& glyph, int typical_height) {
    const GlyphBox& dot = glyph.box;
    const auto is_its_stem = [&](const GlyphNode* other) {
        if (!other) return false;
        const GlyphBox& stem = other->box;
        return stem.height() >= 2 * stem.width() && 10 * (shared_columns(stem, dot) - 1) > 6 * dot.width() &&
               stem.height() > 4 * dot.height() && dot.bottom > stem.top &&
               3 * (dot.bottom - stem.top) <= typical_height && 10 * (dot.top - stem.bottom + 1) < 15 * typical_height;
    };
    const int longer = std::max(dot.width(), dot.height());
    const int shorter = std::min(dot.width(), dot.height());
    return 4 * longer < typical_height && 10 * longer <= 15 * shorter &&
           (is_its_stem(glyph.prev) || is_its_stem(glyph.next));
}

// Where no ascender is near, the dots and accents of a line form a band of their own. What is left of the line above
// lies higher, or hangs over no letter in particular.
bool sits_on_a_letter(const GlyphNode& mark, int typical_height) {
    const int middle = (mark.box.left + mark.box.right) / 2;
    const auto carries_it = [&](const GlyphNode* other) {
        if (!other || 2 * other->height() < typical_height || 2 * mark.height() > other->height()) return false;
        const int gap = mark.box.bottom - other->box.top;
        return middle >= other->box.left && middle <= other->box.right && gap > 0 && 2 * gap < typical_height;
    };
    return carries_it(mark.prev) || carries_it(mark.next) || (mark.prev && carries_it(mark.prev->prev));
}

void drop_off_band_glyphs(GlyphLine& line, std::span<GlyphNode* const> stretch, Script script, int gap_limit,
                          int typical_height) {
    const ScriptTraits& traits = script_traits(script);
    const int height = line.box.height();
    const int thin = 4 * height / 10;
    const int edge = height / 8;
    // The bands come from this stretch alone, but `height` is that of the whole line, so the
    // limits for a thin band and for the edge are the same in every stretch.
    const OuterBands bands = outer_bands(line.box, stretch);
    const int low_band = bands.low_end - bands.low_start;
    const int high_band = bands.high_end - bands.below_high;
    // The last condition also keeps a stretch with a single band: without ink above the gap,
    // `above_low_gap` equals `height`, and no band is thinner than 0. The comparison with
    // `below_high_gap` does the same for the upper band.
    const bool low_is_off = low_band < thin && bands.above_low_gap - bands.low_end > gap_limit / 2 &&
                            bands.low_start < edge && low_band < height - bands.above_low_gap;
    const bool high_is_off = high_band < thin && height - bands.high_end < edge && high_band < bands.below_high_gap &&
                             bands.below_high - bands.below_high_gap > gap_limit;

    for (GlyphNode* glyph : stretch) {
        const int top = glyph->box.top - line.box.bottom;
        const int bottom = glyph->box.bottom - line.box.bottom;
        // A glyph must lie wholly in the band to go; a descender that reaches down into it belongs
        // to a glyph whose top is higher.
        if (low_is_off && top <= bands.low_end) {
            const bool is_spared = (traits.spares_underscores_and_dots_of_i && top >= bands.low_end - 1 &&
                                    looks_like_underscore(*glyph, typical_height)) ||
                                   (traits.spares_dots_below && looks_like_dot_below(*glyph, height));
            // At most one of the two bands is cleared in a call, since the upper one is considered
            // only where the lower one is not off.
            if (!is_spared) line.freeChar(glyph);
        } else if (!low_is_off && high_is_off && top >= bands.below_high) {
            const bool is_spared = traits.spares_underscores_and_dots_of_i && bottom >= bands.low_end &&
                                   looks_like_dot_of_i(*glyph, typical_height);
            if (!is_spared && !sits_on_a_letter(*glyph, typical_height)) line.freeChar(glyph);
        }
    }
}

}  // namespace

void drop_specks(GlyphLine& line) {
    drop_up_to(line, 2);
}

void drop_small_when_crowded(GlyphLine& line) {
    if (line.size() > kCrowded) drop_up_to(line, 4);
}

void drop_by_height(GlyphLine& line) {
    const int low = line.box.height() / 3;
    line.free_if([&](const GlyphNode& glyph) { return glyph.box.bottom == 0 && glyph.box.top < low; });
}

void drop_glyphs_below_common_bottoms(GlyphLine& line) {
    const auto bottoms = edge_histogram(line, &GlyphBox::bottom);
    if (!bottoms) return;
    // Among equally full bands the lowest wins, which drops the fewest glyphs. With bands of 4
    // rows and the peak in band 3, glyphs whose top is at row 11 or lower go.
    const int peak = static_cast<int>(std::ranges::max_element(bottoms->counts) - bottoms->counts.begin());
    if (bottoms->around(peak) <= line.size() / 2) return;
    line.free_if([&](const GlyphNode& glyph) { return glyph.box.top < peak * bottoms->band_height; });
}

void drop_glyphs_above_common_tops(GlyphLine& line) {
    const auto tops = edge_histogram(line, &GlyphBox::top);
    if (!tops) return;
    int peak = 1;
    // The peak is chosen by the sum of three bands, so the first and last band cannot be one. A
    // tie leaves the lower band in place.
    for (int band = 2; band + 1 < std::ssize(tops->counts); ++band)
        if (tops->around(band) > tops->around(peak)) peak = band;
    if (tops->around(peak) <= line.size() / 2) return;
    line.free_if([&](const GlyphNode& glyph) { return glyph.box.bottom > (peak + 1) * tops->band_height; });
}

void drop_off_band_glyphs(GlyphLine& line, Script script, int gap_limit, int typical_height) {
    // Each stretch of about this many columns is judged by itself, since the line may be skewed.
    constexpr int kStretchWidth = 128;
    const int width = line.box.width();
    const int stretches = std::max(width / kStretchWidth, 2);
    GlyphNode* next = line.first();
    for (int index = 1; index <= stretches && next; ++index) {
        const int edge = line.box.left + index * width / stretches;
        std::vector<GlyphNode*> stretch;
        for (; next && next->box.right <= edge; next = next->next) stretch.push_back(next);
        drop_off_band_glyphs(line, stretch, script, gap_limit, typical_height);
    }
}

}  // namespace pg::ocr::script
