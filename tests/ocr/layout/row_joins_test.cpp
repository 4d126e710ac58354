#include "ocr/layout/alpha/alpha_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "ocr/layout/layout_geometry.h"

namespace pg::ocr::layout {
namespace {

// Letters 12 pixels wide, every 16 pixels from `left` on; a letter's top and bottom are those of its place.
using Place = std::function<std::pair<int, int>(int)>;

AlphaPage page_of(int height) {
    AlphaPage page{.ink = DibImage(600, height, 1)};
    page.charHeight = 20;
    page.charWidth = 12;
    return page;
}

AlphaLine& add_letters(AlphaPage& page, AlphaLine* line, int left, int count, const Place& rows) {
    for (int i = 0; i < count; ++i) {
        const auto [top, bottom] = rows(i);
        AlphaComponent& letter = page.components.emplace_back(LineBox{left + 16 * i, top, left + 16 * i + 11, bottom});
        if (!line) {
            line = &page.lines.append(letter);
            continue;
        }
        letter.line = line;
        line->members.push_back(&letter);
        line->box = united(line->box, letter.box);
    }
    return *line;
}

void join(AlphaPage& page) {
    page.lines.sortLinesByTop();
    measure_lines(page);
    joinRowLines(page);
}

// A word of broken letters may be found apart from the row, which then grows round it on both sides. It is a piece
// of the row, or the reader would read its ink once in the row's box and once in its own.
TEST(RowJoins, JoinsAWordThatLiesWithinItsRowsBox) {
    // Small letters stand from row 20 to row 39, and every third is tall.
    const Place on_row = [](int i) { return std::pair(i % 3 == 0 ? 10 : 20, 39); };
    // The word starts with a tall letter, a small one, or a piece of one.
    for (const int word_top : {10, 20, 28}) {
        SCOPED_TRACE(testing::Message() << "word's top " << word_top);
        AlphaPage page = page_of(80);
        AlphaLine& row = add_letters(page, nullptr, 10, 11, on_row);  // 10 to 181
        add_letters(page, &row, 260, 10, on_row);                     // 260 to 415
        add_letters(page, nullptr, 198, 3, [&](int i) { return i == 0 ? std::pair(word_top, 39) : on_row(i); });
        join(page);
        EXPECT_EQ(page.lines.count(), 1);
    }
}

// On a page turned a little, a long row's box takes in a word of the next row, which stands level with none of the
// row's letters about it: the two stay apart.
TEST(RowJoins, KeepsAWordOfTheNextRowOutOfASlopingRow) {
    AlphaPage page = page_of(120);
    add_letters(page, nullptr, 10, 21, [](int i) { return std::pair(10 + 2 * i, 29 + 2 * i); });
    add_letters(page, nullptr, 202, 3, [](int) { return std::pair(48, 67); });
    join(page);
    EXPECT_EQ(page.lines.count(), 2);
}

}  // namespace
}  // namespace pg::ocr::layout
