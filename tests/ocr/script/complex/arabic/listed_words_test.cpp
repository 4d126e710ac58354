#include <gtest/gtest.h>

#include "base/unicode.h"
#include "ocr/script/complex/arabic/arabic_classes.h"
#include "ocr/script/complex/arabic/forms/passes.h"
#include "tests/ocr/lexicon/fixture_lists.h"
#include "tests/ocr/script/support/script_lines.h"

namespace pg::ocr::script::arabic {
namespace {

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
        test::FixtureLists lists;
        std::vector<ListedWord> words;
        for (const std::u16string& word : listed) words.push_back({word});
        lists.write_words(Language::Arabic, words);
        const WordLexicon lexicon = lists.lexicon(Language::Arabic);
        RecognizerContext context = test::context_for(Language::Arabic);
        context.lexicon = &lexicon;

        // Left to right: a final reh, a medial beh and the initial letter.
        ArabicLine line{{}, LabelMap(0, 0, {})};
        const auto add = [&](int left, char16_t form, char16_t code, Position position) -> GlyphNode& {
            GlyphNode& letter = *line.glyphs.append({left, 40, left + 19, 0});
            traits(letter) = {.is_letter = true, .position = position, .unsettled = false};
            letter.candidates.push_back({arabic_classes()[form], 1500});
            letter.code = code;
            return letter;
        };
        add(0, u'\uFEAE', u'ر', Position::Final);
        add(20, u'\uFE92', u'ب', Position::Medial);
        GlyphNode& initial = add(40, first[0], u'م', Position::Initial);
        for (const auto& [form, distance] : runners_up)
            initial.candidates.push_back({arabic_classes()[form], distance});

        prefer_listed_words(line, context);
        std::u16string found;
        for (const GlyphNode& letter : line.glyphs) found.insert(0, 1, letter.code);
        EXPECT_EQ(to_utf8(found), written) << what;
    }
}

// A word that the list lacks, one of whose letters read as another of the same skeleton makes the one word of the list
// that such a change makes: dots or a hamza misread. Two such words, or another skeleton, leave the reading.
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
    };
    for (const auto& [what, alef, listed, written] : cases) {
        test::FixtureLists lists;
        std::vector<ListedWord> words;
        for (const std::u16string& word : listed) words.push_back({word});
        lists.write_words(Language::Arabic, words);
        const WordLexicon lexicon = lists.lexicon(Language::Arabic);
        RecognizerContext context = test::context_for(Language::Arabic);
        context.lexicon = &lexicon;

        // Left to right: a final reh, a kaf, and an initial qaf or an alef.
        ArabicLine line{{}, LabelMap(0, 0, {})};
        const auto add = [&](int left, char16_t form, char16_t code, Position position) {
            GlyphNode& letter = *line.glyphs.append({left, 40, left + 19, 0});
            traits(letter) = {.is_letter = true, .position = position, .unsettled = false};
            letter.candidates.push_back({arabic_classes()[form], 1500});
            letter.code = code;
        };
        add(0, u'\uFEAE', u'ر', Position::Final);
        if (alef) {
            add(20, u'\uFEDB', u'ك', Position::Initial);
            add(40, u'\uFE8D', u'ا', Position::Isolated);
        } else {
            add(20, u'\uFEDC', u'ك', Position::Medial);
            add(40, u'\uFED7', u'ق', Position::Initial);
        }

        prefer_listed_words(line, context);
        std::u16string found;
        for (const GlyphNode& letter : line.glyphs) found.insert(0, 1, letter.code);
        EXPECT_EQ(to_utf8(found), written) << what;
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
        test::FixtureLists lists;
        std::vector<ListedWord> words;
        for (const std::u16string& word : listed) words.push_back({word});
        lists.write_words(Language::Arabic, words);
        const WordLexicon lexicon = lists.lexicon(Language::Arabic);
        RecognizerContext context = test::context_for(Language::Arabic);
        context.lexicon = &lexicon;

        // Left to right: طفل, then a gap where the reh's tail ends, then قمر.
        ArabicLine line{{}, LabelMap(0, 0, {})};
        const auto add = [&](int left, char16_t form, char16_t code, Position position) {
            GlyphNode& letter = *line.glyphs.append({left, 40, left + 9, 0});
            traits(letter) = {.is_letter = true, .position = position, .unsettled = false};
            letter.candidates.push_back({arabic_classes()[form], 1500});
            letter.code = code;
        };
        add(0, u'\uFEDE', u'ل', Position::Final);
        add(10, u'\uFED4', u'ف', Position::Medial);
        add(20, u'\uFEC3', u'ط', Position::Initial);
        add(40, u'\uFEAE', u'ر', Position::Final);
        add(50, u'\uFEE4', u'م', Position::Medial);
        add(60, u'\uFED7', u'ق', Position::Initial);
        if (has_gap) line.gaps_inside_words.push_back({30, 40, 39, 0});

        prefer_listed_words(line, context);
        std::u16string found;
        for (const GlyphNode& node : line.glyphs) found.insert(0, 1, node.blank ? u' ' : node.code);
        EXPECT_EQ(to_utf8(found), written) << what;
    }
}

}  // namespace
}  // namespace pg::ocr::script::arabic
