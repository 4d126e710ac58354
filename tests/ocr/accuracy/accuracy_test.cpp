// The engine's accuracy on generated print, for every language and each kind of picture, held against floors.
//
// Each language prints its row of floors.h as today's scores would set it, so that after a change that moves the
// scores on purpose the rows can be pasted there:
//
//     build/bin/ocr_accuracy_test --gtest_brief=1 | grep '^    {'
//
// With POLYGLOSSARIUM_SHOW_MISSES set, each language prints what it misses; with POLYGLOSSARIUM_SAVE_PICTURES set to a
// folder, it saves its pictures there. The crops of printed numbers are held the same way, against one floor, and
// saved with numbers.tsv, which lists them as requests for the probe, each followed by its true text.

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "base/install_paths.h"
#include "ocr/controller/ocr_controller.h"
#include "tests/ocr/accuracy/floors.h"
#include "tests/ocr/accuracy/generated_print.h"
#include "tests/ocr/accuracy/number_crops.h"
#include "tests/ocr/accuracy/scoring.h"

namespace pg::test {
namespace {

// Enough bands that a point is one band, and two pages of each kind, some 700 letters or 400 ideographs each.
constexpr int kBands = 100;
constexpr int kPages = 2;
constexpr std::uint64_t kSeed = 3141;

struct Typefaces {
    Typeface band;
    Typeface scan;
    Typeface photo;
};

constexpr Typefaces kAlphabetic{Typeface::Sans, Typeface::Serif, Typeface::Sans};

struct LanguageCase {
    const char* tag;
    const char* identifier;
    Typefaces typefaces = kAlphabetic;
};

constexpr LanguageCase kLanguages[] = {
    {"ar", "MLS_Arabic", {Typeface::Arabic, Typeface::Arabic, Typeface::Arabic}},
    {"zh-Hans", "MLS_ChineseSimplified(Landscape)", {Typeface::Chinese, Typeface::Chinese, Typeface::Chinese}},
    {"zh-Hant", "MLS_ChineseTraditional(Landscape)", {Typeface::Chinese, Typeface::Chinese, Typeface::Chinese}},
    {"hr", "MLS_Croatian"},
    {"cs", "MLS_Czech"},
    {"da", "MLS_Danish"},
    {"nl", "MLS_Dutch"},
    {"en", "MLS_English"},
    {"fi", "MLS_Finnish"},
    {"fr", "MLS_French"},
    {"de", "MLS_German"},
    {"el", "MLS_Greek"},
    {"hi", "MLS_Hindi", {Typeface::Devanagari, Typeface::Devanagari, Typeface::Devanagari}},
    {"hu", "MLS_Hungarian"},
    {"id", "MLS_Indonesian"},
    {"it", "MLS_Italian"},
    {"ja", "MLS_Japanese(Landscape)", {Typeface::Japanese, Typeface::Japanese, Typeface::Japanese}},
    {"ko", "MLS_Korean", {Typeface::KoreanSans, Typeface::Korean, Typeface::KoreanSans}},
    {"ms", "MLS_Malay"},
    {"no", "MLS_Norwegian"},
    {"pl", "MLS_Polish"},
    {"pt", "MLS_Portuguese"},
    {"ro", "MLS_Romanian"},
    {"ru", "MLS_Russian"},
    {"sk", "MLS_Slovak"},
    {"sl", "MLS_Slovenian"},
    {"es", "MLS_Spanish"},
    {"sv", "MLS_Swedish"},
    {"th", "MLS_Thai", {Typeface::Thai, Typeface::Thai, Typeface::Thai}},
    {"tr", "MLS_Turkish"},
    {"vi", "MLS_Vietnamese"},
};

enum class Kind { Band, Scan, Photo };
constexpr const char* kKindNames[] = {"band", "scan", "photo"};

void PrintTo(const LanguageCase& language, std::ostream* out) {
    *out << language.tag;
}

bool shows_misses() {
    return !qEnvironmentVariableIsEmpty("POLYGLOSSARIUM_SHOW_MISSES");
}

void save_picture(const QImage& picture, const LanguageCase& language, Kind kind, int number) {
    const QString folder = qEnvironmentVariable("POLYGLOSSARIUM_SAVE_PICTURES");
    if (folder.isEmpty()) return;
    const QString name = QString("%1/%2-%3-%4.png").arg(folder, language.tag, kKindNames[static_cast<int>(kind)]);
    if (!picture.save(name.arg(number, 2, 10, QChar(u'0')))) ADD_FAILURE() << "Cannot save in " << qPrintable(folder);
}

// The same numbers for a language wherever it stands in the table: a hash of its tag (64-bit FNV-1a).
std::uint64_t seed_of(const LanguageCase& language, Kind kind) {
    constexpr std::uint64_t kHashStart = 14695981039346656037U, kHashFactor = 1099511628211U;
    std::uint64_t hash = kHashStart;
    for (const char* at = language.tag; *at != 0; ++at) hash = (hash ^ static_cast<unsigned char>(*at)) * kHashFactor;
    return hash ^ static_cast<std::uint64_t>(kind);
}

// The highest floor that is at least a point under the score, rounded down to a whole case or a tenth of a point.
double floor_under(const Score& score) {
    const auto right = static_cast<long>(std::floor((score.percent() - 1) * static_cast<double>(score.total) / 100));
    return std::floor(10 * 100.0 * static_cast<double>(right) / static_cast<double>(score.total)) / 10;
}

class Accuracy : public testing::TestWithParam<LanguageCase> {
protected:
    Accuracy() { controller_.setPageThreadCount(1); }

    const LanguageCase& language() const { return GetParam(); }
    ocr::ModeMask mode() const { return VXOCRController::modeMaskFromString(language().identifier); }

    LexiconText words() const {
        std::vector<render::Font> fonts;
        for (const Typeface typeface :
             {language().typefaces.band, language().typefaces.scan, language().typefaces.photo})
            fonts.push_back(open_font(typeface));
        return LexiconText(ocr_data_directory(), mode().language(), [&](char32_t character) {
            return std::ranges::all_of(fonts, [&](const render::Font& font) { return font.has(character); });
        });
    }

    Score read_bands(const LexiconText& words) {
        Score total;
        render::Random random({kSeed, seed_of(language(), Kind::Band)});
        for (int band = 0; band < kBands; ++band) {
            const GeneratedBand generated = generate_band(words, language().typefaces.band, random);
            save_picture(generated.picture, language(), Kind::Band, band);
            const auto found = controller_.recognizePhraseWithImage(generated.picture, generated.point,
                                                                    VXOCRController::kNearestWord, mode(), false);
            if (!found) ADD_FAILURE() << found.error().reason;
            const QString reading = found && !found->phrases.empty() ? found->phrases.front().phraseString : "";
            const Score score =
                score_point(generated.word, generated.line, generated.covered, reading, words.unspaced());
            if (shows_misses() && score.right == 0)
                std::printf("band %d: want %s, got %s, in %s\n", band, qPrintable(generated.word), qPrintable(reading),
                            qPrintable(generated.line));
            total += score;
        }
        return total;
    }

    Score read_pages(const LexiconText& words, Kind kind) {
        Score total;
        render::Random random({kSeed, seed_of(language(), kind)});
        for (int page = 0; page < kPages; ++page) {
            const GeneratedPage generated = kind == Kind::Scan
                                                ? generate_scan(words, language().typefaces.scan, random)
                                                : generate_photo(words, language().typefaces.photo, random);
            save_picture(generated.picture, language(), kind, page);
            const auto read =
                controller_.contextModelWithImage(generated.picture, mode().with(ocr::ModeMask::kMixedPass));
            if (!read) ADD_FAILURE() << read.error().reason;
            const QString reading = read ? read->contextString() : QString();
            if (shows_misses())
                std::printf("page %d\nwant %s\ngot  %s\n", page, qPrintable(generated.text), qPrintable(reading));
            total += score_page(generated.text, reading, words.unspaced());
        }
        return total;
    }

    VXOCRController controller_;
};

// Prints the language's row of floors.h as it would be set today, then holds each score against the row there.
TEST_P(Accuracy, StaysAboveItsFloors) {
    const LexiconText text = words();
    const Score scores[] = {read_bands(text), read_pages(text, Kind::Scan), read_pages(text, Kind::Photo)};
    std::printf("    {\"%s\", %.1f, %.1f, %.1f},  // measured %.2f %.2f %.2f\n", language().tag, floor_under(scores[0]),
                floor_under(scores[1]), floor_under(scores[2]), scores[0].percent(), scores[1].percent(),
                scores[2].percent());

    const AccuracyFloor* floor = find_accuracy_floor(language().tag);
    ASSERT_NE(floor, nullptr) << "floors.h has no row for " << language().tag;
    const double floors[] = {floor->band, floor->scan, floor->photo};
    for (const Kind kind : {Kind::Band, Kind::Scan, Kind::Photo}) {
        const Score& score = scores[static_cast<int>(kind)];
        constexpr double kRoundingSlack = 1e-9;  // a floor set from this very score must let it pass
        EXPECT_GE(score.percent() + kRoundingSlack, floors[static_cast<int>(kind)])
            << language().tag << ' ' << kKindNames[static_cast<int>(kind)] << " reads " << score.right << " of "
            << score.total;
    }
}

std::string case_name(const testing::TestParamInfo<LanguageCase>& info) {
    std::string name = info.param.tag;
    std::ranges::replace(name, '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(GeneratedPrint, Accuracy, testing::ValuesIn(kLanguages), case_name);

// The picture as number-NNN.png, and a line of numbers.tsv for the probe: the request, then the true text.
void save_number_crop(const QString& folder, int crop, const NumberCrop& generated) {
    const QString name = QString("%1/number-%2.png").arg(folder).arg(crop, 3, 10, QChar(u'0'));
    if (!generated.picture.save(name)) ADD_FAILURE() << "Cannot save in " << qPrintable(folder);
    QFile cases(folder + "/numbers.tsv");
    if (!cases.open(crop == 0 ? QIODevice::WriteOnly : QIODevice::Append)) return;
    cases.write(QString("page\t%1\t%2\t%3\n").arg(generated.identifier, name, generated.text).toUtf8());
}

constexpr std::uint64_t kNumbersSeed = 1729;

// Numbers cropped out of their page, each read as a page of its own in the language that printed it: the digits must
// stay digits, a nought a nought and a comma a comma. Prints the floor that today's score would set, as the languages
// do.
// Scans of small print at x-heights of 9 to 15 pixels, grey and black and white, each held against a floor a point
// under what it read when the floor was set. Hindi in black and white reads far worse than in grey: its thin head
// lines and hairlines break where the scanner thresholds them, and its model has not seen such glyphs.
TEST(SmallScans, StayAboveTheirFloors) {
    const struct {
        const char* identifier;
        Typeface typeface;
        bool black_and_white;
        double floor;
    } prints[] = {
        {"MLS_Polish", Typeface::Serif, false, 98.6},     {"MLS_Polish", Typeface::Serif, true, 98.6},
        {"MLS_Polish", Typeface::Sans, false, 98.8},      {"MLS_Polish", Typeface::Sans, true, 98.9},
        {"MLS_Hindi", Typeface::Devanagari, false, 94.0}, {"MLS_Hindi", Typeface::Devanagari, true, 45.5},
    };
    VXOCRController controller;
    controller.setPageThreadCount(1);
    for (const auto& print : prints) {
        const ocr::ModeMask mode = VXOCRController::modeMaskFromString(print.identifier);
        const render::Font font = open_font(print.typeface);
        const LexiconText words(ocr_data_directory(), mode.language(),
                                [&](char32_t character) { return font.has(character); });
        render::Random random({kSeed, static_cast<std::uint64_t>(print.typeface), print.black_and_white ? 1U : 0U});
        Score total;
        for (const double x_height : {9.0, 12.0, 15.0}) {
            const GeneratedPage page =
                generate_small_scan(words, print.typeface, x_height, print.black_and_white, random);
            const QString name = QString("small-%1-%2-%3%4")
                                     .arg(print.identifier)
                                     .arg(static_cast<int>(print.typeface))
                                     .arg(x_height)
                                     .arg(print.black_and_white ? "-bw" : "");
            if (const QString folder = qEnvironmentVariable("POLYGLOSSARIUM_SAVE_PICTURES"); !folder.isEmpty()) {
                QFile truth(folder + "/" + name + ".txt");
                if (!page.picture.save(folder + "/" + name + ".png") || !truth.open(QIODevice::WriteOnly) ||
                    truth.write(page.text.toUtf8()) < 0)
                    ADD_FAILURE() << "Cannot save in " << qPrintable(folder);
            }
            const auto read = controller.contextModelWithImage(page.picture, mode.with(ocr::ModeMask::kMixedPass));
            if (!read) ADD_FAILURE() << read.error().reason;
            const Score score = score_page(page.text, read ? read->contextString() : QString(), false);
            if (shows_misses())
                std::printf("%s\nwant %s\ngot  %s\n", qPrintable(name), qPrintable(page.text),
                            read ? qPrintable(read->contextString()) : "");
            EXPECT_GT(score.right, 0) << qPrintable(name) << " reads nothing right";
            total += score;
        }
        std::printf("%s, typeface %d, %s: %.2f%%, floor %.1f\n", print.identifier, static_cast<int>(print.typeface),
                    print.black_and_white ? "black and white" : "grey", total.percent(), floor_under(total));
        EXPECT_GE(total.percent(), print.floor)
            << print.identifier << ", typeface " << static_cast<int>(print.typeface);
    }
}

TEST(NumberCrops, StayAboveTheirFloor) {
    constexpr int kCrops = 240;
    VXOCRController controller;
    controller.setPageThreadCount(1);
    const QString folder = qEnvironmentVariable("POLYGLOSSARIUM_SAVE_PICTURES");
    Score total;
    int whole = 0;
    for (int crop = 0; crop < kCrops; ++crop) {
        render::Random random({kSeed, kNumbersSeed, static_cast<std::uint64_t>(crop)});
        const NumberCrop generated = generate_number_crop(crop, random);
        if (!folder.isEmpty()) save_number_crop(folder, crop, generated);
        const ocr::ModeMask mode = VXOCRController::modeMaskFromString(generated.identifier);
        const auto read = controller.contextModelWithImage(generated.picture, mode.with(ocr::ModeMask::kMixedPass));
        if (!read) ADD_FAILURE() << read.error().reason;
        const QString reading = read ? read->contextString() : QString();
        const Score score = score_page(generated.text, reading, false);
        const bool right = normalised(reading, false) == normalised(generated.text, false);
        whole += right ? 1 : 0;
        if (shows_misses() && !right)
            std::printf("number %03d (%s, %s, %s, %s): want \"%s\", got \"%s\"\n", crop, generated.identifier,
                        generated.typeface, generated.tight ? "tight" : "margin", std::string(generated.wear).c_str(),
                        qPrintable(generated.text), qPrintable(reading));
        total += score;
    }
    std::printf("    number crops: floor %.1f, measured %.2f, %d of %d whole\n", floor_under(total), total.percent(),
                whole, kCrops);
    EXPECT_GE(total.percent() + 1e-9, kNumberCropFloor)
        << "the number crops read " << total.right << " of " << total.total;
}

// The dots of a thermal print's digits, which the layout strung into lines of their own inside the number, were read
// again after the number itself, as lines of signs under it. Crop 237 of the set is such a number.
TEST(NumberCrops, AWornNumberIsReadOnce) {
    constexpr int kCrop = 237;
    VXOCRController controller;
    controller.setPageThreadCount(1);
    render::Random random({kSeed, kNumbersSeed, static_cast<std::uint64_t>(kCrop)});
    const NumberCrop generated = generate_number_crop(kCrop, random);
    ASSERT_EQ(generated.wear, "thermal");
    const ocr::ModeMask mode = VXOCRController::modeMaskFromString(generated.identifier);
    const auto read = controller.contextModelWithImage(generated.picture, mode.with(ocr::ModeMask::kMixedPass));
    ASSERT_TRUE(read) << read.error().reason;
    EXPECT_EQ(normalised(read->contextString(), false).toStdString(), normalised(generated.text, false).toStdString());
}

// Thermal print whose dots lost a row across every digit was chained as two lines, the digits' upper halves and their
// lower ones ("598" read "r.t Q. R" over "uuu"); digits that fell apart, into as many as four pieces, were read as the
// signs and letters of their pieces ("437" as "43~/", "267" as "e'_'67"); a worn digit lost a sliver as a comma of its
// own ("1,8" as "1,,8"); and heavy noughts that touched read as one letter and were dropped ("3,340,000" as
// "3,340,"). These crops of the set showed each: the first must come back as one line, the others as their numbers.
TEST(NumberCrops, BrokenDigitsAreReadAsOneNumber) {
    constexpr int kBrokenRows[] = {85, 97, 207};
    constexpr int kBrokenDigits[] = {68, 96, 103, 193, 208};
    VXOCRController controller;
    controller.setPageThreadCount(1);
    const auto read = [&](int crop) {
        render::Random random({kSeed, kNumbersSeed, static_cast<std::uint64_t>(crop)});
        const NumberCrop generated = generate_number_crop(crop, random);
        const ocr::ModeMask mode = VXOCRController::modeMaskFromString(generated.identifier);
        const auto page = controller.contextModelWithImage(generated.picture, mode.with(ocr::ModeMask::kMixedPass));
        EXPECT_TRUE(page) << "crop " << crop;
        return std::pair{generated.text, page ? page->contextString().trimmed() : QString()};
    };
    for (const int crop : kBrokenRows) {
        const auto [text, reading] = read(crop);
        EXPECT_FALSE(reading.isEmpty()) << "crop " << crop;
        EXPECT_FALSE(reading.contains(u'\n')) << "crop " << crop << " reads \"" << qPrintable(reading) << '"';
    }
    for (const int crop : kBrokenDigits) {
        const auto [text, reading] = read(crop);
        EXPECT_EQ(normalised(reading, false).toStdString(), normalised(text, false).toStdString()) << "crop " << crop;
    }
}

// A crop that reads mostly as digits but holds a sign or a letter, or a number whose marks cannot all group
// thousands, is read again at the other size and as one row over the whole picture: "1, 3" had read "l, :3", "5.650"
// "3.62 ,r.f 0" where the analysis cut the tops off its digits, and "68,991.10" "68.991.10".
TEST(NumberCrops, AMisreadNumberIsReadAgain) {
    VXOCRController controller;
    controller.setPageThreadCount(1);
    for (const int crop : {98, 162, 174}) {
        render::Random random({kSeed, kNumbersSeed, static_cast<std::uint64_t>(crop)});
        const NumberCrop generated = generate_number_crop(crop, random);
        const ocr::ModeMask mode = VXOCRController::modeMaskFromString(generated.identifier);
        const auto page = controller.contextModelWithImage(generated.picture, mode.with(ocr::ModeMask::kMixedPass));
        ASSERT_TRUE(page) << page.error().reason;
        EXPECT_EQ(normalised(page->contextString(), false).toStdString(),
                  normalised(generated.text, false).toStdString())
            << "crop " << crop;
    }
}

}  // namespace
}  // namespace pg::test
