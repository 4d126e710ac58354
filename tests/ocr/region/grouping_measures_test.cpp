#include <gtest/gtest.h>

#include "ocr/region/grouping/measures.h"
#include "ocr/region/grouping/stacked_lines.h"

namespace pg::ocr::region {
namespace {

// Pieces of `count` alike boxes, `step` columns apart; rows count from the bottom.
Pieces row_of(int count, int left, int step, int width, int bottom, int height) {
    Pieces pieces;
    for (int i = 0; i < count; ++i)
        pieces.push_back(LayoutRect{left + i * step, bottom + height - 1, left + i * step + width - 1, bottom});
    return pieces;
}

Line line_of(std::initializer_list<Pieces> parts) {
    Line line;
    for (const Pieces& part : parts) line.pieces.insert(line.pieces.end(), part.begin(), part.end());
    line.sort();
    line.fit_box();
    return line;
}

TEST(CharHeightEstimate, GoesByTheRowsPiecesAndFloor) {
    const DibImage image(600, 100, 1);
    // Twelve letters 30 high, twelve marks of 8 by 8, a rule, and twelve strokes that the band's right end cut.
    const Pieces letters = row_of(12, 40, 40, 20, 20, 30), marks = row_of(12, 60, 40, 8, 60, 8),
                 rule = row_of(1, 40, 0, 300, 10, 4), cut = row_of(12, 574, 2, 1, 20, 60);
    const Pieces specks = row_of(12, 40, 40, 5, 20, 5);
    const struct {
        Line line;
        CharHeightEstimate estimate;
        int height;
    } cases[] = {
        // The tallest dozen, cut or not, and rounded up.
        {line_of({letters, marks, rule, cut}), kTallCharacters, 61},
        {line_of({letters, marks, rule}), kTallCharacters, 31},
        // The other two leave out the band's ends, and go by the taller half of what remains.
        {line_of({letters, marks, rule, cut}), kThaiLetters, 31},
        {line_of({letters, marks, rule, cut}), kDevanagariWords, 31},
        // Nothing counted gives the line's height; the Devanagari estimate is never below ten pixels.
        {line_of({specks}), kTallCharacters, 6},
        {line_of({specks}), kThaiLetters, 5},
        {line_of({specks}), kDevanagariWords, 10},
    };
    for (const auto& [line, estimate, height] : cases) {
        Band band{image, Language::English};
        band.lines = {line};
        EXPECT_EQ(estimate_char_height(band, estimate), height) << &line - &cases[0].line;
    }
}

TEST(StackedLines, JoinDotsToTheirStemsButNotAFarLine) {
    const DibImage image(200, 120, 1);
    const Line stems = line_of({row_of(4, 10, 20, 6, 20, 30)});
    const struct {
        Language language;
        int dots_above;  // rows between a stem's top and its dot
        bool stacked;
    } cases[] = {
        {Language::English, 5, true},
        {Language::English, 40, false},
        {Language::Japanese, 40, false},
        {Language::Thai, 40, false},
    };
    for (const auto& [language, dots_above, stacked] : cases) {
        Band band{image, language};
        band.lines = {stems, line_of({row_of(4, 10, 20, 6, 49 + dots_above, 6)})};
        const LineStats letters(band, band.lines[0]), dots(band, band.lines[1]);
        EXPECT_EQ(lines_are_stacked(band, letters, dots), stacked) << dots_above;
        EXPECT_EQ(lines_are_stacked(band, dots, letters), stacked) << dots_above;
    }
}

}  // namespace
}  // namespace pg::ocr::region
