#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pg::ocr {
class WordLexicon;
}

namespace pg::ocr::script::arabic {

// The listed form of a word that is not listed itself: the first one that taking off a prefix or a suffix, or undoing
// a pattern, leads to.
std::optional<std::u16string> match_affix_rules(const WordLexicon& lexicon, std::u16string_view word);

// The same against any list.
std::optional<std::u16string> find_listed_form(std::u16string_view word,
                                               const std::function<bool(std::u16string_view)>& is_listed);

}  // namespace pg::ocr::script::arabic
