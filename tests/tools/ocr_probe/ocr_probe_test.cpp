/*
 * Starts the probe program as a child process with `--profile` and a language name, then checks
 * its exit code and what it prints. probe() turns the output into a list of lines, and the tests
 * match whole lines or the starts of lines, so the wording of the print is itself under test. The
 * cases cover languages whose fields are known, a language whose script prints no model, and a
 * name that is refused.
 */
#include <gmock/gmock.h>

#include <QProcess>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace pg::test {
namespace {

using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;
using testing::StartsWith;

struct ProbeRun {
    int exit_code = -1;
    std::vector<std::string> lines;
};

// Runs the probe as a user of it would, with no requests on its input.
ProbeRun probe(const QStringList& arguments) {
    QProcess process;
    process.start(OCR_PROBE, arguments);
    // The child meets the end of its input at once, so it cannot hang waiting for a request.
    process.closeWriteChannel();
    // The exit code means something only once the child has ended, so the wait stands before it is
    // read.
    process.waitForFinished(60'000);
    ProbeRun run{process.exitCode(), {}};
    // Splitting leaves an empty piece after the last newline, which is dropped here together with
    // blank lines.
    for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
        if (!line.isEmpty()) run.lines.push_back(line.toStdString());
    return run;
}

TEST(OcrProbe, TellsAllThatSetsALanguageAndItsScriptApart) {
    const struct {
        const char* language;
        std::vector<std::string> lines;
    } cases[] = {
        {"MLS_French",
         {R"(language.name = "French")", "language.script = WestEuropean", "language.apostrophe_inside_words = true",
          "script.longest_checked_word = 30", "script.longest_corrected_word = 40",
          "script.splits = [AfterOneLetterWord, BeforeNorwegianI, WestEuropeanPair, Chain]",
          R"(script.model = "west_european.model")"}},
        {"MLS_Russian",
         {"language.code_page = Windows1251", "script.longest_merged_word = 14", R"(script.word_breakers = " ,.:;?-_")",
          "script.merges = Russian"}},
        // A script whose collected words are not cut beyond its longest checked word, with a recogniser of its own.
        {"MLS_Thai",
         {"script.longest_collected_word = 20", "script.settling = ThaiLongVowel",
          R"(script.second_model = "thai_marks.model")"}},
        // Quotes and backslashes inside a text are escaped.
        {"MLS_English", {R"(script.context.symbols = "!@#$%^&*()-_=+[{]};:\"<,>.?/\\")"}},
    };
    for (const auto& c : cases) {
        const ProbeRun run = probe({"--profile", c.language});
        EXPECT_EQ(run.exit_code, 0) << c.language;
        // The expected lines are a sample in free order; the print may hold further fields.
        EXPECT_THAT(run.lines, IsSupersetOf(c.lines)) << c.language;

        // One field a line, each named once, the language's before its script's.
        std::set<std::string> names;
        // Goes from false to true at the first script line and never back, so a language line
        // after that fails.
        bool in_script = false;
        for (const std::string& line : run.lines) {
            std::smatch field;
            // An empty value fails too, since something must follow the equals sign.
            ASSERT_TRUE(std::regex_match(line, field, std::regex(R"(^(language|script)\.[a-z_.]+ = .+$)"))) << line;
            // The name is the text before the first space, so `language.name = "French"` gives
            // `language.name`; a repeated name is not inserted and fails.
            EXPECT_TRUE(names.insert(line.substr(0, line.find(' '))).second) << line;
            in_script |= field[1] == "script";
            EXPECT_FALSE(in_script && field[1] == "language") << line;
        }
    }
}

TEST(OcrProbe, GivesNoRecogniserForAScriptThatAnotherReads) {
    const ProbeRun run = probe({"--profile", "MLS_Japanese"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_THAT(run.lines, Contains("script.script = Japanese"));
    // Only the start is given, so a model of whatever name would fail.
    EXPECT_THAT(run.lines, Not(Contains(StartsWith("script.model"))));
}

TEST(OcrProbe, RefusesANameThatIsNoLanguage) {
    const ProbeRun run = probe({"--profile", "MLS_Klingon"});
    EXPECT_NE(run.exit_code, 0);
    // Standard output alone is collected, so a refusal may still explain itself on the error
    // channel.
    EXPECT_TRUE(run.lines.empty());
}

}  // namespace
}  // namespace pg::test
