#pragma once

namespace pg::ocr::script {

// Which code computes glyph features and prototype distances: the fastest that this processor runs, or the plain
// loops that every processor runs. The two give the same answers; the program always takes the fastest, and the
// tests ask for the plain ones to hold them to that on a processor that would never run them.
enum class Kernels { fastest, portable };

}  // namespace pg::ocr::script
