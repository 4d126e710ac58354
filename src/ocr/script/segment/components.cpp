/*
 * Turns a line image into glyph nodes tied to a label map, and keeps the two in step while pieces
 * are joined. Finding the components labels the ink, judges how broken it is and may mend and
 * relabel it once. Joins then rewrite labels in the map, so glyph bitmaps must be cut after the
 * last join to hold all their ink. Loops over the map have a quick path for boxes that lie wholly
 * on it and a bounds-checked one for the rest.
 */
#include "ocr/script/segment/components.h"

#include "base/vectorised.h"
#include "ocr/core/run_labeller.h"
#include "ocr/script/classify/script_traits.h"
#include "ocr/script/segment/glyph_filters.h"

namespace pg::ocr::script {

namespace {

// Writes every element, changed or not, so that the loop has no branch and can vectorise.
PG_VECTORISED void relabel_row(int* labels, int count, int from, int to) {
    for (int x = 0; x < count; ++x) labels[x] = labels[x] == from ? to : labels[x];
}

// Ink where a row of the map holds the label.
PG_VECTORISED void mark_label(const int* labels, std::uint8_t* pixels, int count, int label) {
    for (int x = 0; x < count; ++x) pixels[x] = labels[x] == label;
}

}  // namespace

// Both edges of the area are inclusive. Only labels equal to `from` change, so ink of other glyphs
// inside the same box keeps its own.
void LabelMap::relabel(const GlyphBox& area, int from, int to) {
    if (holds(area)) {
        for (int y = area.bottom; y <= area.top; ++y)
            relabel_row(labels_.data() + index(area.left, y), area.right - area.left + 1, from, to);
        return;
    }
    for (int y = area.bottom; y <= area.top; ++y)
        for (int x = area.left; x <= area.right; ++x)
            if (at(x, y) == from) set(x, y, to);
}

LabelMap label_components(const GlyphBitmap& image, GlyphLine& line) {
    Labelling labelling = ocr::label_components(image.pixels(), image.width(), image.height());
    line = {};
    for (const InkComponent& component : labelling.components) {
        GlyphNode* glyph = line.append({component.left, component.last_row, component.right, component.first_row});
        if (!glyph) break;
        glyph->pixelCount = component.pixel_count;
        // The size after the append makes labels start at 1, leaving 0 for paper: the component at
        // index 0 gets label 1.
        glyph->label = line.size();
    }
    // Components are appended in order, so an index at or past the line's size had no room. Its
    // runs go before the map is drawn, or the map would hold labels that no node bears.
    std::erase_if(labelling.runs, [&](const InkRun& run) { return run.component >= line.size(); });
    return {image.width(), image.height(), labelling.label_map(image.width(), image.height())};
}

Fragmentation is_fragmented(const GlyphLine& line, Script script) {
    const int count = line.size();
    const int width = line.box.width();
    if (script_traits(script).many_pieces_hopeless) {
        // Tested before the small-count exit, so a very narrow line with few pieces can still be
        // hopeless.
        if (14 * count >= 15 * width) return Fragmentation::Hopeless;
        if (count <= 10) return Fragmentation::Sound;
    }
    // More than five pieces to 48 columns is crumbled: at a width of 480, 50 pieces are sound and
    // 51 are not.
    return 48 * count > 5 * width ? Fragmentation::Crumbled : Fragmentation::Sound;
}

GlyphBitmap fill_background_holes(const LabelMap& labels) {
    GlyphBitmap before(labels.width(), labels.height());
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) before.row(y)[x] = labels.at(x, y) != 0;

    // Pixels are counted in `before` and filled in a copy, so that one filled pixel cannot cause
    // the next to fill. The outermost rows and columns stay as they are.
    GlyphBitmap filled = before;
    for (int y = 1; y < before.height() - 1; ++y) {
        const auto below = before.row(y - 1);
        const auto level = before.row(y);
        const auto above = before.row(y + 1);
        const auto column = [&](int x) { return below[x] + level[x] + above[x]; };
        // The sum takes in the pixel itself, which is 0 for paper, so paper needs five inked
        // neighbours of its eight.
        for (int x = 1; x < before.width() - 1; ++x)
            if (column(x - 1) + column(x) + column(x + 1) > 4) filled.set_ink(x, y);
    }
    return filled;
}

std::optional<LabelMap> find_components(GlyphBitmap& image, GlyphLine& line, Script script) {
    LabelMap labels = label_components(image, line);
    if (script_traits(script).drops_specks) drop_specks(line);
    if (line.empty()) return std::nullopt;
    line.sortChildrenByLeftSimple();

    const Fragmentation fragmentation = is_fragmented(line, script);
    switch (fragmentation) {
        case Fragmentation::Hopeless: return std::nullopt;
        case Fragmentation::Sound: break;
        case Fragmentation::Crumbled:
            // The caller's image is replaced too, so that it agrees with the new labels. The
            // second labelling rebuilds the line, which must be sorted again.
            image = fill_background_holes(labels);
            labels = label_components(image, line);
            line.sortChildrenByLeftSimple();
    }
    return labels;
}

void join_components(GlyphLine& line, LabelMap& labels, GlyphNode& glyph, GlyphNode& other) {
    glyph.box = united(glyph.box, other.box);
    glyph.pixelCount += other.pixelCount;
    // Relabelling needs the other glyph's box and label, so it comes before the node is freed;
    // callers must not touch `other` afterwards.
    labels.relabel(other.box, other.label, glyph.label);
    line.freeChar(&other);
}

void cut_glyph_bitmaps(GlyphLine& line, const LabelMap& labels) {
    for (GlyphNode& glyph : line) {
        glyph.bitmap = GlyphBitmap(glyph.width(), glyph.height());
        // An inverted box can pass the bounds test, so the order of its rows is checked as well.
        if (labels.holds(glyph.box) && glyph.box.top >= glyph.box.bottom) {
            for (int y = 0; y < glyph.bitmap.height(); ++y)
                mark_label(labels.row(glyph.box.bottom + y) + glyph.box.left, glyph.bitmap.row(y).data(),
                           glyph.bitmap.width(), glyph.label);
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
        // A row that passes above or below the left glyph says nothing about the gap.
        if (y < left.box.bottom || y > left.box.top) continue;
        int x = right.box.left - 1;
        while (x >= left.box.left && labels.at(x, y) == 0) --x;
        if (x >= left.box.left) nearest_ink = std::max(nearest_ink, x);
    }
    // With `right` starting at column 20 and the nearest ink at column 14, columns 15 to 19 are
    // blank and the gap is 5.
    return right.box.left - 1 - nearest_ink;
}

namespace {

// The counts of a box that lies within the map, without bounds checks or branches, so that they vectorise.
PG_VECTORISED void add_lean_within(const LabelMap& labels, const GlyphBox& box, Lean& lean) {
    int pixels = 0, rising = 0, falling = 0;
    // Stopping one pixel short of the top, bottom and right edges keeps the diagonal neighbours
    // inside the box.
    for (int y = box.bottom + 1; y < box.top; ++y) {
        const int* row = labels.row(y);
        const int* above = labels.row(y + 1);
        const int* below = labels.row(y - 1);
        for (int x = box.left; x < box.right; ++x) {
            const int ink = row[x] != 0;
            pixels += ink;
            rising += ink & (above[x + 1] != 0);
            falling += ink & (below[x + 1] != 0);
        }
    }
    lean.pixels += pixels;
    lean.rising += rising;
    lean.falling += falling;
}

}  // namespace

void Lean::add(const LabelMap& labels, const GlyphBox& box) {
    if (labels.holds(box)) return add_lean_within(labels, box, *this);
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
    // Counts are summed over the line before dividing, so glyphs with more ink weigh more.
    for (const GlyphNode& glyph : line) lean.add(labels, glyph.box);
    return lean.per_mille() > 31;
}

}  // namespace pg::ocr::script
