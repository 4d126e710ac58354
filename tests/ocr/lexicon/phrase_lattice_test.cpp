/*
 * Checks how phrases are chosen from the candidates that were read for a line's characters. The
 * lattice tests work on bare costs: run() must come before results(), and addKoreanWords() then
 * adds to what run() found. The tests at a point lay out a line of nodes with the Line class, take
 * their phrases from FixtureLists, and compare the offers in order. The last test changes a line's
 * candidates directly.
 */
#include "ocr/lexicon/phrase_lattice.h"

#include <gmock/gmock.h>

#include "base/install_paths.h"
#include "ocr/lexicon/line_candidates.h"
#include "ocr/lexicon/phrase_at_point.h"
#include "tests/ocr/lexicon/fixture_lists.h"

namespace pg::ocr {
namespace {

using test::FixtureLists;
using testing::ElementsAre;
using testing::IsEmpty;

// Ranks name the candidate chosen at each position, 0 being the first. In the line of six, 中文 and
// 字典 cost 510 each after the bonus, 1020 together, against 400 + 360 + 400 = 1160 for 申, 文字 and 曲.
// A position without candidates gets rank 0.
TEST(PhraseLattice, APhraseBeatsSlightlyBetterSingleCharacters) {
    FixtureLists lists;
    lists.write_phrases(Language::ChineseSimplified, {u"中文", u"文字", u"字典"});
    const WordForm chinese = lists.word_form(Language::ChineseSimplified);
    const auto best = [&](std::vector<LatticePosition> positions) {
        PhraseLattice lattice(std::move(positions));
        lattice.run(chinese.phrases());
        return lattice.results().at(0);
    };

    // The phrase costs 500 + 300 - 240 = 560, less than the 400 + 300 = 700 of the cheapest
    // characters.
    const PhraseResult phrase = best({{{{u'申', 400}, {u'中', 500}}}, {{{u'文', 300}}}});
    EXPECT_THAT(phrase.ranks(), ElementsAre(1, 0));
    EXPECT_EQ(phrase.cost, 560);
    // The bonus of 240 only makes the phrase as cheap, and then the path with fewer phrases wins.
    EXPECT_THAT(best({{{{u'申', 400}, {u'中', 640}}}, {{{u'文', 300}}}}).ranks(), ElementsAre(0, 0));
    // With the bonus the phrase would cost 2561 against 2790, yet the first character stays: a
    // candidate as dear as 2501 does not win through a phrase.
    EXPECT_THAT(best({{{{u'申', 2490}, {u'中', 2501}}}, {{{u'文', 300}}}}).ranks(), ElementsAre(0, 0));
    // Two phrases outweigh the one between them; Latin letters and unread characters stand apart.
    EXPECT_THAT(best({{{{u'A', 9}}},
                      {{{u'申', 400}, {u'中', 450}}},
                      {{{u'文', 300}}},
                      {{{u'字', 300}}},
                      {{{u'曲', 400}, {u'典', 450}}},
                      {}})
                    .ranks(),
                ElementsAre(0, 1, 0, 0, 1, 0));

    // One position too many gives no result at all, not a result for part of the line.
    PhraseLattice too_long(std::vector<LatticePosition>(PhraseLattice::kMostPositions + 1, {{{u'中', 1}}}));
    too_long.run(chinese.phrases());
    EXPECT_THAT(too_long.results(), IsEmpty());
}

TEST(PhraseLattice, AKoreanPhraseWithAParticleIsOneWord) {
    FixtureLists lists;
    lists.write_phrases(Language::Korean, {u"학교"}, {{u"를"}});
    const WordForm korean = lists.word_form(Language::Korean);
    PhraseLattice lattice({{{{u'학', 500}}}, {{{u'교', 500}}}, {{{u'틀', 500}, {u'를', 600}}}});
    lattice.run(korean.phrases());
    EXPECT_THAT(lattice.results().front().ranks(), ElementsAre(0, 0, 0));
    // run() alone takes the cheaper 틀. Only this step brings in the particle 를, and the word made
    // with it then stands first, though its last character is 100 dearer.
    lattice.addKoreanWords(korean.phrases());
    EXPECT_THAT(lattice.results().front().ranks(), ElementsAre(0, 0, 1));
}

// A line of characters 30 pixels square at a pitch of 32, on a page 100 high.
class Line {
public:
    // Characters are parted by "|". Each candidate of one is 50 dearer than the one before; "_" leaves a wide gap.
    Line(Language language, std::u16string_view characters)
        : tables_(CodePageTables::load(ocr_data_directory(), language).value()) {
        LayoutNode* last = nullptr;
        // A "_" also moves left on by 32, so the characters beside it stand 34 blank pixels apart
        // instead of 2.
        for (int left = 0; !characters.empty(); left += 32) {
            const std::u16string_view candidates = characters.substr(0, characters.find(u'|'));
            // The last character has no "|" after it, so the length to remove is held to what
            // remains.
            characters.remove_prefix(std::min(candidates.size() + 1, characters.size()));
            if (candidates == u"_") continue;
            last = pool.addChar(&node, last, nullptr, {left, 69, left + 29, 40});
            for (const char16_t candidate : candidates) {
                // The score is written before the line below raises count; the first candidate
                // gets 600, the second 650.
                last->scores[last->count] = static_cast<std::uint16_t>(600 + 50 * last->count);
                last->codes[last->count++] = code_of(candidate);
            }
        }
    }

    std::vector<PointedPhrase> phrases(const WordForm& words, PhraseTarget target, bool doubled = false) {
        return phraseAtPoint(pool, node, target, {words, tables_, nullptr, OutputCodeSet::None, 100, doubled});
    }

    std::string texts(const WordForm& words, PhraseTarget target) {
        CompletionList found;
        for (const PointedPhrase& phrase : phrases(words, target)) found.push_back(phrase.text);
        return test::shown(std::optional(found));
    }

    // The pool must be declared before node, which refers to a line that it holds.
    NodePool pool;
    LayoutNode& node = *pool.addLine(pool.addBlock(nullptr, nullptr, {}), nullptr, nullptr, {0, 69, 999, 40});

private:
    // Finds the code by trying the table backwards from 0xFFFF, since only the way from code to
    // Unicode is used here. ASCII and the languages outside CJK keep the Unicode value. A
    // character that the table lacks gives 0.
    Code code_of(char16_t unicode) const {
        if (unicode < 0x80 || !is_cjk(tables_.language())) return unicode;
        Code code = 0xFFFF;
        while (code > 0 && tables_.toUnicode(code) != unicode) --code;
        return code;
    }

    CodePageTables tables_;
};

constexpr auto kPoint = PhraseTarget::Form::Point;
// Also answers for a place beside the characters: 55 lies in a gap, 9 pixels before 中, and finds
// 中文 where kPoint finds nothing. At 200, far past the end of the line, it finds nothing either.
constexpr auto kNearby = PhraseTarget::Form::Line;
constexpr auto kRange = PhraseTarget::Form::Range;

TEST(PhraseAtPoint, OffersPhrasesNamesAndExtensions) {
    const struct {
        Language language;
        std::u16string_view line;
        // Places are in pixels along the line, 32 to a character: 40 falls on the second one, and
        // the range from 0 to 90 takes in the first three.
        PhraseTarget target;
        // The expected texts in their order, parted by spaces. 王小明 is in no list written here and
        // is offered as a name.
        const char* offers;
    } kCases[] = {
        {Language::ChineseSimplified, u"我|申中|文|字|典", {kPoint, 40}, "中文 中文字典 申"},
        {Language::ChineseSimplified, u"中|文|_|字|典", {kPoint, 5}, "中文 中"},
        {Language::ChineseSimplified, u"中|_|文|字", {kPoint, 5}, "中"},
        {Language::ChineseSimplified, u"王|小|明|说", {kPoint, 5}, "王小明 王"},
        {Language::ChineseSimplified, u"我|申中|文|字|典", {kRange, 0, 90}, "我中文 我申文"},
        {Language::ChineseSimplified, u"A|中|文", {kPoint, 5}, ""},
        {Language::ChineseSimplified, u"A|中|文", {kNearby, 5}, "A"},
        {Language::ChineseSimplified, u"我|_|中|文", {kPoint, 55}, ""},
        {Language::ChineseSimplified, u"我|_|中|文", {kNearby, 55}, "中文 中"},
        {Language::ChineseSimplified, u"中|文", {kNearby, 200}, ""},
        {Language::Japanese, u"書|き|よま|す", {kPoint, 5}, "書きます 書"},
        {Language::Korean, u"그| |학|교|틀를| |가", {kPoint, 100}, "학교를 학교틀"},
    };
    for (const auto& [language, line, target, offers] : kCases) {
        FixtureLists lists;
        // The same phrases go into the file of whichever language the case asks for, so a new
        // directory is made each time.
        lists.write_phrases(language, {u"中文", u"字典", u"학교"}, {{u"를"}});
        EXPECT_EQ(Line(language, line).texts(lists.word_form(language), target), offers) << to_utf8(line);
    }
}

TEST(PhraseAtPoint, AnswersBoxesInThePicture) {
    FixtureLists lists;
    lists.write_phrases(Language::ChineseSimplified, {u"中文"});
    const WordForm chinese = lists.word_form(Language::ChineseSimplified);
    Line line(Language::ChineseSimplified, u"我|中|文");

    const PointedPhrase level =
        line.phrases(chinese, PhraseTarget::of_request(line.node, 40, 0, PointWanted::WordAtPoint)).at(0);
    // The picture counts rows from the top: on a page 100 high, rows 69 to 40 of the layout become
    // 30 to 59. The box spans 中 and 文, the target box only the character pointed at.
    EXPECT_EQ(level.box, (LineBox{32, 30, 93, 59}));
    EXPECT_EQ(level.target_box, (LineBox{32, 30, 61, 59}));
    // On a vertical line the axes change places, so the phrase covers x 40 to 69 and y 32 to 93.
    // With doubled set these are halved, to 20 to 34 and 16 to 46.
    line.node.vertical = true;
    EXPECT_EQ(
        line.phrases(chinese, PhraseTarget::of_request(line.node, 0, 40, PointWanted::WordAtPoint), true).at(0).box,
        (LineBox{20, 16, 34, 46}));
}

// The second x of a request is held against the point's place along the line, which on a vertical line is its y:
// there, one before the point's x may still reach past its y, and then asks for the characters up to it.
TEST(PhraseAtPoint, TheSecondXIsHeldAgainstThePointsPlaceAlongTheLine) {
    struct Case {
        bool vertical;
        PointWanted wanted;
        int second_x;
        PhraseTarget::Form form;
        // Stays equal to from unless the form is a range. At y 30 on a vertical line, a second x
        // of 20 falls short and leaves 30, while 60 makes a range.
        int to;
    };
    for (const auto& [vertical, wanted, second_x, form, to] : {Case{false, PointWanted::WordAtPoint, 60, kPoint, 100},
                                                               {true, PointWanted::WordAtPoint, 60, kRange, 60},
                                                               {true, PointWanted::WordAtPoint, 20, kPoint, 30},
                                                               {false, PointWanted::Range, 140, kRange, 140},
                                                               {true, PointWanted::Range, 140, kRange, 140},
                                                               {true, PointWanted::NearestWord, 0, kNearby, 30}}) {
        LayoutNode line;
        line.vertical = vertical;
        const PhraseTarget target = PhraseTarget::of_request(line, 100, 30, wanted, second_x);
        EXPECT_EQ(target.form, form) << vertical << ' ' << second_x;
        EXPECT_EQ(target.from, vertical ? 30 : 100) << vertical << ' ' << second_x;
        EXPECT_EQ(target.to, to) << vertical << ' ' << second_x;
    }
}

TEST(PhraseAtPoint, ThaiMarksJoinTheirLetters) {
    FixtureLists lists;
    lists.write_words(Language::Thai, {{u"กิน"}, {u"ข้าว"}});
    Line line(Language::Thai, u"ก|ิ|น|ข|้|า|ว| ");
    for (LayoutNode& node : children(line.node)) {
        node.scores[0] = 10;
        // A mark gets the box of the letter before it, as it stands over or under that letter and
        // takes no place of its own along the line.
        if (node.code() == u'ิ' || node.code() == u'้') node.box = node.prev->box;
    }
    const WordForm thai = lists.word_form(Language::Thai);
    // The single character offered last is ก together with its mark.
    EXPECT_EQ(line.texts(thai, {kPoint, 5}), "กิน กินข้าว กิ");
    EXPECT_EQ(line.texts(thai, {kPoint, 230}), "");
    // Without spaces between them, a click inside a word is no place to begin one.
    EXPECT_EQ(line.texts(thai, {kPoint, 165}).substr(0, std::string("ข้าว").size()), "ข้าว");
    // Only the first offer is held to; what follows it may vary.
    EXPECT_EQ(line.texts(thai, {kNearby, 70}).substr(0, std::string("กิน").size()), "กิน");
}

TEST(LineCandidates, TouchingHalvesMergeAndCodesMoveToTheFront) {
    Line line(Language::English, u"r|hn|v|v|Ab");
    LayoutNode& first = *line.node.firstChild;
    // Makes r touch the next character, whose second candidate is n; the two become m. The two v's
    // keep their blank columns and stay apart.
    first.box.right = first.next->box.left;
    mergeLetterPairs(line.pool, line.node, 0, false);
    // The last letter shows as a small a here, though its candidate is still the capital, as the
    // check of "bA" shows.
    EXPECT_EQ(lineText(line.node), "mvva");
    EXPECT_EQ(line.node.firstChild->box, (LayoutRect{0, 69, 61, 40}));

    LayoutNode& last = *last_child(line.node);
    const auto candidates = [&] {
        return to_utf8(std::u16string(last.codes.begin(), last.codes.begin() + last.count));
    };
    // b is already the second candidate, so it moves to the front and is not entered twice.
    setCandidateCode(last, u'b');
    EXPECT_EQ(candidates(), "bA");
    // Nine new codes on top of two would make eleven. Ten are kept, and the A at the end drops
    // out.
    for (const Code code : std::u16string_view(u"123456789")) setCandidateCode(last, code);
    EXPECT_EQ(candidates(), "987654321b");
}

}  // namespace
}  // namespace pg::ocr
