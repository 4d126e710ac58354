#pragma once

#include <vector>

#include "ocr/script/repair/trial.h"

namespace pg::ocr::script {

// Reads the columns `first` to `last` of the glyph, trimmed to their inked rows.
std::optional<Trial> read_piece(const RecognizerContext& context, const GlyphNode& glyph, int first, int last);

// Makes the piece a node in front of the glyph. Null when the line is full.
GlyphNode* insert_piece(GlyphLine& line, GlyphNode& glyph, Trial piece);

// Of one or two proposed cuts, those that give pieces clearly better than the whole glyph.
std::vector<int> split_at_cut(const RecognizerContext& context, const GlyphNode& glyph, const std::vector<int>& cuts);

inline constexpr std::u16string_view kV = u"vV";
inline constexpr std::u16string_view kW = u"wW";

}  // namespace pg::ocr::script
