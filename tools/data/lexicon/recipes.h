#pragma once

#include <cstddef>
#include <string_view>

#include "tools/data/lexicon/speller.h"

namespace pg::data {

// Where a language's words come from. Lists of names are separated by spaces; paths are under /usr/share.
struct Recipe {
    ocr::Language language;
    std::string_view speller = {};
    std::string_view models = {};      // Keyboard models, whose counts say which words are common.
    std::string_view texts = {};       // Texts that say the same, but also hold other languages or misspellings.
    std::string_view word_lists = {};  // Texts whose every word is taken.
    std::string_view word_list_encoding = "UTF-8";
    std::string_view elisions = {};  // A word ends at its apostrophe when it is read, and must not look misread.
    Speller::Expansion expansion = {};
    // Where affixes pile up beyond listing: the prefixed and derived words seen in use are stems of their own.
    bool derives_stems = false;
    std::size_t prefixed_stems = 1'000'000;  // Rarer stems than this many keep only the prefixed forms seen in use.
    std::size_t most_forms = 900'000;        // Stems are expanded, commonest first, until there are this many forms.
    int fewest_suffix_uses = 0;              // A suffix seen in fewer words than this is kept only in those.
    std::size_t stems_per_further_use = 1'000'000;  // Each time the ranking passes this many, one use more is asked.
};

// Null for English and for the languages that have phrases instead.
const Recipe* recipe_for(ocr::Language language);

}  // namespace pg::data
