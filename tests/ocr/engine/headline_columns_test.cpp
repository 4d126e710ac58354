/*
 * Draws pages of two or three columns with one line of larger print set above or below them, reads
 * them with OcrRecogPage and scores the text against what was printed. A HeadlinePage holds the
 * settings of one page; read_right lays it out, reads it and returns the share read right together
 * with the text, so that a failing case shows what came back. The score is of the whole text in
 * order, so lines joined across the columns lower it just as misread letters do.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/engine/page_request.h"
#include "tests/support/edit_distance.h"
#include "tests/support/engine_pictures.h"
#include "tests/support/print.h"

namespace pg::ocr {
namespace {

// Eight lines to a column and no newline after the last, so read_right puts one between columns
// when it joins them. A page takes its columns from the front of this array, so
// HeadlinePage::columns must not go beyond 3.
constexpr std::string_view kColumns[] = {
    "The committee met on a quiet\n"
    "morning in early spring to\n"
    "weigh the plans for the new\n"
    "library and its garden. Most\n"
    "members asked whether the\n"
    "old reading room could stay\n"
    "as it was, with its windows\n"
    "and shelves, while the rest",
    "Guarendi's book shows that\n"
    "traditions pass from father\n"
    "to son in small ways: one\n"
    "day when he was trying to\n"
    "mend a fence, his boy came\n"
    "out with a hammer of his own\n"
    "and stood there, waiting to\n"
    "be shown where to strike it.",
    "The ferry left the harbour\n"
    "an hour late, for the wind\n"
    "had turned in the night and\n"
    "the gulls sat low on the\n"
    "stones. By noon the rain had\n"
    "passed over the market, and\n"
    "the lamps along the river\n"
    "were lit before the bells.",
};

// Two or three columns of print and, above or below them, a headline or a caption set across all of them.
struct HeadlinePage {
    int columns = 2;
    bool below = true;
    // In pixels, against the 24 of the columns' print.
    double headline_em = 56;
    const char* headline = "What Children Need Most in a Father";
    double gutter = 2;  // ems of the columns' print
    // Paper between the headline and the columns, in the same ems as the gutter: 1.5 is 36 pixels.
    double space = 1.5;
};

// Lines are joined by a single newline within a block and between blocks alike, so the score
// depends on the text and its order, not on where one block ends and the next begins. A failed
// reading gives an empty string.
std::u16string text_of(const Result<PageResult>& page) {
    std::u16string read;
    if (page)
        for (const PageBlock& block : page->blocks)
            for (const PageLine& line : block.lines) read += (read.empty() ? u"" : u"\n") + text_of(line.chars);
    return read;
}

// The share read right, and what was read.
std::pair<double, std::string> read_right(EngineLoader& loader, const HeadlinePage& page) {
    constexpr double kEm = 24;
    constexpr int kPaper = 60;
    std::vector<render::Ink> columns;
    for (int c = 0; c < page.columns; ++c)
        columns.push_back(
            test::render_page(kColumns[c], {.typeface = test::Typeface::Serif, .style = {.em = kEm}, .margin = 0}));
    const render::Ink headline = test::render_page(
        page.headline, {.typeface = test::Typeface::Serif, .style = {.em = page.headline_em}, .margin = 0});
    // The casts drop the fraction: at 24 pixels to the em, a gutter of 1.2 is 28 pixels and a
    // space of 0.8 is 19.
    const int gutter = static_cast<int>(page.gutter * kEm), space = static_cast<int>(kEm * page.space);
    int width = 0, height = 0;
    for (const render::Ink& column : columns) {
        width += column.width + gutter;
        height = std::max(height, column.height);
    }
    // The loop added a gutter after the last column too, which comes off here. A headline wider
    // than the columns widens the page rather than running off it.
    width = std::max(width - gutter, headline.width);
    render::Ink printed(width + 2 * kPaper, height + headline.height + space + 2 * kPaper);
    const int columns_top = kPaper + (page.below ? 0 : headline.height + space);
    int x = kPaper;
    std::string columns_text;
    for (int c = 0; c < page.columns; ++c) {
        render::stamp(printed, columns[c], x, columns_top);
        x += columns[c].width + gutter;
        columns_text += (columns_text.empty() ? "" : "\n") + std::string(kColumns[c]);
    }
    // A headline below is placed from the foot of the tallest column, so that it keeps its
    // distance from all of them when their heights differ.
    render::stamp(printed, headline, kPaper, page.below ? kPaper + height + space : kPaper);
    const render::Grey picture = render::scan(printed);
    // With this variable set, the picture is also saved in that folder under a name made of its
    // settings. A failed save is ignored and does not change the outcome of the test.
    if (const char* folder = std::getenv("POLYGLOSSARIUM_SAVE_PICTURES"))
        (void)render::save(picture, std::string(folder) + "/headline " + std::to_string(page.columns) + " " +
                                        (page.below ? "below " : "above ") + std::to_string(page.gutter) + " " +
                                        std::to_string(page.space) + " " + std::to_string(page.headline_em) + ".pgm");
    const auto read = OcrRecogPage(loader, test::grey_dib(picture), PageRequest::of(Language::English));
    // A headline in the columns' way ends them and is read first, as the one above them is; one below them may come
    // after them too.
    const std::u16string text = text_of(read), headline_text = to_utf16(page.headline);
    const std::u16string before = headline_text + u'\n' + to_utf16(columns_text);
    const std::u16string after = to_utf16(columns_text) + u'\n' + headline_text;
    // For a headline above, the 0.0 keeps the other order out of the choice, so reading it after
    // its columns scores low. A caption below gets the better of the two scores.
    return {std::max(test::accuracy(before, text), page.below ? test::accuracy(after, text) : 0.0), to_utf8(text)};
}

// A headline across the columns under it, or a caption across those above it, comes before or after them, and each
// column is read whole: were they one region, their lines would be read across, joined line by line.
TEST(HeadlineColumns, EachColumnIsReadWholeBesideAHeadlineAcrossThem) {
    EngineLoader loader(ocr_data_directory());
    // Settings left out take the defaults of HeadlinePage. The tightest pages, with a gutter of 1
    // and a space of 0.5, leave 24 pixels between the columns and 12 to the headline.
    const HeadlinePage pages[] = {
        {.columns = 2, .below = true},
        {.columns = 2, .below = true, .gutter = 1, .space = 0.5},
        {.columns = 2, .below = true, .gutter = 1.2, .space = 1},
        {.columns = 2, .below = false, .gutter = 1, .space = 0.5},
        {.columns = 2, .below = true, .headline_em = 80, .gutter = 1, .space = 0.8},
        {.columns = 2, .below = false},
        {.columns = 3, .below = true},
        {.columns = 3, .below = false},
        {.columns = 2, .below = true, .headline_em = 36, .headline = "A caption under the picture of the farm"},
        {.columns = 3,
         .below = true,
         .headline_em = 30,
         .headline = "The harbour in winter, seen from the old ferry landing"},
    };
    for (const HeadlinePage& page : pages) {
        const auto [right, text] = read_right(loader, page);
        // A failed reading is caught here too, since its text is empty and falls far short of the
        // share asked for.
        EXPECT_GE(right, 0.99) << page.columns << " columns, headline " << (page.below ? "below" : "above") << " at "
                               << page.headline_em << " px: " << text;
    }
}

}  // namespace
}  // namespace pg::ocr
