/*
 * Merges lines that share a row, and takes smaller regions into the larger one whose text they
 * continue. Both line passes move characters with merge_line, which frees the emptied line. The
 * region pass asks a Container about each candidate and absorbs it at once, so later candidates
 * are tested against the grown region. Ratios are kept in integers by scaling both sides, and
 * regions of different direction are compared in the page's frame.
 */
#include <algorithm>

#include "ocr/layout/analysis/grouping.h"

namespace pg::ocr::layout {
namespace {

// `from` must not be used after this call.
void merge_line(NodePool& pool, LayoutNode& from, LayoutNode& into) {
    mergeChildrenByLeft(from, into);
    fitBoxToChildren(into);
    pool.freeLine(&from);
}

// Decides which of the regions that reach into one region's box are really part of it.
class Container {
public:
    Container(const Page& page, const Region& region, int size) : page_(page), region_(region), size_(size) {}

    // Equal areas and line counts pass. With a charSize of 20, another region may have up to 30,
    // but only if its direction differs; in the same direction it may not exceed 20.
    bool holds(const Region& other) const {
        if (!intersects(page_.on_page(region_), page_.on_page(other)) || area(other.box) > area(region_.box) ||
            other.line_count() > region_.line_count() || 2 * other.charSize > 3 * region_.charSize)
            return false;
        if (other.vertical != region_.vertical) return lies_on_the_lines(other);
        return other.charSize <= region_.charSize && continues_the_lines(other);
    }

private:
    enum class Contact { None, Touching, Aligned };

    bool continues_the_lines(const Region& other) const {
        // With a size of 20 this needs a charSize of at most 28 in the other region and more than
        // 28 in this one.
        const bool beside_larger_type = 10 * other.charSize <= 14 * size_ && 14 * size_ < 10 * region_.charSize;
        int inside = 0, touching = 0, aligned = 0;
        for (const LayoutNode& line : children(other)) {
            inside += intersects(line.box, region_.box);
            const Contact contact = first_contact(line.box, beside_larger_type);
            touching += contact == Contact::Touching;
            aligned += contact == Contact::Aligned;
        }
        // The two kinds of contact are not added up: of three lines inside, two touching and one
        // aligned fail both tests. Aligned lines must equal the number inside while that is below
        // 10; with 12 inside, 6 are enough.
        if (touching > 0 && touching == inside) return true;
        return aligned > 0 && (inside < 10 ? aligned == inside : 2 * aligned >= inside);
    }

    // The first line with either contact decides, so an aligned line hides a later one that
    // touches.
    Contact first_contact(const LayoutRect& line, bool beside_larger_type) const {
        for (const LayoutNode& own : children(region_)) {
            const bool is_picture = own.box.height() == first_height_ && first_height_ > 250;
            if (is_picture) continue;
            if (intersects(own.box, line)) return Contact::Touching;
            if (is_aligned(own.box, line, beside_larger_type)) return Contact::Aligned;
        }
        return Contact::None;
    }

    bool is_aligned(const LayoutRect& own, const LayoutRect& line, bool beside_larger_type) const {
        if (!overlapsY(own, line) || overlapsX(own, line)) return false;
        const int shared = overlapLength(own, line, !region_.vertical), gap = alignedGap(own, line, region_.vertical);
        if (10 * shared < (beside_larger_type ? 3 : 5) * line.height() || gap > 2 * region_.charSize) return false;
        if (10 * line.height() > 12 * std::max(region_.charSize, own.height())) return false;
        if (10 * shared >= 3 * own.height()) return true;
        return beside_larger_type && line.height() < own.height() && (10 * shared >= 2 * own.height() || gap < 6);
    }

    // A region of the other direction, every character of which lies on one of the lines.
    bool lies_on_the_lines(const Region& other) const {
        if (coverClass(page_.on_page(region_), page_.on_page(other), 95, true) != Overlap::Covered) return false;
        const auto is_on_a_line = [&](const LayoutNode& character) {
            // Characters of a vertical region are in its own frame and must be turned before they
            // are compared with lines on the page.
            const LayoutRect box = other.vertical ? to_page_frame(character.box, page_.height) : character.box;
            return std::ranges::any_of(children(region_), [&](const LayoutNode& own) {
                return coverClass(page_.on_page(own), box, 90, !region_.vertical) == Overlap::Covered;
            });
        };
        return std::ranges::all_of(
            children(other), [&](const LayoutNode& line) { return std::ranges::all_of(children(line), is_on_a_line); });
    }

    const Page& page_;
    const Region& region_;
    const int size_;
    // Initialised from `region_`, so it must stay declared after it.
    const int first_height_ = region_.box.height();  // before it absorbs anything
};

}  // namespace

void joinFlatRegionLines(Page& page, int size) {
    for (Region* region : page.regions) {
        // At a charSize of 20, the region may be at most 24 high and must be at least 100 wide.
        const int own_size = region->charSize;
        if (own_size > 2 * size || 10 * region->box.height() > 12 * own_size || region->box.width() < 5 * own_size)
            continue;
        for (LayoutNode& line : children(*region))
            if (line.next) merge_line(page.pool, *line.next, line);
    }
}

void absorbContainedRegions(Page& page, int size) {
    for (Region* region : page.live()) {
        const Container container(page, *region, size);
        // A single walk: a region turned down here is not tried again for this one after its box
        // has grown.
        for (Region* other : page.live()) {
            if (other == region || !container.holds(*other)) continue;
            // Only after the test, which expects the other region in its own frame, and before
            // absorbing, which needs both in the same one.
            if (other->vertical != region->vertical) page.toggleRegionFrame(*other);
            absorb_region(*other, *region);
        }
    }
    page.sweep();
}

// Each merge refits the box of `line`, so the lines after it are compared with the merged row.
void mergeSameRowLines(NodePool& pool, Region& region) {
    for (LayoutNode& line : children(region))
        for (LayoutNode& other : children(region))
            if (&other != &line && share_rows_of_either(line.box, other.box, 70)) merge_line(pool, other, line);
}

}  // namespace pg::ocr::layout
