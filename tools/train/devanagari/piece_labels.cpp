/*
 * Turns a printed line into labelled samples. The segmenter cuts the image into glyphs; the
 * labeller finds which characters' ink a piece holds, spells them in text order and looks the
 * spelling up among the classes. What has no class is either a group of joined letters, kept as a
 * stray and cut in two, or a fragment, which is tried together with its neighbour. Results go to
 * the collector.
 */
#include "tools/train/devanagari/piece_labels.h"

#include <algorithm>

#include "ocr/script/complex/devanagari/classes.h"
#include "ocr/script/complex/devanagari/glyph_ink.h"
#include "ocr/script/complex/devanagari/segment/segmenter.h"
#include "tools/train/devanagari/training_text.h"

namespace pg::train {
namespace {

using namespace ocr::script;
using namespace ocr::script::devanagari;

constexpr Purity kPurity{.least_of_cluster = 0.62, .most_foreign = 0.16};

struct Label {
    // Null when the spelling has no class or must not be learnt.
    const GlyphClass* cls = nullptr;
    int letters = 0;    // consonants and vowels that the piece holds
    double purity = 0;  // the share of its ink that is theirs
};

class Labeller {
public:
    // Gives each character the cluster that drew it. In a syllable of four whose clusters start at
    // 0 and 2, the entries begin as 0, -1, 2, -1 and end as 0, 0, 2, 2. If the one cluster starts
    // at 2, the characters before it take the value of the last one: 2, 2, 2, 2.
    explicit Labeller(const ShapedLine& line) : line_(line), drawn_by_(line.text.size(), -1) {
        for (const Cluster& cluster : line.clusters) drawn_by_[cluster.start] = cluster.start;
        const std::u32string_view text = line.text;
        for (std::size_t start = 0, end = 0; start < text.size(); start = end) {
            end = start + syllable_length(text.substr(start));
            for (std::size_t i = start + 1; i < end; ++i)
                if (drawn_by_[i] < 0) drawn_by_[i] = drawn_by_[i - 1];
            // A reph that has fused with a vowel sign is drawn with the end of its syllable.
            for (std::size_t i = start; i < end && drawn_by_[i] < 0; ++i) drawn_by_[i] = drawn_by_[end - 1];
        }
    }

    Label label(const GlyphInk& piece) const {
        const std::vector<Owner> owners = line_.owners_of(piece.bitmap, piece.box.left, piece.box.bottom);
        const std::vector<Cluster> held = held_clusters(owners, kPurity);
        const auto holds = [&](int start) { return std::ranges::count(held, start, &Cluster::start) > 0; };

        Label label;
        for (const Owner& owner : owners) label.purity += holds(owner.cluster.start) ? owner.share_of_piece : 0;
        std::u16string codes;
        for (std::size_t i = 0; i < line_.text.size(); ++i) {
            // Walks the text and not the ink, so a sign drawn before its consonant is still spelt
            // after it, as in the class table.
            if (!holds(drawn_by_[i])) continue;
            const auto code = static_cast<char16_t>(line_.text[i]);
            codes += code == kVisarga ? u':' : code;
            label.letters += in_range(code, u'अ', u'ह');
            // A virama drawn together with its consonant, while the next consonant lies outside
            // the piece, marks a half form. For क्त drawn as clusters 0 and 2, the piece with
            // cluster 0 is spelt क, virama, joiner; a piece with both clusters gets no joiner.
            const bool is_half_form =
                code == kVirama && drawn_by_[i] != static_cast<int>(i) && i + 1 < line_.text.size() &&
                is_consonant(static_cast<char16_t>(line_.text[i + 1])) && !holds(drawn_by_[i + 1]);
            if (is_half_form) codes += kJoiner;
        }
        label.cls = devanagari_classes().find(codes);
        // Letters without a stem have no half form: they keep a visible virama.
        if (!label.cls && codes.ends_with(kHalfForm) && codes.size() == 3)
            label.cls = devanagari_classes().find(codes.substr(0, 2));
        // Comes after both lookups, so it overrules a class that was found. A reph without another
        // letter is refused too.
        if (!is_canonical(codes) || (codes.starts_with(kReph) && label.letters == 1)) label.cls = nullptr;
        return label;
    }

private:
    // A reference, so the line must outlive the labeller.
    const ShapedLine& line_;
    std::vector<int> drawn_by_;  // for each character, the start of the cluster that has its ink
};

// The label must have a class.
void add(SampleCollector& collector, const Label& label, const GlyphInk& piece) {
    collector.add(index_of(label.cls->id), piece.bitmap);
}

void add_best_cut(const Labeller& labeller, const GlyphInk& joined, int letter_height, SampleCollector& collector) {
    std::optional<std::array<GlyphInk, 2>> best;
    double best_purity = 0;
    for (const int column : neck_columns(joined.bitmap, letter_height)) {
        auto sides = cut_glyph(joined, column, letter_height);
        const Label left = labeller.label(sides[0]);
        const Label right = labeller.label(sides[1]);
        // Both halves need a class, and the sum of their purities decides: 0.9 and 0.8 beat 0.95
        // and 0.7. On a tie the earlier column stays.
        if (!left.cls || !right.cls || left.purity + right.purity <= best_purity) continue;
        best_purity = left.purity + right.purity;
        best = std::move(sides);
    }
    if (!best) return;
    for (const GlyphInk& side : *best) add(collector, labeller.label(side), side);
}

}  // namespace

void cut_devanagari_line(const ShapedLine& line, SampleCollector& collector) {
    // The segmenter gets a copy, so the line that the labeller compares with stays as printed.
    GlyphBitmap image = line.image;
    const auto segmented = segment_glyphs(image);
    if (!segmented) return;
    const Labeller labeller(line);
    for (const GlyphNode& glyph : segmented->glyphs) {
        const GlyphInk ink = ink_of(glyph);
        const Label label = labeller.label(ink);
        if (label.cls) {
            add(collector, label, ink);
        } else if (label.letters > 1) {
            // The joined shape is a stray even if a good cut is found below, since no single class
            // is right for it.
            collector.add_stray(ink.bitmap);
            add_best_cut(labeller, ink, segmented->letter_height, collector);
        } else if (glyph.next) {
            // At most one letter and no class: perhaps a letter broken in two. The merged piece
            // must hold a letter, so two loose marks are not joined into a sample.
            const GlyphInk mended = merged_bitmap(ink, ink_of(*glyph.next));
            if (const Label whole = labeller.label(mended); whole.cls && whole.letters > 0)
                add(collector, whole, mended);
        }
    }
}

}  // namespace pg::train
