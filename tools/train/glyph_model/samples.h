#pragma once

#include <optional>
#include <vector>

#include "ocr/script/classify/glyph_features.h"
#include "tools/render/raster.h"

namespace pg::train {

using GlyphSamples = std::vector<ocr::script::GlyphFeatures>;

// Glyphs as the recogniser's own feature code sees them.
struct SampleSet {
    std::vector<GlyphSamples> of_class;  // in the order of the class table; a class may have none
    GlyphSamples strays;                 // shapes that should match no class, such as two touching letters
};

// What the samples do not say about a class.
struct ClassRecipe {
    // Classes of one group look alike and are told apart by position or context, so they are not trained apart.
    std::optional<int> twin_group;
    // Takes the prototypes of that class, instead of having samples of its own.
    std::optional<int> same_as;
    // Added to every distance, up to 500: of two look-alikes, the rarer should come second.
    int handicap = 0;
    int most_prototypes = 10;
    // A bit for each list of candidates that the class is on. Classes that share none are never rivals.
    unsigned contests = ~0U;
    // Its samples should lie this much further from their rivals than usual, as the logarithm of a ratio.
    float extra_margin = 0;
};

// Whether the two classes need not be told apart.
inline bool are_twins(const std::vector<ClassRecipe>& recipes, int a, int b) {
    if ((recipes[a].contests & recipes[b].contests) == 0) return true;
    return a == b || (recipes[a].twin_group && recipes[a].twin_group == recipes[b].twin_group);
}

// A binarised picture as the recogniser holds it, bottom row first.
ocr::script::GlyphBitmap glyph_bitmap(const render::Ink& ink);

}  // namespace pg::train
