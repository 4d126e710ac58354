// What the outline of a letter says before it is classified.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "ocr/script/complex/arabic/segment/passes.h"

namespace pg::ocr::script::arabic {
namespace {

int mean_baseline(const ComplexGlyphNode& glyph) {
    int sum = 0;
    for (const Column& column : glyph.columns) sum += column.baseline;
    return sum / static_cast<int>(glyph.columns.size());
}

// With a very broad pen, descenders are shallower for its width.
bool is_heavy_pen(const ArabicLineMeasures& measures) {
    return measures.stroke >= 16 && 2 * measures.stroke >= measures.tall_height;
}

Extent vertical_extent_class(const ComplexGlyphNode& glyph, const ArabicLineMeasures& measures) {
    const double least_depth = (is_heavy_pen(measures) ? 1.6 : 2) * measures.stroke;
    bool descends = false;
    for (const Column& column : glyph.columns) {
        if (!descends && column.depth() >= least_depth && glyph.position != Position::Initial)
            descends = true;
        else if (column.rise() >= measures.tall_height)
            return descends ? Extent::DescendsAndRises : Extent::Rises;
    }
    return descends ? Extent::Descends : Extent::Body;
}

Shape shape_class(const GlyphBox& box, Extent extent) {
    if (box.height() < box.width()) return Shape::Wide;
    const bool rises = extent == Extent::Rises || extent == Extent::DescendsAndRises;
    return rises && 2 * box.width() < box.height() ? Shape::Stem : Shape::Ordinary;
}

void crossing_features(const ArabicLine& line, GlyphNode& letter) {
    const int stroke = line.measures.stroke;
    GlyphBox area = letter.box;
    area.bottom += stroke / 2;
    const int rows = count_crossed_lines(line, letter, area, Direction::Rows, 2);
    const int columns = count_crossed_lines(line, letter, letter.box, Direction::Columns, 2);

    ComplexGlyphNode& glyph = traits(letter);
    glyph.rows_crossed_ratio = 1.0 * rows / area.height();
    glyph.rows_crossed = rows >= std::max(3, (letter.height() - stroke) / 5);
    glyph.columns_crossed = columns >= letter.width() / 4;
    glyph.has_flat_loop = glyph.rows_crossed && glyph.columns_crossed && rows < columns;
}

// A tail begins deep and climbs, as in reh; a bowl begins high, dips and climbs again, as in noon.
Descender descender_shape(const ComplexGlyphNode& glyph, const ArabicLineMeasures& measures) {
    if (glyph.extent != Extent::Descends) return Descender::None;
    const int stroke = measures.stroke;
    const int least_depth = std::max(175 * stroke / 100, stroke + 6);
    const int sunken = glyph.position == Position::Final && is_heavy_pen(measures)
                           ? 1 - stroke
                           : -std::max(12 * stroke / 10, stroke + 1);
    const auto& columns = glyph.columns;
    const int width = static_cast<int>(columns.size());

    int c = 0;
    bool has_tail = false;
    for (bool has_risen = false; c < width && columns[c].rise() < -stroke - 1; ++c) {
        has_risen |= columns[c].rise() >= sunken;
        has_tail |= !has_risen && c > stroke / 2;
    }
    if (c == width) return Descender::None;
    if (has_tail && c > std::min(2 * stroke, 15)) return Descender::Tail;

    int left_rim = columns[c].rise();
    for (; c < width && (columns[c].rise() > sunken || columns[c].depth() < least_depth); ++c)
        left_rim = std::max(left_rim, columns[c].rise());

    for (int right_rim = std::numeric_limits<int>::min(); c < width; ++c) {
        const int rise = columns[c].rise();
        right_rim = std::max(right_rim, rise);
        if (rise >= stroke / 3 && right_rim >= left_rim) return Descender::Bowl;
        if (rise >= stroke / 5 && right_rim > left_rim + (stroke < 6 ? stroke / 2 : 3)) return Descender::Bowl;
    }
    return Descender::None;
}

// In the ligature the meem sticks out to the right of the lam's foot.
bool detect_lam_meem(const GlyphNode& letter, const ArabicLineMeasures& measures) {
    const ComplexGlyphNode& glyph = traits(letter);
    const int width = letter.width();
    const int stroke = measures.stroke;
    if (glyph.extent != Extent::Rises || 15 * width >= 10 * letter.height()) return false;

    int foot = 0;
    for (int highest = 0; foot < width - 1; ++foot) {
        const int rise = glyph.columns[foot].rise();
        highest = std::max(highest, rise);
        const bool has_dropped = highest - rise > measures.tooth_height && rise < (stroke < 16 ? 7 : stroke / 2);
        if (has_dropped && foot > width / 3 && foot > width - 2 * stroke) break;
    }
    const Column& column = glyph.columns[foot];
    return width - 1 - foot > std::max(3, width / 4) || (column.rise() < 0 && column.depth() > stroke);
}

}  // namespace

int count_crossed_lines(const ArabicLine& line, const GlyphNode& node, const GlyphBox& area, Direction direction,
                        int runs) {
    const bool by_rows = direction == Direction::Rows;
    const int shortest_run = runs == 2 ? 2 : 1;
    const int rows = area.top - area.bottom + 1;
    const int columns = area.width();
    if (rows <= 0 || columns <= 0) return 0;
    // The node's ink in the area is read a row at a time, and scanned as it is read; where the area lies on the map
    // its labels are read directly. Down the columns, each column keeps the run that it is in and the runs that it
    // met, which are what a scan down that column alone would hold on reaching the row.
    std::vector<int> length_down(by_rows ? 0 : columns, 0);
    std::vector<int> met_down(by_rows ? 0 : columns, 0);
    int crossed = 0;
    // A line is crossed where the scan meets as many runs of ink as asked for.
    const auto scan_row = [&](const auto& has_ink) {
        if (by_rows) {
            int met = 0;
            for (int x = 0, length = 0; x < columns; ++x) {
                length = has_ink(x) ? length + 1 : 0;
                met += length == shortest_run;
            }
            crossed += met >= runs;
        } else {
            for (int x = 0; x < columns; ++x) {
                length_down[x] = has_ink(x) ? length_down[x] + 1 : 0;
                met_down[x] += length_down[x] == shortest_run;
            }
        }
    };
    const bool on_map = line.labels.holds(area);
    for (int y = 0; y < rows; ++y) {
        const int row = area.bottom + y;
        if (on_map) {
            const int* labels = line.labels.row(row) + area.left;
            scan_row([labels, label = node.label](int x) { return labels[x] == label; });
        } else {
            scan_row([&line, &node, left = area.left, row](int x) { return line.has_ink(node, left + x, row); });
        }
    }
    if (!by_rows) crossed = int(std::ranges::count_if(met_down, [runs](int met) { return met >= runs; }));
    return crossed;
}

void describe_shapes(ArabicLine& line) {
    for (GlyphNode* letter : line.letters()) {
        ComplexGlyphNode& glyph = traits(*letter);
        glyph.mean_baseline = mean_baseline(glyph);
        glyph.extent = vertical_extent_class(glyph, line.measures);
        glyph.shape = shape_class(letter->box, glyph.extent);
        crossing_features(line, *letter);
        if (!joins_left(glyph.position))
            glyph.descender = descender_shape(glyph, line.measures);
        else if (glyph.position == Position::Initial || (letter->next && letter->next->blank))
            glyph.lam_meem = detect_lam_meem(*letter, line.measures);
    }
}

}  // namespace pg::ocr::script::arabic
