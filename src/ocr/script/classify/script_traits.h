#pragma once

#include <span>
#include <string_view>

#include "ocr/core/language.h"

namespace pg::ocr::script {

// What sets one script apart inside the passes that every script shares: one row per script, read here in one place.
// The recogniser's own parts (its classes, models and list of passes) are in its `ScriptProfile`, which gives this
// row as `traits()`; a pass that knows only the script reads `script_traits(script)`. Each field says what it
// decides; a script that a stage does not tell apart has the field's default.

// How a glyph's likeness to each letter of a confusable Latin pair is weighed.
// Which script's own rules settle a pair of candidates after the Latin ones.
enum class OwnPairRules { None, Greek, Devanagari, Thai };

struct PairRules {
    bool resolves_pairs = true;  // confusable pairs of candidates are settled at all
    bool a_may_be_h = false;
    bool h_may_be_r = false;
    bool r_top_may_just_reach = true;  // a top bar of exactly four fifths of the width counts
    int c_upper_weight = 51;           // "C" has barely more ink in its upper right than in its lower right
    int c_lower_weight = 10;
    bool e_is_strict_on_rematch = false;  // a second opinion promotes "e" over "c" only from a nearer rival
    OwnPairRules own = OwnPairRules::None;
};

// A tall glyph read as "c" often has "G" as its first fitting candidate, with "C" close behind.
enum class CapitalC { Ignored, JudgedInstead, PromotedInstead };

// How a glyph's candidates are sifted by the place it stands in on the line.
struct ShapeMaskRules {
    bool spares_double_quote = true;  // a flat double quote is not a tilde
    bool distrusts_far_candidates = false;
    CapitalC capital_c = CapitalC::Ignored;
};

// How the glyphs of a line are joined into characters.
struct MergeRules {
    bool wide_marks_lie_close = true;  // a wide piece is joined over a smaller gap than a dot is
    bool spares_dust_below = false;    // a tiny piece well below a glyph is not part of it
    int tail_width_tenths = 30;        // a tail is this much narrower than its letter
    bool joins_three_bars = false;     // the Greek capital xi
    // So that a piece at the top edge clear above a tall glyph is the line above's.
    bool capitals_bear_no_marks = false;
    // A tone mark over a circumflex may begin left of its letter, and so come before it in the line. It reaches the
    // letter's box only once the circumflex is part of it, which a second round of joining sees.
    bool stacks_two_marks = false;
    // A dot below a letter stands as far under it as the dot of an "i" stands over its stem, even where it is the
    // lowest ink of the line (Vietnamese "ệ", "ự").
    bool dots_stand_below = false;
    // Marks stand over the letters at the top of every line, and dots under them at its foot: a piece at the line's
    // edge is joined over as wide a gap as one inside it, and not taken for a piece of the next line (Vietnamese).
    bool marks_make_the_edges = false;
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
    bool keeps_italic_i_and_j = false;  // a well matched "i" or "j" of an italic line is not retested
    bool hands_over_dialytika = false;  // the dots a retest drops go to the next glyph
};

// Where a line's runs of text break into words.
enum class WordBreaks {
    AtNonAsciiLetters,         // at all but ASCII letters, digits and strokes; an apostrophe between letters binds
    AtListed,                  // at the characters of `word_breakers`
    AtNonLetterClasses,        // at every character whose class is not a letter, but for digits and strokes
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
// Which alphabet's letters a script's print mixes up with Latin ones that look alike.
enum class LatinLookalikes { Cyrillic, Greek };

enum class NeighbourSettling { None, EuropeanCapital, TurkishLetter, VietnameseCapital, ThaiLongVowel };

// Whose rules say which pairs of glyphs are known halves of one character, and which of their merges are known.
enum class MergeFamily {
    None,
    English,  // its own patterns of strokes, ticks and stops
    Western,  // two ticks of a quote, and stops and brackets in halves; an opening quote or a close "ti" belongs apart
    Russian,  // two quote-like pieces side by side, and the soft sign beside a stem
    Greek,    // the Greek patterns, which are doubtful rather than known
};

inline constexpr WordSplit kDefaultSplits[] = {WordSplit::AfterIfOrOf, WordSplit::RussianPair};

struct ScriptTraits {
    Script script = Script::English;

    // Classifying glyphs.
    PairRules pairs;
    bool offers_narrow_tall_j = false;  // a narrow tall glyph may be a "J"
    bool prunes_matches = false;        // its model is so large that a glyph is matched against a pruned set

    // Splitting a line into glyphs, and placing them on it.
    bool drops_specks = false;  // specks are dropped before the pieces are joined
    // A line of many pieces for its width is beyond mending; a line of ten pieces or fewer is never crumbled.
    bool many_pieces_hopeless = false;
    MergeRules merging;
    GapRules gaps;
    ShapeMaskRules shape_mask;
    int small_mark_allowance = 0;    // rows by which a slim mark may pass half the line's height and still be small
    bool has_raised_strokes = true;  // a slim high stroke, too long for a mark, is flagged as raised
    // After a sign, a narrow space before any other sign but "(" is dropped; in other scripts, before "(" alone.
    bool narrow_space_before_any_sign_is_dropped = false;
    int reliable_slant_distance = 1800;  // up to this distance, a glyph that shows slant tells whether a line is italic
    bool may_read_italic = true;         // a line measured as italic is read as italic (tone marks mislead the measure)
    bool finds_wide_lines = false;       // a line whose glyphs are wide for their height is marked so
    bool drops_off_height_glyphs = false;  // glyphs of odd height, or beyond the common bottoms and tops, are dropped
    bool spares_underscores_and_dots_of_i = false;  // off the band, an underscore or the dot of an "i" is kept
    bool spares_dots_below = false;                 // off the band, a dot below a letter is kept
    bool tone_marks_hide_case = false;  // marks make small letters as tall as capitals: height tells no case

    // Words: how long a word is checked, collected, corrected or merged. A longer one is cut or left as it is.
    int longest_checked_word = 20;
    int longest_collected_word = 21;  // a collected word is cut here, mostly one beyond `longest_checked_word`
    int longest_corrected_word = 36;
    int longest_merged_word = 20;  // when the halves of split glyphs are joined back into words
    int most_substitutions = 3;    // in the correction of one word

    // Words: how they are checked and told apart.
    bool checks_words_by_rules = false;        // its lexicon knows inflections and checks whole words
    std::u16string_view national_case_alikes;  // letters whose capitals are their small letters, larger
    int trusted_case_distance = 2100;          // up to this match distance, position tells the case of such a letter
    WordBreaks word_breaks = WordBreaks::AtNonAsciiLetters;
    std::u16string_view word_breakers;  // for `WordBreaks::AtListed`
    std::span<const WordSplit> splits = kDefaultSplits;
    int longest_chain_piece = 0;  // for `WordSplit::Chain`
    NeighbourSettling settling = NeighbourSettling::None;
    ContextClasses context;
    bool widens_promotion_when_well_matched = true;  // a well matched glyph's rival may lag one tenth more
    bool spares_cut_words = false;         // a run cut by the line's end, or short at its start, is not corrected
    bool mixes_latin_letters = false;      // its print mixes Latin letters with its own, which correction keeps apart
    bool stem_and_colon_may_be_f = false;  // a stem closely followed by a colon may be a capital "F"
    int touching_merge_distance = 0;       // up to this distance, pieces that nearly touch are merged where they stand
    bool double_quote_may_be_letter = false;         // between letters, a double quote may be a letter's pieces
    bool slash_between_digits_may_be_seven = false;  // so that a slash between digits nearly read as "7" is doubted
    bool mail_sign_anywhere = false;                 // "@" is a mail sign even at the start of a line
    LatinLookalikes lookalikes = LatinLookalikes::Cyrillic;  // for `mixes_latin_letters`
    bool reads_zero_and_tall_one_as_letters = false;         // in a word, "0" is spelt "o" and a tall "1" an "l"
    bool keeps_mixed_case_of_gmbh = false;
    bool lowers_any_national_capital = false;         // not only the listed western capitals, when a capital is lowered
    bool guillemets_stay_in_words = false;            // "«" and "»" end no word when words are collected
    bool signs_may_yield_to_misplaced_rivals = true;  // a sign is substituted even by a rival its place disagrees with
    // For `spares_cut_words`: a short word at an end of the line is spared too, one at its start up to this length.
    bool spares_short_words_at_line_ends = true;
    int longest_spared_line_start = 3;
    bool known_latin_words_stand = false;  // a word that reads as a known Latin word is not corrected
    bool added_glyphs_are_fair = false;    // a glyph that correction adds gets a fair distance, not its neighbour's
    bool odd_case_keeps_brackets = false;  // a bracket read as a letter stays where the word inside has odd case
    bool mends_west_european_words = false;
    bool parts_capital_if_and_pronoun_i = false;  // "If" parts like "if", and an "l" after "if" or "of" may be "I"
    bool compounds_part_at_any_gap = false;       // compounds are rare, so a joined word is parted at any gap
    // Deciding a glyph by its neighbours.
    bool reads_capital_i_as_pronoun = false;  // a bar between small letters, or before an apostrophe, may be "I"
    bool bar_may_be_marked_i = false;         // a bar that carries the marks of an "i" is one
    bool lone_bar_leans_to_one = false;       // a bar with no letter or digit beside it leans to "1"
    bool bar_completes_yery = false;          // a bar after a soft sign is the stroke of "ы"
    bool bar_may_be_dotless_i = false;        // a short bar may be "ı"
    bool raised_mark_is_apostrophe = false;   // a raised small mark is an apostrophe
    bool bar_shaped_as_one_is_one = false;    // a bar with the flag and foot of a "1" reads "1"
    bool double_quote_reaching_low_is_letter = false;  // a double quote reaching low beside its neighbours
    bool wide_margins_stay_when_widened = false;  // a margin over 110 per cent stays where neighbours were sought far
    bool any_slash_is_believable = false;         // a slash may always win over a bar
    bool double_quote_may_be_broken_n = false;
    bool bars_doubt_slashes = true;           // a bar whose rival is a slash lies within a narrower margin
    bool anchored_classes_are_small = false;  // a class with an anchor stands as a small letter
    bool upright_slash_is_no_small_letter = false;
    bool lowers_o_and_u_families = false;  // after the context rules, the marked "o" and "u" take their small forms
    bool tall_narrow_mark_may_be_iota = false;
    bool low_apostrophe_is_comma = false;  // an apostrophe below the middle of a neighbour is a comma
    bool short_unplaced_apostrophe_is_comma = false;
    bool low_apostrophe_before_letter_is_r = false;
    bool slash_may_be_l = false;                // a slash after "te", or a tall one after a space, is an "l"
    bool slash_ending_te_is_l = false;          // a slash after "te" is an "l" where the word ends there
    bool cuts_at_sharp_outlines = true;         // a wide letter is also cut where only its outline bends sharply
    bool cuts_wide_letter_at_one_neck = false;  // a wide letter with one neck is cut in two there
    bool mail_sign_needs_neighbours = false;    // "@" is a mail sign only between two glyphs, and narrow

    // Repairs of glyphs.
    bool measures_strokes = false;         // splitting also looks at the thickness of strokes
    bool doubts_eastern_splits = false;    // the false splits of Greek, Cyrillic and Turkish print are looked for
    int doubt_allowance = 0;               // a glyph is doubted only this much further than the usual distance
    bool parts_hyphens_in_numbers = true;  // a hyphen beside a digit belongs apart from it
    RetestRules retest;
    // The western family also folds the letters of a merged word by the language's own case.
    MergeFamily merges = MergeFamily::None;
    bool halves_include_back_slants = false;  // a back slant and a tick or stop are halves too
    // Splitting glyphs.
    bool judges_pieces_as_classified = false;  // a piece cut by the lexicon is judged as classified, not as masked
    bool refuses_crumb_cuts = true;            // a cut that keeps the reading and sheds only a crumb is refused
    // A lexicon cut into a mark, or into one of these, is unlikely; where this is empty, no piece is.
    std::u16string_view unlikely_split_pieces;
    bool r_after_own_letter_is_unlikely = false;  // a cut into one of its letters and an "r" is unlikely
    bool drops_last_split_column = false;         // the last column the lexicon search offers is not cut
    bool doubts_m_split_into_n = true;            // an "M" cut into two "n" needs evidence
    bool doubts_turkish_splits = false;           // the false splits of the dotless and dotted letters are looked for
    bool keeps_good_wide_m_and_w = false;         // a well matched wide "M" or "W" under two heights is not split
    bool keeps_double_quotes_whole = false;       // a double quote is not examined for a split
    bool doubts_by_greek_thresholds = false;  // the distance from which a glyph is doubted follows the Greek letters
    int stroke_run_beyond_edge =
        0;  // what a run gains where it reaches the edge, when the stroke of a span is measured
    bool rejects_spoiling_cuts = false;  // a cut that spoils a well matched glyph, or a "W" into a tick, is rejected
    bool v_may_be_half_a_w = true;       // so a "v" is not lengthened into a "w" that reads better
    // Merging pieces: classes that may be a fragment of a glyph, beyond the shared ones, on either side or on the
    // right.
    std::u16string_view fragment_classes;
    std::u16string_view right_fragment_classes;
};

// Every script has a row.
const ScriptTraits& script_traits(Script script);
// In the order of the scripts.
std::span<const ScriptTraits> all_script_traits();

}  // namespace pg::ocr::script
