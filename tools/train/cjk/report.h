#pragma once

#include <filesystem>

#include "tools/train/cjk/samples.h"

namespace pg::train::cjk {

// Reads degraded prints in `faces` with the model in `folder`, and prints, group by group, how often the clusters offer
// the right class, how often it leads or is listed, and how its distances are spread. Fails when the first level
// lies outside the bands that the line recognisers' thresholds rely on.
Status report(const std::filesystem::path& folder, CharacterSet set, std::span<const Glyph> glyphs,
              std::span<const render::FontFile> faces);

}  // namespace pg::train::cjk
