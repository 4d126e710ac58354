#pragma once

#include "tools/train/shaped/line_cutting.h"

namespace pg::train {

// Runs the segmenter on the line, and hands over each glyph under the class of the characters whose ink it holds.
// Letters that it leaves joined are also cut as the recogniser would try to. The line must have been printed with
// `reordered_apart`.
void cut_devanagari_line(const ShapedLine& line, SampleCollector& collector);

}  // namespace pg::train
