/*
 * Tests the classifier against the installed model files, from the numbering of classes up to
 * reading worn print. The reading tests render characters with printed(), pass them to recognize()
 * and look at the rank and distance of the right code. Others go below that, to the bounds that
 * let the template search skip work, to the checks made when a model is opened and to the letters
 * recorded for Korean syllables.
 */
#include <gmock/gmock.h>

#include <map>

#include "base/files.h"
#include "ocr/cjk/classifier/class_filter.h"
#include "ocr/cjk/classifier/classifier_file.h"
#include "ocr/cjk/classifier/code_lists.h"
#include "tests/ocr/cjk/classifier/printed_characters.h"
#include "tests/support/temp_dir.h"

namespace pg::ocr::cjk {
namespace {

using enum CharacterSet;
using test::Typeface;

// Values are written lead byte first, and -1 marks a code without a class. In Big5 a lead byte has
// 157 trail bytes, so 0xAABA, six lead bytes after 0xA440 and 88 places into its row, is class 6 *
// 157 + 88 = 1030. Neighbours such as 0x9FFC and 0xE040 show that the numbers run on across unused
// codes.
TEST(CjkCharClassifier, NumbersTheClassesInCodeOrder) {
    const std::tuple<CharacterSet, int, int> cases[] = {
        {Traditional, 0xA440, 0},     {Traditional, 0xAABA, 1030}, {Traditional, 0xC940, 5401},
        {Traditional, 0xF9DC, 13059}, {Traditional, 0xC6A1, -1},   {Simplified, 0xD7F9, 3754},
        {Simplified, 0xD8A1, 3755},   {Simplified, 0xF7FE, 6762},  {Simplified, 0xD7FA, -1},
        {Japanese, 0x81A7, 2},        {Japanese, 0x8394, 146},     {Japanese, 0x9872, 3111},
        {Japanese, 0x9FFC, 4521},     {Japanese, 0xE040, 4522},    {Japanese, 0xEAA4, 6501},
        {Japanese, 0x82A1, -1},       {Korean, 0xC8FE, 2349},      {Korean, 0xCAA1, 2350},
        {Korean, 0xFDFE, 7237},       {Korean, 0xB140, -1},
    };
    for (const auto& [set, value, expected] : cases)
        EXPECT_EQ(code_to_class(set, from_lead_first(value)), expected) << std::hex << value;

    // For an extremely wide box few classes remain, beginning with class 0, the code 0xA440. The
    // list is in ascending order and must match exactly.
    EXPECT_THAT(candidates_by_shape(class_layout(Traditional), {.shape = {.wide = true, .extreme = true}}),
                testing::ElementsAre(0, 7, 53, 125, 274, 17255, 17256, 17257, 17258, 17261, 17262, 17265, 17266, 17269,
                                     17270, 17273, 17274, 17277, 17278, 17409, 17420, 17421));
}

// The line recognisers' thresholds are absolute, so the scale of the distances matters as much as the order.
TEST(CjkCharClassifier, ReadsWornPrintInAnUnfamiliarFace) {
    const struct {
        CharacterSet set;
        Language language;
        Typeface typeface;
        double least_first;
    } cases[] = {{Traditional, Language::ChineseTraditional, Typeface::Chinese, 0.96},
                 {Simplified, Language::ChineseSimplified, Typeface::Chinese, 0.96},
                 {Japanese, Language::Japanese, Typeface::Japanese, 0.96},
                 {Korean, Language::Korean, Typeface::Korean, 0.94}};
    for (const auto& [set, language, typeface, least_first] : cases) {
        SCOPED_TRACE(class_layout(set).file_name);
        const CjkCharClassifier classifier = classifier_of(set);
        render::Font font = test::open_font(typeface);
        const std::vector<Character> characters = first_level_of(set, language);
        // Doubles, so that the rates computed below are not cut to whole numbers.
        double tried = 0, first = 0;
        std::vector<int> distances;
        // Every third character is tried. As 3 shares no factor with 20 or 5, the sizes still run
        // through all of 32 to 51 and the angles through all of -2 to 2 degrees.
        for (std::size_t i = 0; i < characters.size(); i += 3, ++tried) {
            const CjkCharBitmap image =
                printed(font, characters[i].unicode, {.em = 32.0 + i % 20, .degrees = i % 5 - 2.0},
                        {.blur = 0.7, .noise = 0.03, .threshold = 0.38});
            const CjkCandidates answer =
                classifier.recognize(image, {.shape = ShapeFlags::of_proportions(image.width(), image.height())});
            const int rank = answer.rank_of(characters[i].code);
            first += rank == 0;
            // Only characters whose right code was offered at some rank give a distance, so the
            // size of this list also tells how often that happened.
            if (rank >= 0) distances.push_back(answer.distances[rank]);
        }
        std::ranges::sort(distances);
        EXPECT_GE(first / tried, least_first);
        EXPECT_GE(distances.size() / tried, 0.995);
        // The median has a lower bound too: distances that shrank would upset fixed thresholds
        // just as much as distances that grew.
        EXPECT_THAT(distances[distances.size() / 2], testing::AllOf(testing::Gt(950), testing::Lt(1400)));
        EXPECT_LT(distances[distances.size() * 95 / 100], set == Korean ? 1600 : 1900);
    }
}

TEST(CjkCharClassifier, AnswersOnlyWhatTheRequestAdmits) {
    const CjkCharClassifier classifier = classifier_of(Simplified);
    render::Font font = test::open_font(Typeface::Chinese);
    // 鑫 is outside the first level, so it is offered only when the request asks for the second.
    const CjkCharBitmap rare = printed(font, u'鑫', {.em = 48});
    EXPECT_FALSE(classifier.recognize(rare, {}).contains(gb(u'鑫')));
    EXPECT_EQ(classifier.recognize(rare, {.second_level = true}).best(), gb(u'鑫'));

    const CjkCharBitmap letter = printed(font, u'R', {.em = 48});
    EXPECT_EQ(classifier.recognize(letter, {.alphanumeric_only = true}).best(), 'R');
    EXPECT_FALSE(classifier.recognize(letter, {.letters = false}).contains('R'));
    EXPECT_EQ(classifier.recognize(letter, {.shape = {.extreme = true}}).count, 0);

    const CjkCharBitmap common = printed(font, u'学', {.em = 48});
    const int plain = classifier.recognize(common, {}).best_distance();
    // Codes in the extra list are admitted even with native off, and their distance is cut to 95
    // percent in whole numbers: 1001 would become 950.
    EXPECT_EQ(classifier.recognize(common, {.native = false}, gb(u"鑫学")).best_distance(), plain * 95 / 100);
    // The wanted code stands 37th, behind 36 others, and there it no longer gains the 5 percent.
    std::vector<Code> too_many(36, gb(u'一'));
    too_many.push_back(gb(u'学'));
    EXPECT_EQ(classifier.recognize(common, {}, too_many).best_distance(), plain);
}

// The same print gives the katakana ニ by the usual rules and the ideograph 二 from a list that
// holds only the latter, so a caller that knows what to expect can settle the look-alikes.
TEST(CjkCharClassifier, ReadsAgainstAListWithoutTheShapeRules) {
    render::Font font = test::open_font(Typeface::Japanese);
    const CjkCharBitmap two = printed(font, u'二', {.em = 48});
    EXPECT_EQ(classifier_of(Japanese).recognize(two, {}).best(), sjis(u'ニ'));
    EXPECT_EQ(classifier_of(Japanese).recognize_in_list(two, sjis(u"一二三o、")).best(), sjis(u'二'));
}

// The rounded vector yields a lower bound for each template's distance. A bound above the true
// distance could make a search pass over the nearest template, so every template is checked, for a
// character, a solid box and a blank one.
TEST(CjkCharClassifier, ItsShortCutNeverOverstatesADistance) {
    const CjkCharClassifier classifier = classifier_of(Japanese);
    const CjkClassifierFile& file = classifier.file();
    render::Font font = test::open_font(Typeface::Japanese);
    for (const CjkCharBitmap& image : {printed(font, u'語', {}), solid(5, 5), CjkCharBitmap(9, 9)}) {
        const ProjectedVector vector = file.project(extract_features(image));
        const RoundedVector rounded = file.rounded(vector);
        for (int t = 0; t < file.layout().template_count; ++t)
            ASSERT_LE(file.least_template_distance(rounded, t), file.template_distance(vector, t));
        // The search for the first template under a bound compares steps; it must find what comparing the least
        // distances finds, right at each template's least distance and beside it, and with an error so large that
        // some least distances fall under 0.
        for (const int more_error : {0, 64 * 2000 + 37, 64 * 2500 + 5, 64 * 3000 + 37, 64 * 3500 + 61}) {
            const RoundedVector erring{rounded.levels, rounded.error + more_error};
            for (int t = 0; t < file.layout().template_count; ++t) {
                const int least = file.least_template_distance(erring, t);
                // The comparison is strict. For a least distance of 500, the bounds 499 and 500
                // must return t + 1, the end of the range, meaning that nothing was found; 501
                // must return t.
                for (const int bound : {least - 1, least, least + 1})
                    ASSERT_EQ(file.first_template_under(erring, t, t + 1, bound), least < bound ? t : t + 1);
            }
        }
    }
}

TEST(CjkCharClassifier, RefusesAMissingOrDamagedModel) {
    const test::TempDir folder;
    EXPECT_FALSE(CjkCharClassifier::open(folder.path(), Japanese));

    const std::string sound = read_file(ocr_data_directory() / "jocr").value();
    const ClassifierFileOffsets at(class_layout(Japanese));
    ASSERT_EQ(sound.size(), at.end);
    // Overwrites the one model file in the folder on each call, so the cases don't build on one
    // another.
    const auto opens = [&](const std::string& bytes) {
        EXPECT_TRUE(write_file(folder.path() / "jocr", bytes));
        return CjkCharClassifier::open(folder.path(), Japanese).has_value();
    };
    // The undamaged bytes must open first, or the refusals below would prove nothing.
    EXPECT_TRUE(opens(sound));
    EXPECT_FALSE(opens(sound.substr(0, at.end - 1)));
    // Two bytes are overwritten in place, so the length stays right and the refusal has to come
    // from the contents.
    for (const std::size_t index : {at.kMembers - 2, at.kMembers + 40, at.first_templates + 40, at.end - 2})
        EXPECT_FALSE(opens(std::string(sound).replace(index, 2, "\xFF\xFF"))) << index;
}

TEST(JamoRecord, SpellsEverySyllableOfTheKoreanModel) {
    const CjkCharClassifier classifier = classifier_of(Korean);
    std::map<int, int> layouts;
    // The expected counts add up to 2350, the number of syllables in the set, so each one has a
    // record and falls under one layout.
    for (const Character& syllable : first_level_of(Korean, Language::Korean))
        ++layouts[static_cast<int>(classifier.file().jamo_record(syllable.code)->layout)];
    EXPECT_EQ(layouts,
              (std::map<int, int>{
                  {0, 1}, {21, 149}, {22, 91}, {31, 109}, {32, 539}, {33, 997}, {41, 72}, {42, 346}, {43, 46}}));

    // The vowel ㅘ is stored as its parts ㅗ and ㅏ, and a 0 fills the place left over.
    EXPECT_THAT(classifier.file().jamo_record(ksc(u'꽝'))->letters,
                testing::ElementsAre(u'ㄲ', u'ㅗ', u'ㅏ', u'ㅇ', 0));
    EXPECT_THAT(JamoRecord::of_syllable(u'값').bytes(), testing::ElementsAre(41, 40, 1, 45, 46, 0));
    // A Latin letter, an ideograph and a punctuation mark have no record, so callers must test the
    // result before using it.
    for (const Code other : ksc(u"a一…")) EXPECT_FALSE(classifier.file().jamo_record(other));
}

}  // namespace
}  // namespace pg::ocr::cjk
