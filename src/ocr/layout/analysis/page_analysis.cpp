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

DaResult DaCopyData(Page& page) {
    std::erase_if(page.regions, [](const Region* region) {
        return region->box.width() == 1 || region->box.height() == 1 || !region->firstChild;
    });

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
    const auto lines = OcrLayoutPage(
        image, pool, {.language = language, .direction = direction, .cut_at_gutters = true, .cancel = cancel});
    if (!lines) return failure(lines.error());

    Page page(pool, image.width(), image.height());
    GetGroup(page, direction, language);
    GetLayout(page, language);
    return DaCopyData(page);
}

}  // namespace pg::ocr::layout
