#include "ocr/image/picture_scaling.h"

#include <gtest/gtest.h>

#include "tests/support/engine_pictures.h"
#include "tests/support/print.h"

namespace pg::ocr {
namespace {

// A sheet of paper `width` by `height` with the text's page laid at its top left corner.
render::Ink sheet_with(std::string_view text, double em, int width, int height) {
    render::Ink sheet(width, height);
    if (!text.empty()) render::stamp(sheet, test::render_page(text, em), 0, 0);
    return sheet;
}

void add_rule_and_picture(render::Ink& sheet) {
    render::stamp(sheet, render::Ink(sheet.width - 400, 6, 255), 200, sheet.height - 300);
    render::stamp(sheet, render::Ink(900, 700, 200), sheet.width - 1100, 200);
}

// A picture comes down only as far as its letters need: never for its sides alone, nor when no side is larger than the
// engine's sizes were made for, unless it holds more pixels than are ever read at once. Rules, pictures and the
// camera's shade and noise do not pass for print; a picture that shows no print comes down by its sides, as one of
// unknown print always did.
TEST(ShrinkFactor, FollowsTheSizeOfThePrint) {
    constexpr int kTallest = 100;
    const std::string_view text = "Large print on a sign\nreads well at half size";
    struct Case {
        const char* name;
        render::Ink sheet;
        bool photographed;
        int factor;
    };
    Case cases[] = {
        {"large print within the tuned sides", sheet_with(text, 160, 4000, 900), false, 1},
        {"ordinary print on a long sheet", sheet_with(text, 36, 900, 9000), false, 1},
        {"ordinary print on a wide sheet", sheet_with(text, 24, 9000, 1500), true, 1},
        {"large print", sheet_with(text, 240, 6000, 1500), false, 2},
        {"large print, photographed", sheet_with(text, 240, 6000, 1500), true, 2},
        {"larger print", sheet_with(text, 480, 12000, 2000), false, 3},
        {"large print beside a rule and a picture", sheet_with(text, 240, 6000, 1500), false, 2},
        {"blank paper, photographed", sheet_with("", 0, 6000, 4500), true, 2},
        {"ordinary print beside a rule and a picture", sheet_with(text, 36, 9000, 3000), true, 1},
        {"ordinary print on a sheet of more pixels than are read", sheet_with(text, 36, 9000, 7500), false, 2},
    };
    add_rule_and_picture(cases[6].sheet);
    add_rule_and_picture(cases[8].sheet);
    for (const Case& one : cases) {
        const render::Grey grey = one.photographed ? test::photograph(one.sheet) : render::scan(one.sheet);
        const DibImage picture = test::grey_dib(grey);
        EXPECT_EQ(shrink_factor(picture, kTallest), one.factor) << one.name;
    }
    // A sheet fifteen pages long is read in bands at the size of its print, which must still be measured there: on a
    // copy brought down by its longer side the letters were a pixel high, and the page was read at a fifteenth.
    const DibImage scroll = test::grey_dib(render::scan(sheet_with(text, 28, 600, 60000)));
    EXPECT_EQ(print_shrink_factor(scroll, kTallest), 1);
}

}  // namespace
}  // namespace pg::ocr
