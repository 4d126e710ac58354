/*
 * Reads rendered lines with the recognizers of several languages and checks the text, the boxes
 * and the codes that come back, then feeds them images without text, random noise and damaged
 * model files. Most tests draw a line with line_image, hand it to recognizer_for and compare the
 * records. Rows in a record count from the top, while the image counts them from the bottom, and
 * the box checks turn one into the other.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "base/install_paths.h"
#include "base/unicode.h"
#include "tests/ocr/script/support/script_lines.h"
#include "tests/support/temp_dir.h"

namespace pg::test {
namespace {

using namespace ocr;
using namespace ocr::script;
using testing::HasSubstr;

// Each glyph's box lies on ink of the line, and the glyphs follow each other from left to right.
void expect_boxes_on_the_ink(const DibImage& image, const ScriptLineResult& records) {
    // One less than the first column, so that a glyph at column 0 passes the test for a growing
    // left edge.
    int previous_left = -1;
    for (const ScriptCharRecord& record : records) {
        if (record.character == u' ') continue;
        // Only the left edges must grow; the boxes of neighbours may overlap, as those of slanting
        // or tightly set letters do.
        EXPECT_GT(record.left, previous_left);
        previous_left = record.left;
        // These two stop the helper before the loops below could look outside the image. They
        // return from the helper alone, and the calling test goes on with its next line.
        ASSERT_TRUE(record.left <= record.right && record.right < image.width());
        ASSERT_TRUE(0 <= record.top && record.top <= record.bottom && record.bottom < image.height());
        // The row is turned over for is_ink: in an image of 40 rows, row 0 of a record is row 39
        // of the image. One pixel of ink in the box is enough.
        int ink = 0;
        for (int y = record.top; y <= record.bottom; ++y)
            for (int x = record.left; x <= record.right; ++x) ink += image.is_ink(x, image.height() - 1 - y);
        EXPECT_GT(ink, 0) << "at " << record.left;
    }
}

TEST(ScriptRecognizer, ReadsEveryAlphabetWithItsDotsAccentsAndSpaces) {
    const std::pair<Language, const char*> lines[] = {
        {Language::English, "The quick brown dog jumps over 23 lazy vixens."},
        {Language::English, "Oo Pp Cc, it's"},
        {Language::French, "Le garçon préfère une crème brûlée à Noël"},
        {Language::German, "Die Bäume stehen über der großen Straße"},
        {Language::Czech, "Před domem teče řeka"},
        {Language::Polish, "Gęś siedzi na moście nad rzeką"},
        {Language::Turkish, "Güneş doğarken çocuklar bahçede koşuyor"},
        {Language::Russian, "Широкая река течёт через большой город"},
        {Language::Greek, "Η θάλασσα είναι ήρεμη σήμερα το πρωί"},
        {Language::Vietnamese, "Hôm nay trời đẹp và chúng tôi đi học"},
    };
    for (const auto& [language, text] : lines) {
        // Both faces must give the text exactly, with no error allowed for a lost accent or space.
        for (Typeface typeface : {Typeface::Sans, Typeface::Serif}) {
            const DibImage image = line_image(text, {.typeface = typeface, .style = {.em = 44}});
            const auto records = recognizer_for(language).recognize(image);
            ASSERT_TRUE(records) << text;
            EXPECT_EQ(to_utf8(script::text_of(*records)), text);
            expect_boxes_on_the_ink(image, *records);
        }
    }
}

TEST(ScriptRecognizer, ReadsTypeOfAFixedPitchWithItsSpaces) {
    // Typewriters and receipt printers give an "i" the cell of an "m"; a space is an empty cell.
    for (const char* text : {"Description Qty", "limit filling till", "SUBTOTAL 11.10", "Total Rounded"}) {
        for (const double em : {24.0, 40.0})
            EXPECT_EQ(read_line(Language::English, line_image(text, {.typeface = Typeface::Mono, .style = {.em = em}})),
                      text)
                << em;
    }
}

TEST(ScriptRecognizer, GivesBoxesFromTheTopAndCodesInTheCodePage) {
    const DibImage image = line_image("бег, ум");
    const ScriptLineResult records = recognizer_for(Language::Russian).recognize(image).value();
    ASSERT_EQ(script::text_of(records), u"бег, ум");

    // The records are "б", "е", "г", the comma, the space, "у" and "м", at places 0 to 6.
    const ScriptCharRecord& tall = records[0];
    const ScriptCharRecord& small = records[1];
    const ScriptCharRecord& space = records[4];
    // Windows-1251 has "б" at 0xE1, while its Unicode value is U+0431.
    EXPECT_EQ(tall.code, 0xE1);
    EXPECT_LE(tall.left, 1);
    EXPECT_LE(tall.top, 1);
    // A larger row is a lower one: "б" rises above "е", both stand on the base line, and the tail
    // of "у" hangs below it.
    EXPECT_GT(small.top, tall.top + 4);
    EXPECT_NEAR(small.bottom, tall.bottom, 1);
    EXPECT_GT(records[5].bottom, small.bottom + 3);
    // A cleanly printed letter must stay under this bound, so a low figure goes with a good match
    // here; the space, which matches no ink, has zero.
    EXPECT_THAT(small.confidence, testing::AllOf(testing::Gt(0), testing::Lt(kPoorMatch / 32)));
    EXPECT_EQ(space.confidence, 0);
    // The space fills the gap between its neighbours exactly: with the comma ending at column 50
    // and "у" starting at 60, it would run from 51 to 59.
    EXPECT_EQ(space.left, records[3].right + 1);
    EXPECT_EQ(space.right, records[5].left - 1);
}

TEST(ScriptRecognizer, KeepsToTheCharacterSetsOfTheMode) {
    // The second character is drawn as a capital "O". With digits alone allowed, it must come back
    // as a zero.
    const auto records = recognizer_for(Language::English).recognize(line_image("2O48"), CharacterSets::Digits);
    EXPECT_EQ(script::text_of(records.value()), u"2048");
}

TEST(ScriptRecognizer, RejectsWhatHoldsNoText) {
    const ScriptRecognizer& english = recognizer_for(Language::English);
    DibImage speck(200, 40, 1);
    EXPECT_FALSE(english.recognize(speck));
    speck.set_ink(20, 20);
    EXPECT_FALSE(english.recognize(speck));
    EXPECT_FALSE(english.recognize(DibImage()));
    // The size would do for a line, but the image has a depth of 8 bits and not of 1.
    EXPECT_FALSE(english.recognize(DibImage(200, 40, 8)));
}

TEST(ScriptRecognizer, SurvivesNoiseOfEveryDensityAndShape) {
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    render::Random random({7});
    for (Language language : {Language::English, Language::French, Language::Polish, Language::Greek, Language::Russian,
                              Language::Turkish, Language::Vietnamese}) {
        // From a single pixel, a single column and a single row up to a line long enough to hold
        // hundreds of glyphs.
        for (const auto& [width, height] : {std::pair{1, 1}, {1, 50}, {300, 1}, {40, 40}, {3000, 48}}) {
            for (double density : {0.02, 0.2, 0.45, 1.0}) {
                DibImage noise(width, height, 1);
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x) noise.set_ink(x, y, random.chance(density));
                // A rejected line counts as an empty one: noise may be read or refused, but no
                // reading may exceed 512 records.
                const auto records = recognizer_for(language).recognize(noise).value_or(ScriptLineResult());
                EXPECT_LE(records.size(), 512U);
            }
        }
    }
}

TEST(ScriptRecognizer, NamesTheFileThatIsMissingOrDamaged) {
    const TempDir folder;
    // Loads afresh on each call, so every answer reflects what the folder holds at that moment.
    const auto reason = [&] { return ScriptRecognizer::load(Language::Turkish, folder.path()).error().reason; };
    const auto install = [&](std::string_view bytes) {
        ASSERT_TRUE(write_file(folder.path() / "turkish.model", bytes));
    };
    const std::string model = read_file(ocr_data_directory() / "turkish.model").value();

    EXPECT_THAT(reason(), HasSubstr("turkish.model"));
    // One byte short of the whole model, which must be noticed and not read as far as it goes.
    install(model.substr(0, model.size() - 1));
    EXPECT_THAT(reason(), HasSubstr("turkish.model"));
    // A whole model, but of another language, under the Turkish name.
    install(read_file(ocr_data_directory() / "greek.model").value());
    EXPECT_THAT(reason(), HasSubstr("turkish.model"));
    // With the right model in place the complaint moves on to the dictionary, which the folder
    // still lacks. This also shows that the refusals before it were due to the model's content.
    install(model);
    EXPECT_THAT(reason(), HasSubstr("dict_tky.dat"));
}

}  // namespace
}  // namespace pg::test
