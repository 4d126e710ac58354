/*
 * Measures a line from its glyphs: the typical size, the four reference rows, the place of each
 * glyph among these rows, and the slant. The steps build on one another: the size tells letters
 * from marks when rows are sought, and size and rows then go into the gauge by which glyphs are
 * placed. Finding the rows may consult the readings, and placing and slant use them as well, so
 * the glyphs must have been classified by then. Repairs that change glyphs make these values
 * stale, hence the combined refresh.
 */
#include "ocr/script/segment/line_measures.h"
#include "ocr/script/classify/script_traits.h"

#include <algorithm>
#include <limits>

namespace pg::ocr::script {
namespace {

using namespace position;

constexpr int kUnbounded = std::numeric_limits<int>::max();

// The mean of the glyphs' widths or heights that lie strictly between the bounds.
std::optional<int> mean_between(const GlyphLine& line, int (GlyphNode::*measure)() const, int low, int high) {
    int sum = 0;
    int count = 0;
    for (const GlyphNode& glyph : line) {
        const int value = (glyph.*measure)();
        if (glyph.blank || value <= low || value >= high) continue;
        sum += value;
        ++count;
    }
    return count > 0 ? std::optional(sum / count) : std::nullopt;
}

int mean_height(const GlyphLine& line) {
    // The fallback of 1 keeps the bounds derived from it usable on a line without any glyph higher
    // than 4 rows.
    return mean_between(line, &GlyphNode::height, 4, kUnbounded).value_or(1);
}

bool is_tall_enough(const GlyphNode& glyph, int typical_height) {
    return !glyph.blank && 2 * glyph.height() > typical_height;
}

// The runner-up lies more than `tenths` tenths as far as the best candidate.
bool is_clear(const GlyphNode& glyph, int tenths) {
    // With `tenths` at 14, a best distance of 1000 needs a runner-up beyond 1400.
    return tenths * glyph.distance() < 10 * glyph.candidates[1].distance;
}

// On which rows the tops, or the bottoms, of the letters lie. Rows are counted from the lowest one.
class EdgeRows {
public:
    // The line must not be empty. The range starts from the first glyph whether or not it is tall
    // enough, so there is at least one row; if no glyph qualifies, the total and the peak are 0.
    EdgeRows(const GlyphLine& line, int GlyphBox::*edge, int typical_height) {
        int highest = lowest_ = line.first()->box.*edge;
        for (const GlyphNode& glyph : line) {
            if (!is_tall_enough(glyph, typical_height)) continue;
            lowest_ = std::min(lowest_, glyph.box.*edge);
            highest = std::max(highest, glyph.box.*edge);
        }
        counts_.resize(highest - lowest_ + 1);
        for (const GlyphNode& glyph : line) {
            if (!is_tall_enough(glyph, typical_height)) continue;
            ++counts_[glyph.box.*edge - lowest_];
            ++total_;
        }
        peak_ = lowest_busiest(0);
    }

    int size() const { return static_cast<int>(counts_.size()); }
    int total() const { return total_; }
    int peak() const { return peak_; }
    int count(int row) const { return counts_[row]; }
    int in_line(int row) const { return lowest_ + row; }

    // The row is far below the peak, and the next one on holds at most `few`.
    bool is_valley(int row, int next, int few) const {
        return count(next) <= few && count(row) <= count(peak_) / 4 + 1;
    }

    // Of equally busy rows this takes the lowest, while `highest_busiest` takes the highest.
    // `first` must be a row that exists.
    int lowest_busiest(int first) const {
        return static_cast<int>(std::max_element(counts_.begin() + first, counts_.end()) - counts_.begin());
    }
    int highest_busiest(int first, int last) const {
        int busiest = first;
        for (int row = first; row <= last; ++row)
            if (count(row) >= count(busiest)) busiest = row;
        return busiest;
    }

    // The busiest row beyond the first valley at or below `start`.
    std::optional<int> second_peak_below(int start) const {
        for (int row = start; row >= 1; --row)
            if (is_valley(row, row - 1, total_ / 10)) return highest_busiest(0, row - 1);
        return std::nullopt;
    }

private:
    int lowest_ = 0;
    int total_ = 0;
    int peak_ = 0;
    std::vector<int> counts_;
};

std::optional<int> ascender_peak(const EdgeRows& tops, int start) {
    for (int row = start; row + 1 < tops.size(); ++row) {
        // Without a valley, the search gives up waiting more than half way from the peak to the
        // highest top. With the peak at row 10 of 21, that happens at row 15, and the busiest of
        // rows 17 to 20 is taken.
        const bool is_half_way = 2 * (row + 1 - tops.peak()) > tops.size() - tops.peak();
        if (!tops.is_valley(row, row + 1, tops.total() / 10) && !is_half_way) continue;
        if (row + 2 >= tops.size()) break;
        return tops.highest_busiest(row + 2, tops.size() - 1);
    }
    return std::nullopt;
}

void find_upper_rows(const GlyphLine& line, int typical_height, LineMetrics& rows) {
    const EdgeRows tops(line, &GlyphBox::top, typical_height);
    rows.ascenderRow = rows.meanRow = tops.in_line(tops.peak());
    // The main peak may belong to capitals or to small letters. If the highest top lies less than
    // a quarter of the typical height above it, it is the ascender row and the mean row is sought
    // below; otherwise it is the mean row and ascenders are sought above.
    const bool peak_is_ascender = 4 * (tops.size() - 1 - tops.peak()) < typical_height;
    const auto second = peak_is_ascender ? tops.second_peak_below(tops.peak() - typical_height / 8)
                                         : ascender_peak(tops, tops.peak() + typical_height / 8);
    // A second peak needs a twentieth of the tops, and at least one. Failing that, both upper rows
    // stay on the main peak, which the caller takes as a sign to ask the readings.
    if (second && tops.count(*second) >= std::max(1, tops.total() / 20))
        (peak_is_ascender ? rows.meanRow : rows.ascenderRow) = tops.in_line(*second);
}

void find_lower_rows(const GlyphLine& line, int typical_height, LineMetrics& rows) {
    const EdgeRows bottoms(line, &GlyphBox::bottom, typical_height);
    rows.baseRow = rows.descenderRow = bottoms.in_line(bottoms.peak());
    // A peak well above the lowest bottom is the base row, with descenders below it. With a
    // typical height of 32, this holds from row 9 on (36 > 32).
    if (4 * bottoms.peak() > typical_height) {
        const auto second = bottoms.second_peak_below(bottoms.peak() - typical_height / 6);
        if (second && bottoms.count(*second) > 0) rows.descenderRow = bottoms.in_line(*second);
        return;
    }
    // Here the peak lies near the lowest bottom and may itself be the descender row, as in a short
    // word with many descenders. A second peak above it with over a tenth of the bottoms then
    // becomes the base row, and `descenderRow` stays at the main peak.
    for (int row = bottoms.peak() + typical_height / 6; row + 1 < bottoms.size(); ++row) {
        if (!bottoms.is_valley(row, row + 1, bottoms.total() / 8)) continue;
        const int second = bottoms.lowest_busiest(row + 1);
        if (bottoms.count(second) > bottoms.total() / 10) rows.baseRow = bottoms.in_line(second);
        return;
    }
}

struct HeightVotes {
    int tall = 0;
    int low = 0;

    // Strictly more than three to one: 7 low against 2 tall is enough, 3 against 1 is not, and a
    // line without votes says no.
    bool say_small_letters() const { return low > 3 * tall; }
};

HeightVotes height_votes(const GlyphLine& line, auto may_vote) {
    HeightVotes votes;
    for (const GlyphNode& glyph : line) {
        if (glyph.blank || !may_vote(glyph)) continue;
        votes.tall += glyph.best_class().attributes.has(Tall);
        votes.low += glyph.best_class().attributes.has_any(XHeightBody | Descender);
    }
    return votes;
}

// With one upper row only, the readings say whether it tops capitals or small letters.
bool is_line_of_small_letters(const GlyphLine& line) {
    const HeightVotes clear = height_votes(line, [](const GlyphNode& glyph) {
        return is_clear(glyph, 12) && !glyph.best_class().attributes.has(CaseShared);
    });
    if (clear.say_small_letters()) return true;
    // Only when the clear readings are few does a second vote admit the less certain ones,
    // including letters that look alike in both cases. With 4 low and 2 tall the first vote
    // stands, and the answer is no.
    const bool are_too_few = clear.low <= 3 && clear.tall <= 2;
    return are_too_few &&
           height_votes(line, [](const GlyphNode& glyph) { return glyph.distance() < 1700; }).say_small_letters();
}

void mark_reference_glyphs(GlyphLine& line, int typical_height) {
    const auto can_be_reference = [&](const GlyphNode& glyph, int tenths) {
        return is_tall_enough(glyph, typical_height) && glyph.best_class().anchor && is_clear(glyph, tenths);
    };
    const auto make_reference = [](GlyphNode& glyph) {
        glyph.positionFlags = glyph.best_class().attributes;
        glyph.flagSource = FlagSource::Reference;
    };
    // Among capitals an "n" is more likely a damaged one of them.
    const bool mostly_capitals = 10 * std::ranges::count_if(line, &GlyphNode::is_capital) > 8 * line.size();

    int glyphs = 0;
    int references = 0;
    for (GlyphNode& glyph : line) {
        if (glyph.blank) continue;
        ++glyphs;
        // Flags from an earlier measurement are cleared first, so that no glyph is placed by
        // neighbours that are no longer references.
        glyph.positionFlags = {};
        glyph.flagSource = FlagSource::None;
        if (!can_be_reference(glyph, 14) || (mostly_capitals && glyph.reads(u'n'))) continue;
        make_reference(glyph);
        ++references;
    }
    // Under one reference in ten glyphs, a second pass eases the margin from 1.4 to 1.3 and lets
    // "n" in again. Of 30 glyphs, 2 references bring it on and 3 do not.
    if (10 * references >= glyphs) return;
    for (GlyphNode& glyph : line)
        if (can_be_reference(glyph, 13)) make_reference(glyph);
}

// The pixels of glyphs' outlines, and how many continue upward and downward to the right.
struct OutlineLean {
    int outline = 0;
    int rising = 0;
    int falling = 0;

    // An upright stroke has as many outline pixels that continue up to the right as down to the
    // right, so the two counts cancel; a forward slant leaves a surplus of rising ones. The outer
    // columns count as outline only, and a bitmap one column wide is not counted twice.
    void add(const GlyphBitmap& bitmap) {
        const int last = bitmap.width() - 1;
        for (int y = 0; y < bitmap.height(); ++y) {
            const auto row = bitmap.row(y);
            outline += row[0] + (last > 0 ? row[last] : 0);
            for (int x = 1; x < last; ++x) {
                if (!row[x] || is_interior(bitmap, x, y)) continue;
                ++outline;
                rising += bitmap.is_ink(x + 1, y + 1);
                falling += bitmap.is_ink(x + 1, y - 1);
            }
        }
    }
    int per_mille() const { return outline == 0 ? 0 : static_cast<int>((rising - falling) * 1000LL / outline); }

    static bool is_interior(const GlyphBitmap& bitmap, int x, int y) {
        if (y == 0 || y == bitmap.height() - 1) return false;
        const auto is_solid = [&](int row) {
            return bitmap.row(row)[x - 1] && bitmap.row(row)[x] && bitmap.row(row)[x + 1];
        };
        return is_solid(y) && is_solid(y - 1) && is_solid(y + 1);
    }
};

}  // namespace

// Averages twice, so that outliers in the first mean cannot distort the result. Nine glyphs 20
// high and one 100 high give a rough height of 28; only heights from 15 to 83 count the second
// time, which gives 20. Widths are treated alike, starting from limits set by that height.
GlyphSize typical_glyph_size(const GlyphLine& line) {
    const int rough_height = mean_height(line);
    const int height =
        mean_between(line, &GlyphNode::height, rough_height / 2, 3 * rough_height).value_or(rough_height);
    const int default_width = 3 * height / 4;
    const int rough_width = mean_between(line, &GlyphNode::width, height / 4, 2 * height).value_or(default_width);
    const int too_wide = std::min(2 * rough_width, 5 * rough_height / 3);
    return {mean_between(line, &GlyphNode::width, 2 * rough_width / 3, too_wide).value_or(default_width), height};
}

bool has_wide_glyphs(const GlyphLine& line) {
    // There is no upper limit here, unlike in the typical size, because the widest boxes are the
    // very sign of touching letters.
    const auto width = mean_between(line, &GlyphNode::width, typical_glyph_size(line).height / 4, kUnbounded);
    return width && 10 * *width > 13 * mean_height(line);
}

LineMetrics estimate_reference_rows(const GlyphLine& line, int typical_height) {
    LineMetrics rows;
    if (line.empty()) return rows;
    find_upper_rows(line, typical_height, rows);
    find_lower_rows(line, typical_height, rows);
    // Capitals and small letters can both leave a single upper row. If the readings say small
    // letters, the ascender row is raised by a third of the x-height, for example by 6 rows for
    // 18.
    if (rows.upper_zone() == 0 && is_line_of_small_letters(line)) rows.ascenderRow += rows.x_height() / 3;
    return rows;
}

void count_letter_heights(GlyphLine& line, const LineGauge& gauge) {
    mark_reference_glyphs(line, gauge.size.height);
    // In the second round every glyph has placed neighbours on both sides.
    for (int round = 0; round < 2; ++round) {
        for (GlyphNode& glyph : line) {
            // References keep the flags of their class; the others are placed anew in both rounds,
            // the second time with the flags their right-hand neighbours received in the first.
            if (glyph.blank || glyph.flagSource == FlagSource::Reference) continue;
            glyph.positionFlags = position_flags_near(glyph.box, glyph.prev, glyph.next, gauge);
            if (!glyph.positionFlags.empty()) glyph.flagSource = FlagSource::Neighbours;
        }
    }
}

void measure_line_metrics(RecognizerContext& context) {
    context.typical_size = typical_glyph_size(context.line);
    context.metrics = estimate_reference_rows(context.line, context.typical_size.height);
    // The gauge is taken last, once the new size and rows stand in the context.
    count_letter_heights(context.line, line_gauge(context, context.italic));
}

void apply_shape_masks(RecognizerContext& context) {
    for (GlyphNode& glyph : context.line)
        if (!glyph.blank) apply_shape_mask(context, glyph);
}

void refresh_line_metrics(RecognizerContext& context) {
    measure_line_metrics(context);
    apply_shape_masks(context);
}

bool detect_italic(const GlyphLine& line, Script script) {
    const int reliable = script_traits(script).reliable_slant_distance;
    OutlineLean lean;
    for (const GlyphNode& glyph : line)
        if (!glyph.blank && glyph.best_class().shows_slant && glyph.distance() < reliable) lean.add(glyph.bitmap);
    // A moderate lean needs enough evidence: 60 per mille counts as italic with 300 rising pixels,
    // but not with 60. If no reliable glyph was found, all glyphs are measured, and the lean must
    // exceed 100 per mille.
    if (lean.outline > 0) return lean.per_mille() > 70 || (lean.per_mille() > 50 && lean.rising > 100);

    for (const GlyphNode& glyph : line) lean.add(glyph.bitmap);
    return lean.per_mille() > 100;
}

}  // namespace pg::ocr::script
