#include <gtest/gtest.h>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/engine/page_request.h"
#include "tests/support/engine_pictures.h"
#include "tests/support/print.h"

namespace pg::ocr {
namespace {

struct Reading {
    Result<PageResult> page;
    std::vector<LineBox> reported;  // the boxes of the lines, as the progress told them
    std::vector<LineBox> regions;   // and of the regions
};

Reading read_page(EngineLoader& loader, const DibImage& picture, Language language, int threads) {
    Reading reading;
    const ProgressCallback progress = [&](const PageProgress& step) {
        if (step.kind == PageProgress::Kind::LineRead) reading.reported.push_back(step.box);
        if (step.kind == PageProgress::Kind::RegionBegins) reading.regions.push_back(step.box);
    };
    reading.page = OcrRecogPage(loader, picture, PageRequest::of(language, true), progress, nullptr, threads);
    return reading;
}

// The same lines, box for box, and the same progress.
void expect_same(const Reading& one, const Reading& other) {
    ASSERT_TRUE(one.page && other.page);
    EXPECT_EQ(one.reported, other.reported);
    ASSERT_EQ(one.page->blocks.size(), other.page->blocks.size());
    for (std::size_t b = 0; b < one.page->blocks.size(); ++b) {
        const PageBlock& block = one.page->blocks[b];
        ASSERT_EQ(block.lines.size(), other.page->blocks[b].lines.size());
        for (std::size_t l = 0; l < block.lines.size(); ++l) {
            const PageLine& line = block.lines[l];
            const PageLine& twin = other.page->blocks[b].lines[l];
            EXPECT_EQ(to_utf8(text_of(line.chars)), to_utf8(text_of(twin.chars)));
            EXPECT_EQ(line.box, twin.box);
            ASSERT_EQ(line.chars.size(), twin.chars.size());
            for (std::size_t c = 0; c < line.chars.size(); ++c) EXPECT_EQ(line.chars[c].box, twin.chars[c].box);
        }
    }
}

// The lines of a page are read on several threads at once, each in its own copy of the layout; what comes back, and
// the order of the progress, must be what one thread gives, in scripts whose lines each recogniser reads differently.
TEST(ParallelLines, ReadAPageAsOneThreadDoes) {
    const struct {
        Language language;
        const char* line;
        int lines;
        int threads = 4;
    } pages[] = {
        {Language::English, "Behind the mill an old garden ran down to the river,", 12},
        {Language::ChineseSimplified, "磨坊后面有一座老花园，一直延伸到河边 Garden 2024", 8},
        {Language::Arabic, "كانت خلف الطاحونة حديقة قديمة تمتد حتى النهر", 6},
        // Long lines that fill a region's room for records after some sixty lines: the same lines must be cut.
        {Language::English, "Every one of these words is read again and again, until the region holds no more.", 90},
        // More readers than there are helpers kept for the whole run: those that no helper takes up must neither hold
        // the page up nor lose a line.
        {Language::English, "Behind the mill an old garden ran down to the river,", 12, 12},
    };
    EngineLoader loader(ocr_data_directory());
    for (const auto& [language, line, lines, threads] : pages) {
        std::string text;
        for (int i = 0; i < lines; ++i) text += std::string(line) + '\n';
        const DibImage picture = test::grey_dib(test::photograph(test::render_page(text, 32)));
        const Reading alone = read_page(loader, picture, language, 1);
        const Reading together = read_page(loader, picture, language, threads);
        SCOPED_TRACE(line);
        expect_same(alone, together);
        EXPECT_GE(alone.reported.size(), 6u) << line;
    }
}

// Three columns, far apart; the second in smaller print, which is read at twice its size.
DibImage three_columns() {
    std::string text;
    for (int i = 0; i < 8; ++i) text += "The river ran past the mill\n";
    const DibImage column = test::grey_dib(test::photograph(test::render_page(text, 30)));
    std::string small;
    for (int i = 0; i < 12; ++i) small += "Small print of the garden wall\n";
    const DibImage narrow = test::grey_dib(test::photograph(test::render_page(small, 18)));
    const int gap = 160;
    const int height = std::max(column.height(), narrow.height());
    DibImage picture(2 * column.width() + narrow.width() + 2 * gap, height, 8);
    std::ranges::fill(picture.bits(), std::uint8_t{255});
    int left = 0;
    for (const DibImage* part : {&column, &narrow, &column}) {
        for (int y = 0; y < part->height(); ++y) std::copy_n(part->row(y), part->width(), picture.row(y) + left);
        left += part->width() + gap;
    }
    return picture;
}

// The regions of a page are binarised and laid out ahead of their turn, several at once, beside one another and the
// reading of those before them, and their lines are read ahead too.
TEST(ParallelLines, ReadRegionsAsOneThreadDoes) {
    const DibImage picture = three_columns();
    EngineLoader loader(ocr_data_directory());
    const Reading alone = read_page(loader, picture, Language::English, 1);
    const Reading together = read_page(loader, picture, Language::English, 4);
    expect_same(alone, together);
    EXPECT_EQ(alone.regions, together.regions);
    EXPECT_GE(alone.regions.size(), 3u);
}

// A page cancelled as a region's line is told keeps the lines told until then, although the lines of the regions after
// it may have been read already.
TEST(ParallelLines, ACancelledPageKeepsTheLinesToldOnAnyThreads) {
    const DibImage picture = three_columns();
    EngineLoader loader(ocr_data_directory());
    for (const int lines_told : {1, 8, 13, 20}) {
        std::vector<std::string> kept;
        for (const int threads : {1, 4}) {
            CancelToken cancel;
            int told = 0;
            const ProgressCallback progress = [&](const PageProgress& step) {
                if (step.kind == PageProgress::Kind::LineRead && ++told == lines_told) cancel.cancel();
            };
            const auto page =
                OcrRecogPage(loader, picture, PageRequest::of(Language::English, true), progress, &cancel, threads);
            ASSERT_TRUE(page) << lines_told;
            EXPECT_TRUE(page->cancelled) << lines_told;
            std::string text;
            for (const PageBlock& block : page->blocks)
                for (const PageLine& line : block.lines) text += to_utf8(text_of(line.chars)) + '\n';
            kept.push_back(text);
            EXPECT_EQ(told, lines_told) << threads << " threads";
        }
        EXPECT_EQ(kept[0], kept[1]) << lines_told;
    }
}

}  // namespace
}  // namespace pg::ocr
