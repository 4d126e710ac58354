/*
 * Holds the table that says, for a language, which dictionaries, models and texts its words come
 * from and how far its stems are to be expanded. recipe_for looks a language up and hands out a
 * pointer into the table. No file is opened here, so a misspelt path goes unnoticed until
 * something reads it.
 */
#include "tools/data/lexicon/recipes.h"

#include <algorithm>

namespace pg::data {
namespace {

using enum ocr::Language;

// Members left out of a designated initialiser keep their defaults, so second_suffixes stays as
// Speller::Expansion sets it.
constexpr Speller::Expansion kSuffixesOnly{.prefixes = false};
// With this, Speller::for_each_form offers the stem and its forms with one suffix, and skips the
// loop over second suffixes.
constexpr Speller::Expansion kOneSuffix{.prefixes = false, .second_suffixes = false};

// An entry states what differs from the defaults in Recipe: German keeps the limit of 900'000
// forms, while Dutch sets 500'000. The designators must follow the order in which Recipe declares
// its members, or the table does not compile. Lists are single strings divided by spaces, so a
// path in them must not contain one. The same file may stand under both texts and word_lists, as
// the Finnish training text does.
constexpr Recipe kRecipes[] = {
    {.language = French,
     .speller = "fr",
     .models = "fr_FR",
     .elisions = "qu jusqu lorsqu puisqu quoiqu quelqu presqu aujourd hui",
     .expansion = kSuffixesOnly},
    {.language = German, .speller = "de_DE", .models = "de_DE", .word_lists = "dict/ngerman"},
    {.language = Dutch,
     .speller = "nl",
     .models = "nl_NL",
     .word_lists = "dict/dutch",
     .expansion = kOneSuffix,
     .most_forms = 500'000},
    {.language = Italian,
     .speller = "it_IT",
     .models = "it_IT",
     .word_lists = "dict/italian",
     .elisions = "all dall dell nell sull quell quest un po",
     .expansion = kSuffixesOnly,
     .fewest_suffix_uses = 1},
    {.language = Spanish, .speller = "es_ES", .models = "es_ES"},
    {.language = Swedish, .speller = "sv_SE", .models = "sv_SE"},
    {.language = Portuguese, .speller = "pt_PT", .models = "pt_PT pt_BR", .word_lists = "dict/brazilian"},
    {.language = Norwegian,
     .speller = "nb_NO",
     .texts = "snowball/data/norwegian/voc.txt",
     .word_lists = "dict/bokmaal",
     .word_list_encoding = "ISO-8859-1"},
    {.language = Danish, .speller = "da_DK", .models = "da_DK", .expansion = kSuffixesOnly},
    {.language = Finnish,
     .texts = "dictd/freedict-eng-fin.dict.dz dasher/training_finnish_FI.txt",
     .word_lists = "snowball/data/finnish/voc.txt dasher/training_finnish_FI.txt",
     .most_forms = 1'100'000},
    {.language = Turkish,
     .speller = "tr_TR",
     .models = "tr_TR",
     .texts = "snowball/data/turkish/voc.txt dasher/training_turkish_TR.txt",
     .most_forms = 1'100'000},
    {.language = Russian,
     .speller = "ru_RU",
     .models = "ru_RU",
     .texts = "dasher/training_russian_RU.txt",
     .most_forms = 1'100'000},
    {.language = Polish,
     .speller = "pl_PL",
     .models = "pl_PL",
     .texts = "dasher/training_polish_PL.txt",
     .prefixed_stems = 1500,
     .most_forms = 1'200'000,
     .fewest_suffix_uses = 1},
    {.language = Hungarian,
     .speller = "hu_HU",
     .texts = "dasher/training_hungarian_HU.txt snowball/data/hungarian/voc.txt dictd/freedict-eng-hun.dict.dz",
     .word_lists = "snowball/data/hungarian/voc.txt dasher/training_hungarian_HU.txt",
     .expansion = kOneSuffix,
     .derives_stems = true,
     .most_forms = 1'300'000,
     .fewest_suffix_uses = 5,
     .stems_per_further_use = 140},
    {.language = Slovenian, .speller = "sl_SI", .texts = "dictd/freedict-slv-eng.dict.dz", .most_forms = 1'200'000},
    {.language = Romanian, .speller = "ro_RO", .models = "ro_RO", .texts = "snowball/data/romanian/voc.txt"},
    {.language = Czech,
     .speller = "cs_CZ",
     .texts = "dasher/training_czech_CS.txt dictd/freedict-eng-ces.dict.dz",
     .prefixed_stems = 5000,
     .most_forms = 1'300'000,
     .fewest_suffix_uses = 1},
    // No package counts Slovak words, but those that it shares with Czech are mostly the common ones.
    {.language = Slovak,
     .speller = "sk_SK",
     .texts = "dictd/freedict-slk-eng.dict.dz dasher/training_czech_CS.txt dictd/freedict-eng-ces.dict.dz",
     .prefixed_stems = 8000,
     .most_forms = 1'300'000},
    {.language = Croatian, .speller = "hr_HR", .texts = "dictd/freedict-eng-hrv.dict.dz", .most_forms = 1'100'000},
    {.language = Greek, .speller = "el_GR", .models = "el_GR"},
    {.language = Indonesian, .speller = "id_ID", .texts = "snowball/data/indonesian/voc.txt"},
    // Malay has no speller of its own, and shares most of its words with Indonesian.
    {.language = Malay, .speller = "id_ID", .texts = "snowball/data/indonesian/voc.txt"},
    // The affix rules find an Arabic word's stem, so no stem is expanded.
    {.language = Arabic, .speller = "ar", .most_forms = 0},
    {.language = Vietnamese, .speller = "vi_VN"},
    {.language = Thai, .speller = "th_TH"},
    {.language = Hindi, .speller = "hi_IN", .word_lists = "snowball/data/hindi/voc.txt"},
};

}  // namespace

const Recipe* recipe_for(ocr::Language language) {
    // The search stops at the first match, so a second entry for the same language would have no
    // effect.
    const auto* found = std::ranges::find(kRecipes, language, &Recipe::language);
    // The end of the table becomes null, so callers must test the result before using it. The
    // table is constexpr at namespace scope, and a pointer into it stays valid for the whole run.
    return found == std::end(kRecipes) ? nullptr : found;
}

}  // namespace pg::data
