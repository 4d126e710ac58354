/*
 * Checks binarisation against pictures whose true ink is known. Most tests render text to an ink
 * mask, turn it into grey with a simulated camera or a plain scan, binarise that, and then compare
 * the result with the mask by agreement() or count the ink left in chosen areas. The remaining
 * tests cover flat and blank pictures, input that is already binary, refusals and cancelling.
 * Masks and clips count rows from the top but the binary pictures count them from the bottom, so
 * areas and points are flipped before they are looked up.
 */
#include "ocr/image/binarizer.h"

#include <gtest/gtest.h>

#include "ocr/core/image_ops.h"
#include "tests/support/engine_pictures.h"
#include "tests/support/print.h"

namespace pg::ocr {
namespace {

using test::binary_dib;
using test::grey_dib;

// Rendered at the first call and then shared by the tests, which crop or photograph it into
// pictures of their own.
const render::Ink& words() {
    static const render::Ink ink = test::render_page("Quick zephyrs blow,\nvexing daft Jim.", 48);
    return ink;
}

// The ink that both have, as a share of the ink that either has.
double agreement(const DibImage& a, const DibImage& b) {
    // With 90 pixels in both and 110 in either, the result is 0.82, so missing and surplus ink
    // both lower it. The loops walk the size of a, so b must be at least as large. Two blank
    // pictures give 0 / 0, which is not a number and fails every comparison made with it here.
    int both = 0;
    int either = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            both += a.is_ink(x, y) && b.is_ink(x, y);
            either += a.is_ink(x, y) || b.is_ink(x, y);
        }
    }
    return static_cast<double>(both) / either;
}

TEST(Binarizer, ComesCloseToTheTrueMask) {
    const std::pair<const char*, render::Camera> cameras[] = {
        {"clean", {.paper = 255, .ink = 0, .shade = 0, .blur = 0, .noise = 0}},
        {"deep shade", {.shade = 0.7}},
        {"noisy", {.noise = 6}},
        {"light on dark", {.paper = 40, .ink = 220}}};
    // The negative origin puts 100 blank columns to the left of the words and 200 blank rows above
    // them, so the same print is judged both filling its picture and amid wide paper.
    const render::Ink page = render::crop(words(), {-100, -200, 900, 700});
    for (const render::Ink* ink : {&words(), &page}) {
        for (const auto& [name, camera] : cameras) {
            const DibImage binary = OcrBinarize(grey_dib(test::photograph(*ink, camera))).value();
            EXPECT_GT(agreement(binary, binary_dib(*ink)), 0.8) << name << ", " << ink->width << " wide";
        }
    }
}

TEST(Binarizer, JudgesThePolarityOfEachRegion) {
    render::Grey picture = render::scan(render::crop(words(), {0, 0, 900, 800}));
    const render::Grey negative =
        test::photograph(render::crop(words(), {0, -60, 900, 400}), {.paper = 30, .ink = 230});
    // The negative is as wide as the picture and 400 rows high, so the copy replaces exactly rows
    // 400 to 799. Its crop starts 60 rows above the words, which therefore begin at row 460, the
    // second top checked below.
    std::ranges::copy(negative.values, picture.row(400));
    const DibImage binary = OcrBinarize(grey_dib(picture)).value();
    for (const int top : {0, 460}) {
        // The box includes its last column and row, hence the - 1; one more would make the crop
        // larger than the mask it is compared with.
        const LineBox area{0, top, words().width - 1, top + words().height - 1};
        EXPECT_GT(agreement(crop_dib(binary, to_bottom_up(area, 800)), binary_dib(words())), 0.8) << top;
    }
}

TEST(Binarizer, FillsStrokesThickerThanTheirEdges) {
    const render::Ink headline =
        test::render_page("BOLD", {.style = {.em = 200, .weight = 0.08, .tracking = 0.2}, .margin = 150});
    // Marking the outlines and leaving the strokes hollow would lose much of the shared ink and
    // fall short of 0.95.
    EXPECT_GT(agreement(OcrBinarize(grey_dib(test::photograph(headline))).value(), binary_dib(headline)), 0.95);
}

TEST(Binarizer, ATightClipKeepsTheGlyphsAtItsEdge) {
    const render::Area tight = render::ink_bounds(words());
    // The clip runs from the bottom right corner to the top left one, and must select the same
    // area as it would in the usual order.
    const LineBox swapped_corners{tight.x + tight.width - 1, tight.y + tight.height - 1, tight.x, tight.y};
    const DibImage picture = grey_dib(test::photograph(words()));
    for (const int scale : {1, 2}) {
        const DibImage whole = OcrBinarize(picture, {.interpolate = scale == 2}).value();
        const DibImage clipped = OcrBinarize(picture, {.clip = swapped_corners, .interpolate = scale == 2}).value();
        ASSERT_EQ(clipped.width(), scale * tight.width);
        ASSERT_EQ(clipped.height(), scale * tight.height);
        // Doubling makes each pixel four, so the tolerance grows with the square of the scale: 20
        // pixels as it stands, 80 when doubled.
        EXPECT_NEAR(count_ink(clipped, clipped.bounds()), count_ink(whole, whole.bounds()), 20 * scale * scale);
        // Rows count from the bottom, so this is the second source row from the top, where the
        // glyphs must still have ink: row height - 2 as it stands, height - 3 when doubled.
        EXPECT_FALSE(row_is_blank(clipped, clipped.bounds(), clipped.height() - 1 - scale));
    }
}

TEST(Binarizer, DropsRulesButCanRescueUnderlinedText) {
    const render::Ink text = test::render_page("minimum maximum minimum maximum");
    const render::Area bounds = render::ink_bounds(text);
    render::Ink page = render::crop(text, {0, 0, text.width, 200});
    // The first rule overlaps the last two rows of the text's ink and so joins the letters; the
    // second, at row 150, touches nothing.
    render::stamp(page, render::Ink(bounds.width, 4, 255), bounds.x, bounds.y + bounds.height - 2);
    render::stamp(page, render::Ink(bounds.width, 4, 255), bounds.x, 150);
    // Tells whether the text, in the upper 100 rows, and the loose rule, in the lower 100, are
    // still there. Row 150 from the top is row 49 from the bottom, so it falls in the second area.
    const auto ink_in_halves = [&](const BinarizeOptions& options) {
        const DibImage binary = OcrBinarize(grey_dib(test::photograph(page)), options).value();
        return std::pair(count_ink(binary, {0, 199, page.width, 100}) > 3000,
                         count_ink(binary, {0, 99, page.width, 0}) > 100);
    };
    // By default the text goes with the underline it is joined to. Rescuing long components brings
    // back the text but not the loose rule, while the camera band keeps both.
    EXPECT_EQ(ink_in_halves({}), std::pair(false, false));
    EXPECT_EQ(ink_in_halves({.rescue_long_components = true}), std::pair(true, false));
    EXPECT_EQ(ink_in_halves({.band_mode = BandMode::CameraBand}), std::pair(true, true));
}

// A receipt's thermal print is thin, and it fades: a thin stroke differs more from the mean of its surroundings than
// its smoothed outline rises from the paper. Its letters must not be dropped as too faint for such a picture.
TEST(Binarizer, KeepsTheLettersOfThinFadedPrint) {
    for (const double fade : {0.4, 0.55, 0.7}) {
        for (const double em : {14, 16, 20}) {
            render::Ink page = test::render_page("TOTAL ROUNDING\nCASH CHANGE",
                                                 {.typeface = test::Typeface::Mono, .style = {.em = em}});
            // Copied before the fading, so that the result is measured against the print at full
            // strength; at a fade of 0.4, full coverage of 255 drops to 102.
            const render::Ink print = page;
            for (std::uint8_t& coverage : page.values) coverage = static_cast<std::uint8_t>(fade * coverage);
            const render::Grey photo =
                test::photograph(page, {.paper = 250, .ink = 60, .shade = 0.05, .blur = 0.5, .noise = 1});
            const DibImage binary = OcrBinarize(grey_dib(photo)).value();
            EXPECT_GT(agreement(binary, binary_dib(print)), 0.6) << em << " px, faded to " << fade;
        }
    }
}

TEST(Binarizer, AFlatPictureIsBlankAtAnySize) {
    // Three is the first height above the two rows that are refused as a bad argument, so the
    // smallest pictures must pass through without their surroundings being read as ink.
    for (const int side : {3, 4, 5, 6, 61, 600}) {
        const DibImage binary = OcrBinarize(grey_dib(render::Grey(side, side, 128))).value();
        EXPECT_EQ(count_ink(binary, binary.bounds()), 0) << side;
    }
}

// Without a pixel that stands out from its surroundings there is no edge, and the shade and noise are not ink.
TEST(Binarizer, APhotographOfBlankPaperIsBlank) {
    for (const auto& [width, height] :
         {std::pair(32, 32), std::pair(48, 38), std::pair(100, 80), std::pair(800, 600)}) {
        for (const std::uint64_t seed : {1, 2, 3}) {
            // Seeded afresh for each picture, so a failure can be repeated from the size and seed
            // in its message alone.
            render::Random random({seed});
            const render::Grey blank = render::photograph(render::Ink(width, height), {.noise = 2}, random);
            const DibImage binary = OcrBinarize(grey_dib(blank)).value();
            EXPECT_EQ(count_ink(binary, binary.bounds()), 0) << width << " x " << height << ", seed " << seed;
        }
    }
}

// Small print scanned in black and white: ink 0, paper 255, and the ink with each pixel made a square of four.
struct SmallScan {
    render::Grey grey;
    render::Ink doubled;
};

SmallScan small_scan(double em) {
    const render::Ink ink = test::render_page("Quick zephyrs blow,\nvexing daft Jim.", em);
    SmallScan scan{render::Grey(ink.width, ink.height), render::Ink(2 * ink.width, 2 * ink.height)};
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x) {
            scan.grey.at(x, y) = ink.is_ink(x, y) ? 0 : 255;
            // The four steps are the offsets (0, 0), (1, 0), (0, 1) and (1, 1): pixel (3, 5) fills
            // columns 6 and 7 of rows 10 and 11.
            for (const int step : {0, 1, 2, 3}) scan.doubled.at(2 * x + step % 2, 2 * y + step / 2) = ink.at(x, y);
        }
    }
    return scan;
}

TEST(Binarizer, CanDoubleABlackAndWhiteScanAsItStands) {
    for (const double em : {12.0, 20.0}) {
        const SmallScan scan = small_scan(em);
        const DibImage picture = grey_dib(scan.grey);
        const DibImage copied = OcrBinarize(picture, {.interpolate = true, .copy_black_and_white = true}).value();
        const DibImage interpolated = OcrBinarize(picture, {.interpolate = true}).value();
        // Interpolated, the steps of the strokes come out frayed; copied, the scan is kept as it is.
        EXPECT_GT(agreement(copied, binary_dib(scan.doubled)), 0.99) << em;
        EXPECT_LT(agreement(interpolated, binary_dib(scan.doubled)), agreement(copied, binary_dib(scan.doubled)));
    }
    // A third grey level makes it a picture that the copying leaves to interpolation.
    SmallScan scan = small_scan(20);
    scan.grey.at(0, 0) = 254;
    const DibImage picture = grey_dib(scan.grey);
    EXPECT_EQ(OcrBinarize(picture, {.interpolate = true, .copy_black_and_white = true}),
              OcrBinarize(picture, {.interpolate = true}));
}

// Small print whose words are each one piece of ink is binarised at twice its size, where the dots of its marks are a
// small share of a word's size. It keeps them where asked; elsewhere they are specks.
TEST(Binarizer, CanKeepTheSmallRoundDotsOfWordsOfOnePiece) {
    std::string text;
    for (int line = 0; line < 10; ++line) text += "नदी तट हरा खेत पीला फूल घना बादल उमड़ा किसान गाय बकरी\n";
    const render::Ink page = test::render_page(text, {.typeface = test::Typeface::Devanagari, .style = {.em = 40}});
    // Dots in the paper between the first two lines, where no letter touches them.
    const render::Area bounds = render::ink_bounds(page);
    const int row = bounds.y + 52;
    // Draws dots of the given size on a copy of the page and returns how many survive binarising,
    // with how many were drawn.
    const auto kept = [&](int width, int height, bool keeps_dots) {
        render::Ink dotted = page;
        std::vector<int> columns;
        for (int x = bounds.x + 20; x + width < bounds.x + bounds.width - 20; x += 40) {
            // A dot needs three clear pixels on every side, or it could join a letter and survive
            // as part of it. The undotted page is searched, so earlier dots don't count.
            bool paper = true;
            for (int y = row - 3; y < row + height + 3; ++y)
                for (int column = x - 3; column < x + width + 3; ++column) paper = paper && !page.is_ink(column, y);
            if (!paper) continue;
            columns.push_back(x);
            for (int y = row; y < row + height; ++y)
                for (int column = x; column < x + width; ++column) dotted.at(column, y) = 255;
        }
        const DibImage binary =
            OcrBinarize(grey_dib(render::scan(dotted)), {.interpolate = true, .keeps_round_dots = keeps_dots}).value();
        int count = 0;
        // Looks up the middle of the doubled dot, its row flipped to count from the bottom. A dot
        // two wide at column 100 covers columns 200 to 203 and is looked up at 202.
        for (const int x : columns) count += binary.is_ink(2 * x + width, binary.height() - 1 - 2 * row - height);
        return std::pair(count, static_cast<int>(columns.size()));
    };
    const struct {
        const char* what;
        int width, height;
        bool keeps_dots, kept;
    } cases[] = {{"a dot of two pixels", 2, 2, true, true}, {"the same, not asked to keep it", 2, 2, false, false}};
    for (const auto& [what, width, height, keeps_dots, should_keep] : cases) {
        const auto [count, dots] = kept(width, height, keeps_dots);
        // Too few places clear of letters would leave the count little to prove; with no dots at
        // all, the case that expects none kept would pass by itself.
        ASSERT_GT(dots, 5) << what;
        EXPECT_EQ(count, should_keep ? dots : 0) << what;
    }
}

TEST(Binarizer, OnlyCropsABinaryPicture) {
    const DibImage picture = test::drawn_dib({"#..#", ".##."});
    // The clip is cut to the picture, leaving columns 1 to 3 of the top row. The result is three
    // pixels wide, not six: a picture that is already binary isn't doubled, though interpolation
    // is asked for.
    EXPECT_EQ(OcrBinarize(picture, {.clip = LineBox{1, -5, 99, 0}, .interpolate = true}), test::drawn_dib({"..#"}));
}

TEST(Binarizer, RefusesWhatItCannotDo) {
    const auto bad = failure(EngineError::BadArgument);
    // In turn: no picture, four bits to a pixel, too few rows, and a clip that starts at column 20
    // when the last column is 19. Unlike a clip that hangs over the edge, one wholly outside is an
    // error.
    EXPECT_EQ(OcrBinarize({}), bad);
    EXPECT_EQ(OcrBinarize(DibImage(20, 20, 4)), bad);
    EXPECT_EQ(OcrBinarize(DibImage(20, 2, 8)), bad);
    EXPECT_EQ(OcrBinarize(DibImage(20, 20, 8), {.clip = LineBox{20, 0, 40, 10}}), bad);

    CancelToken cancel;
    cancel.cancel();
    EXPECT_EQ(OcrBinarize(DibImage(20, 20, 8), {.cancel = &cancel}), failure(EngineError::Cancelled));
    // The same token lets the next call through, so a cancel is used up by the call it stops. The
    // order of these two checks matters.
    EXPECT_TRUE(OcrBinarize(DibImage(20, 20, 8), {.cancel = &cancel}));
}

}  // namespace
}  // namespace pg::ocr
