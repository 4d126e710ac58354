#pragma once

#include <optional>

#include "ocr/engine/line/line_recognizer.h"

namespace pg::ocr::region {

struct TurnedReading {
    QuarterTurn turn = QuarterTurn::None;  // that makes the characters upright
    std::vector<CharResult> chars;         // in the image as it is
};

// Reads a horizontal line whose characters need that turn.
std::optional<TurnedReading> read_turned(const LanguageData& data, const DibImage& image, NodePool& pool,
                                         const LayoutNode& line, const RecogParams& reading, QuarterTurn turn);

// Reads a Chinese or Japanese line both upright and turned clockwise, and keeps the reading that matches better.
std::optional<TurnedReading> read_either_way(const LanguageData& data, const DibImage& image, NodePool& pool,
                                             const LayoutNode& line, const RecogParams& reading);

}  // namespace pg::ocr::region
