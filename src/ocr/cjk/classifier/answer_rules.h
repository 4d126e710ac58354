#pragma once

// Each language turns the ranked templates into an answer in its own way, and corrects it with what the templates
// cannot see: the true size of the box, its strokes, and a blank gap that suggests two characters side by side.

#include <span>

#include "ocr/cjk/classifier/candidates.h"
#include "ocr/cjk/classifier/char_bitmap.h"
#include "ocr/cjk/classifier/template_search.h"

namespace pg::ocr::cjk {

struct AnswerEvidence {
    const CjkCharBitmap& image;
    std::span<const RankedTemplate> ranked;
    bool native = true;       // the request admits the set's own characters
    bool shape_rules = true;  // off when reading against a list, whose answer must come from that list
};

CjkCandidates chinese_answer(const AnswerEvidence& evidence, CharacterSet set);
CjkCandidates japanese_answer(const AnswerEvidence& evidence);
CjkCandidates korean_answer(const AnswerEvidence& evidence);

// For a character that is known to have a gap.
inline constexpr int kGapBonus = 250;
// For each blank column of any other.
inline constexpr int kGapPenalty = 16;

// What Japanese and Korean answer when no template competed.
inline constexpr RankedTemplate kNoMatch{'?', 3000};

}  // namespace pg::ocr::cjk
