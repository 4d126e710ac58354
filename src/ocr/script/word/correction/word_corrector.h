#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "ocr/script/classify/recognizer_context.h"
#include "ocr/script/word/correction/confusion_rules.h"

namespace pg::ocr::script {

struct CorrectionChange {
    int place = 0;  // in the word as read, of the first character that the rule covers
    ConfusionRule rule;
};

// Changes that do not overlap, from left to right. None for a word that is right as it stands.
using Correction = std::vector<CorrectionChange>;

// Whether the glyphs could have been misread in that way.
using ChangeTest = std::function<bool(const CorrectionChange&)>;

// The likeliest way of turning the word into a known one by undoing misreadings: one structural rule, or else as few
// substitutions as will do, with at most one structural rule beside them. Nothing when there is no way.
std::optional<Correction> correct_word(const RecognizerContext& context, std::u16string_view word,
                                       const ChangeTest& is_believable);

}  // namespace pg::ocr::script
