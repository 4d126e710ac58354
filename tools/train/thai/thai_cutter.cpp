/*
 * Prints random Thai cells between spaces, cuts the worn line with the recogniser's own labelling
 * and stacking, and files the pieces as samples under the class that was printed. A cell is used
 * only if its ink survived and nothing foreign joined it. Sample indices run over the class table
 * twice, whole glyphs first and upper marks after, and `separated` splits them again. What
 * composing changes in a cell's spelling, cutting must undo, so the two have to be edited
 * together.
 */
#include "tools/train/thai/thai_cutter.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "ocr/script/complex/thai/stacker.h"
#include "ocr/script/complex/thai/thai_classes.h"
#include "ocr/script/repair/merge/glyph_pair.h"

namespace pg::train {
namespace {

using namespace ocr::script;
using namespace ocr::script::thai;

constexpr int kCellsInLine = 16;

// A cell is what stands between two spaces: one class, or a consonant with the "ำ" that hangs over it.
std::u32string compose_cell(const GlyphClass& cls, render::Random& random) {
    constexpr std::u32string_view kBeforeAm = U"กคจชซดตทนบปพมยรลวสหอ";
    constexpr std::u32string_view kTones = U"\u0E48\u0E49";
    const std::u16string_view sequence = thai_classes().sequence(cls.id);
    std::u32string cell(sequence.begin(), sequence.end());
    // This sign hangs over the letter before it, so it is printed after a random consonant.
    if (cls.is(u'ำ')) return kBeforeAm[random.below(kBeforeAm.size())] + cell;
    // The straight mark is printed as such in 40 percent of cases and as either curly form in 30
    // each; add_cell files them all under the straight one.
    if (cls.is(u'"') && random.chance(0.6)) return random.chance(0.5) ? U"“" : U"”";
    // A consonant with ring and tone is printed as consonant, tone and "ำ", whose ring then lies
    // over the consonant. add_cell drops the "ำ" and puts the ring back at position 1.
    if (cell.size() == 3 && cell[1] == kNikhahit) return {cell[0], cell[2], U'ำ'};
    // Over a ring, the tone mark is raised.
    if (cell.size() == 2 && kTones.find(cell[1]) != kTones.npos && random.chance(0.15)) cell += U'ำ';
    return cell;
}

std::u32string compose_line(const std::vector<double>& running_shares, const render::Font& font,
                            render::Random& random) {
    std::u32string text;
    for (int cells = 0; cells < kCellsInLine;) {
        // Picks a class in proportion to its share: shares of 1 and 3 run up to 1 and 4, and a
        // draw of 2.5 gives index 1. A draw equal to the total would fall past the end, which the
        // min below prevents.
        const auto drawn = std::ranges::upper_bound(running_shares, random.between(0, running_shares.back()));
        const int index = std::min<int>(drawn - running_shares.begin(), running_shares.size() - 1);
        const std::u32string cell = compose_cell(thai_classes()[class_at(index)], random);
        // A cell with a character that the font lacks is drawn again and not counted.
        if (!std::ranges::all_of(cell, [&](char32_t character) { return font.has(character); })) continue;
        text += cell + U"  ";
        ++cells;
    }
    return text;
}

// Cuts a single line. run sets the body height before it adds samples, because the tests on rings
// and marks measure against it.
class LineCutter {
public:
    LineCutter(const ShapedLine& line, SampleCollector& samples) : line_(line), samples_(samples) {}

    void run() {
        GlyphLine glyphs;
        const LabelMap labels = label_components(line_.image, glyphs);
        // Cells gather their glyphs in this order, and add_cell relies on the consonant coming
        // before the stroke of "ำ".
        glyphs.sortChildrenByLeftSimple();
        // With spaces between the cells, only the stroke of "ำ" stands close enough after a round mark.
        const auto is_sara_am = [](const GlyphBitmap&, const GlyphBitmap&) { return true; };
        body_height_ = stack_marks(glyphs, labels, is_sara_am).size.height;

        std::map<std::size_t, Cell> cells;  // by where they start in the text
        for (const GlyphNode& glyph : glyphs) {
            const auto owners = line_.owners_of(glyph.bitmap, glyph.box.left, glyph.box.bottom);
            if (owners.empty()) continue;
            // A glyph goes to the cell that owns most of its pixels, but all its owners are
            // recorded, so ink from a neighbouring cell makes is_whole reject it.
            Cell& cell = cells[cell_start(std::ranges::max(owners, {}, &Owner::pixels).cluster)];
            cell.glyphs.push_back({glyph.box, glyph.bitmap});
            // Shares add up over glyphs: a "ำ" split into a ring of 0.4 and a stroke of 0.6 counts
            // as whole.
            for (const Owner& owner : owners) cell.ink[owner.cluster.start] += owner.share_of_cluster;
        }
        for (const auto& [start, cell] : cells) {
            const std::u32string text = line_.text.substr(start, line_.text.find(U' ', start) - start);
            if (is_whole(cell, start)) add_cell({text.begin(), text.end()}, cell.glyphs);
        }
    }

private:
    struct Cell {
        std::vector<PlacedInk> glyphs;
        std::map<int, double> ink;  // the share of each cluster, by its start, that the glyphs hold
    };

    // In the first cell no space is found, and npos + 1 wraps to 0, the start of the text.
    std::size_t cell_start(const Cluster& cluster) const { return line_.text.rfind(U' ', cluster.start) + 1; }

    // Every character has survived, and no other has come in.
    bool is_whole(const Cell& cell, std::size_t start) const {
        return std::ranges::all_of(line_.clusters, [&](const Cluster& cluster) {
            const auto held = cell.ink.find(cluster.start);
            // A cluster of another cell must be absent altogether; even a little of its ink spoils
            // this one.
            if (cell_start(cluster) != start) return held == cell.ink.end();
            return held != cell.ink.end() && held->second > 0.8;
        });
    }

    void add_cell(std::u16string text, const std::vector<PlacedInk>& glyphs) {
        if (text.ends_with(u'ำ')) {
            // Anything but a consonant and a stroke means that parts have joined or broken.
            if (glyphs.size() != 2) return;
            text.pop_back();
            // A stroke that carries the ring is more than a quarter taller than the body: with a
            // body of 40, above 50. Otherwise the ring went with the consonant and the stroke
            // alone reads as "า".
            const bool ring_is_on_stroke = 4 * glyphs[1].box.height() > 5 * body_height_;
            if (!ring_is_on_stroke) text.insert(1, 1, kNikhahit);
            add_glyph(text, glyphs[0].bitmap);
            return add_glyph(ring_is_on_stroke ? u"ำ" : u"า", glyphs[1].bitmap);
        }
        PlacedInk ink = glyphs[0];
        for (const PlacedInk& part : glyphs) ink = merge_glyph_pair(ink.box, part.box, ink.bitmap, part.bitmap);
        add_glyph(text == u"“" || text == u"”" ? u"\"" : text, ink.bitmap);
        // Two "เ" pushed together have the shape of "แ", which is a letter and no stray.
        if (is_thai(text[0]) && !text.starts_with(u'เ')) add_touching_pair(ink);
    }

    void add_glyph(std::u16string_view sequence, const GlyphBitmap& bitmap) {
        const ClassTable& classes = thai_classes();
        // A sequence without a class gives no glyph sample, though its marks may still be used
        // below.
        if (const GlyphClass* cls = classes.find(sequence)) samples_.add(index_of(cls->id), bitmap);
        const auto carrier = carrier_of(upper_marks(sequence));
        const auto parts = carrier ? stack_parts(bitmap, body_height_) : std::nullopt;
        // The marks are filed in the second half of the indices, under the class that carries
        // them.
        if (parts && stands_clear(*parts, sequence)) samples_.add(classes.size() + index_of(*carrier), parts->upper);
    }

    // No mark has stuck to the body.
    bool stands_clear(const StackParts& parts, std::u16string_view sequence) const {
        // With a body height of 40, the part below the marks must stay under 48.
        return !is_lower_mark(sequence[1]) && 10 * parts.body.height() < 12 * body_height_;
    }

    // Makes a stray of every two cells, pushed together sideways at their own heights. Each cell
    // serves in one stray at most, and an odd last one is dropped with the cutter.
    void add_touching_pair(const PlacedInk& ink) {
        if (!previous_) {
            previous_ = ink;
            return;
        }
        GlyphBox moved = ink.box;
        // Box edges are inclusive, so the two share one column: after a right edge of 30, a width
        // of 12 spans 30 to 41.
        moved.left = previous_->box.right;
        moved.right = moved.left + ink.box.width() - 1;
        samples_.add_stray(merge_glyph_pair(previous_->box, moved, previous_->bitmap, ink.bitmap).bitmap);
        previous_.reset();
    }

    const ShapedLine& line_;
    SampleCollector& samples_;
    int body_height_ = 0;
    std::optional<PlacedInk> previous_;
};

}  // namespace

ScriptCutter thai_cutter(const std::vector<double>& shares) {
    std::vector<double> running(shares.size());
    std::partial_sum(shares.begin(), shares.end(), running.begin());
    return {.class_count = 2 * thai_classes().size(),
            .compose = [running](const render::Font& font,
                                 render::Random& random) { return compose_line(running, font, random); },
            .cut = [](const ShapedLine& line, SampleCollector& samples) { LineCutter(line, samples).run(); }};
}

ThaiSamples separated(SampleSet samples) {
    const auto marks = samples.of_class.begin() + thai_classes().size();
    // The marks must be moved out before the resize below discards their places. Only the classes
    // are split; the rest of the set stays with the glyphs.
    SampleSet of_marks{.of_class = {std::move_iterator(marks), std::move_iterator(samples.of_class.end())}};
    samples.of_class.resize(thai_classes().size());
    return {std::move(samples), std::move(of_marks)};
}

}  // namespace pg::train
