/*
 * Finds where regions with overlapping boxes contain each other's text, and blanks that text in a
 * region's image. DaBuildMasks stores the masks in the records, relative to the region's box and
 * counted down from its top. DaMaskBlockImage scales them, turns them to the image's rows, erases
 * the foreign text and then puts back the region's own characters from a copy.
 */
#include "ocr/layout/analysis/region_masks.h"

#include <algorithm>

namespace pg::ocr::layout {
namespace {

using Boxes = std::vector<LayoutRect>;

// The region's text inside `shared`: whole lines where they are clear of the other's, single characters elsewhere.
Boxes DaCollectOverlapText(const Region& region, const Region& other, const LayoutRect& shared) {
    Boxes text;
    for (const LayoutNode& line : children(region)) {
        const std::optional<LayoutRect> inside = intersectRect(line.box, shared);
        if (!inside) continue;
        if (std::ranges::none_of(children(other),
                                 [&](const LayoutNode& crossing) { return intersects(line.box, crossing.box); })) {
            text.push_back(*inside);
            continue;
        }
        for (const LayoutNode& character : children(line))
            if (const auto part = intersectRect(character.box, shared)) text.push_back(*part);
    }
    return text;
}

void add_masks(DaBlockRecord& record, const LayoutRect& box, const Boxes& foreign, const Boxes& own) {
    const auto add = [&](const LayoutRect& part, DaMaskRect::Kind kind) {
        // For a box with left 50 and top 200, a part from 60 to 90 across and from 190 down to 170
        // is stored as left 10, top 10, right 40, bottom 30.
        record.masks.push_back(
            {{part.left - box.left, box.top - part.top, part.right - box.left, box.top - part.bottom}, kind});
    };
    for (const LayoutRect& part : foreign) {
        add(part, DaMaskRect::Kind::OtherText);

        // Something that covers many of the region's own characters is a picture, and must not take them along.
        Boxes covered;
        std::ranges::copy_if(own, std::back_inserter(covered),
                             [&](const LayoutRect& text) { return intersects(text, part); });
        // From five pieces on they are put back; with four or fewer, what the foreign part covers
        // stays erased.
        if (covered.size() > 4)
            for (const LayoutRect& text : covered) add(text, DaMaskRect::Kind::OwnText);
    }
}

}  // namespace

void DaBuildMasks(const Regions& regions, DaResult& records) {
    for (std::size_t i = 0; i < regions.size(); ++i) {
        // Each pair comes up once and writes to both records, so `records` needs an entry for each
        // index in `regions`.
        for (std::size_t j = i + 1; j < regions.size(); ++j) {
            const Region &a = *regions[i], &b = *regions[j];
            const std::optional<LayoutRect> shared = intersectRect(a.box, b.box);
            if (!shared || shared->width() < 4 || shared->height() < 4) continue;
            const Boxes text_of_a = DaCollectOverlapText(a, b, *shared),
                        text_of_b = DaCollectOverlapText(b, a, *shared);
            add_masks(records[i], a.box, text_of_b, text_of_a);
            add_masks(records[j], b.box, text_of_a, text_of_b);
        }
    }
}

void DaMaskBlockImage(DibImage& region_image, int scale, const DaBlockRecord& region) {
    if (region.masks.empty() || !region_image.is_binary()) return;
    const int top_row = region.box.height() - 1;
    const auto in_image = [&](const LineBox& box) {
        // Image rows count up from the bottom: at scale 2 and height 50, a mask top of 10 becomes
        // row 2 * (49 - 10) = 78.
        return LayoutRect{scale * box.left, scale * (top_row - box.top), scale * box.right,
                          scale * (top_row - box.bottom)};
    };

    const DibImage original = region_image;
    // The fills all come before the restoring, or a later one would erase characters already put
    // back.
    for (const DaMaskRect& mask : region.masks)
        if (mask.kind == DaMaskRect::Kind::OtherText) region_image.fill(in_image(mask.box), false);

    // Restoring goes by whole bytes, which leaves the characters a little margin.
    for (const DaMaskRect& mask : region.masks) {
        const auto box = mask.kind == DaMaskRect::Kind::OwnText ? intersectRect(in_image(mask.box), original.bounds())
                                                                : std::nullopt;
        if (!box) continue;
        // With left 10 and right 20, bytes 1 and 2 are copied, which is pixels 8 to 23.
        for (int y = box->bottom; y <= box->top; ++y)
            std::copy(original.row(y) + box->left / 8, original.row(y) + box->right / 8 + 1,
                      region_image.row(y) + box->left / 8);
    }
}

}  // namespace pg::ocr::layout
