#include "ocr/script/segment/components.h"

#include <algorithm>

#include "ocr/core/run_labeller.h"
#include "ocr/script/segment/glyph_filters.h"

namespace pg::ocr::script {

void LabelMap::relabel(const GlyphBox& area, int from, int to) {
    // Beyond the map nothing is written, so only the part of the area on it is walked.
    const int left = std::max(area.left, 0);
    const int right = std::min(area.right, width_ - 1);
    for (int y = std::max(area.bottom, 0); y <= std::min(area.top, height_ - 1); ++y) {
        int* labels = row(y);
        for (int x = left; x <= right; ++x)
            if (labels[x] == from) labels[x] = to;
    }
}

LabelMap label_components(const GlyphBitmap& image, GlyphLine& line) {
    Labelling labelling = ocr::label_components(image.pixels(), image.width(), image.height());
    line = {};
    for (const InkComponent& component : labelling.components) {
        GlyphNode* glyph = line.append({component.left, component.last_row, component.right, component.first_row});
        if (!glyph) break;
        glyph->pixelCount = component.pixel_count;
        glyph->label = line.size();
    }
    std::erase_if(labelling.runs, [&](const InkRun& run) { return run.component >= line.size(); });
    return {image.width(), image.height(), labelling.label_map(image.width(), image.height())};
}

Fragmentation is_fragmented(const GlyphLine& line, Script script) {
    const int count = line.size();
    const int width = line.box.width();
    if (is_among(script, Script::WestEuropean, Script::Vietnamese, Script::Thai)) {
        if (14 * count >= 15 * width) return Fragmentation::Hopeless;
        if (count <= 10) return Fragmentation::Sound;
    }
    return 48 * count > 5 * width ? Fragmentation::Crumbled : Fragmentation::Sound;
}

GlyphBitmap fill_background_holes(const LabelMap& labels) {
    GlyphBitmap before(labels.width(), labels.height());
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) before.row(y)[x] = labels.at(x, y) != 0;

    GlyphBitmap filled = before;
    for (int y = 1; y < before.height() - 1; ++y) {
        const auto below = before.row(y - 1);
        const auto level = before.row(y);
        const auto above = before.row(y + 1);
        const auto column = [&](int x) { return below[x] + level[x] + above[x]; };
        for (int x = 1; x < before.width() - 1; ++x)
            if (column(x - 1) + column(x) + column(x + 1) > 4) filled.set_ink(x, y);
    }
    return filled;
}

std::optional<LabelMap> find_components(GlyphBitmap& image, GlyphLine& line, Script script) {
    LabelMap labels = label_components(image, line);
    if (is_among(script, Script::English, Script::Arabic, Script::Devanagari)) drop_specks(line);
    if (line.empty()) return std::nullopt;
    line.sortChildrenByLeftSimple();

    switch (is_fragmented(line, script)) {
        case Fragmentation::Hopeless: return std::nullopt;
        case Fragmentation::Sound: break;
        case Fragmentation::Crumbled:
            image = fill_background_holes(labels);
            labels = label_components(image, line);
            line.sortChildrenByLeftSimple();
    }
    return labels;
}

void join_components(GlyphLine& line, LabelMap& labels, GlyphNode& glyph, GlyphNode& other) {
    glyph.box = united(glyph.box, other.box);
    glyph.pixelCount += other.pixelCount;
    labels.relabel(other.box, other.label, glyph.label);
    line.freeChar(&other);
}

void cut_glyph_bitmaps(GlyphLine& line, const LabelMap& labels) {
    for (GlyphNode& glyph : line) {
        glyph.bitmap = GlyphBitmap(glyph.width(), glyph.height());
        if (labels.holds(glyph.box) && glyph.box.top >= glyph.box.bottom) {
            for (int y = 0; y < glyph.bitmap.height(); ++y) {
                const int* labelled = labels.row(glyph.box.bottom + y) + glyph.box.left;
                std::uint8_t* row = glyph.bitmap.row(y).data();
                for (int x = 0; x < glyph.bitmap.width(); ++x) row[x] = labelled[x] == glyph.label;
            }
            continue;
        }
        for (int y = 0; y < glyph.bitmap.height(); ++y) {
            const auto row = glyph.bitmap.row(y);
            for (int x = 0; x < glyph.bitmap.width(); ++x)
                row[x] = labels.at(glyph.box.left + x, glyph.box.bottom + y) == glyph.label;
        }
    }
}

int gap_between(const GlyphNode& left, const GlyphNode& right, const LabelMap& labels) {
    int nearest_ink = 0;
    for (int y : {right.box.bottom, right.box.top}) {
        if (y < left.box.bottom || y > left.box.top) continue;
        int x = right.box.left - 1;
        while (x >= left.box.left && labels.at(x, y) == 0) --x;
        if (x >= left.box.left) nearest_ink = std::max(nearest_ink, x);
    }
    return right.box.left - 1 - nearest_ink;
}

void Lean::add(const LabelMap& labels, const GlyphBox& box) {
    if (labels.holds(box)) {
        // The same count without the bounds checks: every pixel read lies in the box.
        for (int y = box.bottom + 1; y < box.top; ++y) {
            const int* row = labels.row(y);
            const int* above = labels.row(y + 1);
            const int* below = labels.row(y - 1);
            for (int x = box.left; x < box.right; ++x) {
                if (row[x] == 0) continue;
                ++pixels;
                rising += above[x + 1] != 0;
                falling += below[x + 1] != 0;
            }
        }
        return;
    }
    for (int y = box.bottom + 1; y < box.top; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            if (labels.at(x, y) == 0) continue;
            ++pixels;
            rising += labels.at(x + 1, y + 1) != 0;
            falling += labels.at(x + 1, y - 1) != 0;
        }
    }
}

bool detect_slant(const GlyphLine& line, const LabelMap& labels) {
    Lean lean;
    for (const GlyphNode& glyph : line) lean.add(labels, glyph.box);
    return lean.per_mille() > 31;
}

}  // namespace pg::ocr::script
