// Lines that chance has strung together from the grain of a photograph.

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "ocr/core/image_ops.h"
#include "ocr/core/run_labeller.h"
#include "ocr/layout/analysis/region_layout.h"

namespace pg::ocr::layout {
namespace {

// A piece of ink that lies in no line's characters, and is no longer either way than this many of the page's
// characters, is a speck.
constexpr int kLongestSpeckInCharacters = 2;
// A side of a line is grainy where specks cover this share of the paper there, in thousandths. The print of a page
// leaves its few specks far apart; a photograph binarises into specks all over.
constexpr int kGrainyPerMille = 10;
// A line with grain on this many of its four sides lies within a photograph. Text beside a photograph, such as its
// caption, meets the grain on one side only.
constexpr int kGrainySidesInPicture = 2;
// Each look at the page finds the lines that the grain around them shows; the specks of those it drops then count as
// grain for the next look.
constexpr int kMostLooks = 4;

// The size of the characters of the regions that hold most of the page's characters. The regions that a
// photograph's grain makes may be many, but they hold few characters, and small ones.
int size_of_most_characters(const Page& page) {
    std::vector<std::pair<int, int>> sizes;  // and the number of characters of that size
    int characters = 0;
    for (const Region* region : page.regions) {
        int count = 0;
        for (const LayoutNode& line : children(*region)) count += childCount(line);
        sizes.emplace_back(region->charSize, count);
        characters += count;
    }
    std::ranges::sort(sizes);
    int smaller = 0;  // characters of this size or smaller
    for (const auto& [size, count] : sizes) {
        smaller += count;
        if (2 * smaller >= characters) return size;
    }
    return 0;
}

// The specks of the page, as ink.
DibImage specks_of(const Page& page, const DibImage& image, int size) {
    DibImage loose = image;
    for (const Region* region : page.regions)
        for (const LayoutNode& line : children(*region))
            for (const LayoutNode& character : children(line)) loose.fill(page.on_page(character), false);
    DibImage specks(image.width(), image.height(), 1, image.dpi());
    const Labelling pieces = label_components(loose);
    const int longest = kLongestSpeckInCharacters * size;
    for (const InkRun& run : pieces.runs) {
        const InkComponent& piece = pieces.components[run.component];
        if (std::max(piece.width(), piece.height()) <= longest)
            specks.fill({run.first, run.row, run.last, run.row}, true);
    }
    return specks;
}

// A side that lies mostly beyond the page's edge is not judged: the few pixels left of it tell nothing.
bool is_grainy(const DibImage& specks, const LayoutRect& side) {
    const auto inside = intersectRect(side, {0, specks.height() - 1, specks.width() - 1, 0});
    if (!inside || 2 * area(*inside) < area(side)) return false;
    return 1000 * std::int64_t{count_ink(specks, *inside)} >= kGrainyPerMille * area(*inside);
}

// The paper on each side of a line reaches as far as the line is high, and at least as far as the page's characters,
// so that a line of a speck or two is judged by enough of it.
bool lies_in_picture(const DibImage& specks, const LayoutRect& line, int size) {
    const int reach = std::max(line.height(), size);
    const int above = line.top + reach, below = line.bottom - reach;
    const std::array sides = {
        LayoutRect{line.left - reach, above, line.right + reach, line.top + 1},
        LayoutRect{line.left - reach, line.bottom - 1, line.right + reach, below},
        LayoutRect{line.left - reach, above, line.left - 1, below},
        LayoutRect{line.right + 1, above, line.right + reach, below},
    };
    return std::ranges::count_if(sides, [&](const LayoutRect& side) { return is_grainy(specks, side); }) >=
           kGrainySidesInPicture;
}

// A region that keeps some of its lines is fitted to them, so that it is not read with the grain. Answers whether a
// line was dropped.
bool drop_lines_in_pictures(Page& page, const DibImage& image, int size) {
    const DibImage specks = specks_of(page, image, size);
    bool dropped_any = false;
    for (Region* region : page.regions) {
        if (region->vertical) continue;
        bool dropped = false;
        for (LayoutNode* line = region->firstChild; line;) {
            LayoutNode* const next = line->next;
            if (lies_in_picture(specks, line->box, size)) {
                page.pool.freeLine(line);
                dropped = true;
            }
            line = next;
        }
        if (!dropped) continue;
        dropped_any = true;
        region->freed = !region->firstChild;
        if (region->freed) continue;
        region->box = region->firstChild->box;
        for (const LayoutNode& line : children(*region)) region->box = united(region->box, line.box);
        finishRegion(*region);
    }
    page.sweep();
    return dropped_any;
}

}  // namespace

void drop_lines_in_pictures(Page& page, const DibImage& image) {
    const int size = size_of_most_characters(page);
    if (size <= 0) return;
    for (int look = 0; look < kMostLooks && drop_lines_in_pictures(page, image, size); ++look) {
    }
}

}  // namespace pg::ocr::layout
