#pragma once

#include "ocr/script/classify/recognizer_context.h"

// The classifier sees a glyph stretched to a square, so it cannot tell "o" from "O" or a comma from an apostrophe.
// These functions place a box on its line, and test classes against that place.
namespace pg::ocr::script {

// What a box is placed against.
struct LineGauge {
    Script script = Script::English;
    LineMetrics rows;
    GlyphSize size;
    bool italic = false;
};

// The gauge of the last metrics refresh.
inline LineGauge line_gauge(const RecognizerContext& context, bool italic) {
    return {context.script(), context.metrics, context.typical_size, italic};
}

GlyphPositionFlags vertical_position_flags(const GlyphBox& box, const LineGauge& gauge);

// The line's rows moved onto a reliable glyph, whose position flags say which zones it fills.
LineMetrics reference_rows_from_neighbour(const GlyphNode& neighbour, const LineMetrics& line_rows, int typical_height);

// Places the box against the nearest reliable glyph, looking left from `prev` and right from `next` (either may be
// null), which follows a skewed or bent line better than the line's own rows.
GlyphPositionFlags position_flags_near(const GlyphBox& box, const GlyphNode* prev, const GlyphNode* next,
                                       const LineGauge& gauge);

// Whether the class can stand where the flags say. Empty flags admit every class.
bool class_matches_mask(const GlyphClass& cls, GlyphPositionFlags mask);
// The same for the candidate at `place` of a glyph of the language. Italian writes its ordinal signs as a raised
// small "a" or "o", so there the best reading may be one of them where the flags place a high mark.
bool class_matches_mask(const GlyphCandidates& candidates, int place, GlyphPositionFlags mask, Language language);

// The place of the first candidate at or after `start` that can stand there.
std::optional<int> first_candidate_matching(const GlyphCandidates& candidates, GlyphPositionFlags mask, int start = 0);
std::optional<int> first_candidate_matching(const GlyphCandidates& candidates, GlyphPositionFlags mask,
                                            Language language, int start = 0);

// The distance of that candidate; twice the best distance when there is none.
int best_distance_matching(const GlyphCandidates& candidates, GlyphPositionFlags mask);

// Promotes the first candidate that fits the glyph's position flags if it is close enough to the best one, and
// otherwise notes in `flagSource` that an unfitting reading was kept.
void apply_shape_mask(const RecognizerContext& context, GlyphNode& glyph);

}  // namespace pg::ocr::script
