#include <gtest/gtest.h>

#include "base/unicode.h"
#include "ocr/script/complex/arabic/arabic_classes.h"
#include "ocr/script/complex/arabic/forms/passes.h"
#include "tests/ocr/lexicon/fixture_lists.h"
#include "tests/ocr/script/support/script_lines.h"

namespace pg::ocr::script::arabic {
namespace {

// A line of Arabic letters, drawn from the left, that is read against a word list of `listed` alone.
class LineAgainstList {
public:
    explicit LineAgainstList(const std::vector<std::u16string>& listed) : lexicon_(lexicon_of(lists_, listed)) {
        context_.lexicon = &lexicon_;
    }

    // A letter `width` columns wide read as `form`, well, and coded as `code`.
    GlyphNode& add(int left, int width, char16_t form, char16_t code, Position position) {
        GlyphNode& letter = *line.glyphs.append({left, 40, left + width - 1, 0});
        traits(letter) = {.is_letter = true, .position = position, .unsettled = false};
        letter.candidates.push_back({arabic_classes()[form], 1500});
        letter.code = code;
        return letter;
    }

    // The line's reading, from the right, once the word list has had its say.
    std::string written() {
        prefer_listed_words(line, context_);
        std::u16string found;
        for (const GlyphNode& node : line.glyphs) found.insert(0, 1, node.blank ? u' ' : node.code);
        return to_utf8(found);
    }

    ArabicLine line{{}, LabelMap(0, 0, {})};

private:
    static WordLexicon lexicon_of(test::FixtureLists& lists, const std::vector<std::u16string>& listed) {
        std::vector<ListedWord> words;
        for (const std::u16string& word : listed) words.push_back({word});
        lists.write_words(Language::Arabic, words);
        return lists.lexicon(Language::Arabic);
    }

    test::FixtureLists lists_;
    WordLexicon lexicon_;
    RecognizerContext context_ = test::context_for(Language::Arabic);
};

// A word that the list lacks takes the one near runner-up of one letter that makes a listed word; a far runner-up, a
// listed word, or two runners-up that both make listed words leave the reading as it is.
TEST(ArabicWords, TakeTheNearRunnerUpThatMakesAListedWord) {
    const struct {
        const char* what;
        std::u16string first;  // the reading of the initial letter
        std::vector<std::pair<char16_t, int>> runners_up;
        std::vector<std::u16string> listed;
        const char* written;
    } cases[] = {
        {"a near runner-up", u"\uFEE3", {{u'\uFEBB', 1600}}, {u"صبر"}, "صبر"},
        {"a far runner-up", u"\uFEE3", {{u'\uFEBB', 2100}}, {u"صبر"}, "مبر"},
        {"a listed reading", u"\uFEE3", {{u'\uFEBB', 1600}}, {u"صبر", u"مبر"}, "مبر"},
        {"two listed words", u"\uFEE3", {{u'\uFEBB', 1600}, {u'\uFECB', 1650}}, {u"صبر", u"عبر"}, "مبر"},
    };
    for (const auto& [what, first, runners_up, listed, written] : cases) {
        LineAgainstList letters(listed);

        // Left to right: a final reh, a medial beh and the initial letter.
        letters.add(0, 20, u'\uFEAE', u'ر', Position::Final);
        letters.add(20, 20, u'\uFE92', u'ب', Position::Medial);
        GlyphNode& initial = letters.add(40, 20, first[0], u'م', Position::Initial);
        for (const auto& [form, distance] : runners_up)
            initial.candidates.push_back({arabic_classes()[form], distance});

        EXPECT_EQ(letters.written(), written) << what;
    }
}

// A word that the list lacks, one of whose letters read as another of the same skeleton makes the one word of the list
// that such a change makes: dots or a hamza misread. Two such words, or another skeleton, leave the reading; so does a
// change that makes a conjunction before a listed word, which counts as a reading beside another but is not taken.
TEST(ArabicWords, TakeTheLetterOfTheSameSkeletonThatMakesAListedWord) {
    const struct {
        const char* what;
        bool alef;  // the word begins with an alef, not a qaf
        std::vector<std::u16string> listed;
        const char* written;
    } cases[] = {
        {"a feh read as a qaf", false, {u"فكر"}, "فكر"},
        {"an alef read for an alef with a hamza", true, {u"إكر"}, "إكر"},
        {"two words", false, {u"فكر", u"قكز"}, "قكر"},
        {"a letter of another skeleton", false, {u"مكر"}, "قكر"},
        {"as many as two letters", false, {u"فكز"}, "قكر"},
        // فكر is the conjunction before كر: a reading of its own, but none to take on its own.
        {"a word, and a conjunction before another", false, {u"قكز", u"كر"}, "قكر"},
        {"a conjunction before a listed word", false, {u"كر"}, "قكر"},
    };
    for (const auto& [what, alef, listed, written] : cases) {
        LineAgainstList letters(listed);

        // Left to right: a final reh, a kaf, and an initial qaf or an alef.
        letters.add(0, 20, u'\uFEAE', u'ر', Position::Final);
        if (alef) {
            letters.add(20, 20, u'\uFEDB', u'ك', Position::Initial);
            letters.add(40, 20, u'\uFE8D', u'ا', Position::Isolated);
        } else {
            letters.add(20, 20, u'\uFEDC', u'ك', Position::Medial);
            letters.add(40, 20, u'\uFED7', u'ق', Position::Initial);
        }

        EXPECT_EQ(letters.written(), written) << what;
    }
}

// No word begins with a hamza over a tooth: a first letter read so is a noon, listed or not, unless a near runner-up of
// it makes a listed word (ئي as في, not ني).
TEST(ArabicWords, ReadAHamzaOverAFirstToothAsANoon) {
    const struct {
        const char* what;
        bool feh_runner_up;
        std::vector<std::u16string> listed;
        const char* written;
    } cases[] = {
        {"a listed word with a noon", false, {u"نبر"}, "نبر"},
        {"no listed word", false, {u"قمر"}, "نبر"},
        {"a near runner-up that makes a listed word", true, {u"فبر", u"نبر"}, "فبر"},
    };
    for (const auto& [what, feh_runner_up, listed, written] : cases) {
        LineAgainstList letters(listed);

        // Left to right: a final reh, a medial beh and an initial yeh with a hamza.
        letters.add(0, 20, u'\uFEAE', u'ر', Position::Final);
        letters.add(20, 20, u'\uFE92', u'ب', Position::Medial);
        GlyphNode& initial = letters.add(40, 20, u'\uFE8B', u'ئ', Position::Initial);
        if (feh_runner_up) initial.candidates.push_back({arabic_classes()[u'\uFED3'], 1600});

        EXPECT_EQ(letters.written(), written) << what;
    }
}

// Two listed words whose space the tail of a reh swallowed, read as one word that the list lacks, are parted again at
// the gap that came near the width of a space; without such a gap, or where the whole is listed, the word stays.
TEST(ArabicWords, ArePartedWhereTheTailOfARehTookTheirSpace) {
    const struct {
        const char* what;
        std::vector<std::u16string> listed;
        bool has_gap;
        const char* written;
    } cases[] = {
        {"a gap near a space's width", {u"قمر", u"طفل"}, true, "قمر طفل"},
        {"no such gap", {u"قمر", u"طفل"}, false, "قمرطفل"},
        {"a listed whole", {u"قمر", u"طفل", u"قمرطفل"}, true, "قمرطفل"},
        {"a part that the list lacks", {u"قمر"}, true, "قمرطفل"},
    };
    for (const auto& [what, listed, has_gap, written] : cases) {
        LineAgainstList letters(listed);

        // Left to right: طفل, then a gap where the reh's tail ends, then قمر.
        letters.add(0, 10, u'\uFEDE', u'ل', Position::Final);
        letters.add(10, 10, u'\uFED4', u'ف', Position::Medial);
        letters.add(20, 10, u'\uFEC3', u'ط', Position::Initial);
        letters.add(40, 10, u'\uFEAE', u'ر', Position::Final);
        letters.add(50, 10, u'\uFEE4', u'م', Position::Medial);
        letters.add(60, 10, u'\uFED7', u'ق', Position::Initial);
        if (has_gap) letters.line.gaps_inside_words.push_back({30, 40, 39, 0});

        EXPECT_EQ(letters.written(), written) << what;
    }
}

}  // namespace
}  // namespace pg::ocr::script::arabic
