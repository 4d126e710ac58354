#include "ocr/layout/analysis/page_analysis.h"

#include "ocr/core/mean.h"
#include "ocr/layout/analysis/grouping.h"
#include "ocr/layout/analysis/region_layout.h"
#include "ocr/layout/analysis/region_masks.h"

namespace pg::ocr::layout {
namespace {

// The mean longer side of the characters, without dots and specks.
int DaMeanCharSize(const Region& region) {
    Mean of_lines;
    for (const LayoutNode& line : children(region)) {
        Mean of_line;
        for (const LayoutNode& character : children(line))
            if (const int side = std::max(character.box.width(), character.box.height()); side >= 16) of_line.add(side);
        if (!of_line.empty()) of_lines.add(of_line.value());
    }
    return of_lines.value_or(region.charSize);
}

// Regions of one line each that stand side by side in one row are pieces of that row, which the top-down order of
// regions may have put out of turn: a piece of short figures has a lower top than one of capitals, and a loose mark
// above the row may come between. They are read in the direction of the script.
void order_pieces_of_rows(Regions& regions, Language language) {
    // One line, with at most the loose marks that stand over or under it.
    const auto is_piece = [](const Region* region) {
        int tallest = 0;
        for (const LayoutNode& line : children(*region)) tallest = std::max(tallest, line.box.height());
        return !region->vertical && 2 * region->box.height() < 3 * tallest;
    };
    const auto reads_before = [&](const Region* a, const Region* b) {
        return is_right_to_left(language) ? a->box.right > b->box.right : a->box.left < b->box.left;
    };
    for (std::size_t first = 0; first < regions.size();) {
        // The row grows with its pieces, so that the order in which they come does not decide which belong to it.
        LayoutRect row = regions[first]->box;
        const auto in_row = [&](const Region* region) {
            const bool mark = 2 * region->box.height() < row.height() && overlapsY(region->box, row);
            const bool over_mark = 2 * row.height() < region->box.height() && overlapsY(region->box, row);
            return is_piece(region) && (mark || over_mark || share_rows_of_either(row, region->box, 60));
        };
        std::size_t end = first + 1;
        for (; is_piece(regions[first]) && end < regions.size() && in_row(regions[end]); ++end)
            row = united(row, regions[end]->box);
        std::stable_sort(regions.begin() + first, regions.begin() + end, reads_before);
        first = end;
    }
}

DaResult DaCopyData(Page& page, Language language) {
    std::erase_if(page.regions, [](const Region* region) {
        return region->box.width() == 1 || region->box.height() == 1 || !region->firstChild;
    });
    order_pieces_of_rows(page.regions, language);

    DaResult records;
    for (Region* region : page.regions) {
        if (region->vertical) {
            region->box = page.on_page(*region);
            for (LayoutNode& line : children(*region)) toggleVerticalFrame(line, page.height);
        }
        records.push_back({to_top_down(region->box, page.height), region->vertical, DaMeanCharSize(*region)});
    }
    DaBuildMasks(page.regions, records);
    return records;
}

}  // namespace

EngineResult<DaResult> DaAnalysis_Conn(const DibImage& image, Language language, LayoutDirection direction,
                                       CancelToken* cancel) {
    if (!is_set_in_squares(language)) direction = LayoutDirection::Horizontal;
    NodePool pool;
    const auto lines = OcrLayoutPage(image, pool,
                                     {.language = language,
                                      .direction = direction,
                                      .cut_at_gutters = true,
                                      .max_lines = kEveryLine,
                                      .refuses_overfull = true,
                                      .cancel = cancel});
    if (!lines) return failure(lines.error());

    Page page(pool, image.width(), image.height());
    GetGroup(page, direction, language);
    GetLayout(page, language);
    drop_lines_in_pictures(page, image);
    return DaCopyData(page, language);
}

}  // namespace pg::ocr::layout
