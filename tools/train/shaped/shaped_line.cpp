/*
 * Renders a text at a random size, slant and weight, wears the picture as print, scanner or camera
 * would, and records which characters the ink pixels came from. The cluster map itself is never
 * worn: it is framed and bulged along with the ink, and the worn pixels are looked up in it
 * afterwards, so a wear step must keep the frame's size and position. One random stream runs
 * through the whole chain, so adding or moving a draw changes what a seed gives. Pieces cut from
 * the line are then matched to clusters and sifted by purity.
 */
#include "tools/train/shaped/shaped_line.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "ocr/image/binarizer.h"
#include "tools/render/degrade.h"
#include "tools/render/real_print.h"
#include "tools/train/glyph_model/samples.h"

namespace pg::train {
namespace {

using render::Ink;
using render::kNoCluster;
using render::Random;

constexpr int kMargin = 16;
// The margin must stay wider than this, so that spread ink is not cut off at the frame.
constexpr int kFarthestSpread = 3;  // pixels that wear may add around a stroke

// The text in a frame of even sides with a margin, its middle rows moved up or down while the outer ones stay:
// taller teeth or shallower bowls, as another typeface would have them.
render::RenderedText reproportioned(const render::RenderedText& drawn, double bulge) {
    // Rounds up to even: a drawn width of 101 gives 134, and so does 102. Halving and doubling
    // again then restores the same size without losing a row or column.
    const int width = (drawn.ink.width + 2 * kMargin + 1) & ~1;
    const int height = (drawn.ink.height + 2 * kMargin + 1) & ~1;
    render::RenderedText framed{Ink(width, height), {width, height, kNoCluster}};
    const int last_row = drawn.ink.height - 1;
    for (int y = 0; y <= last_row; ++y) {
        const double share = (y + 0.5) / drawn.ink.height;
        // The shift is a parabola, nearly nothing at the outer rows and full in the middle. With
        // 100 rows and a bulge of 0.06, row 50 is read from about row 56, but row 0 from row 0.12.
        // The clamp keeps the source inside the drawing.
        const double source = std::clamp(y + 4 * share * (1 - share) * bulge * drawn.ink.height, 0.0, 1.0 * last_row);
        const int upper = static_cast<int>(source);
        const int lower = std::min(upper + 1, last_row);
        const int blend = static_cast<int>(256 * (source - upper));
        for (int x = 0; x < drawn.ink.width; ++x)
            framed.ink.at(kMargin + x, kMargin + y) = static_cast<std::uint8_t>(
                (drawn.ink.at(x, upper) * (256 - blend) + drawn.ink.at(x, lower) * blend) / 256);
        // Clusters are indices into the text and cannot be blended, so they come from the nearer
        // of the two rows.
        std::copy_n(drawn.clusters.row(blend < 128 ? upper : lower), drawn.ink.width,
                    framed.clusters.row(kMargin + y) + kMargin);
    }
    return framed;
}

// Averages blocks of two by two pixels. Sides must be even, or the last row or column is dropped.
Ink halved(const Ink& ink) {
    Ink half(ink.width / 2, ink.height / 2);
    for (int y = 0; y < half.height; ++y) {
        const auto pair = [&](int x, int row) { return ink.at(2 * x, row) + ink.at(2 * x + 1, row); };
        for (int x = 0; x < half.width; ++x)
            half.at(x, y) = static_cast<std::uint8_t>((pair(x, 2 * y) + pair(x, 2 * y + 1)) / 4);
    }
    return half;
}

// The engine's binary of a grey picture, in the frame of `ink`; all paper when the binariser fails.
Ink binarised_by_engine(const render::Grey& grey, const Ink& ink, bool doubled, const LineConditions& conditions) {
    // When `doubled` is set, the picture has half the sides of `ink` and the binariser brings it
    // back to full size.
    ocr::DibImage picture(grey.width, grey.height, 8);
    for (int y = 0; y < grey.height; ++y) std::copy_n(grey.row(y), grey.width, picture.row_from_top(y));

    Ink worn(ink.width, ink.height);
    if (const auto binary = ocr::OcrBinarize(
            picture, {.interpolate = doubled, .copy_black_and_white = conditions.copies_black_and_white})) {
        // The binary counts its rows from the bottom and Ink from the top, hence the flip.
        for (int y = 0; y < worn.height; ++y)
            for (int x = 0; x < worn.width; ++x) worn.at(x, y) = binary->is_ink(x, worn.height - 1 - y) ? 255 : 0;
    }
    return worn;
}

Ink through_camera(const Ink& ink, bool doubled, const LineConditions& conditions, Random& random) {
    // Braced initialisers are evaluated from left to right, so these draws keep a fixed order.
    const render::Camera camera{.paper = static_cast<int>(random.between(170, 250)),
                                .ink = static_cast<int>(random.between(10, 80)),
                                .shade = random.between(0, 0.3),
                                .blur = random.between(0.2, doubled ? 1.0 : 1.2),
                                .noise = random.between(0, 5)};
    return binarised_by_engine(render::photograph(doubled ? halved(ink) : ink, camera, random), ink, doubled,
                               conditions);
}

Ink plainly_worn(const Ink& ink, double em, const LineConditions& conditions, const render::PrintKind* kind,
                 Random& random) {
    // A kind of real print brings its own impression and wear, and the blur from the conditions is
    // then not used.
    if (kind)
        return render::binarise(render::impressed_as(ink, *kind, em, random), render::wear_of(*kind, em, random),
                                random);
    // Blur grows with the type size: at 64 pixels to the em and a limit of 0.022 it lies between
    // 0.32 and 1.41.
    const render::Wear wear{.blur = em * random.between(0.005, conditions.blur),
                            .noise = random.between(0, 0.05),
                            .threshold = random.between(0.33, 0.55)};
    return render::binarise(ink, wear, random);
}

Ink worn_out(const Ink& ink, double em, const LineConditions& conditions, const render::PrintKind* kind,
             Random& random) {
    // A line with a kind of real print is never photographed, though it may still be scanned small
    // below.
    if (!kind && random.chance(conditions.camera_share))
        return through_camera(ink, em >= conditions.doubled_from_em, conditions, random);
    // Small print scanned in black and white is doubled by the engine as it stands.
    const bool scanned_small = conditions.doubled_scan_share > 0 && em >= conditions.doubled_from_em &&
                               random.chance(conditions.doubled_scan_share);
    if (!scanned_small) return plainly_worn(ink, em, conditions, kind, random);
    // The em is halved with the picture, so that wear stays in proportion to the strokes.
    return binarised_by_engine(render::scan(plainly_worn(halved(ink), em / 2, conditions, kind, random)), ink, true,
                               conditions);
}

// The cluster at a pixel, or the nearest one where wear has spread the ink.
int cluster_near(const render::Raster<std::int16_t>& starts, int x, int y) {
    // Squares of growing reach are searched, so the first hit is among the closest. Ink farther
    // than this from any cluster counts as noise.
    for (int reach = 0; reach <= kFarthestSpread; ++reach)
        for (int row = y - reach; row <= y + reach; ++row)
            for (int column = x - reach; column <= x + reach; ++column)
                if (starts.contains(column, row) && starts.at(column, row) != kNoCluster) return starts.at(column, row);
    return kNoCluster;
}

// A character that drew nothing of its own belongs to the cluster before it.
std::vector<Cluster> find_clusters(std::u32string_view text, const render::Raster<std::int16_t>& starts) {
    // The raster holds the text index at which a pixel's cluster starts, so an index that is found
    // there begins a cluster.
    std::vector<bool> is_start(text.size());
    for (const int start : starts.values)
        if (start != kNoCluster) is_start[start] = true;

    std::vector<Cluster> clusters;
    for (int i = 0; i < std::ssize(text); ++i) {
        // If only characters 0 and 3 of "ab c" start a cluster, b joins a as {0, 2}, the space is
        // skipped and c becomes {3, 1}. A character that drew nothing right after a space joins no
        // cluster, since the one before no longer reaches it.
        if (is_start[i])
            clusters.push_back({.start = i, .length = 1});
        else if (text[i] != U' ' && !clusters.empty() && clusters.back().start + clusters.back().length == i)
            ++clusters.back().length;
    }
    return clusters;
}

// A worn kind of real print for the line, or null for the usual wear. Lines too small for a kind's wear keep theirs.
const render::PrintKind* pick_worn_kind(const LineConditions& conditions, double em, Random& random) {
    if (conditions.worn_share <= 0) return nullptr;
    const render::PrintKind& kind = render::pick_print_kind(conditions.worn_share, conditions.worn_kinds, random);
    // The first kind in the table stands for the usual wear and is known by its address, so the
    // pick must refer to the table itself and not to a copy.
    return &kind == render::print_kinds().data() || em < kind.smallest_em ? nullptr : &kind;
}

}  // namespace

std::optional<ShapedLine> print_line(render::Font& font, std::u32string_view text, const LineConditions& conditions,
                                     Random& random) {
    // The size is drawn evenly on a logarithmic scale: between 32 and 96 the middle draw gives
    // about 55, not 64, so small sizes are as well covered as large ones.
    render::TextStyle style{
        .em = conditions.smallest_em * std::pow(conditions.largest_em / conditions.smallest_em, random.between(0, 1)),
        .stretch = 1 + random.within(conditions.stretch),
        .slant = random.within(conditions.slant),
        .degrees = random.within(conditions.degrees),
        .weight = random.between(-0.5, 1) * conditions.weight,
        .features = conditions.features,
        .language = conditions.language,
        .reordered_apart = conditions.reordered_apart};
    // Needs the size drawn above, and must come before rendering because the kind changes the
    // weight.
    const render::PrintKind* kind = pick_worn_kind(conditions, style.em, random);
    if (kind) style.weight += kind->weight.draw(random);
    const render::RenderedText drawn = font.render(text, style);
    if (!drawn.complete || drawn.ink.values.empty()) return std::nullopt;

    const render::RenderedText framed = reproportioned(drawn, random.within(conditions.proportions));
    const Ink worn = worn_out(framed.ink, style.em, conditions, kind, random);
    const render::Area area = render::ink_bounds(worn);
    // Also catches a failed binarisation, which leaves an empty picture.
    if (area.empty()) return std::nullopt;

    ShapedLine line{.text = std::u32string(text),
                    .em = style.em,
                    .image = glyph_bitmap(render::crop(worn, area)),
                    .clusters = find_clusters(text, drawn.clusters),
                    .cluster_at = {area.width, area.height, kNoCluster}};
    // Clusters are found in the raster as drawn, before rows are resampled, so a start that is met
    // in the framed raster has its place here.
    std::vector<std::int16_t> place_of_start(text.size());
    for (std::int16_t place = 0; const Cluster& cluster : line.clusters) place_of_start[cluster.start] = place++;
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            if (!line.image.is_ink(x, y)) continue;
            // The image counts rows from the bottom and the raster from the top: with an area at y
            // 20 and 50 rows high, image row 0 is raster row 69.
            const int start = cluster_near(framed.clusters, area.x + x, area.y + area.height - 1 - y);
            // Noise stays in the image but is credited to no cluster.
            if (start == kNoCluster) continue;
            line.cluster_at.at(x, y) = place_of_start[start];
            ++line.clusters[place_of_start[start]].ink;
        }
    }
    return line;
}

std::vector<Owner> ShapedLine::owners_of(const ocr::script::GlyphBitmap& piece, int left, int bottom) const {
    // The map is sorted by place, which gives the owners the order of the text.
    std::map<int, int> pixels_of_place;
    for (int y = 0; y < piece.height(); ++y)
        for (int x = 0; x < piece.width(); ++x)
            if (piece.is_ink(x, y) && cluster_at.contains(left + x, bottom + y))
                ++pixels_of_place[cluster_at.at(left + x, bottom + y)];
    // Noise is dropped as an owner but still counts in the ink of the piece, so the shares of a
    // piece may add up to less than 1.
    pixels_of_place.erase(kNoCluster);

    const double piece_ink = piece.ink_count();
    std::vector<Owner> owners;
    // No division by zero arises: a place found here has at least one pixel counted in its
    // cluster. With 150 of a piece's 200 pixels, out of a cluster of 160, the shares are 0.75 and
    // 0.94.
    for (const auto& [place, pixels] : pixels_of_place)
        owners.push_back({clusters[place], pixels, pixels / piece_ink, 1.0 * pixels / clusters[place].ink});
    return owners;
}

std::vector<Cluster> held_clusters(const std::vector<Owner>& owners, const Purity& purity) {
    std::vector<Cluster> held;
    // Starts as the whole piece and loses what the held clusters own, so noise and fragments
    // remain. By default, a fragment that makes up 0.3 of the piece voids it, while one of 0.2 is
    // tolerated.
    double foreign = 1;
    for (const Owner& owner : owners) {
        if (owner.share_of_cluster < purity.least_of_cluster) continue;
        held.push_back(owner.cluster);
        foreign -= owner.share_of_piece;
    }
    return foreign <= purity.most_foreign ? held : std::vector<Cluster>();
}

}  // namespace pg::train
