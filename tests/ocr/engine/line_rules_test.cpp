/*
 * Checks the rules that settle a line's text once its characters are read: merging a reading as
 * ideographs with one as letters, restoring a list marker, and post-processing. The lines are
 * typed by hand with chosen scores, sizes and gaps and built as nodes in a NodePool. A rule
 * changes its line in place, and the line's codes are then turned back into text for comparison.
 * Those codes belong to a language's code page, so one language must hold from typing to reading
 * back.
 */
#include <gtest/gtest.h>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/engine/code_lists.h"
#include "ocr/engine/engine_loader.h"
#include "ocr/engine/merge/merge_passes.h"
#include "ocr/engine/post/text_post_processor.h"
#include "tests/ocr/engine/typed_line.h"

namespace pg::ocr {
namespace {

using namespace std::string_view_literals;

constexpr Language kChinese = Language::ChineseSimplified;
// For ideographs the higher score is the more doubtful one. The 90 of a poor letter does not fit
// that order, so scores of ideographs and letters are not to be compared by size.
constexpr TypedChar kSureIdeograph{.score = 1000, .width = 42, .height = 42};
constexpr TypedChar kDoubtfulIdeograph{.score = 2100, .width = 42, .height = 42};
constexpr TypedChar kPoorLetter{.score = 90};

std::string text_of(const LayoutNode& line, Language language) {
    return to_utf8(CodePageTables::load(ocr_data_directory(), language).value().toUnicode(codes_of(line)));
}

std::string post_processed(const std::vector<TypedChar>& chars, const RecogParams& params, const DibImage& image = {}) {
    NodePool pool;
    LayoutNode& line = typed_line(pool, chars);
    EngineLoader loader(ocr_data_directory());
    run_text_post_processor(image, params, *loader.load_words(params.language).value(), pool, line);
    return text_of(line, params.language);
}

// Two letters take the room of one ideograph.
template <typename Merge>
std::string merged(Merge merge, const std::vector<TypedChar>& cjk, const std::vector<TypedChar>& alpha) {
    // Both readings live in one pool, and the merge leaves its result in the ideographs' line,
    // which is the one read back.
    NodePool pool;
    LayoutNode& line = typed_line(pool, cjk);
    merge(pool, line, typed_line(pool, alpha), reading_of(kChinese));
    return text_of(line, kChinese);
}

TEST(MergePasses, ALatinWordDisplacesOnlyWhatWasReadPoorly) {
    const auto around = [](const std::vector<TypedChar>& middle) {
        return typed(gb(u"中国"), kSureIdeograph) + middle + typed(gb(u"人民"), kSureIdeograph);
    };
    // Twelve letters take the room of the six ideographs, so the four of "Unix" stand exactly over
    // the middle two, and the poor letters over the two sure ones at either end.
    const auto alpha = typed(u"#%&@"sv, kPoorLetter) + typed(u"Unix"sv) + typed(u"#%&@"sv, kPoorLetter);

    EXPECT_EQ(merged(merge_passes_horizontal, around(typed(gb(u"叨议"), kDoubtfulIdeograph)), alpha), "中国Unix人民");
    EXPECT_EQ(merged(merge_passes_horizontal, around(typed(gb(u"叨议"), kSureIdeograph)), alpha), "中国叨议人民");
    EXPECT_EQ(merged(merge_passes_vertical, around(typed(gb(u"叨议"), kDoubtfulIdeograph)), alpha), "中国Unix人民");

    // Here the two good letters cover just the first of the two doubtful ideographs, and that is
    // too little to displace them.
    const auto two_letters = typed(u"#%&@"sv, kPoorLetter) + typed(u"Un"sv) + typed(u"#%#%&@"sv, kPoorLetter);
    EXPECT_EQ(merged(merge_passes_vertical, around(typed(gb(u"叨议"), kDoubtfulIdeograph)), two_letters),
              "中国叨议人民");
}

TEST(MergePasses, AWholeLineGoesToTheSurerReading) {
    EXPECT_EQ(merged(merge_passes_horizontal, typed(u"He1Io"sv, {.score = 1400}), typed(u"Hello"sv)), "Hello");
    EXPECT_EQ(merged(merge_passes_horizontal, typed(u"1998"sv, {.score = 1400}), typed(u"l99B"sv, kPoorLetter)),
              "1998");
}

TEST(MergePasses, RestoresAListMarker) {
    NodePool pool;
    // At 21 pixels a letter, the three of "(A)" take about the 64 of the first ideograph, which
    // they replace; the "##" over what follows is left out.
    LayoutNode& line = typed_line(pool, typed(gb(u"仍"), {.width = 64}) + typed(gb(u"中国"), kSureIdeograph));
    repair_enumerators(pool, line, typed_line(pool, typed(u"(A)##"sv)));
    EXPECT_EQ(text_of(line, kChinese), "(A)中国");
}

TEST(PostProcessor, PartsAFunctionWordOnlyAtAWideGap) {
    const auto glued = [](int gap) {
        return typed(u"il de"sv) + typed(u"m"sv, {.gap_before = gap}) + typed(u"aison"sv);
    };
    // A gap of 12 parts the French "de" from its noun and 11 does not. In English the same 12
    // leaves the word whole.
    EXPECT_EQ(post_processed(glued(12), reading_of(Language::French)), "il de maison");
    EXPECT_EQ(post_processed(glued(11), reading_of(Language::French)), "il demaison");
    EXPECT_EQ(post_processed(glued(12), reading_of(Language::English)), "il demaison");
    // Among letters 1 becomes l, and 0 becomes O between capitals but stays at the end of the
    // first word; a capital after a small first letter is lowered.
    EXPECT_EQ(post_processed(typed(u"H1ll0 HELL0W hEllo"sv), reading_of(Language::German)), "Hlll0 HELLOW hello");
}

TEST(PostProcessor, SettlesLookalikesOnAChineseLine) {
    // Neighbours decide most of these: l, O and | become digits between digits, and a full stop
    // turns Chinese between ideographs but stays a decimal point between numerals. In the last
    // case height decides, as the low C becomes small and the w of full height a capital.
    const std::pair<std::vector<TypedChar>, const char*> cases[] = {
        {typed(gb(u"第2l3号")), "第213号"},
        {typed(gb(u"共2O|5人")), "共2015人"},
        {typed(gb(u"中.国")), "中。国"},
        {typed(gb(u"三.五")), "三.五"},
        {typed(gb(u"中,国`人")), "中，国、人"},
        {typed(u"Bl"sv) + typed(u"C"sv, {.height = 20}) + typed(u"kw"sv), "BlckW"},
    };
    for (const auto& [chars, expected] : cases) EXPECT_EQ(post_processed(chars, reading_of(kChinese)), expected);
}

TEST(PostProcessor, RegroupsDotsAndStrokesOnATurnedLine) {
    RecogParams turned = reading_of(Language::Korean);
    turned.passOption = 1;
    // Two dots become a colon and a dot with a comma a semicolon, while a run of three dots is
    // kept.
    EXPECT_EQ(post_processed(typed(u"a..b...a.,b"sv), turned), "a:b...a;b");

    // What was read as one stroke is two, upright, in the first box.
    DibImage image(60, 30, 1);
    // Two bars of 3 pixels, as tall as the picture, with 11 pixels of paper between them.
    image.fill({3, 29, 5, 0}, true);
    image.fill({17, 29, 19, 0}, true);
    EXPECT_EQ(post_processed(typed(ksc(u"一가")), turned, image), "二가");
}

}  // namespace
}  // namespace pg::ocr
