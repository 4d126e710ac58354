#pragma once

#include <cstddef>
#include <vector>

#include "ocr/lexicon/phrase_at_point.h"

namespace pg::ocr {

class WordLexicon;

// The characters of a line among which the phrase at a target is sought.
struct PhraseWindow {
    std::vector<const LayoutNode*> characters;  // None when the target hits nothing.
    bool is_one_phrase = false;                 // A selected range, or a Korean word set off by a space.
};

inline std::size_t longest_phrase(Language language) {
    return is_cjk(language) ? 12 : 20;
}

// A Thai mark has the box of the letter it sits on; it becomes one more code of that letter's node.
void merge_stacked_marks(NodePool& pool, LayoutNode& line);

// Thai is written without spaces between its words, so that a point inside a word is no place to begin one: with
// `thai_words`, the window begins where the nearest word of that list that holds the pointed character begins.
PhraseWindow choose_window(const LayoutNode& line, const PhraseTarget& target, const CodePageTables& tables,
                           const WordLexicon* thai_words = nullptr);

}  // namespace pg::ocr
