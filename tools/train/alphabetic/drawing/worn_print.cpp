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

// The columns of each character's ink in the rendered text, by its place in the text: {first, last}, or {width, -1}
// for a character without ink.
std::vector<std::pair<int, int>> columns_of_characters(const render::RenderedText& drawn, std::size_t length) {
    std::vector<std::pair<int, int>> columns(length, {drawn.ink.width, -1});
    for (int y = 0; y < drawn.ink.height; ++y)
        for (int x = 0; x < drawn.ink.width; ++x) {
            const int cluster = drawn.clusters.at(x, y);
            if (cluster == render::kNoCluster || drawn.ink.at(x, y) < 64 || cluster >= static_cast<int>(length))
                continue;
            auto& [first, last] = columns[static_cast<std::size_t>(cluster)];
            first = std::min(first, x);
            last = std::max(last, x);
        }
    return columns;
}

Ink columns_between(const Ink& ink, int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, ink.width - 1);
    if (last < first) return {};
    const Ink part = render::crop(ink, {first, 0, last - first + 1, ink.height});
    const render::Area bounds = render::ink_bounds(part);
    return bounds.width > 0 && bounds.height > 0 ? render::crop(part, bounds) : Ink();
}

}  // namespace

std::vector<WornCharacter> worn_number(render::Font& font, std::u32string_view number,
                                       const PrintConditions& conditions, Random& random) {
    const render::PrintKind& kind = render::pick_print_kind(conditions.old_print_share, conditions.worn_kinds, random);
    render::TextStyle style = pick_style(kind, conditions, random);
    style.degrees = 0;  // the cuts are upright
    style.slant = 0;
    const render::RenderedText drawn = font.render(number, style);
    std::vector<WornCharacter> characters;
    if (!drawn.complete || drawn.ink.values.empty()) return characters;
    const auto columns = columns_of_characters(drawn, number.size());

    const int room = static_cast<int>(std::ceil(0.3 * style.em)) + kMargin;
    const Ink framed = render::crop(drawn.ink, render::Area{0, 0, drawn.ink.width, drawn.ink.height}.grown(room));
    const Ink impressed = render::impressed_as(framed, kind, style.em, random);
    const Ink worn = render::binarise(impressed, render::wear_of(kind, style.em, random), random);
    const int offset = room + (impressed.width - framed.width) / 2;

    for (std::size_t i = 0; i < number.size(); ++i) {
        const auto [first, last] = columns[i];
        if (last < first) continue;
        // Halfway to the ink of the characters on either side, or a margin beyond the number's ends.
        int before = first - room, after = last + room;
        for (std::size_t j = 0; j < number.size(); ++j) {
            if (j == i || columns[j].second < columns[j].first) continue;
            if (columns[j].second < first) before = std::max(before, (columns[j].second + first + 1) / 2);
            if (columns[j].first > last) after = std::min(after, (columns[j].first + last) / 2);
        }
        const Ink clean = columns_between(framed, room + before, room + after);
        const Ink cut = columns_between(worn, offset + before, offset + after);
        characters.push_back({number[i], is_recognisable(cut, clean) ? glyph_bitmap(cut) : ocr::script::GlyphBitmap()});
    }
    return characters;
}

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
