#pragma once

#include <any>
#include <string_view>

#include "ocr/script/glyph/glyph_bitmap.h"
#include "ocr/script/glyph/glyph_box.h"
#include "ocr/script/glyph/glyph_candidates.h"

namespace pg::ocr::script {

// One glyph or one word space of a GlyphLine, which owns it and keeps its links.
//
// A glyph is read in two stages. Up to `classes_to_codes` the reading is the first of `candidates`, which are always
// classes. That pass stores the reading's character in `code`; the passes after it read and change only `code`.
struct GlyphNode {
    GlyphBox box;
    GlyphBitmap bitmap;  // the glyph's own ink, without that of overlapping neighbours; empty for a space
    GlyphCandidates candidates;
    char16_t code = 0;

    GlyphPositionFlags positionFlags;
    FlagSource flagSource = FlagSource::None;
    int pixelCount = 0;
    int label = 0;          // the component's value in the LabelMap
    bool contextOk = true;  // cleared when the context rules find the reading doubtful
    bool joined = false;    // made of components that stand one above the other
    bool blank = false;     // a word space, or a glyph that could not be classified
    bool merged = false;    // built by a merge pass, which also set its candidates

    GlyphNode* prev = nullptr;
    GlyphNode* next = nullptr;

    int width() const { return box.width(); }
    int height() const { return box.height(); }

    const Candidate& best() const { return candidates.best(); }
    const GlyphClass& best_class() const { return best().cls; }
    int distance() const { return best().distance; }
    // The character of the best class, or a space.
    char16_t character() const { return blank ? u' ' : best_class().character; }

    // Tests of the best class. All are false for a space.
    bool reads(char16_t other) const { return !blank && best_class().is(other); }
    bool reads_any(std::u16string_view characters) const { return !blank && best_class().is_any(characters); }
    bool is_letter() const { return !blank && best_class().is_letter(); }
    bool is_small() const { return !blank && best_class().is_small(); }
    bool is_capital() const { return !blank && best_class().is_capital(); }
    bool is_digit() const { return !blank && best_class().is_digit(); }
    bool is_sign() const { return !blank && best_class().is_sign(); }

    bool has_trusted_flags() const { return flagSource > FlagSource::ReadingKept; }

    // What one script knows of a glyph beyond these fields, such as its joining form. A script uses one type for all
    // its glyphs; a glyph that has none yet answers a default one.
    template <class Details>
    Details& details() {
        if (!script_details.has_value()) script_details.emplace<Details>();
        return std::any_cast<Details&>(script_details);
    }
    template <class Details>
    const Details& details() const {
        static const Details kDefault{};
        return script_details.has_value() ? std::any_cast<const Details&>(script_details) : kDefault;
    }
    std::any script_details;
};

// True beyond either end of the line and at a space: where a word stops.
inline bool is_missing_or_blank(const GlyphNode* node) {
    return node == nullptr || node->blank;
}

}  // namespace pg::ocr::script
