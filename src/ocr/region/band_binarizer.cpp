/*
 * Turns a picture of a band into a 1-bit image whose ink is the text, and removes stripes from
 * such an image. A colour or grey picture is made grey, and classify chooses a threshold from its
 * histogram, sharpening first where the number of edge ends calls for it. The treatment it returns
 * also says whether to invert the result and whether to add strong edges. A 1-bit picture skips
 * the thresholding.
 */
#include "ocr/region/band.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "ocr/core/image_ops.h"
#include "ocr/layout/page_layout.h"

namespace pg::ocr::region {
namespace {

// An 8-bit image of the same size, each pixel of which is value(x, y).
template <typename Value>
DibImage mapped(const DibImage& source, Value value) {
    DibImage result(source.width(), source.height(), 8);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) result.row(y)[x] = static_cast<std::uint8_t>(value(x, y));
    return result;
}

bool is_inner(const DibImage& image, int x, int y) {
    return x > 0 && y > 0 && x < image.width() - 1 && y < image.height() - 1;
}

DibImage toGrey(const DibImage& picture) {
    if (picture.bit_count() < 24) return crop_to_grey(picture, picture.bounds());
    // 32-bit pixels are read as red first and 24-bit pixels as blue first, with green in the
    // middle of both. The 0.5 rounds, since mapped cuts off the fraction: 100.6 becomes 101.
    const int step = picture.bit_count() / 8, red = step == 4 ? 0 : 2;
    return mapped(picture, [&](int x, int y) {
        const std::uint8_t* pixel = picture.row(y) + step * x;
        return 0.299 * pixel[red] + 0.587 * pixel[1] + 0.114 * pixel[2 - red] + 0.5;
    });
}

DibImage sharpen(const DibImage& grey, float weight) {
    return mapped(grey, [&](int x, int y) -> float {
        const int centre = grey.row(y)[x];
        if (!is_inner(grey, x, y)) return centre;
        // Starting from minus the centre leaves the sum of the eight neighbours. An even area of
        // level v becomes (weight - 8) * v, so with 9.6 a level of 100 rises to about 160 and one
        // of 200 is capped at 255.
        int around = -centre;
        for (int row = y - 1; row <= y + 1; ++row)
            around += grey.row(row)[x - 1] + grey.row(row)[x] + grey.row(row)[x + 1];
        return std::clamp(weight * centre - around, 0.0F, 255.0F);
    });
}

// The strength of the edge at each pixel.
DibImage sobel(const DibImage& grey) {
    return mapped(grey, [&](int x, int y) {
        if (!is_inner(grey, x, y)) return 0.0;
        const std::uint8_t *a = grey.row(y - 1) + x, *b = grey.row(y) + x, *c = grey.row(y + 1) + x;
        const int across = (a[1] + 2 * b[1] + c[1]) - (a[-1] + 2 * b[-1] + c[-1]);
        const int up = (a[-1] + 2 * a[0] + a[1]) - (c[-1] + 2 * c[0] + c[1]);
        return std::min(255.0, std::sqrt(across * across + up * up));
    });
}

class Histogram {
public:
    explicit Histogram(const DibImage& grey) {
        for (int y = 0; y < grey.height(); ++y)
            for (int x = 0; x < grey.width(); ++x) ++bins_[grey.row(y)[x]];
    }

    // Of the levels from `first` up to, but without, `end`.
    std::int64_t count(int first = 0, int end = 256) const {
        return std::accumulate(&bins_[0] + first, &bins_[0] + end, std::int64_t{0});
    }
    int mean(int first, int end) const { return static_cast<int>(exact_mean(first, end)); }
    double share(int first, int end) const {
        return static_cast<double>(count(first, end)) / static_cast<double>(count());
    }

    // Midway between the means of the levels below it and above it.
    int isodataThreshold() const {
        int threshold = mean(0, 256);
        // Two values can lead to each other for ever.
        for (int round = 0; round < 256; ++round) {
            // With equal numbers of pixels at 40 and 200 the start is 120, the means are 40 and
            // 200, and 120 stands. An image wholly at 100 settles at 50, so none of it becomes
            // ink.
            const int next = (mean(0, threshold) + mean(threshold, 256)) / 2;
            if (next == threshold) break;
            threshold = next;
        }
        return threshold;
    }

    // The level that best parts those below `end` into two classes.
    int otsuThreshold(int end) const {
        const auto all = static_cast<double>(count(0, end));
        int best = 0;
        double best_score = 0;
        for (int level = 0; level < end; ++level) {
            const auto low = static_cast<double>(count(0, level + 1)), high = all - low;
            const double apart = exact_mean(level + 1, end) - exact_mean(0, level + 1);
            const double score = low == 0 || high == 0 ? 0 : std::ceil(low / all * high / all * apart * apart + 0.5);
            // Ties go to the higher level. With equal numbers at 10 and 50 and an `end` above 50,
            // levels 10 to 49 score the same and 49 is returned.
            if (score < best_score) continue;
            best = level;
            best_score = score;
        }
        return best;
    }

    // On a dark page with still darker print, the mean of its dark levels; otherwise 0.
    int darkPartLimit() const {
        const int middle = mean(0, 132);
        // At least an eighth of the dark pixels must lie more than 20 levels below their mean. The
        // dark levels must also amount to at least 47 per cent of all pixels below 255.
        const bool has_darker_print = middle > 48 && middle < 128 && 8 * count(0, middle - 20) >= count(0, 132);
        return has_darker_print && 100 * count(0, 132) >= 47 * count(0, 255) ? middle : 0;
    }

private:
    double exact_mean(int first, int end) const {
        std::int64_t sum = 0;
        for (int level = first; level < end; ++level) sum += std::int64_t{level} * bins_[level];
        // A zero sum covers the empty range, which would otherwise divide by zero; pixels all at
        // level 0 have that mean anyway.
        return sum == 0 ? 0 : static_cast<double>(sum) / static_cast<double>(count(first, end));
    }

    std::array<int, 256> bins_{};
};

// The least strength at which between 7 and 14 per cent of the pixels are edges, as nearly as four levels allow.
int choose_edge_strength(const Histogram& greys, const Histogram& edges) {
    constexpr int kStrengths[] = {82, 145, 217, 255};
    int level = 2 * greys.count(25, 230) < greys.count() ? 1 : 10 * greys.count(192, 255) < greys.count() ? 0 : 2;
    // The search ends once it has gone both ways; starting at the lowest level counts as having gone down.
    for (bool went_down = level == 0, went_up = false; !went_down || !went_up;) {
        const std::int64_t per_mille = 1000 * edges.count(kStrengths[level]) / edges.count();
        // Up by two and down by one, so a step too far can be taken back. From 217 with 200 per
        // mille it goes to 255; with 50 there, it returns to 217 and stops.
        const int next = std::clamp(per_mille > 139 ? level + 2 : per_mille < 70 ? level - 1 : level, 0, 3);
        if (next == level) break;
        went_down |= next < level;
        went_up |= next > level;
        level = next;
    }
    return kStrengths[level];
}

// The number of places where an edge ends: high for fine, busy print.
int edgeCount(const DibImage& grey, const Histogram& greys) {
    const DibImage edges = sobel(grey);
    const int strength = choose_edge_strength(greys, Histogram(edges));
    int ends = 0;
    for (int y = 0; y + 1 < edges.height(); ++y) {
        const std::uint8_t *row = edges.row(y), *next = edges.row(y + 1);
        // Looks only to the right and at the row below, so a level run of strong pixels counts
        // once, at its right end.
        for (int x = 1; x + 1 < edges.width(); ++x)
            ends += row[x] >= strength && std::max({row[x + 1], next[x - 1], next[x], next[x + 1]}) < strength;
    }
    return ends;
}

DibImage threshold(const DibImage& grey, int level) {
    DibImage binary(grey.width(), grey.height(), 1);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            if (grey.row(y)[x] < level) binary.set_ink(x, y);
    return binary;
}

DibImage threshold_sharpened(const DibImage& grey, float weight, int raise = 0) {
    const DibImage sharp = sharpen(grey, weight);
    return threshold(sharp, Histogram(sharp).isodataThreshold() + raise);
}

// Judged without `margin` rows at the top and at the bottom.
bool is_mostly_ink(const DibImage& binary, int margin) {
    const LayoutRect middle{0, binary.height() - 1 - margin, binary.width() - 1, margin};
    const std::int64_t ink = count_ink(binary, middle);
    // True from just over 11/21 of ink: of 1000 pixels, 524 are enough and 523 are not.
    return 11 * (std::int64_t{middle.width()} * middle.height() - ink) < 10 * ink;
}

struct Treatment {
    DibImage binary;
    bool invert = false;
    bool add_edges = false;
};

Treatment classify(const DibImage& grey) {
    const Histogram greys(grey);
    const auto judged = [&](DibImage binary, bool add_edges = false) {
        const bool invert = is_mostly_ink(binary, (grey.height() - 1) / 5);
        return Treatment{std::move(binary), invert, add_edges};
    };
    const double dark = greys.share(0, 128), bright = greys.share(191, 256);
    const int level = greys.isodataThreshold();

    if (dark > 0.8) {
        const int limit = greys.darkPartLimit();
        return judged(threshold(grey, limit > 0 ? greys.otsuThreshold(limit) : level), limit > 0);
    }
    Treatment plain = judged(threshold(grey, level));
    // The ink here is the background. Raising the level by 10 moves more of the doubtful pixels
    // into it, so they are paper after the inversion.
    if (plain.invert) return {threshold(grey, level + 10), true, true};

    const bool light_page = dark <= 0.15;
    if (bright >= (light_page ? 0.8 : 0.6)) return plain;
    const int edges = edgeCount(grey, greys);
    if (light_page) {
        if (edges <= 1950) return plain;
        // Busier print gets a greater weight. A page with under 6 per cent dark pixels gets a
        // threshold 40 higher, which lets fainter strokes count as ink.
        return {threshold_sharpened(grey, edges > 6000 ? 9.9F : edges > 3000 ? 9.8F : 9.6F, dark < 0.06 ? 40 : 0)};
    }
    if (edges < 2400) return judged(threshold_sharpened(grey, 10.1F));
    return judged(edges <= 6000 ? threshold(grey, std::min(level, 250)) : threshold_sharpened(grey, 9.8F));
}

// Paper with ink on three sides.
void fill_pinholes(DibImage& binary) {
    // Works in place, so a pixel filled here counts for the next: a gap one pixel high, with ink
    // above, below and at its left end, fills from left to right.
    for (int y = 1; y < binary.height() - 1; ++y)
        for (int x = 1; x < binary.width() - 1; ++x)
            if (binary.is_ink(x - 1, y) + binary.is_ink(x + 1, y) + binary.is_ink(x, y - 1) + binary.is_ink(x, y + 1) >=
                3)
                binary.set_ink(x, y);
}

void addEdges(DibImage& binary, const DibImage& grey) {
    const DibImage edges = sobel(grey);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            if (edges.row(y)[x] > 250) binary.set_ink(x, y);
}

}  // namespace

DibImage binarizeTextLine(const DibImage& picture) {
    if (picture.is_binary()) {
        DibImage binary = picture;
        layout::normalizeBackground(binary);
        if (is_mostly_ink(binary, binary.height() / 5)) invert(binary);
        return binary;
    }

    const DibImage grey = toGrey(picture);
    // The histogram's shares divide by the number of pixels, so an empty image must not reach
    // classify.
    if (grey.empty()) return {};
    Treatment treatment = classify(grey);
    // The edges are added last, as an inversion after them would turn them into paper.
    if (treatment.invert)
        invert(treatment.binary);
    else
        fill_pinholes(treatment.binary);
    if (treatment.add_edges) addEdges(treatment.binary, grey);
    // A member of a local variable is not moved implicitly on return; without the move the image
    // would be copied.
    return std::move(treatment.binary);
}

void remove_stripes(DibImage& binary) {
    // A stripe differs from both its neighbours; a column that differs from one only is the edge of something wider.
    std::vector<int> stripes;
    for (int x = 1; x < binary.width() - 1; ++x) {
        int y = 0;
        while (y < binary.height() &&
               (binary.is_ink(x, y) != binary.is_ink(x - 1, y) && binary.is_ink(x, y) != binary.is_ink(x + 1, y)))
            ++y;
        // Only collected here: flipping a column at once would change what the next one is
        // compared with.
        if (y == binary.height()) stripes.push_back(x);
    }
    // Each flipped pixel takes the value that both its neighbours had. The top and bottom rows
    // stay as they are.
    for (const int x : stripes)
        for (int y = 1; y < binary.height() - 1; ++y) binary.set_ink(x, y, !binary.is_ink(x, y));
}

}  // namespace pg::ocr::region
