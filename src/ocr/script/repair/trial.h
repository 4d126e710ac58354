#pragma once

#include <optional>
#include <string_view>

#include "ocr/script/classify/recognizer_context.h"

namespace pg::ocr::script {

// A glyph that might be: a piece of one, or several joined. It is read and placed, but not part of the line.
struct Trial {
    GlyphBox box;
    GlyphBitmap bitmap;
    GlyphCandidates candidates;
    GlyphPositionFlags flags;
    int distance = kNoMatch;  // of the best candidate that can stand where the flags say

    const GlyphClass& best_class() const { return candidates.best().cls; }
    bool reads(char16_t character) const { return best_class().is(character); }
    bool reads_any(std::u16string_view characters) const { return best_class().is_any(characters); }
};

// The neighbours against which a trial is placed; either may be null.
struct TrialPlace {
    const GlyphNode* prev = nullptr;
    const GlyphNode* next = nullptr;
    bool italic = false;
};

// Nothing when the bitmap cannot be classified.
std::optional<Trial> read_trial(const RecognizerContext& context, const GlyphBox& box, GlyphBitmap bitmap,
                                const TrialPlace& place);

// Gives the node the trial's ink, readings and place.
void adopt(GlyphNode& glyph, Trial trial, FlagSource source);

// The distance of the glyph's best candidate that can stand where the glyph does.
int fitting_distance(const GlyphNode& glyph);

// Whether the left part of a wider letter tends to be read as this class.
bool is_fragment_class(const GlyphClass& cls, Script script);

// What a bare upright stroke is read as.
inline constexpr std::u16string_view kStrokes = u"Il1";
inline constexpr std::u16string_view kSticks = u"Il1|";

}  // namespace pg::ocr::script
