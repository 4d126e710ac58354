#include "tools/train/alphabetic/drawing/worn_print.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "tools/render/degrade.h"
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

// Scales the ink by a smooth random field, so that hairlines break here and serifs clog there.
void ink_unevenly(Ink& ink, double grain, double strength, Random& random) {
    render::Raster<float> field(static_cast<int>(ink.width / grain) + 2, static_cast<int>(ink.height / grain) + 2);
    for (float& value : field.values) value = random.bell();
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x) {
            if (ink.at(x, y) == 0) continue;
            const double gain = 1 + strength * coverage_at(field, x / grain, y / grain);
            ink.at(x, y) = static_cast<std::uint8_t>(std::clamp(ink.at(x, y) * gain, 0.0, 255.0));
        }
    }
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

enum class Impression {
    Sharp,
    Heavy,  // metal type on rough paper: the ink spreads unevenly
    Faint,  // the same with too little ink: hairlines break
};

Impression pick_impression(const PrintConditions& conditions, Random& random) {
    if (!random.chance(conditions.old_print_share)) return Impression::Sharp;
    return random.chance(0.5) ? Impression::Heavy : Impression::Faint;
}

render::TextStyle pick_style(Impression impression, const PrintConditions& conditions, Random& random) {
    const double smallest_em = std::max(conditions.smallest_em, impression == Impression::Sharp ? 0.0 : 28.0);
    // A scanned page lies straight, and its stems are plain bars; a slight turn gives them steps.
    const double crookedness = random.chance(0.35) ? 0.1 : 1;
    render::TextStyle style{
        .em = smallest_em * std::pow(conditions.largest_em / smallest_em, random.between(0, 1)),
        .stretch = 1 + random.within(conditions.stretch),
        .slant = crookedness * random.within(conditions.proportions),
        .degrees = crookedness * random.within(2),
        .weight = random.between(-0.1, 0.2) * conditions.proportions,
    };
    if (impression == Impression::Heavy) style.weight = random.between(0, 0.03);
    if (random.chance(0.2)) style.features = "onum";
    return style;
}

Ink worn(Ink ink, Impression impression, double em, Random& random) {
    render::Wear wear{.blur = random.between(0.2, 0.9),
                      .noise = std::max(0.0, random.between(-0.02, 0.07)),
                      .threshold = random.between(0.33, 0.56)};
    if (impression != Impression::Sharp) {
        const double grain = em * random.between(0.05, 0.14);
        ink_unevenly(ink, grain, random.between(0.1, 0.35), random);
        wear.blur = em * random.between(0.012, 0.028);
        wear.noise = random.between(0.02, 0.09);
    }
    if (impression == Impression::Faint) wear.threshold = random.between(0.5, 0.66);
    return render::binarise_and_crop(ink, wear, random);
}

}  // namespace

ocr::script::GlyphBitmap worn_print(render::Font& font, std::u32string_view text, double tracking,
                                    const PrintConditions& conditions, Random& random) {
    const Impression impression = pick_impression(conditions, random);
    render::TextStyle style = pick_style(impression, conditions, random);
    style.tracking = tracking;
    const render::RenderedText drawn = font.render(text, style);
    if (!drawn.complete || drawn.ink.values.empty()) return {};

    const Ink ink = worn(reproportioned(drawn.ink, conditions.proportions, random), impression, style.em, random);
    return is_recognisable(ink, drawn.ink) ? glyph_bitmap(ink) : ocr::script::GlyphBitmap();
}

}  // namespace pg::train
