#pragma once

#include <span>
#include <string_view>

#include "ocr/core/language.h"

namespace pg::ocr::script {

// A misreading that the classifier is prone to. Each side has one to three characters.
struct ConfusionRule {
    std::u16string_view pattern;      // as read
    std::u16string_view replacement;  // as printed

    // The other rules are structural: they mend glyphs that were joined or cut wrongly.
    bool is_substitution() const { return pattern.size() == 1 && replacement.size() == 1; }
};

// Empty for a script whose words are not corrected.
std::span<const ConfusionRule> confusion_rules(Script script);

}  // namespace pg::ocr::script
