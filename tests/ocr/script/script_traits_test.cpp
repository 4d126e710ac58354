/*
 * Holds the table of script traits against literal values from two sides. The first test goes from
 * a script to its numbers, looking up each script and comparing its word lengths. The second goes
 * from a rule to its scripts: a predicate is run over all the traits, and the scripts that satisfy
 * it must match a written list. A trait changed for one script therefore shows up as a wrong
 * number or as a script missing from, or added to, a list.
 */
#include <gmock/gmock.h>

#include <functional>
#include <vector>

#include "ocr/script/classify/script_traits.h"

namespace pg::test {
namespace {

using namespace ocr;
using namespace ocr::script;
using enum Script;

// The longest words of each script, as the passes that cut, collect, correct and merge words had them.
TEST(ScriptTraits, KeepTheLongestWordsOfEachScript) {
    // The limits are close but not interchangeable. The collected length is one more than the
    // checked length, as in 24 and 25 for English, except for Thai, where both are 20. The merged
    // length equals the checked one except for Russian, Greek and Turkish, where it drops to 14.
    // Vietnamese is the one script here whose corrected length, 20, is below its collected length,
    // 21.
    const struct {
        Script script;
        int checked, collected, corrected, merged, substitutions;
    } cases[] = {
        {English, 24, 25, 29, 24, 2},    {WestEuropean, 30, 31, 40, 30, 2}, {EastEuropean, 30, 31, 36, 30, 3},
        {Russian, 21, 22, 30, 14, 3},    {Greek, 20, 21, 36, 14, 3},        {Turkish, 20, 21, 36, 14, 3},
        {Vietnamese, 20, 21, 20, 20, 2}, {Thai, 20, 20, 36, 20, 3},         {Arabic, 20, 21, 36, 20, 3},
        {Devanagari, 20, 21, 36, 20, 3},
    };
    for (const auto& c : cases) {
        const ScriptTraits& traits = script_traits(c.script);
        // Guards the lookup itself: if the entry of another script came back, the numbers below
        // would be compared with the wrong row.
        EXPECT_EQ(traits.script, c.script);
        // The script is printed as a number because the expectations run in a loop, and the values
        // alone would not tell which row failed.
        EXPECT_EQ(traits.longest_checked_word, c.checked) << static_cast<int>(c.script);
        EXPECT_EQ(traits.longest_collected_word, c.collected) << static_cast<int>(c.script);
        EXPECT_EQ(traits.longest_corrected_word, c.corrected) << static_cast<int>(c.script);
        EXPECT_EQ(traits.longest_merged_word, c.merged) << static_cast<int>(c.script);
        EXPECT_EQ(traits.most_substitutions, c.substitutions) << static_cast<int>(c.script);
    }
}

// Takes either a lambda or a pointer to a bool member such as &ScriptTraits::drops_specks, since
// std::function calls a member pointer by reading that member from the argument. It gives an empty
// list when no script satisfies the predicate.
std::vector<Script> scripts_where(const std::function<bool(const ScriptTraits&)>& holds) {
    std::vector<Script> scripts;
    // The result keeps the order of all_script_traits(), and the vectors are compared position by
    // position, so an expected list with the right scripts in another order fails. That order is
    // not the one of the table in the test above: Turkish comes before Russian and Greek here.
    for (const ScriptTraits& traits : all_script_traits())
        if (holds(traits)) scripts.push_back(traits.script);
    return scripts;
}

// Each grouping of scripts that a pass once wrote out, in the order of the scripts.
TEST(ScriptTraits, GroupTheScriptsAsThePassesDid) {
    // Some rows select scripts by the absence of a flag or by a value, such as a doubt allowance
    // of exactly 100 or a spared line start other than 3. A script added with its flags unset
    // would join the rows that ask for an absent flag, so their lists have to be revisited along
    // with it.
    const struct {
        const char* rule;
        std::function<bool(const ScriptTraits&)> holds;
        std::vector<Script> scripts;
    } cases[] = {
        {"drops specks", &ScriptTraits::drops_specks, {English, Arabic, Devanagari}},
        {"many pieces are hopeless", &ScriptTraits::many_pieces_hopeless, {WestEuropean, Vietnamese, Thai}},
        {"measures strokes", &ScriptTraits::measures_strokes, {WestEuropean, Vietnamese, Thai}},
        {"narrow tall J", &ScriptTraits::offers_narrow_tall_j, {English, Arabic, Devanagari}},
        {"word rules", &ScriptTraits::checks_words_by_rules, {English, WestEuropean, EastEuropean}},
        {"no raised strokes", [](const ScriptTraits& t) { return !t.has_raised_strokes; }, {Turkish, Russian, Greek}},
        {"eastern splits", &ScriptTraits::doubts_eastern_splits, {Turkish, Russian, Greek}},
        {"hyphens merge", [](const ScriptTraits& t) { return !t.parts_hyphens_in_numbers; }, {English, Greek}},
        {"western merges",
         [](const ScriptTraits& t) { return t.merges == MergeFamily::Western; },
         {WestEuropean, Vietnamese}},
        {"Latin letters mixed in", &ScriptTraits::mixes_latin_letters, {Russian, Greek}},
        {"seven between digits",
         &ScriptTraits::slash_between_digits_may_be_seven,
         {WestEuropean, Vietnamese, Devanagari}},
        {"doubted later", [](const ScriptTraits& t) { return t.doubt_allowance == 100; }, {Vietnamese, Thai}},
        {"a narrow space before any sign is dropped",
         &ScriptTraits::narrow_space_before_any_sign_is_dropped,
         {English}},
        {"slant told by closer matches",
         [](const ScriptTraits& t) { return t.reliable_slant_distance < 1800; },
         {English}},
        {"never read as italic", [](const ScriptTraits& t) { return !t.may_read_italic; }, {Vietnamese}},
        {"wide lines", &ScriptTraits::finds_wide_lines, {English}},
        {"off-height glyphs dropped", &ScriptTraits::drops_off_height_glyphs, {Vietnamese}},
        {"underscores and dots of i spared", &ScriptTraits::spares_underscores_and_dots_of_i, {English}},
        {"dots below spared", &ScriptTraits::spares_dots_below, {Vietnamese}},
        {"tone marks hide the case", &ScriptTraits::tone_marks_hide_case, {Vietnamese}},
        {"no pairs settled", [](const ScriptTraits& t) { return !t.pairs.resolves_pairs; }, {Arabic}},
        {"strict e on a second opinion",
         [](const ScriptTraits& t) { return t.pairs.e_is_strict_on_rematch; },
         {English}},
        {"own pair rules",
         [](const ScriptTraits& t) { return t.pairs.own != OwnPairRules::None; },
         {Greek, Thai, Devanagari}},
        {"pruned matches", &ScriptTraits::prunes_matches, {Devanagari}},
        {"pieces judged as classified", &ScriptTraits::judges_pieces_as_classified, {English}},
        {"crumb cuts allowed", [](const ScriptTraits& t) { return !t.refuses_crumb_cuts; }, {English}},
        {"unlikely split pieces",
         [](const ScriptTraits& t) { return !t.unlikely_split_pieces.empty(); },
         {Vietnamese, Thai}},
        {"last split column dropped", &ScriptTraits::drops_last_split_column, {WestEuropean}},
        {"M into n trusted", [](const ScriptTraits& t) { return !t.doubts_m_split_into_n; }, {English}},
        {"Turkish splits", &ScriptTraits::doubts_turkish_splits, {Turkish}},
        {"English split rules",
         [](const ScriptTraits& t) {
             // All five conditions must hold together for a script to be listed. The row thus ties
             // English to every one of them, while each other script needs to miss just one to
             // stay out.
             return t.keeps_good_wide_m_and_w && t.keeps_double_quotes_whole && t.rejects_spoiling_cuts &&
                    !t.v_may_be_half_a_w && t.retest.keeps_italic_i_and_j;
         },
         {English}},
        {"own fragments", [](const ScriptTraits& t) { return !t.fragment_classes.empty(); }, {Russian, Greek}},
        {"Greek thresholds and dialytika",
         [](const ScriptTraits& t) {
             // Russian also has fragment classes of its own, as the row above shows, but must fail
             // at least one of these three conditions.
             return t.doubts_by_greek_thresholds && t.retest.hands_over_dialytika && !t.right_fragment_classes.empty();
         },
         {Greek}},
        {"English word rules",
         [](const ScriptTraits& t) {
             // The flag for short words at line ends is negated, so English has to leave it unset
             // while the other five are set.
             return t.reads_zero_and_tall_one_as_letters && !t.spares_short_words_at_line_ends &&
                    t.added_glyphs_are_fair && t.odd_case_keeps_brackets && t.parts_capital_if_and_pronoun_i &&
                    t.compounds_part_at_any_gap;
         },
         {English}},
        {"West European word rules",
         [](const ScriptTraits& t) {
             // Vietnamese shares the Western merge family with West European but must not meet all
             // three of these conditions.
             return t.keeps_mixed_case_of_gmbh && !t.signs_may_yield_to_misplaced_rivals && t.mends_west_european_words;
         },
         {WestEuropean}},
        {"Greek lookalikes", [](const ScriptTraits& t) { return t.lookalikes == LatinLookalikes::Greek; }, {Greek}},
        {"any national capital lowered", &ScriptTraits::lowers_any_national_capital, {EastEuropean}},
        {"guillemets in words", &ScriptTraits::guillemets_stay_in_words, {Vietnamese}},
        {"short line starts", [](const ScriptTraits& t) { return t.longest_spared_line_start != 3; }, {Vietnamese}},
        {"known Latin words stand", &ScriptTraits::known_latin_words_stand, {Russian}},
        {"English context rules",
         [](const ScriptTraits& t) {
             // Two flags here deal with slashes in opposite senses: the first must be set and the
             // second, negated, must be unset.
             return t.reads_capital_i_as_pronoun && t.raised_mark_is_apostrophe && t.bar_shaped_as_one_is_one &&
                    t.any_slash_is_believable && !t.bars_doubt_slashes && t.upright_slash_is_no_small_letter &&
                    t.low_apostrophe_is_comma;
         },
         {English}},
        {"Vietnamese context rules",
         [](const ScriptTraits& t) {
             // A low apostrophe has a separate flag here from the one in the English row, so
             // changing one script's reading leaves the other's alone.
             return t.bar_may_be_marked_i && t.double_quote_reaching_low_is_letter &&
                    t.wide_margins_stay_when_widened && t.double_quote_may_be_broken_n && t.lowers_o_and_u_families &&
                    t.low_apostrophe_before_letter_is_r && t.slash_may_be_l && t.mail_sign_needs_neighbours;
         },
         {Vietnamese}},
        {"Greek context rules",
         [](const ScriptTraits& t) {
             return t.lone_bar_leans_to_one && t.tall_narrow_mark_may_be_iota && t.short_unplaced_apostrophe_is_comma;
         },
         {Greek}},
        {"West European wide letters",
         [](const ScriptTraits& t) {
             // The outline flag is negated: West European must have it unset while it has the
             // single-neck cut set.
             return !t.cuts_at_sharp_outlines && t.cuts_wide_letter_at_one_neck && t.slash_ending_te_is_l;
         },
         {WestEuropean}},
        {"yery", &ScriptTraits::bar_completes_yery, {Russian}},
        {"dotless i", &ScriptTraits::bar_may_be_dotless_i, {Turkish}},
        {"anchored classes small", &ScriptTraits::anchored_classes_are_small, {Devanagari}},
        {"settled by neighbours",
         [](const ScriptTraits& t) { return t.settling != NeighbourSettling::None; },
         {WestEuropean, Turkish, EastEuropean, Vietnamese, Thai}},
    };
    // The rule's name is the only text that identifies a failing row, so it should stay distinct.
    // A failed row does not stop the loop, and one run reports every grouping that differs.
    for (const auto& c : cases) EXPECT_EQ(scripts_where(c.holds), c.scripts) << c.rule;
}

}  // namespace
}  // namespace pg::test
