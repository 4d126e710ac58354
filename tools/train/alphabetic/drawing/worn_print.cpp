#include "tools/train/alphabetic/drawing/worn_print.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "tools/render/real_print.h"
#include "tools/train/glyph_model/samples.h"

namespace pg::train {
namespace {

using render::Ink;
using render::Random;

constexpr int kMargin = 4;

float coverage_at(const auto& raster, double x, double y) {
    const int left = static_cast<int>(std::floor(x));
    const int top = static_cast<int>(std::floor(y));
    const auto at = [&](int column, int row) {
        return raster.contains(column, row) ? double(raster.at(column, row)) : 0;
    };
    const auto along = [&](int row) { return std::lerp(at(left, row), at(left + 1, row), x - left); };
    return static_cast<float>(std::lerp(along(top), along(top + 1), y - top));
}

// Moves the middle of the glyph while its edges stay: a higher crossbar, a longer ascender, a wider bowl. This is
// most of what one typeface has over another, so it stands in for the faces that are not among the training fonts.
// The shift by a fraction of a pixel varies how the strokes fall on the grid.
Ink reproportioned(const Ink& ink, double proportions, Random& random) {
    const auto mapping = [&](int size, double bulge) {
        const double phase = random.within(0.5);
        std::vector<double> source;
        for (int i = -kMargin; i < size + kMargin; ++i) {
            const double share = std::clamp((i + 0.5) / size, 0.0, 1.0);
            source.push_back(i + phase + 4 * share * (1 - share) * bulge * size);
        }
        return source;
    };
    const std::vector<double> columns = mapping(ink.width, random.within(proportions * 0.6));
    const std::vector<double> rows = mapping(ink.height, random.within(proportions));
    Ink result(static_cast<int>(columns.size()), static_cast<int>(rows.size()));
    for (int y = 0; y < result.height; ++y)
        for (int x = 0; x < result.width; ++x)
            result.at(x, y) = static_cast<std::uint8_t>(coverage_at(ink, columns[x], rows[y]));
    return result;
}

// Bands of rows that hold ink: two for "i" and "é", three for "ế" in most fonts.
int inked_bands(const Ink& ink, int least_coverage) {
    int bands = 0;
    bool was_inked = false;
    for (int y = 0; y < ink.height; ++y) {
        const bool is_inked = *std::max_element(ink.row(y), ink.row(y) + ink.width) >= least_coverage;
        bands += is_inked && !was_inked;
        was_inked = is_inked;
    }
    return bands;
}

double ink_mass(const Ink& ink) {
    return std::accumulate(ink.values.begin(), ink.values.end(), 0.0);
}

bool is_recognisable(const Ink& worn, const Ink& clean) {
    if (worn.values.empty()) return false;
    const bool kept_height = worn.height >= 0.9 * clean.height - 2;
    const bool kept_width = worn.width >= 0.75 * clean.width - 2;
    return kept_height && kept_width && ink_mass(worn) >= 0.6 * ink_mass(clean) &&
           inked_bands(worn, 128) <= inked_bands(clean, 64) + 1;
}

render::TextStyle pick_style(const render::PrintKind& kind, const PrintConditions& conditions, Random& random) {
    const double smallest_em = std::max(conditions.smallest_em, kind.smallest_em);
    // A scanned page lies straight, and its stems are plain bars; a slight turn gives them steps.
    const double crookedness = random.chance(0.35) ? 0.1 : 1;
    render::TextStyle style{
        .em = smallest_em * std::pow(conditions.largest_em / smallest_em, random.between(0, 1)),
        .stretch = 1 + random.within(conditions.stretch),
        .slant = crookedness * random.within(conditions.proportions),
        .degrees = crookedness * random.within(2),
        .weight = random.between(-0.1, 0.2) * conditions.proportions + kind.weight.draw(random),
    };
    if (random.chance(0.2)) style.features = "onum";
    return style;
}

}  // namespace

ocr::script::GlyphBitmap worn_print(render::Font& font, std::u32string_view text, double tracking,
                                    const PrintConditions& conditions, Random& random) {
    const render::PrintKind& kind = render::pick_print_kind(conditions.old_print_share, conditions.worn_kinds, random);
    render::TextStyle style = pick_style(kind, conditions, random);
    style.tracking = tracking;
    const render::RenderedText drawn = font.render(text, style);
    if (!drawn.complete || drawn.ink.values.empty()) return {};

    const Ink ink =
        render::printed_as(reproportioned(drawn.ink, conditions.proportions, random), kind, style.em, random);
    return is_recognisable(ink, drawn.ink) ? glyph_bitmap(ink) : ocr::script::GlyphBitmap();
}

}  // namespace pg::train
