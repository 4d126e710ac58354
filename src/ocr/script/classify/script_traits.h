#pragma once

#include <span>
#include <string_view>

#include "ocr/core/language.h"

namespace pg::ocr::script {

// What sets one script apart inside the passes that every script shares: one row per script, read here in one place.
// The recogniser's own parts (its classes, models and list of passes) are in its `ScriptProfile`, which gives this
// row as `traits()`; a pass that knows only the script reads `script_traits(script)`. Each field says what it
// decides; a script that a stage does not tell apart has the field's default.

// How the glyphs of a line are joined into characters.
struct MergeRules {
    bool wide_marks_lie_close = true;    // a wide piece is joined over a smaller gap than a dot is
    bool spares_dust_below = false;      // a tiny piece well below a glyph is not part of it
    int tail_width_tenths = 30;          // a tail is this much narrower than its letter
    bool joins_three_bars = false;       // the Greek capital xi
    bool capitals_bear_no_marks = false;  // so that a piece at the top edge clear above a tall glyph is the line above's
    // A tone mark over a circumflex may begin left of its letter, and so come before it in the line. It reaches the
    // letter's box only once the circumflex is part of it, which a second round of joining sees.
    bool stacks_two_marks = false;
};

// How the word gaps of a line are told from the gaps between letters.
struct GapRules {
    bool spreads_few_gaps = false;  // on a long line with few gaps, the mean is taken over all pairs of glyphs
    bool ignores_huge_gaps = false;
    bool any_italic_is_tight = false;  // otherwise only an italic line whose glyphs mostly overlap is
    bool is_english = false;           // has its own tests of doubtful gaps
    bool large_print_has_near_gaps = false;
    bool last_glyph_may_be_word = false;
    // A speck in a word gap is dirt, and the gap is measured past it; not where marks of letters may stand apart in a
    // gap, as Vietnamese tone marks may.
    bool looks_past_specks = false;
};

// The sets of classes that the context rules of one script go by.
struct ContextClasses {
    std::u16string_view punctuation;       // settled by their own shape, and welcome among letters and digits alike
    std::u16string_view symbols;           // as neighbours they say nothing
    std::u16string_view ambiguous;         // as neighbours they are looked past
    std::u16string_view shape_confusable;  // letters and digits that often take each other's shape
    std::u16string_view extra_consonants;
};

// Which glyphs a poorly matched glyph is retested as, after its pieces are taken apart.
struct RetestRules {
    std::u16string_view two_part_when_narrow = u"ij:;?!";
    std::u16string_view never_retested;
    std::u16string_view accented;  // these lose only what is too small for an accent
    bool trims_columns = false;
};

// Where a line's runs of text break into words.
enum class WordBreaks {
    AtNonAsciiLetters,          // at all but ASCII letters, digits and strokes; an apostrophe between letters binds
    AtListed,                   // at the characters of `word_breakers`
    AtNonLetterClasses,         // at every character whose class is not a letter, but for digits and strokes
    AtNonWestEuropeanLetters,  // as ASCII, with the accented letters; the apostrophe binds where the language says
};

// The ways a run of letters that is no word may be split into words, tried in their order.
enum class WordSplit {
    AfterIfOrOf,
    BeforeFinalI,
    AfterCommonestWord,
    EnglishPair,
    AfterOneLetterWord,
    EastEuropeanPair,
    BeforeNorwegianI,
    WestEuropeanPair,
    RussianPair,
    Chain,  // into many known pieces, none longer than `longest_chain_piece`
};

// How a glyph's case or letter is settled by its neighbours, once the words are known.
enum class NeighbourSettling { None, EuropeanCapital, TurkishLetter, VietnameseCapital, ThaiLongVowel };

// Which pairs of glyphs are known halves of one character.
enum class KnownHalves {
    None,
    English,      // its own patterns of strokes, ticks and stops
    QuoteTicks,   // two ticks of a quote, and stops and brackets in halves
    QuoteLike,    // two quote-like pieces side by side
    GreekMarks,   // the Greek patterns, which are doubtful rather than known
};

inline constexpr WordSplit kDefaultSplits[] = {WordSplit::AfterIfOrOf, WordSplit::RussianPair};

struct ScriptTraits {
    Script script = Script::English;

    // Splitting a line into glyphs.
    bool drops_specks = false;  // specks are dropped before the pieces are joined
    // A line of many pieces for its width is beyond mending; a line of ten pieces or fewer is never crumbled.
    bool many_pieces_hopeless = false;
    MergeRules merging;
    GapRules gaps;

    // Words: how long a word is checked, collected, corrected or merged. A longer one is cut or left as it is.
    int longest_checked_word = 20;
    int longest_collected_word = 21;  // a collected word is cut one character beyond `longest_checked_word`
    int longest_corrected_word = 36;
    int longest_merged_word = 20;    // when the halves of split glyphs are joined back into words
    int most_substitutions = 3;      // in the correction of one word

    // Words: how they are checked and told apart.
    bool checks_words_by_rules = false;  // its lexicon knows inflections and checks whole words
    std::u16string_view national_case_alikes;  // letters whose capitals are their small letters, larger
    int trusted_case_distance = 2100;  // up to this match distance, position tells the case of such a letter
    WordBreaks word_breaks = WordBreaks::AtNonAsciiLetters;
    std::u16string_view word_breakers;  // for `WordBreaks::AtListed`
    std::span<const WordSplit> splits = kDefaultSplits;
    int longest_chain_piece = 0;
    NeighbourSettling settling = NeighbourSettling::None;
    ContextClasses context;

    // Repairs of glyphs.
    RetestRules retest;
    KnownHalves known_halves = KnownHalves::None;
    bool halves_include_back_slants = false;  // a back slant and a tick or stop are halves too
};

// Every script has a row.
const ScriptTraits& script_traits(Script script);
// In the order of the scripts.
std::span<const ScriptTraits> all_script_traits();

}  // namespace pg::ocr::script
