/*
 * Checks three things about the passes that a line of text goes through: how edits change a base
 * list, which passes each of seven alphabets ends up with, and what a trace is told while a line
 * is read. The edit tests work on a small list of passes that do nothing, so that only names,
 * repeats and places count. The order test holds a written copy of each script profile's list, and
 * a pass added, dropped or moved in a profile must be changed there too. The trace test hooks a
 * callback into the recognizer, gathers its calls in a shared vector and sets them against the
 * same profiles.
 */
#include <gmock/gmock.h>

#include <ranges>

#include "base/unicode.h"
#include "ocr/core/language_profile.h"
#include "ocr/script/recognizer/pass_list.h"
#include "ocr/script/recognizer/script_profiles.h"
#include "tests/ocr/script/support/script_lines.h"

namespace pg::test {
namespace {

using namespace ocr;
using namespace ocr::script;
using testing::ElementsAreArray;

// The body of every pass in the small list. The edit tests ask for the list and never run it on a
// line, so the context goes unused.
void leave_alone(RecognizerContext&) {}

constexpr LinePass kSegment{"segment", leave_alone};
constexpr LinePass kJoin{"join", leave_alone};
constexpr LinePass kSplit{"split", leave_alone};
constexpr LinePass kMend{"mend", leave_alone};
constexpr LinePass kEncode{"encode", leave_alone};
// "join" stands here twice, the second time as a repeat, so that the tests can tell "after its
// first run" from "after its last" and can name a pass that has more than one place. "split" and
// "encode" behind it show that an insertion lands in the middle and not merely at the end.
constexpr LinePass kBase[] = {kSegment, kJoin, kJoin.again("pairs anew"), kSplit, kEncode};

// Names of the passes, a repeat marked with "+".
std::vector<std::string> names_of(std::span<const LinePass> passes) {
    std::vector<std::string> names;
    // The mark keeps a repeat apart from a first run of the same pass: kBase gives "segment",
    // "join", "join+", "split", "encode".
    for (const LinePass& pass : passes) names.push_back(std::string(pass.name()) + (pass.is_repeat() ? "+" : ""));
    return names;
}

// Edits apply in turn, each to the result of the one before. In the last case the drop leaves
// "segment split encode", and the "join" put back behind "encode" is a first run again, so it
// carries no "+".
TEST(PassList, MakesEachEditOnTheListAsTheEditsBeforeLeftIt) {
    const struct {
        std::vector<PassEdit> edits;
        std::vector<std::string> passes;
    } cases[] = {
        {{}, {"segment", "join", "join+", "split", "encode"}},
        // After the last run of a repeated pass; a later edit may name what an earlier one added.
        {{insert_after("join", {kMend}), insert_after("mend", {kMend.again("once more")})},
         {"segment", "join", "join+", "mend", "mend+", "split", "encode"}},
        {{replace("split", {kMend, kSplit})}, {"segment", "join", "join+", "mend", "split", "encode"}},
        // Dropping a pass drops its repeats.
        {{drop("join"), insert_after("encode", {kJoin})}, {"segment", "split", "encode", "join"}},
    };
    // The list is a temporary that ends with this statement; names_of has copied the names into
    // strings by then.
    for (const auto& [edits, passes] : cases)
        EXPECT_THAT(names_of(PassList(kBase).edited(edits).passes()), ElementsAreArray(passes));
}

// The words of a text parted by single spaces.
std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> words;
    // Two spaces in a row would give an empty word between them, and a missing one would fuse two
    // names. So each row of the literals below ends in exactly one space, and the last row of an
    // order in none.
    for (const auto word : std::views::split(text, ' ')) words.emplace_back(word.begin(), word.end());
    return words;
}
// The order in which each alphabet's passes run, whatever edits of the base list make it.
TEST(PassList, EachAlphabetRunsItsPassesInTheirOrder) {
    // Adjoining literals run together into one string, so the breaks between rows mean nothing. A
    // pass that runs more than once is written out each time: "split_joined_words" stands three
    // times in the West European order. Passes whose names end in "_on_codes" stand after
    // "classes_to_codes" in every order here, and a new one must keep to that place.
    const std::pair<Script, std::string_view> orders[] = {
        {Script::English,
         "segment_line classify_line insert_spaces measure_line_metrics split_wide_glyphs "
         "remeasure_glyph_size lexicon_merge_split refresh_line_metrics apply_context_rules "
         "join_pairs_into_known_words join_pieces_into_known_words join_pieces_into_numbers "
         "cut_runs_of_touching_digits cut_f_ligatures "
         "split_then_join_strokes "
         "reclassify_line "
         "apply_shape_masks "
         "retest_poor_glyphs reapply_context_rules reapply_context_rules space_numbers_by_their_marks "
         "trim_rejected_glyphs_but_words check_joined_words mend_two_letters_of_long_words "
         "dictionary_word_pass fix_web_address settle_digits_among_digits classes_to_codes correction_pass_on_codes "
         "split_at_case_change split_joined_words punctuation_number_rules mend_old_print"},
        {Script::EastEuropean,
         "segment_line classify_line insert_spaces measure_line_metrics split_wide_glyphs "
         "remeasure_glyph_size lexicon_merge_split refresh_line_metrics apply_context_rules "
         "join_pairs_into_known_words join_pieces_into_known_words join_pieces_into_numbers "
         "cut_runs_of_touching_digits cut_f_ligatures "
         "lexicon_split_pass "
         "retest_poor_glyphs "
         "reapply_context_rules "
         "reapply_context_rules space_numbers_by_their_marks neighbour_category_rule correction_pass "
         "check_joined_words "
         "dictionary_word_pass fix_web_address settle_digits_among_digits classes_to_codes split_at_case_change "
         "split_joined_words mend_old_print"},
        {Script::Greek,
         "segment_line classify_line insert_spaces measure_line_metrics split_wide_glyphs "
         "remeasure_glyph_size lexicon_merge_split refresh_line_metrics apply_context_rules "
         "join_pairs_into_known_words join_pieces_into_known_words join_pieces_into_numbers "
         "cut_runs_of_touching_digits cut_f_ligatures "
         "lexicon_split_pass "
         "retest_poor_glyphs "
         "reapply_context_rules "
         "reapply_context_rules space_numbers_by_their_marks neighbour_category_rule correction_pass "
         "choose_greek_or_latin "
         "check_joined_words fix_greek_letter_case fix_web_address settle_digits_among_digits classes_to_codes"},
        {Script::WestEuropean,
         "segment_line classify_line insert_spaces measure_line_metrics split_wide_glyphs "
         "split_wide_glyphs_unsheared split_wide_glyphs_unsheared remeasure_glyph_size "
         "lexicon_merge_split lexicon_merge_split refresh_line_metrics apply_context_rules "
         "join_pairs_into_known_words join_pieces_into_known_words join_pieces_into_numbers "
         "cut_runs_of_touching_digits cut_f_ligatures "
         "lexicon_split_pass "
         "retest_poor_glyphs "
         "reapply_context_rules "
         "reapply_context_rules space_numbers_by_their_marks neighbour_category_rule check_joined_words "
         "dictionary_word_pass "
         "fix_web_address settle_digits_among_digits classes_to_codes mark_raised_letters correction_pass_on_codes "
         "split_at_case_change split_joined_words split_joined_words correction_pass_on_codes "
         "punctuation_number_rules split_joined_words mend_old_print"},
        {Script::Russian,
         "segment_line classify_line insert_spaces measure_line_metrics split_wide_glyphs "
         "remeasure_glyph_size lexicon_merge_split refresh_line_metrics apply_context_rules "
         "join_pairs_into_known_words join_pieces_into_known_words join_pieces_into_numbers "
         "cut_runs_of_touching_digits cut_f_ligatures "
         "lexicon_split_pass "
         "retest_poor_glyphs "
         "reapply_context_rules "
         "reapply_context_rules space_numbers_by_their_marks neighbour_category_rule correction_pass "
         "choose_cyrillic_or_latin "
         "check_joined_words fix_letter_case fix_web_address settle_digits_among_digits classes_to_codes "
         "correction_pass_on_codes split_joined_words"},
        {Script::Turkish,
         "segment_line classify_line insert_spaces measure_line_metrics split_wide_glyphs "
         "remeasure_glyph_size lexicon_merge_split refresh_line_metrics apply_context_rules "
         "join_pairs_into_known_words join_pieces_into_known_words join_pieces_into_numbers "
         "cut_runs_of_touching_digits cut_f_ligatures "
         "lexicon_split_pass "
         "retest_poor_glyphs "
         "reapply_context_rules "
         "reapply_context_rules space_numbers_by_their_marks neighbour_category_rule check_joined_words "
         "dictionary_word_pass "
         "fix_web_address settle_digits_among_digits classes_to_codes"},
        {Script::Vietnamese,
         "segment_line classify_line insert_spaces measure_line_metrics split_wide_glyphs "
         "split_wide_glyphs_unsheared split_wide_glyphs_unsheared remeasure_glyph_size "
         "lexicon_merge_split lexicon_merge_split join_tone_marks_to_circumflexes "
         "reread_lopsided_o_as_a reinsert_spaces refresh_line_metrics apply_context_rules "
         "apply_context_rules resolve_marks join_pairs_into_known_words join_pieces_into_known_words "
         "join_pieces_into_numbers cut_runs_of_touching_digits "
         "cut_f_ligatures "
         "lexicon_split_pass space_numbers_by_their_marks "
         "fix_joined_pairs mean_width_rule drop_narrow_spaces_in_numbers check_joined_words "
         "fix_web_address settle_digits_among_digits classes_to_codes correction_pass_on_codes split_joined_syllables "
         "dictionary_word_pass_on_codes"},
    };
    for (const auto& [script, order] : orders) {
        std::vector<std::string> names;
        // Names alone are compared, without the "+" of names_of, so a repeat shows up as the same
        // name once more.
        for (const LinePass& pass : script_profile(script)->passes) names.emplace_back(pass.name());
        // A mismatch does not end the loop, so one run reports every alphabet whose order differs,
        // by the number of its enum value.
        EXPECT_EQ(names, words_of(order)) << static_cast<int>(script);
    }
}

// The refusals are thrown as plain const char*, which a handler for std::exception would not
// catch.
TEST(PassList, RefusesAnEditThatItCannotPlace) {
    const PassList base(kBase);
    // No pass of kBase is called "read", so neither an insertion nor a drop has a place to work
    // on.
    EXPECT_THROW(base.edited(std::vector{insert_after("read", {kMend})}), const char*);
    EXPECT_THROW(base.edited(std::vector{drop("read")}), const char*);
    EXPECT_THROW(base.edited(std::vector{replace("join", {kMend})}), const char*);  // which of its runs?
    // Each of these edits could be placed by itself, since "encode" is in the list. Together they
    // would make a list of kMostPasses + 5 passes, and it is the length that is refused.
    std::vector<PassEdit> growth(kMostPasses, insert_after("encode", {kEncode.again("more")}));
    EXPECT_THROW(base.edited(growth), const char*);
}

// What the trace was told, one pass a line: the name, a "+" for a repeat, and the reading then.
std::vector<std::string> traced;

void keep_trace(std::size_t place, const LinePass& pass, std::u16string_view reading) {
    // Place 0 is the first pass of a line, so the vector holds one reading of one line, even if
    // several lines are read in a row.
    if (place == 0) traced.clear();
    // The name, with its "+" if any, ends at the first space; the reading after it may hold spaces
    // of its own.
    traced.push_back(std::string(pass.name()) + (pass.is_repeat() ? "+ " : " ") + to_utf8(std::u16string(reading)));
}

TEST(PassTrace, TellsTheReadingAfterEveryPassByItsName) {
    const std::pair<Language, const char*> lines[] = {
        {Language::English, "Wide open windows"},
        {Language::French, "Une fenêtre ouverte"},
        {Language::Vietnamese, "Cửa sổ mở rộng"},
    };
    // The trace hook outlives a recognizer call, so it is taken away by a destructor: a failed
    // ASSERT returns from the test early, and later tests would otherwise go on writing to the
    // vector.
    struct Tracing {
        Tracing() { trace_passes(keep_trace); }
        ~Tracing() { trace_passes(nullptr); }
    } tracing;
    for (const auto& [language, text] : lines) {
        traced.clear();
        const auto records = recognizer_for(language).recognize(line_image(text, {.style = {.em = 40}}));
        ASSERT_TRUE(records) << text;
        // What is expected comes from the live profile and not from the table above, so this test
        // needs no change when an order does.
        std::vector<std::string> expected = names_of(script_profile(language_info(language)->script)->passes);
        // The loop and the calls of back() below index both vectors alike, so a difference in
        // length must stop the test here.
        ASSERT_EQ(traced.size(), expected.size()) << text;
        // The space after the name is compared too. Without it "join" would pass for "join+", and
        // "correction_pass" for the start of "correction_pass_on_codes".
        for (std::size_t i = 0; i < traced.size(); ++i)
            EXPECT_EQ(traced[i].substr(0, expected[i].size() + 1), expected[i] + " ");
        // The reading told after the last pass must be the text of the records returned, so
        // nothing may alter the text once the passes are done.
        EXPECT_EQ(traced.back(), expected.back() + " " + to_utf8(script::text_of(*records)));
    }
    // Finding no glyphs, the first pass rejects the line, and nothing is told.
    traced.clear();
    // The hook is still in place here, so an empty vector means that the callback was not called,
    // and not that tracing was off.
    DibImage speck(200, 40, 1);
    speck.set_ink(20, 20);
    EXPECT_FALSE(recognizer_for(Language::English).recognize(speck));
    EXPECT_TRUE(traced.empty());
}

}  // namespace
}  // namespace pg::test
