#include <gmock/gmock.h>

#include "base/unicode.h"
#include "ocr/script/recognizer/pass_list.h"
#include "ocr/script/recognizer/script_profiles.h"
#include "tests/ocr/script/support/script_lines.h"

namespace pg::test {
namespace {

using namespace ocr;
using namespace ocr::script;
using testing::ElementsAreArray;

void leave_alone(RecognizerContext&) {}

constexpr LinePass kSegment{"segment", leave_alone};
constexpr LinePass kJoin{"join", leave_alone};
constexpr LinePass kSplit{"split", leave_alone};
constexpr LinePass kMend{"mend", leave_alone};
constexpr LinePass kEncode{"encode", leave_alone};
constexpr LinePass kBase[] = {kSegment, kJoin, kJoin.again("pairs anew"), kSplit, kEncode};

// Names of the passes, a repeat marked with "+".
std::vector<std::string> names_of(std::span<const LinePass> passes) {
    std::vector<std::string> names;
    for (const LinePass& pass : passes) names.push_back(std::string(pass.name()) + (pass.is_repeat() ? "+" : ""));
    return names;
}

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
    for (const auto& [edits, passes] : cases)
        EXPECT_THAT(names_of(PassList(kBase).edited(edits).passes()), ElementsAreArray(passes));
}

TEST(PassList, RefusesAnEditThatItCannotPlace) {
    const PassList base(kBase);
    EXPECT_THROW(base.edited(std::vector{insert_after("read", {kMend})}), const char*);
    EXPECT_THROW(base.edited(std::vector{drop("read")}), const char*);
    EXPECT_THROW(base.edited(std::vector{replace("join", {kMend})}), const char*);  // which of its runs?
    std::vector<PassEdit> growth(kMostPasses, insert_after("encode", {kEncode.again("more")}));
    EXPECT_THROW(base.edited(growth), const char*);
}

// What the trace was told, one pass a line: the name, a "+" for a repeat, and the reading then.
std::vector<std::string> traced;

void keep_trace(std::size_t place, const LinePass& pass, std::u16string_view reading) {
    if (place == 0) traced.clear();
    traced.push_back(std::string(pass.name()) + (pass.is_repeat() ? "+ " : " ") + to_utf8(std::u16string(reading)));
}

TEST(PassTrace, TellsTheReadingAfterEveryPassByItsName) {
    const std::pair<Language, const char*> lines[] = {
        {Language::English, "Wide open windows"},
        {Language::French, "Une fenêtre ouverte"},
        {Language::Vietnamese, "Cửa sổ mở rộng"},
    };
    struct Tracing {
        Tracing() { trace_passes(keep_trace); }
        ~Tracing() { trace_passes(nullptr); }
    } tracing;
    for (const auto& [language, text] : lines) {
        traced.clear();
        const auto records = recognizer_for(language).recognize(line_image(text, {.style = {.em = 40}}));
        ASSERT_TRUE(records) << text;
        std::vector<std::string> expected = names_of(script_profile(language_info(language)->script)->passes);
        ASSERT_EQ(traced.size(), expected.size()) << text;
        for (std::size_t i = 0; i < traced.size(); ++i)
            EXPECT_EQ(traced[i].substr(0, expected[i].size() + 1), expected[i] + " ");
        EXPECT_EQ(traced.back(), expected.back() + " " + to_utf8(script::text_of(*records)));
    }
    // Finding no glyphs, the first pass rejects the line, and nothing is told.
    traced.clear();
    DibImage speck(200, 40, 1);
    speck.set_ink(20, 20);
    EXPECT_FALSE(recognizer_for(Language::English).recognize(speck));
    EXPECT_TRUE(traced.empty());
}

}  // namespace
}  // namespace pg::test
