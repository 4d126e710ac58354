/*
 * Merges regions that lie apart but read as one text. Each live region in turn absorbs neighbours
 * until none is left that belongs to it, and is measured again after each, so that the next test
 * sees the grown region. The test depends on which of the two regions asks: the one that absorbs
 * must have at least half the area of the other. Regions in the same direction are compared as
 * parallel blocks, paragraphs or line ends; those in different directions by how the characters or
 * the line of one fit the rows of the other.
 */
#include <algorithm>

#include "ocr/layout/analysis/grouping.h"

namespace pg::ocr::layout {
namespace {

// In quarters, so 5 stands for one and a quarter: beside a block 400 wide, a line of 501 lies
// across columns and one of 500 does not.
constexpr int kMostLineOverBlockInQuarters = 5;

// Whether a region that does not touch another belongs to it all the same.
class Neighbours {
public:
    Neighbours(const Page& page, const Region& region, const Region& other, int size)
        : page_(page), region_(region), other_(other), page_size_(size) {}

    bool belong_together() const {
        if (area(region_.box) < area(other_.box) / 2 || intersects(page_.on_page(region_), page_.on_page(other_)))
            return false;
        // With a page size of 20, type up to 28 is small. A region of 12 then refuses a neighbour
        // of 30, as half of that is still more than 12.
        if (is_small(region_) && !is_small(other_) && other_.charSize / 2 > region_.charSize) return false;
        if (other_.vertical != region_.vertical) return characters_stand_on_the_lines() || continues_one_line();
        return run_parallel() || continues_the_paragraph() || ends_a_line();
    }

private:
    bool is_small(const Region& region) const { return 10 * region.charSize <= 14 * page_size_; }

    // Whole tenths avoid fractions: within 12, sizes of 20 and 24 pass, 20 and 25 do not.
    bool sizes_within(int tenths) const {
        return 10 * std::max(region_.charSize, other_.charSize) <= tenths * std::min(region_.charSize, other_.charSize);
    }

    // A region of one line has a measured gap of 0, so two of them in small type would get a limit
    // of 0 in the tests below; the type size stands in for it.
    int line_gap() const {
        const int measured = std::max(region_.lineGap, other_.lineGap);
        return measured == 0 && is_small(region_) && is_small(other_) ? size_ : measured;
    }

    bool run_parallel() const {
        if (gap_ >= size_ / 2 || !sizes_within(12) || region_.line_count() != other_.line_count()) return false;
        return std::ranges::equal(children(region_), children(other_),
                                  [&](const LayoutNode& own, const LayoutNode& line) {
                                      return 10 * overlapLength(own.box, line.box, !region_.vertical) >=
                                             8 * std::min(own.box.width(), other_.box.width());
                                  });
    }

    // A paragraph's lines are no wider than its block: a single line far wider than a block of lines beside it, such as
    // a headline or a caption set across two or three columns, lies over the next column too, and goes on with none.
    static bool is_across_columns(const Region& line, const Region& block) {
        return line.is_one_line() && block.has_several_lines() &&
               4 * line.box.span_x() > kMostLineOverBlockInQuarters * block.box.span_x();
    }

    bool continues_the_paragraph() const {
        const int narrower = std::min(region_.box.width(), other_.box.width());
        if (alignedGap(region_.box, other_.box, !region_.vertical) >= 2 * line_gap() ||
            10 * shared_columns(region_.box, other_.box) < 8 * narrower || !sizes_within(25) ||
            is_across_columns(region_, other_) || is_across_columns(other_, region_))
            return false;
        // From here both are in large type, and two single lines are never joined. A single line
        // of 40 joins a block of 30 (80 < 90), but one of 45 does not.
        if (is_small(region_) || is_small(other_)) return true;
        // In large type a single line joins a block only when it is not its headline.
        if (region_.is_one_line()) return !other_.is_one_line() && 2 * region_.charSize < 3 * other_.charSize;
        return !other_.is_one_line() || 2 * other_.charSize < 3 * region_.charSize;
    }

    bool ends_a_line() const {
        const LayoutRect& line = other_.box;
        if (!other_.is_one_line() || !overlapsY(region_.box, line) || gap_ >= 2 * line_gap()) return false;
        return gap_along(region_.box, line) <= 3 * line.height() &&
               std::ranges::any_of(children(region_),
                                   [&](const LayoutNode& own) { return covers_rows(own.box, line, 80); });
    }

    // The first or last characters of several lines, which were read as a line of the other direction.
    bool characters_stand_on_the_lines() const {
        if (!other_.is_one_line() || gap_ >= 2 * size_ || turned_.height() > 2 * region_.charSize) return false;
        int in_the_rows = 0, on_lines = 0;
        for (const LayoutNode& character : children(*other_.firstChild)) {
            const LayoutRect box = region_.vertical ? to_vertical_frame(character.box, page_.height)
                                                    : to_page_frame(character.box, page_.height);
            in_the_rows += covers_rows(region_.box, box, 100);
            on_lines += std::ranges::any_of(children(region_),
                                            [&](const LayoutNode& own) { return covers_rows(own.box, box, 100); });
        }
        // Characters outside the region's rows are ignored. Each of the others must lie wholly
        // within the rows of one line, so a character that falls between two lines refuses the
        // match, and at least one must fit.
        return on_lines >= 1 && on_lines == in_the_rows;
    }

    bool continues_one_line() const {
        const bool close =
            sizes_within(12) ? gap_ < (other_.is_one_line() ? 2 * size_ : size_ / 2) : gap_ > 0 && gap_ < size_;
        if (other_.box.height() >= 2 * other_.charSize || !close) return false;
        int level_lines = 0;
        bool all_in_one_row = true;
        for (const LayoutNode& own : children(region_)) {
            level_lines += covers_rows(own.box, turned_, 80);
            if (own.next && shared_rows(own.box, own.next->box) < 0) all_in_one_row = false;
        }
        // Several level lines are accepted only when the region's lines follow each other in one
        // row; otherwise it would be unclear which line goes on.
        return level_lines == 1 || (level_lines >= 2 && all_in_one_row);
    }

    const Page& page_;
    const Region& region_;
    const Region& other_;
    const int page_size_;
    // The members below are computed from those above, in the order of declaration, so that order
    // must be kept. With a page size of 20, regions of 30 and 40 give 30, and 12 and 40 give 20.
    const int size_ = std::max(page_size_, std::min(region_.charSize, other_.charSize));
    const int gap_ = alignedGap(page_.on_page(region_), page_.on_page(other_), region_.vertical);  // along the text
    const LayoutRect turned_ = page_.in_frame(other_, region_.vertical);
};

// Takes the first match in list order, not the nearest. The measures are worked out anew for each
// pair, since the region may have grown since the last call.
Region* find_neighbour(const Page& page, const Region& region, int size) {
    for (Region* other : page.live())
        if (other != &region && Neighbours(page, region, *other, size).belong_together()) return other;
    return nullptr;
}

}  // namespace

bool joinNeighbourRegions(Page& page, int size) {
    const int quarter = std::max(page.width, page.height) / 4;
    bool joined = false;
    for (Region* region : page.live()) {
        const bool long_single_line =
            region->is_one_line() && std::max(region->box.span_x(), region->box.span_y()) >= quarter;
        // On pages with a longer side above about 2000, a long single line does not look for
        // neighbours itself, though another region may still absorb it.
        if (quarter > 500 && long_single_line) continue;
        while (Region* other = find_neighbour(page, *region, size)) {
            // The lines of both end up under one parent, so they must be in the same frame before
            // the merge.
            if (other->vertical != region->vertical) page.toggleRegionFrame(*other);
            absorb_region(*other, *region);
            measureLinePitch(*region);
            joined = true;
        }
    }
    // Absorbed regions are only marked inside the loop, because erasing them there would
    // invalidate the walk over the list.
    page.sweep();
    return joined;
}

}  // namespace pg::ocr::layout
