#include "ocr/engine/phrase/ink_layers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "ocr/core/image_ops.h"

namespace pg::ocr {
namespace {

constexpr int kLevels = 256;
constexpr std::uint8_t kWhite = 255;
using Histogram = std::array<std::int64_t, kLevels>;

// The grey levels of a neighbourhood, top row first. Outside it lies white paper.
struct GreyPatch {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> levels;

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
    std::uint8_t at(int x, int y) const { return contains(x, y) ? levels[index(x, y)] : kWhite; }
};

// A mark for each pixel of a patch.
using PixelSet = std::vector<bool>;

GreyPatch grey_patch(const DibImage& picture, const LineBox& neighbourhood) {
    const DibImage grey = crop_to_grey(picture, to_bottom_up(neighbourhood, picture.height()));
    GreyPatch patch{grey.width(), grey.height(), {}};
    patch.levels.reserve(static_cast<std::size_t>(patch.width) * patch.height);
    for (int y = 0; y < patch.height; ++y) {
        const std::uint8_t* row = grey.row_from_top(y);
        patch.levels.insert(patch.levels.end(), row, row + patch.width);
    }
    return patch;
}

// The level that parts ink from paper best: the one below which the two classes' means lie farthest apart, weighted
// by the classes' sizes. 0 when all the levels are one.
int paper_threshold(const Histogram& histogram) {
    std::int64_t count = 0, sum = 0;
    for (int level = 0; level < kLevels; ++level) count += histogram[level], sum += level * histogram[level];
    std::int64_t below = 0, below_sum = 0;
    double best = -1;
    int threshold = 0;
    for (int level = 1; level < kLevels; ++level) {
        below += histogram[level - 1];
        below_sum += (level - 1) * histogram[level - 1];
        if (below == 0 || below == count) continue;
        const double apart = static_cast<double>(below_sum) / static_cast<double>(below) -
                             static_cast<double>(sum - below_sum) / static_cast<double>(count - below);
        const double spread = static_cast<double>(below) * static_cast<double>(count - below) * apart * apart;
        if (spread > best) best = spread, threshold = level;
    }
    return threshold;
}

// The middle of the commonest step of eight levels in [from, to): of the paper above the threshold, or of the ink
// below it, which is the body of the lighter ink where there are two, as a stamp covers far more of the paper than the
// strokes of the print that cross it.
int commonest_level(const Histogram& histogram, int from, int to) {
    constexpr int kStep = 8;
    std::int64_t most = -1;
    int level = from;
    for (int step = from; step < to; step += kStep) {
        std::int64_t count = 0;
        for (int one = step; one < std::min(step + kStep, to); ++one) count += histogram[one];
        if (count > most) most = count, level = std::min(step + kStep / 2, to - 1);
    }
    return level;
}

// The mean of each pixel's three by three square, which fills the mottled ink of a stamp and rounds its specks away.
std::vector<std::uint8_t> smoothed(const GreyPatch& patch) {
    std::vector<std::uint8_t> out(patch.levels.size());
    for (int y = 0; y < patch.height; ++y)
        for (int x = 0; x < patch.width; ++x) {
            int sum = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) sum += patch.at(x + dx, y + dy);
            out[patch.index(x, y)] = static_cast<std::uint8_t>((sum + 4) / 9);
        }
    return out;
}

DibImage to_binary(const GreyPatch& patch, const std::vector<std::uint8_t>& levels, int threshold) {
    DibImage binary(patch.width, patch.height, 1);
    for (int y = 0; y < patch.height; ++y)
        for (int x = 0; x < patch.width; ++x)
            if (levels[patch.index(x, y)] < threshold) binary.set_ink(x, patch.height - 1 - y);
    return binary;
}

// The pixels below `threshold`, and those within `reach` of them.
PixelSet below_and_around(const GreyPatch& patch, int threshold, int reach) {
    PixelSet marked(patch.levels.size());
    for (int y = 0; y < patch.height; ++y)
        for (int x = 0; x < patch.width; ++x) {
            if (patch.levels[patch.index(x, y)] >= threshold) continue;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    if (patch.contains(x + dx, y + dy)) marked[patch.index(x + dx, y + dy)] = true;
        }
    return marked;
}

// The patch with the darker print taken out: each pixel of the darker ink gets the mean level of the pixels around it
// that are not, so that a stroke that crosses a letter of the lighter ink is filled with that ink, and one on paper
// becomes paper.
GreyPatch without_darker_ink(const GreyPatch& patch, const PixelSet& darker) {
    constexpr int kFillReach = 3;
    GreyPatch lighter = patch;
    for (int y = 0; y < patch.height; ++y)
        for (int x = 0; x < patch.width; ++x) {
            if (!darker[patch.index(x, y)]) continue;
            int sum = 0, count = 0;
            for (int dy = -kFillReach; dy <= kFillReach; ++dy)
                for (int dx = -kFillReach; dx <= kFillReach; ++dx)
                    if (patch.contains(x + dx, y + dy) && !darker[patch.index(x + dx, y + dy)])
                        sum += patch.at(x + dx, y + dy), ++count;
            lighter.levels[patch.index(x, y)] = count == 0 ? kWhite : static_cast<std::uint8_t>(sum / count);
        }
    return lighter;
}

// Calls `visit(piece, touches_edge)` for each piece of ink (8-connected), or of paper (4-connected), of a 1-bit image,
// with its pixels as (x, y) from the top.
template <typename Visit>
void for_each_piece(const DibImage& binary, bool of_ink, Visit visit) {
    const int width = binary.width(), height = binary.height();
    const auto wanted = [&](int x, int y) { return binary.is_ink(x, height - 1 - y) == of_ink; };
    PixelSet seen(static_cast<std::size_t>(width) * height);
    std::vector<std::pair<int, int>> piece, stack;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            if (seen[at] || !wanted(x, y)) continue;
            piece.clear();
            stack = {{x, y}};
            seen[at] = true;
            bool touches_edge = false;
            while (!stack.empty()) {
                const auto [px, py] = stack.back();
                stack.pop_back();
                piece.push_back({px, py});
                touches_edge |= px == 0 || py == 0 || px == width - 1 || py == height - 1;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = px + dx, ny = py + dy;
                        if ((!of_ink && dx != 0 && dy != 0) || nx < 0 || ny < 0 || nx >= width || ny >= height)
                            continue;
                        const std::size_t next = static_cast<std::size_t>(ny) * width + nx;
                        if (seen[next] || !wanted(nx, ny)) continue;
                        seen[next] = true;
                        stack.push_back({nx, ny});
                    }
            }
            visit(piece, touches_edge);
        }
}

// Clears the pieces of a 1-bit layer that lie mostly beside the darker ink: the soft edges of the print's strokes,
// which are as light as the lighter ink, but follow the print.
void clear_pieces_beside(DibImage& binary, const PixelSet& beside) {
    const int width = binary.width(), height = binary.height();
    for_each_piece(binary, true, [&](const std::vector<std::pair<int, int>>& piece, bool) {
        const auto count = std::ranges::count_if(piece, [&](const auto& pixel) {
            return beside[static_cast<std::size_t>(pixel.second) * width + pixel.first];
        });
        if (2 * static_cast<std::size_t>(count) > piece.size())
            for (const auto& [x, y] : piece) binary.set_ink(x, height - 1 - y, false);
    });
}

// Fills the holes of a 1-bit layer smaller than `largest`: the paper that a mottled ink leaves inside its strokes,
// which is far smaller than the counters of its letters. Gaps between letters reach round them, and stay.
void fill_small_holes(DibImage& binary, std::size_t largest) {
    const int height = binary.height();
    for_each_piece(binary, false, [&](const std::vector<std::pair<int, int>>& piece, bool touches_edge) {
        if (!touches_edge && piece.size() < largest)
            for (const auto& [x, y] : piece) binary.set_ink(x, height - 1 - y);
    });
}

// Whether the ink between the darker threshold and the paper's lies in strokes of its own, as a stamp's does, rather
// than only in the soft edges of dark print, which are as light but no more than a pixel or two wide: a good share of
// it must lie wholly among more of the same.
bool lies_in_solid_strokes(const GreyPatch& patch, const InkLevels& levels) {
    constexpr int kLeastSolidShare = 8;  // of the lighter ink, one part in this many
    const auto is_lighter = [&](int x, int y) {
        const int level = patch.at(x, y);
        return level >= levels.darker_threshold && level < levels.paper_threshold;
    };
    std::int64_t lighter = 0, solid = 0;
    for (int y = 0; y < patch.height; ++y)
        for (int x = 0; x < patch.width; ++x) {
            if (!is_lighter(x, y)) continue;
            ++lighter;
            bool among_lighter = true;
            for (int dy = -1; dy <= 1 && among_lighter; ++dy)
                for (int dx = -1; dx <= 1 && among_lighter; ++dx) among_lighter = is_lighter(x + dx, y + dy);
            solid += among_lighter;
        }
    return lighter > 0 && kLeastSolidShare * solid >= lighter;
}

}  // namespace

std::optional<InkLevels> ink_levels(const DibImage& picture, const LineBox& measured) {
    // The lighter ink is a second ink only when it is clearly lighter than black, and each ink covers a share of the
    // measured ink that no speck or shadow gives.
    constexpr int kLeastLighterInk = 40;
    constexpr int kLeastShare = 20;  // of the ink, one part in this many
    const LineBox box{std::max(0, measured.left), std::max(0, measured.top),
                      std::min(picture.width() - 1, measured.right), std::min(picture.height() - 1, measured.bottom)};
    if (picture.is_binary() || box.width() < 3 || box.height() < 3) return std::nullopt;
    const GreyPatch patch = grey_patch(picture, box);
    if (patch.levels.empty()) return std::nullopt;
    Histogram histogram{};
    for (const std::uint8_t level : patch.levels) ++histogram[level];

    InkLevels levels;
    levels.paper_threshold = paper_threshold(histogram);
    if (levels.paper_threshold == 0) return std::nullopt;
    levels.lighter_ink = commonest_level(histogram, 0, levels.paper_threshold);
    levels.paper = commonest_level(histogram, levels.paper_threshold, kLevels);
    // The darker ink lies well below the body of the lighter one: under half its level.
    levels.darker_threshold = levels.lighter_ink / 2;
    std::int64_t ink = 0, darker = 0;
    for (int level = 0; level < levels.paper_threshold; ++level) {
        ink += histogram[level];
        if (level < levels.darker_threshold) darker += histogram[level];
    }
    // Light print on a dark ground, which these levels would take for ink on paper, is left to the binariser.
    if (3 * ink > 2 * static_cast<std::int64_t>(patch.levels.size())) return std::nullopt;
    levels.two_inks = levels.lighter_ink >= kLeastLighterInk && kLeastShare * darker >= ink &&
                      kLeastShare * (ink - darker) >= ink && lies_in_solid_strokes(patch, levels);
    return levels;
}

std::vector<InkLayer> ink_layers(const DibImage& picture, const LineBox& neighbourhood, const InkLevels& levels,
                                 int line_height) {
    // The darker print's soft edge, and the pieces that lie beside it, reach this far from its dark core.
    constexpr int kDarkerEdge = 1;
    constexpr int kBesideDarker = 4;
    // The lighter ink is thresholded at the paper's threshold, and an eighth of the way from there towards the paper's
    // level and towards the ink's: heavy letters set close part at one and join their broken pieces at another.
    constexpr std::array kEighthsTowardsPaper{0, 1, -1};
    // The paper that a mottled ink leaves inside its strokes is far smaller than the counters of its letters.
    constexpr int kSquaresOfHole = 100;  // of the line's height: a hole is smaller than one part in this many

    if (picture.is_binary() || neighbourhood.width() < 3 || neighbourhood.height() < 3) return {};
    const GreyPatch patch = grey_patch(picture, neighbourhood);
    if (patch.levels.empty()) return {};
    const int paper = levels.paper_threshold;

    std::vector<InkLayer> layers;
    if (levels.two_inks) {
        const GreyPatch lighter =
            without_darker_ink(patch, below_and_around(patch, levels.darker_threshold, kDarkerEdge));
        const std::vector<std::uint8_t> lighter_smoothed = smoothed(lighter);
        const PixelSet beside_darker = below_and_around(patch, levels.darker_threshold, kBesideDarker);
        const auto largest_hole = static_cast<std::size_t>(line_height) * line_height / kSquaresOfHole;
        for (const int eighths : kEighthsTowardsPaper) {
            const int threshold =
                paper + eighths * (eighths > 0 ? levels.paper - paper : paper - levels.lighter_ink) / 8;
            // Smoothing fills the mottled ink and rounds its ragged edges, but may close the narrowest gaps between
            // letters, which filling its holes alone keeps open.
            DibImage smooth = to_binary(patch, lighter_smoothed, threshold);
            clear_pieces_beside(smooth, beside_darker);
            layers.push_back({std::move(smooth)});
            DibImage filled = to_binary(patch, lighter.levels, threshold);
            fill_small_holes(filled, largest_hole);
            clear_pieces_beside(filled, beside_darker);
            layers.push_back({std::move(filled)});
        }
        layers.push_back({to_binary(patch, patch.levels, levels.darker_threshold)});
    }
    layers.push_back({to_binary(patch, smoothed(patch), paper)});
    return layers;
}

}  // namespace pg::ocr
