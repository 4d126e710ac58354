#pragma once

#include <array>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "ocr/script/classify/model_set.h"
#include "ocr/script/glyph/charset.h"
#include "ocr/script/glyph/glyph_line.h"
#include "ocr/script/glyph/line_metrics.h"

namespace pg::ocr::script {

// The size of a box against the line's typical glyph, which decides the classes that are tried.
enum class GlyphShape {
    Ordinary,    // any class
    NarrowTall,  // the narrow classes
    SmallWide,   // dashes and the like
    Small,       // dots, commas, quotes
};

GlyphShape glyph_shape(const GlyphBox& box, GlyphSize typical);

// The trained data of a script.
struct ClassModel {
    const ClassTable& classes;
    ModelSet first_set;
    std::optional<ModelSet> second_set;  // for a second opinion, in the scripts that have one
};

// Reads glyph bitmaps as ranked classes of one language. The model must outlive it. It remembers what it answered, for
// the passes try the same pieces again and again, and answers a bitmap that it has read before from memory: the
// answer depends on nothing but the pixels, the classes and the set asked, so it is the same. A bitmap asked among
// other classes keeps the features found before, which depend on the pixels alone. For one thread.
class GlyphClassifier {
public:
    GlyphClassifier(const ClassModel& model, Language language, CharacterSets mode);

    const ClassModel& model() const { return model_; }
    const Charset& charset() const { return charset_; }

    // The nearest classes among those that the shape and the charset allow, with close look-alikes settled by
    // their telling detail. Nothing when the bitmap is empty or no class is allowed.
    std::optional<GlyphCandidates> classify(const GlyphBitmap& bitmap, GlyphShape shape = GlyphShape::Ordinary) const;
    // For trials: a piece of a glyph, or several glyphs joined.
    std::optional<GlyphCandidates> classify_box(const GlyphBitmap& bitmap, const GlyphBox& box,
                                                GlyphSize typical) const {
        return classify(bitmap, glyph_shape(box, typical));
    }
    // Among exactly these classes, by the first set or the second.
    std::optional<GlyphCandidates> classify_among(const GlyphBitmap& bitmap, std::span<const ClassId> classes) const;
    std::optional<GlyphCandidates> reclassify_among(const GlyphBitmap& bitmap, std::span<const ClassId> classes) const;

    // Stores the candidates in the node. A glyph that cannot be classified becomes a space; false for any space.
    bool classify_with_flags(GlyphNode& glyph, GlyphShape shape) const;
    bool recognize_component(GlyphNode& glyph, GlyphSize typical) const {
        return classify_with_flags(glyph, glyph_shape(glyph.box, typical));
    }
    // Every glyph of the line that no merge pass has built.
    void classify_all(GlyphLine& line, GlyphSize typical) const;

    std::span<const ClassId> candidate_classes(GlyphShape shape) const { return classes_by_shape_[int(shape)]; }

private:
    enum class Opinion { First, Second };
    std::optional<GlyphCandidates> rank(const GlyphBitmap& bitmap, std::span<const ClassId> classes, Opinion) const;

    std::optional<GlyphCandidates> rank_afresh(const GlyphBitmap& bitmap, const NormalizedGlyph& image,
                                               const GlyphFeatures& features, std::span<const ClassId> classes,
                                               Opinion opinion) const;

    struct Answer {
        GlyphBitmap bitmap;
        std::vector<ClassId> classes;
        Opinion opinion;
        GlyphFeatures features;
        std::optional<GlyphCandidates> candidates;
    };

    const ClassModel& model_;
    Charset charset_;
    std::array<std::vector<ClassId>, 4> classes_by_shape_;
    std::vector<ClassId> roundish_small_wide_;                        // a small wide glyph not much wider than high
    mutable std::unordered_multimap<std::uint64_t, Answer> answers_;  // by a digest of the bitmap
};

// Turns a glyph that cannot be read into a space.
void make_unreadable(GlyphNode& glyph);

// How far the nearest rival outside the best class's group of look-alikes lies, in per cent of the best distance;
// 255 when there is no such rival.
int candidate_group_rank(const GlyphCandidates& candidates, const ClassTable& classes);

}  // namespace pg::ocr::script
