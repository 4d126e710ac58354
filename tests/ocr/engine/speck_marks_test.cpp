/*
 * Checks drop_specks on lines built by hand, with no picture read. line_of turns pieces into
 * records, drop_specks edits them in place, and read_text flattens what is left for comparison.
 * The cases set marks that must go beside similar ones that must stay.
 */
#include <gtest/gtest.h>

#include <string>

#include "ocr/engine/line/line_recognizer.h"

namespace pg::ocr {
namespace {

// One piece of a line: its character, its left column, and its size. Letters are 10 by 20.
struct Piece {
    char16_t character;
    int left;
    int width = 10;
    int height = 20;
};

// Boxes are inclusive and every piece stands on row 19: a comma at 42, 4 by 7, covers columns 42
// to 45 and rows 13 to 19. Quotes and apostrophes are not raised either, so these lines tell marks
// apart by size, not by height above the line.
script::ScriptLineResult line_of(std::initializer_list<Piece> pieces) {
    script::ScriptLineResult records;
    for (const Piece& piece : pieces)
        records.push_back(
            {piece.character, piece.character, 0, piece.left, piece.left + piece.width - 1, 20 - piece.height, 19});
    return records;
}

std::u16string read_text(const script::ScriptLineResult& records) {
    std::u16string text;
    for (const script::ScriptCharRecord& record : records) text += record.character;
    return text;
}

// In the first case columns 46 to 55 hold only the speck, which turns into the space. The last
// case has two letters where the others have at least three, and there even a 2 by 2 dot stays.
TEST(SpeckMarks, DropsSpecksWhereNoWordEndsAndKeepsStops) {
    const struct {
        const char* what;
        script::ScriptLineResult line;
        std::u16string read;
    } cases[] = {
        {"a speck after a comma, in a word gap, gives the gap its space",
         line_of({{u'a', 0}, {u'b', 12}, {u' ', 23, 6}, {u'c', 30}, {u',', 42, 4, 7}, {u'`', 50, 2, 2}, {u'd', 56}}),
         u"ab c, d"},
        {"a speck at a word's start",
         line_of({{u'a', 0}, {u'b', 12}, {u' ', 23, 6}, {u'.', 30, 3, 4}, {u'c', 36}, {u'd', 48}}), u"ab cd"},
        {"a small full stop closes its word",
         line_of({{u'a', 0}, {u'b', 12}, {u'.', 23, 4, 4}, {u' ', 28, 6}, {u'c', 36}}), u"ab. c"},
        {"the dots of an ellipsis",
         line_of({{u'a', 0}, {u'b', 12}, {u'c', 24}, {u'.', 35, 4, 4}, {u'.', 41, 4, 4}, {u'.', 47, 4, 4}}), u"abc..."},
        {"an opening quote is larger than a speck",
         line_of({{u'a', 0}, {u'b', 12}, {u' ', 23, 6}, {u'\u2018', 30, 4, 8}, {u'c', 36}}), u"ab \u2018c"},
        {"a squat apostrophe inside a word",
         line_of({{u'a', 0}, {u'b', 12}, {u'\'', 23, 4, 5}, {u'c', 29}, {u'd', 41}}), u"abcd"},
        {"an apostrophe of its own height inside a word",
         line_of({{u'a', 0}, {u'b', 12}, {u'\u2019', 23, 4, 10}, {u'c', 29}, {u'd', 41}}), u"ab\u2019cd"},
        {"too few letters to judge", line_of({{u'a', 0}, {u' ', 11, 6}, {u'.', 18, 2, 2}, {u'b', 22}}), u"a .b"},
    };
    for (const auto& c : cases) {
        // drop_specks changes its argument and the cases are const, so each run needs a copy.
        script::ScriptLineResult line = c.line;
        drop_specks(line);
        EXPECT_EQ(read_text(line), c.read) << c.what;
    }
}

}  // namespace
}  // namespace pg::ocr
