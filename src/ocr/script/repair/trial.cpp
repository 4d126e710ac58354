/*
 * Reads a possible glyph apart from the line, scores its readings against the neighbours it would
 * stand between, and changes a node only when the trial is adopted.
 */
#include "ocr/script/repair/trial.h"

#include "ocr/script/classify/script_traits.h"
#include "ocr/script/segment/position_tests.h"

namespace pg::ocr::script {

std::optional<Trial> read_trial(const RecognizerContext& context, const GlyphBox& box, GlyphBitmap bitmap,
                                const TrialPlace& place) {
    // Classified before the bitmap is moved into the trial; a failure here ends the reading before
    // any flags are worked out.
    const auto candidates = context.classify_box(bitmap, box);
    if (!candidates) return std::nullopt;
    const GlyphPositionFlags flags =
        position_flags_near(box, place.prev, place.next, line_gauge(context, place.italic));
    return Trial{box, std::move(bitmap), *candidates, flags, best_distance_matching(*candidates, flags)};
}

void adopt(GlyphNode& glyph, Trial trial, FlagSource source) {
    glyph.box = trial.box;
    glyph.bitmap = std::move(trial.bitmap);
    glyph.candidates = trial.candidates;
    glyph.positionFlags = trial.flags;
    // Empty flags have no source, whatever the caller passes.
    glyph.flagSource = trial.flags.empty() ? FlagSource::None : source;
    // Counted on the node's bitmap, because the trial's has been moved from by now.
    glyph.pixelCount = glyph.bitmap.ink_count();
}

int fitting_distance(const GlyphNode& glyph) {
    return best_distance_matching(glyph.candidates, glyph.positionFlags);
}

bool is_fragment_class(const GlyphClass& cls, Script script) {
    return cls.is_any(u"clrvILV1`^([]'.|") || cls.is_any(script_traits(script).fragment_classes);
}

}  // namespace pg::ocr::script
