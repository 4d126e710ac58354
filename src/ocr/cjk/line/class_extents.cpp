/*
 * Collects the sizes of a line's trusted characters by kind and reduces them to usual extents. The
 * samples from sample_classes go to measure_alphanumerics, where the caller's `typical` turns each
 * list into one extent.
 */
#include "ocr/cjk/line/class_extents.h"

#include "ocr/cjk/line/line_context.h"

namespace pg::ocr::cjk {
namespace {

// With 20 pixels across, 11 to 59 down pass.
bool is_fairly_proportioned(const Glyph& glyph, bool sideways) {
    const int across = sideways ? glyph.height() : glyph.width();
    const int down = sideways ? glyph.width() : glyph.height();
    return down < 3 * across && across < 2 * down;
}

int with_ascender(int x_height) {
    return x_height * 133 / 100;
}

}  // namespace

ClassSamples sample_classes(const CjkLineContext& line, int least_height) {
    ClassSamples samples;
    for (const SegHypothesis* entry : line.path) {
        if (!line.trusts(*entry) || entry->height() < least_height) continue;
        if (!is_fairly_proportioned(*entry, line.orientation().sideways())) continue;
        const Code code = entry->code();
        if (is_double_byte(code))
            samples.double_byte.push_back(entry);
        else if (is_one_of(code, "23456789") || (code == '0' && entry->is_tall()))
            samples.digits.add(*entry);
        else if (is_one_of(code, "ABDEFGHJKMNPRTYbdfhkpqy"))
            samples.tall_letters.add(*entry);
        else if (is_one_of(code, "aemnr"))
            samples.short_letters.add(*entry);
    }
    return samples;
}

void measure_alphanumerics(ClassExtents& extents, const ClassSamples& samples, bool letters_lie_across,
                           Extent (*typical)(const ExtentSamples&)) {
    extents.digit = typical(samples.digits);
    if (!samples.tall_letters.empty()) {
        extents.latin = typical(samples.tall_letters);
    } else {
        // Without tall letters, the short ones are scaled up to stand in for them: an x-height of
        // 30 becomes 39.
        extents.latin = typical(samples.short_letters);
        int& side = letters_lie_across ? extents.latin.width : extents.latin.height;
        side = with_ascender(side);
    }
    // Latin letters measured lower than the digits are discarded, and zeros mean that the line has
    // none.
    if (extents.latin.height < extents.digit.height) extents.latin = {};
}

bool joined_ideographs_measure_better(const Extent& single, const Extent& joined) {
    // Cross-multiplied to stay in integers: single pieces are narrower than five sixths of their
    // height and also slimmer in proportion than the joined ones.
    const bool singles_are_halves =
        10 * single.height > 12 * single.width && single.width * joined.height < single.height * joined.width;
    // Fifteen percent of the width, but at least 5 pixels: 5 for a width of 20, 6 for 40.
    const int allowance = 15 * single.width < 500 ? 5 : 15 * single.width / 100;
    return singles_are_halves || (single.width < joined.width && joined.width < single.width + allowance);
}

}  // namespace pg::ocr::cjk
