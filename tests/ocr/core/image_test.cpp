#include <gmock/gmock.h>

#include <algorithm>
#include <array>

#include "base/bytes.h"
#include "ocr/core/image_ops.h"
#include "ocr/core/labelling_cache.h"
#include "ocr/core/run_labeller.h"
#include "tests/support/engine_pictures.h"
#include "tools/render/random.h"

namespace pg::ocr {
namespace {

using test::drawn_dib;
using testing::ElementsAre;

DibImage noise(int width, int height, int bit_count) {
    render::Random random({1});
    DibImage image(width, height, bit_count);
    for (std::uint8_t& byte : image.bits()) byte = static_cast<std::uint8_t>(random.next());
    return image;
}

TEST(DibImage, RefusesWhatItCannotHold) {
    EXPECT_TRUE(DibImage(0, 5, 1).empty());
    EXPECT_TRUE(DibImage(5, 5, 12).empty());
    EXPECT_TRUE(DibImage::from_rows(std::vector<std::uint8_t>(7), 1, 2, 32).empty());
}

TEST(DibImage, WritesABitmapFile) {
    for (const auto& [bit_count, pixel_offset] :
         {std::pair(1, 62u), {8, 1078u}, {16, 54u + 4 * 65536}, {24, 54u}, {32, 54u}}) {
        const DibImage image = noise(33, 5, bit_count);
        const Bytes file = image.bmp_data();
        EXPECT_EQ(load_u32le(&file[2]), file.size());
        ASSERT_EQ(load_u32le(&file[10]), pixel_offset);
        EXPECT_EQ(DibImage::from_rows(ByteView(file).subspan(pixel_offset), 33, 5, bit_count), image);
    }
}

// Every byte of a crop, its padding too, is what a white picture of its size given the source's ink pixel by pixel
// holds: from any column, eight bytes at a time in long rows, and where the source's palette has white first.
TEST(Crop, CopiesBitsFromAnyColumnAndFindsPaperOutside) {
    DibImage negative = noise(300, 5, 1);
    std::swap(negative.palette()[0], negative.palette()[1]);
    for (const DibImage& source : {noise(45, 9, 1), noise(300, 5, 1), negative}) {
        const int w = source.width();
        const bool flipped = source.palette()[0] != negative.palette()[1];  // white first: a set bit is ink
        const auto ink_at = [&](int x, int y) { return source.contains(x, y) && source.is_ink(x, y) != flipped; };
        for (const LayoutRect box : {LayoutRect{3, 7, 40, 2},
                                     {8, 8, 15, 0},
                                     {-11, 12, 70, -2},
                                     {50, 3, 60, 1},
                                     {-16, 5, 23, 0},
                                     {0, 8, 47, 0},
                                     {41, 4, 44, 4},
                                     {0, 4, w - 1, 0},
                                     {8, 3, w - 9, 1},
                                     {13, 4, w - 1, 0},
                                     {5, 4, w - 20, 2},
                                     {16, 4, w + 30, 0}}) {
            const DibImage piece = crop_dib(source, box);
            DibImage expected(box.width(), box.height(), 1);
            for (int y = 0; y < box.height(); ++y)
                for (int x = 0; x < box.width(); ++x) expected.set_ink(x, y, ink_at(box.left + x, box.bottom + y));
            ASSERT_TRUE(std::ranges::equal(piece.bits(), expected.bits())) << w << " wide, from " << box.left;
        }
    }
}

// A crop inside the picture is not whitened before its rows are copied, so its padding is written white; one that
// reaches outside is white there. Widths of 1 and 3 bytes a pixel leave padding in every row. Made grey, the same
// bytes are white.
TEST(Crop, CopiesWholeBytePixelsAndWhitensTheRest) {
    for (const int bit_count : {8, 24, 32}) {
        const DibImage source = noise(45, 9, bit_count);
        for (const LayoutRect box : {LayoutRect{3, 7, 37, 2}, {0, 8, 44, 0}, {-3, 10, 6, -1}, {41, 4, 47, 4}}) {
            for (const bool grey : {false, true}) {
                const DibImage piece = grey ? crop_to_grey(source, box) : crop_dib(source, box);
                const std::size_t size = piece.bit_count() / 8;
                ASSERT_EQ(piece.width(), box.width());
                for (int y = 0; y < box.height(); ++y) {
                    for (std::size_t i = 0; i < piece.stride(); ++i) {
                        const int x = box.left + static_cast<int>(i / size);
                        const int source_y = box.bottom + y;
                        const bool inside = i < box.width() * size && x >= 0 && x < source.width() && source_y >= 0 &&
                                            source_y < source.height();
                        if (inside && grey && bit_count != 8) continue;
                        const std::uint8_t expected = inside ? source.row(source_y)[x * size + i % size] : 0xFF;
                        ASSERT_EQ(piece.row(y)[i], expected) << bit_count << " bits, byte " << i << " of row " << y;
                    }
                }
            }
        }
    }
}

// Byte by byte, a fill must leave what setting each pixel leaves, at any column and past either edge.
TEST(DibImage, FillsBoxesAsPixelByPixelDoes) {
    for (const bool ink : {true, false}) {
        for (const LayoutRect box :
             {LayoutRect{3, 4, 5, 1}, {8, 6, 15, 6}, {7, 2, 8, 0}, {-4, 9, 50, -3}, {9, 3, 40, 2}}) {
            DibImage filled = noise(45, 7, 1);
            DibImage expected = filled;
            filled.fill(box, ink);
            for (int y = box.bottom; y <= box.top; ++y)
                for (int x = box.left; x <= box.right; ++x) expected.set_ink(x, y, ink);
            EXPECT_TRUE(std::ranges::equal(filled.bits(), expected.bits())) << box.left << ' ' << box.right;
        }
    }
}

TEST(Crop, MakesAClearBitInk) {
    DibImage negative = drawn_dib({"#..", ".#."});
    std::swap(negative.palette()[0], negative.palette()[1]);
    EXPECT_EQ(crop_dib(negative, negative.bounds()), drawn_dib({".##", "#.#"}));
}

TEST(Grey, ReadsEachDepthInItsOwnByteOrder) {
    const auto grey_of = [](int bit_count, std::vector<std::uint8_t> pixel) {
        return crop_to_grey(DibImage::from_rows(pixel, 1, 1, bit_count), {}).row(0)[0];
    };
    EXPECT_EQ(grey_of(32, {160, 0, 0, 7}), 50);
    EXPECT_EQ(grey_of(24, {160, 0, 0, 0}), 20);
    EXPECT_EQ(grey_of(16, {0xFF, 0x7F, 0, 0}), 248);
}

TEST(Doubling, InterpolatesInsideAndCopiesTheRim) {
    DibImage grey(6, 6, 8);
    grey.row(2)[2] = 0;
    const DibImage doubled = upscale2x(grey);
    EXPECT_THAT(std::vector(doubled.row(4), doubled.row(4) + 8), ElementsAre(255, 255, 255, 112, 0, 112, 255, 255));
    EXPECT_EQ(doubled.row(5)[5], 175);
    EXPECT_EQ(doubled.dpi(), 600);
}

// Wide enough for the vector code, and shared among threads that each keep their own rows' halfway values.
TEST(Doubling, GivesTheKernelsValuesOnAnyNumberOfThreads) {
    const DibImage grey = noise(75, 23, 8);
    const DibImage doubled = upscale2x(grey);
    EXPECT_EQ(upscale2x(grey, 4), doubled);
    // The value halfway between b and c, before and after it is kept to a level.
    const auto halfway = [](int a, int b, int c, int d) { return (9 * (b + c) - a - d + 8) >> 4; };
    const auto level = [](int value) { return std::clamp(value, 0, 255); };
    const auto along = [&](int x, int y) {
        const std::uint8_t* row = grey.row(y);
        return halfway(row[x - 1], row[x], row[x + 1], row[x + 2]);
    };
    for (const auto& [x, y] : {std::pair(1, 1), {37, 11}, {72, 20}}) {
        EXPECT_EQ(doubled.row(2 * y)[2 * x + 1], level(along(x, y)));
        EXPECT_EQ(doubled.row(2 * y + 1)[2 * x],
                  level(halfway(grey.row(y - 1)[x], grey.row(y)[x], grey.row(y + 1)[x], grey.row(y + 2)[x])));
        EXPECT_EQ(doubled.row(2 * y + 1)[2 * x + 1],
                  level(halfway(along(x, y - 1), along(x, y), along(x, y + 1), along(x, y + 2))));
    }
}

// A part of a grey picture is doubled from the picture's own rows; it must read only the part, as its crop would, and
// a part that reaches outside the picture, or of a colour one, is cropped first.
TEST(Doubling, DoublesAPartAsItsCrop) {
    const DibImage grey = noise(75, 40, 8);
    const DibImage colour = noise(75, 40, 32);
    for (const LayoutRect& box : {LayoutRect{3, 37, 70, 2}, LayoutRect{0, 39, 74, 0}, LayoutRect{-4, 30, 40, -3}})
        for (const int threads : {1, 4}) {
            EXPECT_EQ(upscale2x_any(grey, box, threads), upscale2x(crop_to_grey(grey, box)));
            EXPECT_EQ(upscale2x_any(colour, box, threads), upscale2x(crop_to_grey(colour, box)));
        }
}

// The doubled picture is not whitened before its rows are written, so its padding must be written too: a bitmap file
// or a byte-wise sweep reads it. An odd width leaves two bytes of padding a row; the picture is large enough to take
// memory of its own, on one thread and shared among four.
TEST(Doubling, WritesThePaddingWhite) {
    const DibImage grey = noise(301, 300, 8);
    for (const int threads : {1, 4}) {
        const DibImage doubled = upscale2x(grey, threads);
        ASSERT_EQ(doubled.stride(), 604u);
        std::size_t dark_padding = 0;
        for (int y = 0; y < doubled.height(); ++y)
            dark_padding +=
                std::count_if(doubled.row(y) + 602, doubled.row(y) + 604, [](auto byte) { return byte != 0xFF; });
        EXPECT_EQ(dark_padding, 0u) << threads << " threads";
    }
}

TEST(Doubling, CopiesAPictureOfTwoLevels) {
    DibImage grey(3, 2, 8);
    grey.row(0)[1] = 0;
    EXPECT_TRUE(has_two_levels(grey));
    const DibImage doubled = upscale2x_copy(grey);
    EXPECT_THAT(std::vector(doubled.row(1), doubled.row(1) + 6), ElementsAre(255, 255, 0, 0, 255, 255));
    EXPECT_EQ(doubled.dpi(), 600);
    grey.row(1)[2] = 40;
    EXPECT_FALSE(has_two_levels(grey));
    EXPECT_TRUE(has_two_levels(DibImage(5, 5, 8)));
    EXPECT_FALSE(has_two_levels(DibImage(5, 5, 1)));
}

TEST(QuarterTurn, TurnsPicturesAndBoxesAlike) {
    const DibImage letter = drawn_dib({"#..", "###"});
    EXPECT_EQ(DibRotate(letter, QuarterTurn::Clockwise), drawn_dib({"##", "#.", "#."}));
    const LayoutRect box{3, 9, 20, 4};
    for (const int bit_count : {1, 8, 24, 32}) {
        const DibImage image = noise(37, 11, bit_count);
        for (const QuarterTurn turn : {QuarterTurn::Clockwise, QuarterTurn::Half, QuarterTurn::CounterClockwise}) {
            const DibImage turned = DibRotate(image, turn);
            EXPECT_EQ(DibRotate(turned, inverse(turn)), image);
            EXPECT_EQ(crop_dib(turned, RectQuarterTurn(box, turn, 37, 11)), DibRotate(crop_dib(image, box), turn));
        }
    }
    EXPECT_EQ(to_page_frame(to_vertical_frame(box, 11), 11), box);
}

TEST(InkMeasures, CountAndTrim) {
    const DibImage image = drawn_dib({"..........", ".......##.", "..#....#..", ".........."});
    EXPECT_THAT(projection_profile(image, {6, 3, 10, 0}, Profile::PerColumn), ElementsAre(0, 2, 1, 0, 0));
    EXPECT_THAT(projection_profile(image, {3, 3, 9, 0}, Profile::PerRow), ElementsAre(0, 1, 2, 0));
    EXPECT_EQ(trim_blank_margins(image, image.bounds()), (LayoutRect{2, 2, 8, 1}));
    EXPECT_EQ(trim_blank_margins(image, {3, 3, 6, 0}), (LayoutRect{6, 0, 3, 3}));
    EXPECT_EQ(window_peak(std::vector{5, 1, 0, 2, 4, 0}, 2), 4);
    EXPECT_EQ(window_peak(std::vector{1, 7, 7}, 5), 1);
}

// A box over the body of a line of digits (its three top rows of these seven) is taken down over a comma's tail that
// hangs from its ink, whole or broken by one blank row, as far as it is let go; not over a speck beside the ink, nor
// over a rule under the line.
TEST(InkMeasures, LowerABoxOverTheTailsThatHangFromIt) {
    constexpr std::string_view kBody = "##...##.............";
    const LayoutRect body{0, 6, 19, 4};
    const struct {
        std::array<std::string_view, 4> below;
        int most_rows;
        int bottom;
    } cases[] = {
        {{".....#..............", "....#...............", "....................", "...................."}, 4, 2},
        {{"....................", ".....#..............", "....#...............", "...................."}, 4, 1},
        {{".....#..............", "....#...............", "....................", "...................."}, 1, 3},
        {{"..............#.....", "....................", "....................", "...................."}, 4, 4},
        {{"####################", "....................", "....................", "...................."}, 4, 4},
    };
    for (const auto& one : cases) {
        const DibImage image = drawn_dib({kBody, kBody, kBody, one.below[0], one.below[1], one.below[2], one.below[3]});
        EXPECT_EQ(lowered_over_hanging_tails(image, body, one.most_rows).bottom, one.bottom)
            << one.below[0] << " / " << one.below[1];
    }
}

// Ink is counted eight bytes at a time within long rows: any box, reaching past either edge or not, with the ends of
// its rows at any bit, counts what its pixels show one by one.
TEST(InkMeasures, CountThePixelsOfAnyBox) {
    render::Random random({3});
    DibImage image = noise(203, 7, 1);
    for (int y = 0; y < image.height(); y += 3) std::fill_n(image.row(y), image.stride(), 0xFF);
    image.fill({150, 3, 150, 3}, true);
    for (int trial = 0; trial < 400; ++trial) {
        const int left = static_cast<int>(random.below(230)) - 10;
        const int right = left + static_cast<int>(random.below(160));
        const int y = static_cast<int>(random.below(image.height()));
        int expected = 0;
        for (int x = left; x <= right; ++x) expected += image.is_ink(x, y);
        EXPECT_EQ(count_ink(image, {left, y, right, y}), expected) << left << " to " << right << " in row " << y;
        EXPECT_EQ(row_is_blank(image, {left, y + 1, right, y - 1}, y), expected == 0) << left << " to " << right;
    }
}

TEST(RunLabeller, JoinsDiagonalsAndArmsThatMeetLater) {
    const DibImage image = drawn_dib({"#####..#.", "#...#...#", "#.#.#....", "....#...."});
    const auto boxes = [&](Survivor survivor) {
        std::vector<LayoutRect> found;
        for (const InkComponent& component : label_components(image, ScanOrder::BottomUp, survivor).components)
            found.push_back(component.bottom_up_box());
        return found;
    };
    const LayoutRect arch{0, 3, 4, 0};
    const LayoutRect dot{2, 1, 2, 1};
    const LayoutRect diagonal{7, 3, 8, 2};
    EXPECT_THAT(boxes(Survivor::StartedFirst), ElementsAre(arch, dot, diagonal));

    const Labelling labelling = label_components(image, ScanOrder::TopDown);
    EXPECT_EQ(labelling.components[0].pixel_count, 10);
    EXPECT_EQ(labelling.label_map(9, 4)[2 * 9 + 2], 3);
    EXPECT_EQ(label_runs(labelling.runs, Connectivity::Four).components.size(), 4u);
}

TEST(RunLabeller, TheSurvivorKeepsItsPlace) {
    const DibImage image = drawn_dib({"###..", "#.#.#", "..#.#"});
    EXPECT_EQ(label_components(image, image.bounds(), Survivor::StartedFirst).components[0].left, 0);
    EXPECT_EQ(label_components(image, image.bounds(), Survivor::Leftmost).components[0].left, 4);
}

// A picture whose pixels are unchanged gets the labelling it got; one ink pixel more, or another order, and it is
// labelled afresh.
TEST(RunLabeller, KeepsALabellingOnlyForTheSamePixels) {
    const auto boxes = [](const Labelling& labelling) {
        std::vector<LayoutRect> found;
        for (const InkComponent& component : labelling.components) found.push_back(component.bottom_up_box());
        return found;
    };
    LabellingCache cache;
    DibImage image = drawn_dib({"##...#", "......", "#....#"});
    const Labelling* first = &cache.label(image, ScanOrder::BottomUp);
    EXPECT_EQ(&cache.label(DibImage(image), ScanOrder::BottomUp), first);
    EXPECT_EQ(cache.label(image, ScanOrder::BottomUp).components.size(), 4u);
    EXPECT_EQ(boxes(cache.label(image, ScanOrder::TopDown)), boxes(label_components(image, ScanOrder::TopDown)));
    image.set_ink(5, 1);
    EXPECT_EQ(boxes(cache.label(image, ScanOrder::BottomUp)), boxes(label_components(image)));
    EXPECT_EQ(cache.label(image, ScanOrder::BottomUp).components.size(), 3u);
}

// Runs are found many pixels at a time; they must be those that a look at each pixel finds, at every column where a
// run or a limit can begin or end, and at the end of the last row, where the picture's memory ends too.
TEST(RunLabeller, FindsTheRunsThatEachPixelShows) {
    render::Random random({2});
    for (const int width : {1, 7, 8, 9, 63, 64, 65, 97, 130, 300}) {
        // Stretches of ink and of paper of any length, from one pixel to more than a word.
        DibImage image(width, 3, 1);
        for (int y = 0; y < image.height(); ++y) {
            bool ink = random.below(2) == 0;
            for (int x = 0; x < width; ink = !ink)
                for (const int end = x + 1 + static_cast<int>(random.below(y == 0 ? 4 : 150));
                     x < std::min(end, width);)
                    image.set_ink(x++, y, ink);
        }
        for (const auto& [left, right] : {std::pair(0, width - 1), std::pair(3, width - 2), std::pair(-5, width + 9),
                                          std::pair(width / 2, width / 2)}) {
            for (int y = 0; y < image.height(); ++y) {
                std::vector<InkRun> runs;
                append_ink_runs(image, y, left, right, runs);
                std::vector<InkRun> expected;
                for (int x = std::max(left, 0); x <= std::min(right, width - 1); ++x) {
                    if (!image.is_ink(x, y)) continue;
                    if (expected.empty() || expected.back().last != x - 1) expected.push_back({y, x, x});
                    expected.back().last = x;
                }
                ASSERT_EQ(runs.size(), expected.size()) << width << " wide, row " << y << " from " << left;
                for (std::size_t i = 0; i < runs.size(); ++i) {
                    EXPECT_EQ(runs[i].first, expected[i].first) << width << " wide, row " << y << " from " << left;
                    EXPECT_EQ(runs[i].last, expected[i].last) << width << " wide, row " << y << " from " << left;
                }
            }
        }
    }
}

// The runs of a row are held only against those of the row just before it: against a flood of the pixels, component
// by component, with blank rows between some rows, runs that touch only at a corner, and arms that meet rows later.
TEST(RunLabeller, JoinsWhatAFloodOfThePixelsJoins) {
    render::Random random({5});
    constexpr int kWidth = 40, kHeight = 60;
    for (int trial = 0; trial < 20; ++trial) {
        std::vector<std::uint8_t> ink(kWidth * kHeight);
        std::vector<InkRun> runs;
        for (int y = 0; y < kHeight; ++y) {
            if (random.below(6) == 0) continue;
            for (int x = 0; x < kWidth; ++x) {
                if (random.below(100) >= 35) continue;
                ink[y * kWidth + x] = 1;
                if (!runs.empty() && runs.back().row == y && runs.back().last == x - 1)
                    runs.back().last = x;
                else
                    runs.push_back({y, x, x});
            }
        }
        for (const Connectivity connectivity : {Connectivity::Four, Connectivity::Eight}) {
            const int reach = connectivity == Connectivity::Eight ? 1 : 0;
            std::vector<int> flood(ink.size(), -1);
            std::vector<InkComponent> expected;
            for (int start = 0; start < std::ssize(ink); ++start) {
                if (!ink[start] || flood[start] >= 0) continue;
                const int label = static_cast<int>(expected.size());
                InkComponent box{kWidth, -1, kHeight, -1, 0};
                std::vector<int> open{start};
                flood[start] = label;
                while (!open.empty()) {
                    const int at = open.back();
                    open.pop_back();
                    const int x = at % kWidth, y = at / kWidth;
                    box = {std::min(box.left, x), std::max(box.right, x), std::min(box.first_row, y),
                           std::max(box.last_row, y), box.pixel_count + 1};
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int nx = x + dx, ny = y + dy;
                            if ((dx != 0 && dy != 0 && !reach) || nx < 0 || ny < 0 || nx >= kWidth || ny >= kHeight)
                                continue;
                            if (ink[ny * kWidth + nx] && flood[ny * kWidth + nx] < 0) {
                                flood[ny * kWidth + nx] = label;
                                open.push_back(ny * kWidth + nx);
                            }
                        }
                }
                expected.push_back(box);
            }
            const Labelling labelling = label_runs(runs, connectivity);
            ASSERT_EQ(labelling.components.size(), expected.size()) << "trial " << trial;
            for (const InkRun& run : labelling.runs) {
                const InkComponent& found = labelling.components[run.component];
                const InkComponent& flooded = expected[flood[run.row * kWidth + run.first]];
                EXPECT_EQ(found.top_down_box(), flooded.top_down_box()) << "trial " << trial << ", row " << run.row;
                EXPECT_EQ(found.pixel_count, flooded.pixel_count) << "trial " << trial << ", row " << run.row;
            }
        }
    }
}

// Strips labelled on threads and joined where they meet give the components of one thread: each with the same runs,
// box and pixel count, in whatever order. Noise joins and parts at every strip's edge, blank rows fall on some, and the
// four-connected labelling parts what touches only at a corner.
TEST(RunLabeller, JoinsStripsIntoTheComponentsOfOneThread) {
    render::Random random({4});
    for (const auto& [width, height, density] :
         {std::tuple(300, 1800, 50), std::tuple(1000, 1000, 20), std::tuple(64, 10000, 60)}) {
        std::vector<InkRun> runs;
        for (int y = 0; y < height; ++y) {
            if (random.below(40) == 0) continue;
            for (int x = 0; x < width; ++x) {
                if (static_cast<int>(random.below(100)) >= density) continue;
                if (!runs.empty() && runs.back().row == y && runs.back().last == x - 1)
                    runs.back().last = x;
                else
                    runs.push_back({y, x, x});
            }
        }
        ASSERT_GT(runs.size(), 7u * 16384);  // enough for every strip
        for (const Connectivity connectivity : {Connectivity::Four, Connectivity::Eight}) {
            const Labelling alone = label_runs(runs, connectivity);
            for (const int threads : {2, 4, 7}) {
                const Labelling shared = label_runs(runs, connectivity, threads);
                ASSERT_EQ(shared.components.size(), alone.components.size()) << width << " wide, " << threads;
                ASSERT_EQ(shared.runs.size(), alone.runs.size());
                std::vector<int> as_shared(alone.components.size(), -1);
                std::vector<int> as_alone(shared.components.size(), -1);
                for (std::size_t i = 0; i < runs.size(); ++i) {
                    const int one = alone.runs[i].component, other = shared.runs[i].component;
                    EXPECT_EQ(shared.runs[i].first, runs[i].first);
                    if (as_shared[one] < 0 && as_alone[other] < 0) {
                        as_shared[one] = other;
                        as_alone[other] = one;
                    }
                    ASSERT_EQ(as_shared[one], other) << width << " wide, " << threads << " threads, run " << i;
                    ASSERT_EQ(as_alone[other], one) << width << " wide, " << threads << " threads, run " << i;
                }
                for (std::size_t c = 0; c < alone.components.size(); ++c) {
                    const InkComponent& one = alone.components[c];
                    const InkComponent& other = shared.components[as_shared[c]];
                    EXPECT_EQ(other.top_down_box(), one.top_down_box()) << width << " wide, component " << c;
                    EXPECT_EQ(other.pixel_count, one.pixel_count) << width << " wide, component " << c;
                }
            }
        }
    }
}

// A picture of one byte a pixel is searched eight bytes at a time; any byte but 0 is ink, and a 1 just after a 0 (which
// the search's borrow may flag too) must not end a run early.
TEST(RunLabeller, FindsTheRunsOfAPictureOfBytes) {
    render::Random random({3});
    constexpr std::uint8_t kLevels[] = {1, 2, 0x7F, 0x80, 0xFF};
    for (const int width : {1, 7, 8, 9, 16, 17, 63, 64, 65, 130}) {
        constexpr int kHeight = 4;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * kHeight);
        for (int y = 0; y < kHeight; ++y) {
            bool ink = random.below(2) == 0;
            for (int x = 0; x < width; ink = !ink)
                for (const int end = x + 1 + static_cast<int>(random.below(y == 0 ? 3 : 20)); x < std::min(end, width);)
                    pixels[static_cast<std::size_t>(y) * width + x++] = ink ? kLevels[random.below(5)] : 0;
        }
        std::vector<InkRun> expected;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < width; ++x) {
                if (pixels[static_cast<std::size_t>(y) * width + x] == 0) continue;
                if (expected.empty() || expected.back().row != y || expected.back().last != x - 1)
                    expected.push_back({y, x, x});
                expected.back().last = x;
            }
        const Labelling labelling = label_components(pixels, width, kHeight);
        ASSERT_EQ(labelling.runs.size(), expected.size()) << width << " wide";
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(labelling.runs[i].row, expected[i].row) << width << " wide, run " << i;
            EXPECT_EQ(labelling.runs[i].first, expected[i].first) << width << " wide, run " << i;
            EXPECT_EQ(labelling.runs[i].last, expected[i].last) << width << " wide, run " << i;
        }
    }
}

}  // namespace
}  // namespace pg::ocr
