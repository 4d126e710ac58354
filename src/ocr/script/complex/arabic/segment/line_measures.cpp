// What is measured of a line as a whole: which components are letters, the pen, the teeth, the ascenders, the dots.

#include <cmath>
#include <numeric>
#include <optional>

#include "ocr/script/complex/arabic/segment/passes.h"

namespace pg::ocr::script::arabic {
namespace {

// The mean of the values that `counts`; nothing when there is none.
std::optional<double> mean_of(const std::vector<int>& values, auto counts) {
    // The sum is a double so that the mean keeps its fraction: 3 and 4 give 3.5.
    double sum = 0;
    int count = 0;
    for (const int value : values) {
        if (!counts(value)) continue;
        sum += value;
        ++count;
    }
    // An empty selection gives no value instead of dividing by zero, and each caller chooses its
    // own fallback.
    return count > 0 ? std::optional(sum / count) : std::nullopt;
}

std::optional<double> mean_of(const std::vector<int>& values) {
    return mean_of(values, [](int) { return true; });
}

// A small component with no letter over or under it is a small letter or a sign.
void promote_lone_marks(ArabicLine& line) {
    // Marks and letters are swept together from left to right, and `mark` only moves forward, so
    // both have to come in order of their left edges.
    std::vector<GlyphNode*> marks;
    for (GlyphNode& node : line.glyphs)
        if (is_mark(node)) marks.push_back(&node);

    auto mark = marks.begin();
    for (const GlyphNode* letter : line.letters()) {
        // A mark is alone if at least half its width sticks out to the left of the next letter: 8
        // wide and starting at 100, it is promoted before a letter that starts at 104 but not
        // before one at 103. The inner loop that follows passes over the marks that this letter
        // covers.
        for (; mark != marks.end() && letter->box.left - (*mark)->box.left >= (*mark)->width() / 2; ++mark)
            traits(**mark).is_letter = true;
        while (mark != marks.end() && (*mark)->box.left < letter->box.right) ++mark;
    }
    // These start beyond the last letter. In a line with no letters at all, every mark ends up
    // here and becomes a letter.
    for (; mark != marks.end(); ++mark) traits(**mark).is_letter = true;
}

// Of two letters that share their columns, the one that is really a mark, if either is.
GlyphNode* mark_among(GlyphNode& before, GlyphNode& letter, double mean_height) {
    const GlyphBox& a = before.box;
    const GlyphBox& b = letter.box;
    // When the later one is taller, only the earlier one can be the mark, and then only if it is
    // lower than the mean and not a thin upright. From the next line on, `letter` is known to be
    // no taller than `before`.
    if (b.height() > a.height()) return a.height() < mean_height && 2 * a.width() > a.height() ? &before : nullptr;
    if (b.height() < mean_height) return &letter;
    // A stem more than four times as tall as it is wide, with the other wholly above it, carries
    // that other as its mark.
    if (b.height() > 4 * b.width() && a.bottom > b.top) return &before;

    const bool is_inside = b.left >= a.left && b.right <= a.right;
    if (is_inside && (b.bottom >= a.top || 2 * b.height() <= a.height())) return &letter;
    // Narrow means more than 2.5 times as tall as wide: at a width of 10, a height of 26 counts
    // and 25 does not.
    const bool is_narrow = 10 * b.height() > 25 * b.width();
    // An alef over the tail of a reh that sweeps under it rises as high as the group, over most of its height.
    const bool stands_tall = b.top >= a.top && 2 * b.height() > a.height();
    return is_narrow && !stands_tall && b.left - a.left < 5 && b.right <= a.right ? &letter : nullptr;
}

// Whether `upper` is the smaller and lies wholly over the lower three quarters of `lower`.
bool sits_on_top_of(const GlyphNode& upper, const GlyphNode& lower) {
    // Over a letter 40 high that stands at 0, the upper one must have its bottom at 30 or more.
    return upper.height() < lower.height() && upper.width() < lower.width() &&
           4 * (upper.box.bottom - lower.box.bottom) >= 3 * lower.height();
}

void demote_overlapping_letters(ArabicLine& line, double mean_height) {
    // The letter that reaches furthest right so far, not just the previous one, since a wide
    // letter can still cover others after a short one has ended inside it.
    GlyphNode* furthest = nullptr;
    for (GlyphNode* letter : line.letters()) {
        const int overlap = furthest ? furthest->box.right - letter->box.left : 0;
        const int narrower = furthest ? std::min(letter->width(), furthest->width()) : 0;
        // With the narrower of the two 20 wide, an overlap of 10 or more is judged by `mark_among`
        // alone. An overlap of 5 to 9 goes to the stricter branch, where the position on top must
        // name the same mark.
        if (overlap > 0 && overlap >= narrower / 2) {
            if (GlyphNode* mark = mark_among(*furthest, *letter, mean_height)) traits(*mark).is_letter = false;
        } else if (overlap > 0 && 4 * overlap >= narrower) {
            // A hamza over the alef of a lam-alef can reach well past the ligature's side.
            GlyphNode* upper = sits_on_top_of(*furthest, *letter)   ? furthest
                               : sits_on_top_of(*letter, *furthest) ? letter
                                                                    : nullptr;
            if (upper && mark_among(*furthest, *letter, mean_height) == upper) traits(*upper).is_letter = false;
        }
        // A letter that has just been demoted fails is_letter here, so a mark does not become the
        // measure for the letters after it.
        if (is_letter(*letter) && (!furthest || letter->box.right > furthest->box.right)) furthest = letter;
    }
}

std::vector<Column> column_outlines(const ArabicLine& line, const GlyphNode& letter) {
    // On the map its rows are read directly; off it the map answers paper, as `has_ink` does.
    const bool on_map = line.labels.holds(letter.box);
    const auto has_ink = [&](int x, int y) {
        // Comparing labels leaves out the ink of a neighbour that reaches into the same box.
        return on_map ? line.labels.row(y)[x] == letter.label : line.has_ink(letter, x, y);
    };
    std::vector<Column> columns;
    // A box whose right edge lies before its left would give a negative size, which turns huge as
    // an unsigned number; the maximum stops at zero.
    columns.reserve(std::max(letter.box.right - letter.box.left + 1, 0));
    for (int x = letter.box.left; x <= letter.box.right; ++x) {
        // Both ends close in on the ink. A column without ink ends with `top` and `bottom` both at
        // the bottom of the box, so it still has an entry and the index stays in step with x.
        Column& column = columns.emplace_back(Column{.top = letter.box.top, .bottom = letter.box.bottom});
        while (column.top > column.bottom && !has_ink(x, column.top)) --column.top;
        while (column.bottom < column.top && !has_ink(x, column.bottom)) ++column.bottom;
    }
    return columns;
}

// The heights of the teeth, loops and ascenders along a group's upper outline.
void collect_peaks(const GlyphNode& letter, int stroke, std::vector<int>& heights) {
    // Bumps of 3 or less are left out, so every recorded peak is at least 4.
    const auto record = [&](int height) {
        if (height > 3) heights.push_back(height);
    };
    const Column* peak = nullptr;
    int previous_top = 0;
    // Keeps the highest column since the last valley and records it once the outline falls to
    // within 3 of the baseline. Rises of 5, 18, 10 and 3 give one peak, at the 18; the 10 is still
    // too high to end it.
    for (const Column& column : traits(letter).columns) {
        if (column.top >= previous_top) {
            if (!peak || column.rise() > peak->rise()) peak = &column;
        } else if (peak && column.rise() < 4) {
            // Measured from the upper edge of a stroke lying at the foot of the box, if that is
            // above the baseline: with top 20, baseline 2, foot 0 and stroke 5, the height is 15
            // and not 18.
            record(peak->top - std::max(stroke + letter.box.bottom, peak->baseline));
            peak = nullptr;
        }
        previous_top = column.top;
    }
    // A peak still open at the last column has no valley after it and is measured by its plain
    // rise.
    if (peak) record(peak->rise());
}

}  // namespace

void mark_small_nodes(ArabicLine& line) {
    std::vector<int> heights;
    for (const GlyphNode& node : line.glyphs) heights.push_back(node.height());
    // Marks are part of this mean, as nothing has been told apart yet. With a mean of 40, a node
    // is a letter from a height of 22 or a width of 80; the width keeps long flat strokes among
    // the letters.
    const double mean_height = mean_of(heights).value_or(0);
    for (GlyphNode& node : line.glyphs)
        traits(node).is_letter = 100 * node.height() >= 55 * mean_height || node.width() >= 2 * mean_height;
    promote_lone_marks(line);
    demote_overlapping_letters(line, mean_height);
}

void measure_stroke_width(ArabicLine& line) {
    std::vector<int> count_of_thickness(line.glyphs.box.height());
    for (GlyphNode* letter : line.letters()) {
        // Stored before narrow letters are skipped, because later passes read the columns of every
        // letter.
        const auto& columns = traits(*letter).columns = column_outlines(line, *letter);
        const int height = letter->height();
        // A letter 30 high is skipped at a width of 21 or less: its columns run along an upright
        // and would show the length of that stroke, not its thickness.
        if (10 * letter->width() <= 7 * height) continue;
        for (const Column& column : columns) {
            const bool is_low = column.top - letter->box.bottom <= 95 * height / 100 ||
                                column.bottom - letter->box.bottom <= 75 * height / 100;
            // Spans of half the letter's height or more are not the thickness of a stroke. The
            // limit also keeps the index inside the table, which is as long as the line is high.
            if (is_low && column.span() + 1 < height / 2) ++count_of_thickness[column.span() + 1];
        }
    }
    // `stroke` refers to the measure itself, so the loop writes the result as it goes. Equal
    // counts go to the thicker one: seven columns each of 4 and 5 give 5.
    int& stroke = line.measures.stroke = 0;
    for (int thickness = 1; thickness < std::ssize(count_of_thickness); ++thickness)
        if (count_of_thickness[thickness] >= count_of_thickness[stroke]) stroke = thickness;
}

void measure_stroke_heights(ArabicLine& line) {
    ArabicLineMeasures& measures = line.measures;
    std::vector<int> peaks;
    for (const GlyphNode* letter : line.letters()) {
        const GlyphBox& box = letter->box;
        // Needs columns that measure_stroke_width has filled and trace_baseline has given their
        // baselines.
        const int baseline = traits(*letter).columns.front().baseline;
        // A letter 60 high is left out at widths of 20 to 39, being neither a thin ascender nor a
        // wide group with a readable outline.
        const bool is_middling = 65 * box.height() >= 100 * box.width() && 3 * box.width() >= box.height();
        if (baseline >= box.bottom && baseline <= box.top && !is_middling)
            collect_peaks(*letter, measures.stroke, peaks);
    }

    const auto mean = mean_of(peaks);
    if (!mean) {
        // Without any peak the line's height stands in: 50 gives teeth of 10 and ascenders of 40.
        measures.tooth_height = 2 * line.glyphs.box.height() / 10;
        measures.tall_height = 8 * line.glyphs.box.height() / 10;
        return;
    }
    // The smallest peak cannot exceed the mean, so this group has at least one member and may be
    // dereferenced. The upper group is empty when all peaks are equal, hence its fallback of 0.
    const double lower = *mean_of(peaks, [&](int peak) { return peak <= *mean; });
    const double upper = mean_of(peaks, [&](int peak) { return peak > *mean; }).value_or(0);
    // Peaks of 10, 12 and 30 have a mean of 17.3, a lower mean of 11 and an upper mean of 30. The
    // tooth height becomes 4, from 0.4 times 11, and the tall height 24, from 0.8 times 30, as
    // that exceeds 3.5 times 4.
    measures.tooth_height = std::max(3, static_cast<int>(std::min(0.4 * lower, 0.8 * std::ranges::min(peaks))));
    measures.tall_height = static_cast<int>(std::max(3.5 * measures.tooth_height, 0.8 * upper));
}

void measure_marks(ArabicLine& line) {
    ArabicLineMeasures& measures = line.measures;
    std::vector<int> widths, heights;
    for (const GlyphNode& node : line.glyphs) {
        if (!is_mark(node)) continue;
        widths.push_back(node.width());
        heights.push_back(node.height());
    }
    // Set first as the fallback that both early returns leave in place.
    measures.mark_width = measures.mark_height = measures.stroke;
    if (widths.empty()) return;

    const double mean_width = *mean_of(widths);
    const double mean_height = *mean_of(heights);
    std::vector<int> dot_widths, dot_heights;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // Against a mean of 10, sizes from 4 to 20 count as near. Together with the roundness
        // test, which passes 14 by 10 but not 15 by 10, this keeps long vowel signs and specks out
        // of the dot size.
        const auto is_near = [](int size, double mean) { return size <= 2 * mean && 10 * size >= 4 * mean; };
        const bool is_round = 10 * std::max(widths[i], heights[i]) <= 14 * std::min(widths[i], heights[i]);
        if (!is_round || !is_near(widths[i], mean_width) || !is_near(heights[i], mean_height)) continue;
        dot_widths.push_back(widths[i]);
        dot_heights.push_back(heights[i]);
    }
    int width = static_cast<int>(mean_of(dot_widths).value_or(mean_width));
    const int height = static_cast<int>(mean_of(dot_heights).value_or(mean_height));
    // A width over 1.3 times the height is cut down to the height: 14 by 10 becomes 10 by 10.
    if (13 * height < 10 * width) width = height;

    // One or two dots are weak evidence when they look large: with a stroke of 4, a size of 6 by 6
    // is accepted from three dots, but from two the marks keep the size of the stroke.
    const bool is_doubtful = dot_widths.size() <= 2 && 10 * std::min(width, height) >= 15 * measures.stroke;
    if (is_doubtful) return;
    measures.mark_width = width;
    measures.mark_height = height;
}

void estimate_letter_height(ArabicLine& line) {
    ArabicLineMeasures& measures = line.measures;
    std::vector<int> stems, other_ascenders;
    for (const GlyphNode* letter : line.letters()) {
        const ComplexGlyphNode& glyph = traits(*letter);
        const bool is_stem = glyph.shape == Shape::Stem;
        if (is_stem) stems.push_back(letter->height());
        // Medial stems enter both lists; other letters enter the second only if they rise, stand
        // alone and have marks.
        if (is_stem ? glyph.position == Position::Medial
                    : glyph.extent == Extent::Rises && glyph.position == Position::Isolated && glyph.has_marks())
            other_ascenders.push_back(letter->height());
    }

    const double mean = mean_of(stems).value_or(0);
    // This can empty the list: stems of 20 and 40 with a mark height of 5 both lie 10 from their
    // mean of 30. The mean taken before is then used.
    std::erase_if(stems, [&](int height) { return std::abs(height - mean) > measures.mark_height; });
    double height = mean_of(stems).value_or(mean);
    if (const auto other = mean_of(other_ascenders); other && stems.size() <= 4) {
        // With four stems or fewer, the other ascenders may lower the height by up to one mark
        // height, but never raise it.
        if (*other >= height - measures.mark_height && *other <= height) height = *other;
    }
    // A height under the tall height, which includes the 0 of a line without stems, is replaced by
    // 1.2 times the tall height: 25 gives 30.
    measures.letter_height =
        height < measures.tall_height ? measures.tall_height * 12 / 10 : static_cast<int>(std::lround(height));
}

}  // namespace pg::ocr::script::arabic
