#include "ocr/engine/page_request.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>
#include <sstream>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/engine/phrase_requests.h"
#include "ocr/image/picture_scaling.h"
#include "ocr/layout/alpha/alpha_page.h"
#include "tests/ocr/engine/page_texts.h"
#include "tests/support/engine_pictures.h"
#include "tests/support/print.h"

namespace pg::ocr {
namespace {

// A page of a few lines is binarised by the rules of a camera band, which take thin strokes for faint ink, and long
// Hindi words are single pieces of ink that pass for large print. Lines, or the whole page, must not go with them.
TEST(PageRequest, KeepsEveryLineOfSmallCrispHindi) {
    const std::u16string lines[] = {u"प्रधानमंत्री ने राष्ट्रीय स्वास्थ्य कार्यक्रम", u"विश्वविद्यालय के विद्यार्थियों ने प्रतियोगिता",
                                    u"अंतरराष्ट्रीय सम्मेलन में प्रतिनिधियों ने"};
    const std::string text = to_utf8(lines[0] + u'\n' + lines[1] + u'\n' + lines[2]);
    EngineLoader loader(ocr_data_directory());
    for (const double em : {16, 20, 24, 28, 32}) {
        const render::Ink ink = test::render_page(text, {.typeface = test::Typeface::Devanagari, .style = {.em = em}});
        const auto page = OcrRecogPage(loader, test::grey_dib(render::scan(ink)), PageRequest::of(Language::Hindi));
        const std::vector<std::u16string> read = page ? lines_of(*page) : std::vector<std::u16string>();
        EXPECT_EQ(read.size(), std::size(lines)) << em << " px";
        for (std::size_t i = 0; i < std::min(read.size(), std::size(lines)); ++i)
            EXPECT_LE(test::edit_distance(read[i], lines[i]), lines[i].size() / 10)
                << em << " px: " << to_utf8(read[i]);
    }
}

// The dots of a face's nuktas, each made a square of `side` pixels about the dot's middle.
render::Ink with_small_nuktas(const render::Ink& dotted, const render::Ink& plain, int side, int& dots) {
    render::Ink page = plain;
    std::vector<bool> seen(dotted.values.size());
    dots = 0;
    for (int y = 0; y < dotted.height; ++y)
        for (int x = 0; x < dotted.width; ++x) {
            const auto is_dot = [&](int column, int row) {
                return dotted.is_ink(column, row) && !plain.is_ink(column, row) &&
                       !seen[std::size_t(row) * std::size_t(dotted.width) + std::size_t(column)];
            };
            if (!is_dot(x, y)) continue;
            int left = x, right = x, top = y, bottom = y;
            std::vector<std::pair<int, int>> todo{{x, y}};
            seen[std::size_t(y) * std::size_t(dotted.width) + std::size_t(x)] = true;
            while (!todo.empty()) {
                const auto [column, row] = todo.back();
                todo.pop_back();
                left = std::min(left, column), right = std::max(right, column);
                top = std::min(top, row), bottom = std::max(bottom, row);
                for (const auto& [dx, dy] : {std::pair(1, 0), {-1, 0}, {0, 1}, {0, -1}})
                    if (is_dot(column + dx, row + dy)) {
                        seen[std::size_t(row + dy) * std::size_t(dotted.width) + std::size_t(column + dx)] = true;
                        todo.push_back({column + dx, row + dy});
                    }
            }
            ++dots;
            const int first_x = (left + right + 1 - side) / 2, first_y = (top + bottom + 1 - side) / 2;
            for (int row = first_y; row < first_y + side; ++row)
                for (int column = first_x; column < first_x + side; ++column) page.at(column, row) = 255;
        }
    return page;
}

// Small Hindi print is read at twice its size, where the dot of a nukta is a few pixels under a word that is one piece
// of ink; at its own size the dot may be thinner than the head line. Faces that draw small dots lose none of them.
TEST(PageRequest, KeepsTheSmallDotsOfNuktas) {
    const std::u16string phrases[] = {u"बड़ी सड़क समीप पेड़ झाड़ी उगी", u"ज़रूरी काग़ज़ पढ़कर फ़ैसला करो",
                                      u"लड़के ने थोड़ा भात खाया पानी पिया", u"उसने बड़े शौक़ सहित ग़ज़ल गाई"};
    // Ten lines of two phrases, so that the page is read as a page and not as a band.
    std::vector<std::u16string> lines;
    std::u16string text;
    for (std::size_t i = 0; i < 10; ++i) {
        lines.push_back(phrases[i % 4] + u' ' + phrases[(i + 1) % 4]);
        text += (text.empty() ? u"" : u"\n") + lines.back();
    }
    std::u16string undotted = text;
    std::erase(undotted, u'\u093C');
    const auto nuktas = [](std::u16string_view line) { return std::ranges::count(line, u'\u093C'); };
    EngineLoader loader(ocr_data_directory());
    for (const double em : {26, 28, 30, 32}) {
        const test::Print print{.typeface = test::Typeface::Devanagari, .style = {.em = em}};
        const render::Ink dotted = test::render_page(to_utf8(text), print);
        // The dots under the last line make the page taller, not wider.
        render::Ink plain(dotted.width, dotted.height);
        render::stamp(plain, test::render_page(to_utf8(undotted), print), 0, 0);
        for (const int side : {2, 3}) {
            int dots = 0;
            const render::Ink ink = with_small_nuktas(dotted, plain, side, dots);
            ASSERT_EQ(dots, nuktas(text)) << em << " px";
            const auto page = OcrRecogPage(loader, test::grey_dib(render::scan(ink)), PageRequest::of(Language::Hindi));
            const std::vector<std::u16string> read = page ? lines_of(*page) : std::vector<std::u16string>();
            ASSERT_EQ(read.size(), lines.size()) << em << " px";
            for (std::size_t i = 0; i < lines.size(); ++i)
                EXPECT_EQ(nuktas(read[i]), nuktas(lines[i]))
                    << em << " px, dots of " << side << ": " << to_utf8(read[i]);
        }
    }
}

// A Hindi word is one piece of ink, which the page analysis alone would take for a stray mark.
TEST(PageRequest, ReadsAPictureOfOneHindiWord) {
    EngineLoader loader(ocr_data_directory());
    for (const std::u16string word : {u"राज", u"घर", u"भारत"}) {
        for (const double em : {32, 48, 72}) {
            const render::Ink ink =
                test::render_page(to_utf8(word), {.typeface = test::Typeface::Devanagari, .style = {.em = em}});
            const auto page = OcrRecogPage(loader, test::grey_dib(render::scan(ink)), PageRequest::of(Language::Hindi));
            const std::vector<std::u16string> read = page ? lines_of(*page) : std::vector<std::u16string>();
            EXPECT_EQ(read, std::vector<std::u16string>{word}) << to_utf8(word) << " at " << em << " px";
        }
    }
}

// Shade and noise are all that a photograph of blank paper holds, at any size and in any language. Where no pixel
// stands out from its surroundings, every pixel could pass for an edge; and small Hindi pages keep their faint ink.
TEST(PageRequest, FindsNoTextInAPhotographOfBlankPaper) {
    EngineLoader loader(ocr_data_directory());
    const Language languages[] = {Language::English, Language::Greek, Language::Russian, Language::Vietnamese,
                                  Language::Arabic,  Language::Thai,  Language::Hindi,   Language::ChineseSimplified,
                                  Language::Korean};
    for (const auto& [width, height] : {std::pair(32, 32), std::pair(48, 38), std::pair(48, 48), std::pair(64, 50),
                                        std::pair(100, 80), std::pair(200, 150), std::pair(640, 400)}) {
        for (const std::uint64_t seed : {1, 2, 3, 4, 5}) {
            render::Random random({seed});
            const DibImage blank = test::grey_dib(render::photograph(render::Ink(width, height), {}, random));
            for (const Language language : languages) {
                const auto page = OcrRecogPage(loader, blank, PageRequest::of(language, true));
                EXPECT_FALSE(page) << width << " x " << height << ", seed " << seed << ", language "
                                   << static_cast<int>(language) << ": "
                                   << (page ? to_utf8(lines_of(*page).at(0)) : "");
            }
        }
    }
}

// A line cropped tight, as sources of real print give it, has ink against the edges of the picture; heavy type then
// covers most of it. It reads as if paper lay around it, against each edge and against all four at once.
TEST(PageRequest, ReadsLinesFlushAgainstTheEdges) {
    struct Side {
        const char* name;
        int left, top, right, bottom;  // the margin left on each side
    };
    const Side sides[] = {{"all edges", 0, 0, 0, 0},
                          {"left", 0, 16, 16, 16},
                          {"top", 16, 0, 16, 16},
                          {"right", 16, 16, 0, 16},
                          {"bottom", 16, 16, 16, 0}};
    const std::pair<Language, std::string_view> lines[] = {{Language::English, "Rounding amount"},
                                                           {Language::Russian, "Богдановская волость"}};
    EngineLoader loader(ocr_data_directory());
    for (const auto& [language, text] : lines) {
        for (const double weight : {0.0, 0.06}) {
            const render::Ink page = test::render_page(text, {.style = {.em = 32, .weight = weight}});
            const render::Area ink = render::ink_bounds(page);
            for (const Side& side : sides) {
                const render::Area area{ink.x - side.left, ink.y - side.top, ink.width + side.left + side.right,
                                        ink.height + side.top + side.bottom};
                const auto read = OcrRecogPage(loader, test::grey_dib(render::scan(render::crop(page, area))),
                                               PageRequest::of(language, true));
                const std::vector<std::u16string> found = read ? lines_of(*read) : std::vector<std::u16string>();
                EXPECT_EQ(to_utf8(found.empty() ? u"" : found.front()), text)
                    << side.name << ", weight " << weight << ", " << found.size() << " lines";
            }
        }
    }
}

// The acute beside a circumflex stands higher than any other mark, and a tail may reach lower than the page's analysis
// measures its line. Both must stay: "tiếng" is neither "tiêng" nor "tiếne".
TEST(PageRequest, KeepsVietnameseMarksAndTailsThatStandOutsideTheLine) {
    const std::string text = "tiếng thế đến biết hết kiếm";
    EngineLoader loader(ocr_data_directory());
    for (const test::Typeface typeface : {test::Typeface::Sans, test::Typeface::Serif}) {
        for (const double em : {20, 22, 24, 28, 32, 36}) {
            const render::Ink page = test::render_page(text, {.typeface = typeface, .style = {.em = em}});
            const auto read =
                OcrRecogPage(loader, test::grey_dib(render::scan(page)), PageRequest::of(Language::Vietnamese));
            const std::vector<std::u16string> lines = read ? lines_of(*read) : std::vector<std::u16string>();
            EXPECT_EQ(lines.empty() ? "" : to_utf8(lines.front()), text)
                << (typeface == test::Typeface::Serif ? "serif" : "sans") << ", " << em << " px";
        }
    }
}

// The same at a point: the layout measures the line by its bodies and their nearer marks, and the acute beside a
// circumflex stands above that.
TEST(PageRequest, KeepsTheHighestVietnameseMarkInTheWordAtAPoint) {
    EngineLoader loader(ocr_data_directory());
    for (const test::Typeface typeface : {test::Typeface::Sans, test::Typeface::Serif}) {
        for (const double em : {24, 26, 32, 40}) {
            for (const char* word : {"tiếng", "người", "những", "nhất", "thể"}) {
                const render::Ink page = test::render_page(word, {.typeface = typeface, .style = {.em = em}});
                const auto answer = OcrRecogPhraseAtPoint(loader, test::grey_dib(render::scan(page)),
                                                          {.point = {page.width / 2, page.height / 2}}, false,
                                                          PointRequest::of(Language::Vietnamese));
                ASSERT_TRUE(answer) << word;
                EXPECT_EQ(to_utf8(answer->phrases.at(0).text), word)
                    << (typeface == test::Typeface::Serif ? "serif" : "sans") << ", " << em << " px";
            }
        }
    }
}

// The ink as a dot-matrix or worn thermal printer sets it: dots on a square lattice, `pitch` apart, of `radius`.
render::Ink dotted(const render::Ink& ink, double pitch, double radius) {
    render::Ink dots(ink.width, ink.height);
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x) {
            const double centre_x = std::round(x / pitch) * pitch, centre_y = std::round(y / pitch) * pitch;
            const int lattice_x = std::min(static_cast<int>(centre_x), ink.width - 1);
            const int lattice_y = std::min(static_cast<int>(centre_y), ink.height - 1);
            if (!ink.is_ink(lattice_x, lattice_y)) continue;
            const double away = std::hypot(x - centre_x, y - centre_y) - radius;
            dots.at(x, y) = away <= 0 ? 255 : away < 1 ? static_cast<std::uint8_t>(255 * (1 - away)) : 0;
        }
    }
    return dots;
}

// A receipt's line of capitals in broken dots, photographed, cropped tight or with a little paper around it. The line
// reads exactly, spaces and all, and the phrase at a point in any of its words is that whole word.
TEST(PageRequest, ReadsTheWholeWordAtAPointOfALineOfDotLetters) {
    const std::vector<std::string> words = {"SUBTOTAL", "ROUNDING", "AMOUNT", "CASH", "TOTAL"};
    const struct {
        double em, pitch, radius;
        int margin;
    } prints[] = {{24, 1.5, 0.6, 0}, {24, 1.5, 0.6, 12}, {32, 2, 0.8, 0}, {32, 2, 0.8, 12}, {32, 3, 1.3, 12}};
    EngineLoader loader(ocr_data_directory());
    for (const auto& [em, pitch, radius, margin] : prints) {
        const int space = static_cast<int>(0.7 * em);
        std::vector<render::Ink> inks;
        int width = margin - space, height = 0;
        for (const std::string& word : words) {
            inks.push_back(test::render_page(word, {.style = {.em = em, .weight = 0.04}, .margin = 0}));
            width += space + inks.back().width;
            height = std::max(height, inks.back().height);
        }
        render::Ink line(width + margin, height + 2 * margin);
        std::vector<int> middles;
        for (int i = 0, x = margin; i < std::ssize(inks); x += inks[i++].width + space) {
            render::stamp(line, inks[i], x, margin + height - inks[i].height);
            middles.push_back(x + inks[i].width / 2);
        }
        const DibImage picture = test::grey_dib(test::photograph(dotted(line, pitch, radius)));
        const auto page = OcrRecogPage(loader, picture, PageRequest::of(Language::English, true));
        const std::vector<std::u16string> read = page ? lines_of(*page) : std::vector<std::u16string>();
        EXPECT_EQ(read.empty() ? "" : to_utf8(read.front()), "SUBTOTAL ROUNDING AMOUNT CASH TOTAL")
            << em << " px, dots " << pitch << " apart, margin " << margin << ", " << read.size() << " lines";
        for (std::size_t i = 0; i < words.size(); ++i) {
            const auto answer = OcrRecogPhraseAtPoint(loader, picture, {.point = {middles[i], line.height / 2}}, false,
                                                      PointRequest::of(Language::English));
            EXPECT_EQ(answer ? to_utf8(answer->phrases.at(0).text) : "", words[i])
                << em << " px, dots " << pitch << " apart, margin " << margin;
        }
    }
}

// The first and the last column of the ink of the characters from `from` up to `to` of a rendered line.
std::pair<int, int> columns_of(const render::RenderedText& line, int from, int to) {
    int left = line.ink.width, right = -1;
    for (int y = 0; y < line.ink.height; ++y)
        for (int x = 0; x < line.ink.width; ++x)
            if (const int cluster = line.clusters.at(x, y); cluster >= from && cluster < to && line.ink.is_ink(x, y))
                left = std::min(left, x), right = std::max(right, x);
    return {left, right};
}

// The camera's band cuts its lines at the sides, often through a letter of the next word. The piece that the edge
// leaves is not read into the word at the point as one more letter, wherever the edge cuts the letter.
TEST(PointRequest, LeavesOutThePieceOfALetterThatTheEdgeCuts) {
    const struct {
        std::string_view text, word;
    } lines[] = {{"the small window was open", "window"},
                 {"an old garden with trees", "garden"},
                 {"some books on the table", "books"}};
    render::Font font = test::open_font(test::Typeface::Sans);
    EngineLoader loader(ocr_data_directory());
    for (const auto& [text, word] : lines) {
        for (const double em : {26, 34, 40}) {
            const render::RenderedText line = font.render(to_utf32(text), {.em = em});
            const int start = static_cast<int>(text.find(word)), next = start + static_cast<int>(word.size()) + 1;
            const auto [word_left, word_right] = columns_of(line, start, next - 1);
            const auto [letter_left, letter_right] = columns_of(line, next, next + 1);
            for (const double cut : {0.3, 0.5, 0.7, 0.9}) {
                const int edge = letter_left + static_cast<int>(cut * (letter_right - letter_left + 1));
                const render::Ink piece = render::crop(line.ink, {-40, -40, edge + 40, line.ink.height + 80});
                const DibImage picture = test::grey_dib(test::photograph(piece));
                const auto answer = OcrRecogPhraseAtPoint(
                    loader, picture, {.point = {40 + (word_left + word_right) / 2, 40 + line.ink.height / 2}}, false,
                    PointRequest::of(Language::English));
                EXPECT_EQ(answer ? to_utf8(answer->phrases.at(0).text) : "", word)
                    << text << " at " << em << " px, cut at " << cut << " of the next word's first letter";
            }
        }
    }
}

// The heavy serif capitals of a rubber stamp run together at their own size, and the letters under the point may read
// as nothing, leaving a piece of the word beside it. The word at the point is the whole word, wherever the point is.
TEST(PointRequest, ReadsTheWholeWordOfHeavyCapitalsAtThePoint) {
    const struct { double weight, em; } prints[] = {{0.06, 40}, {0.06, 48}, {0.08, 32}, {0.08, 48}};
    EngineLoader loader(ocr_data_directory());
    for (const auto& [weight, em] : prints) {
        constexpr int kMargin = 30;
        const render::Ink ink = test::render_page(
            "PAID", {.typeface = test::Typeface::Serif, .style = {.em = em, .weight = weight}, .margin = kMargin});
        const DibImage picture = test::grey_dib(test::photograph(ink));
        for (const double along : {0.3, 0.5, 0.7}) {
            const Point point{kMargin + static_cast<int>(along * (ink.width - 2 * kMargin)), ink.height / 2};
            const auto answer =
                OcrRecogPhraseAtPoint(loader, picture, {.point = point}, false, PointRequest::of(Language::English));
            EXPECT_EQ(answer ? to_utf8(answer->phrases.at(0).text) : "", "PAID")
                << em << " px of weight " << weight << ", at " << along << " of the word";
        }
    }
}

// A rubber stamp in a lighter, uneven ink, printed over a line of black print that crosses its lower half. Together the
// two inks share one threshold, which leaves the stamp's letters hollow and runs them into the print; the stamp's word
// is read at a point on it all the same.
TEST(PointRequest, ReadsAStampOverThePrint) {
    const struct {
        std::string_view stamp, print;
        double em;
        int level;  // of the stamp's ink, where the print's is 10 and the paper's 245
    } cases[] = {{"CHECKED", "Total amount due 12.40", 56, 90},
                 {"COPY", "Keep this receipt for returns", 52, 60},
                 {"APPROVED", "Goods sold are not returnable", 56, 80},
                 {"URGENT", "Service charge included", 60, 70},
                 {"ENTERED", "Cash tendered 20.00", 48, 70}};
    EngineLoader loader(ocr_data_directory());
    for (const auto& [stamp_text, print_text, em, level] : cases) {
        constexpr int kMargin = 30, kPaper = 245, kPrint = 10;
        render::Ink stamp = test::render_page(
            stamp_text, {.typeface = test::Typeface::Serif, .style = {.em = em, .weight = 0.06}, .margin = kMargin});
        render::Random random({26, static_cast<std::uint64_t>(level)});
        render::ink_unevenly(stamp, 3, 0.35, random);
        const render::Ink print = test::render_page(print_text, {.style = {.em = 18}, .margin = 0});
        render::Grey picture(std::max(stamp.width, print.width + kMargin) + kMargin, stamp.height + kMargin, kPaper);
        const auto shade = [](int ink, int full) {
            return static_cast<std::uint8_t>(kPaper - ink * (kPaper - full) / 255);
        };
        for (int y = 0; y < stamp.height; ++y)
            for (int x = 0; x < stamp.width; ++x) picture.at(x, y) = shade(stamp.at(x, y), level);
        const int print_top = stamp.height - kMargin - print.height / 2;
        for (int y = 0; y < print.height; ++y)
            for (int x = 0; x < print.width; ++x) {
                std::uint8_t& pixel = picture.at(kMargin + x, print_top + y);
                pixel = std::min(pixel, shade(print.at(x, y), kPrint));
            }
        const Point point{stamp.width / 2, kMargin + (print_top - kMargin) / 2};
        const auto answer = OcrRecogPhraseAtPoint(loader, test::grey_dib(picture), {.point = point}, false,
                                                  PointRequest::of(Language::English));
        EXPECT_EQ(answer ? to_utf8(answer->phrases.at(0).text) : "", stamp_text)
            << "in ink of level " << level << " at " << em << " px";
    }
}

// A line cropped tight as a book's scan gives it may take in the tops of the next line's tall letters along its lower
// edge. They are no part of the line, and must not come into its words as low marks.
TEST(PageRequest, LeavesOutTheTopsOfTheNextLineAtTheLowerEdge) {
    const std::pair<std::string_view, std::string_view> pairs[] = {{"the change follows", "Held lofty kites"},
                                                                   {"a quiet morning", "the Bell, Hill and Dale"}};
    EngineLoader loader(ocr_data_directory());
    for (const test::Typeface typeface : {test::Typeface::Sans, test::Typeface::Serif}) {
        render::Font font = test::open_font(typeface);
        for (const auto& [line, next] : pairs) {
            const render::Ink upper = font.render(to_utf32(line), {.em = 32}).ink;
            const render::Ink lower = font.render(to_utf32(next), {.em = 32}).ink;
            const render::Area upper_ink = render::ink_bounds(upper), lower_ink = render::ink_bounds(lower);
            // The crop ends under the descenders, and the next line's tallest letters rise into it.
            const int bottom = upper_ink.y + upper_ink.height;
            for (const int peeking : {3, 5}) {
                render::Ink page(std::max(upper.width, lower.width) + 20, upper.height + lower.height + 20);
                render::stamp(page, upper, 10, 0);
                render::stamp(page, lower, 10, bottom - peeking - lower_ink.y);
                const render::Area crop{10 + upper_ink.x, upper_ink.y, upper_ink.width, upper_ink.height};
                const auto read = OcrRecogPage(loader, test::grey_dib(render::scan(render::crop(page, crop))),
                                               PageRequest::of(Language::English));
                std::u16string text;
                if (read)
                    for (const std::u16string& found : lines_of(*read)) text += (text.empty() ? u"" : u" ") + found;
                EXPECT_EQ(to_utf8(text), line) << static_cast<int>(typeface) << ", " << peeking << " rows of " << next;
            }
        }
    }
}

// Justified print stretches every space of a line alike, and may part initials and small words from their neighbours
// by more than the line's height. Each is read where it stands, its full stop too.
TEST(PageRequest, ReadsTheInitialsThatWideSpacesPartFromTheirLine) {
    EngineLoader loader(ocr_data_directory());
    const std::string_view line = "as   cited   in   O.   R.   1376,   then";
    for (const double em : {32, 36, 44}) {
        for (const test::Typeface typeface : {test::Typeface::Sans, test::Typeface::Serif}) {
            const render::Ink page = test::render_page(line, {.typeface = typeface, .style = {.em = em}});
            const auto read =
                OcrRecogPage(loader, test::grey_dib(render::scan(page)), PageRequest::of(Language::English));
            std::u16string text;
            if (read)
                for (const std::u16string& found : lines_of(*read)) text += (text.empty() ? u"" : u" ") + found;
            std::string spaced(line);
            for (std::size_t at; (at = spaced.find("   ")) != std::string::npos;) spaced.replace(at, 3, " ");
            EXPECT_EQ(to_utf8(text), spaced) << static_cast<int>(typeface) << ", " << em << " px";
        }
    }
}

// A halftone photograph: dots whose size follows a smooth shade.
render::Ink halftone(int width, int height) {
    render::Ink ink(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double shade = 0.5 + 0.45 * std::sin(0.03 * x + 1) * std::cos(0.02 * y);
            ink.at(x, y) = std::hypot(x % 4 - 1.5, y % 4 - 1.5) < 2.2 * shade ? 255 : 0;
        }
    }
    return ink;
}

// A magazine's page: three justified columns a little more than half an em apart, whose lines share their baselines,
// with a photograph in the middle one and a paragraph in the last that begins with a run-in in italics. Each column is
// read whole before the next, and the photograph gives no letters.
TEST(PageRequest, ReadsColumnsWhoseLinesAlignOneAfterTheOther) {
    static constexpr std::string_view kWords[] = {"harbour", "quiet", "rain",  "ferry", "lamp", "market", "bread",
                                                  "window",  "gull",  "stone", "river", "coat", "winter", "bell"};
    constexpr double kEm = 18;
    constexpr int kColumn = 330, kGutter = 11, kPitch = 26, kLines = 14;
    render::Font roman = test::open_font(test::Typeface::Sans), italic = test::open_font(test::Typeface::SansItalic);
    const auto width_of = [&](const std::string& text) { return roman.render(to_utf32(text), {.em = kEm}).ink.width; };

    render::Ink page(3 * kColumn + 2 * kGutter + 40, kLines * kPitch + 40);
    std::string expected;
    std::size_t word = 0;
    for (int column = 0; column < 3; ++column) {
        const int left = 20 + column * (kColumn + kGutter);
        for (int row = 0; row < kLines; ++row) {
            const int baseline = 30 + row * kPitch;
            if (column == 1 && row >= 3 && row < 9) {
                if (row == 3) render::stamp(page, halftone(kColumn, 6 * kPitch - 8), left, baseline - 14);
                continue;
            }
            const bool run_in = column == 2 && row == 6;
            std::vector<std::string> words;
            if (run_in) words = {"Winter", "bell."};
            std::string line = run_in ? "Winter bell." : "";
            for (std::string longer; width_of(longer = line + (line.empty() ? "" : " ") +
                                                       std::string(kWords[word % std::size(kWords)])) <= kColumn;) {
                line = longer;
                words.emplace_back(kWords[word++ % std::size(kWords)]);
            }
            // Set flush on both sides but for the last line of a paragraph.
            std::vector<render::RenderedText> inks;
            int ink_width = 0;
            for (std::size_t i = 0; i < words.size(); ++i) {
                inks.push_back((run_in && i < 2 ? italic : roman).render(to_utf32(words[i]), {.em = kEm}));
                ink_width += inks.back().ink.width;
            }
            const bool last = row == 5 || row == kLines - 1;
            const double space = last ? kEm / 3 : static_cast<double>(kColumn - ink_width) / (words.size() - 1);
            double x = left;
            for (const render::RenderedText& one : inks) {
                render::stamp(page, one.ink, static_cast<int>(x), baseline - one.origin_y);
                x += one.ink.width + space;
            }
            expected += (expected.empty() ? "" : " ") + line;
        }
    }

    EngineLoader loader(ocr_data_directory());
    const auto read = OcrRecogPage(loader, test::grey_dib(render::scan(page)), PageRequest::of(Language::English));
    ASSERT_TRUE(read);
    std::u16string text;
    for (const std::u16string& line : lines_of(*read)) text += (text.empty() ? u"" : u" ") + line;
    EXPECT_EQ(read->blocks.size(), 3U);
    EXPECT_LE(test::edit_distance(text, to_utf16(expected)), expected.size() / 50) << to_utf8(text);
}

// Each pixel as a square of `factor` pixels, smoothed across the squares' edges as a camera's large sensor would be.
render::Grey enlarged(const render::Grey& picture, int factor) {
    render::Grey large(picture.width * factor, picture.height * factor);
    const auto level = [&](double x, double y) {
        const int x0 = std::clamp(static_cast<int>(x), 0, picture.width - 1), x1 = std::min(x0 + 1, picture.width - 1);
        const int y0 = std::clamp(static_cast<int>(y), 0, picture.height - 1),
                  y1 = std::min(y0 + 1, picture.height - 1);
        const double fx = std::clamp(x - x0, 0.0, 1.0), fy = std::clamp(y - y0, 0.0, 1.0);
        const double top = picture.at(x0, y0) * (1 - fx) + picture.at(x1, y0) * fx;
        const double bottom = picture.at(x0, y1) * (1 - fx) + picture.at(x1, y1) * fx;
        return static_cast<std::uint8_t>(top * (1 - fy) + bottom * fy + 0.5);
    };
    for (int y = 0; y < large.height; ++y)
        for (int x = 0; x < large.width; ++x)
            large.at(x, y) = level((x + 0.5) / factor - 0.5, (y + 0.5) / factor - 0.5);
    return large;
}

// A picture much larger than a camera's reads as well as the same page at the size the engine was made for, and its
// boxes lie on the large picture.
TEST(PageRequest, ReadsAVeryLargePictureAsWellAsASmallOne) {
    const std::string text = "The quick brown fox jumped over the lazy dog\nand ran into the woods before it was dark";
    const render::Grey small = render::scan(test::render_page(text, {.style = {.em = 40}}));
    EngineLoader loader(ocr_data_directory());
    const auto expected = OcrRecogPage(loader, test::grey_dib(small), PageRequest::of(Language::English));
    ASSERT_TRUE(expected);
    for (const int factor : {6, 10}) {
        const render::Grey large = enlarged(small, factor);
        ASSERT_GT(std::max(large.width, large.height), 4096);
        const auto read = OcrRecogPage(loader, test::grey_dib(large), PageRequest::of(Language::English));
        ASSERT_TRUE(read) << factor;
        EXPECT_EQ(lines_of(*read), lines_of(*expected)) << factor;
        const LineBox first = read->blocks.front().lines.front().box;
        const LineBox small_first = expected->blocks.front().lines.front().box;
        EXPECT_NEAR(first.left, factor * small_first.left, 2 * factor) << factor;
        EXPECT_NEAR(first.bottom, factor * small_first.bottom, 2 * factor) << factor;
        EXPECT_LT(read->blocks.back().box.right, large.width) << factor;
    }
}

// Lines of words drawn in turn from a list, `words` to a line.
std::vector<std::string> lines_from(std::span<const std::string_view> list, int count, int words, bool spaced) {
    std::vector<std::string> lines;
    for (std::size_t next = 0; std::ssize(lines) < count;) {
        std::string line;
        for (int word = 0; word < words; ++word, next = (next * 7 + 3) % list.size())
            line += (line.empty() || !spaced ? "" : " ") + std::string(list[next]);
        lines.push_back(line);
    }
    return lines;
}

std::string joined(std::span<const std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

// `picture` with white rows added above it, to `height` rows.
DibImage with_rows_above(const DibImage& picture, int height) {
    DibImage taller(picture.width(), height, 8);
    for (int y = 0; y < picture.height(); ++y) std::copy_n(picture.row(y), picture.width(), taller.row(y));
    return taller;
}

// A picture that is brought down is cut into squares from its bottom left corner, so where its height is not a
// multiple of the factor, its top row of squares is short. Its boxes, those of the lines that its progress shows too,
// lie on its own rows all the same: rows of paper added above the print move them by just those rows.
TEST(PageRequest, GrowsTheBoxesOfAPictureWhoseSidesAreNoMultipleOfItsFactor) {
    const std::string text = "The quick brown fox jumped over the lazy dog\nand ran into the woods before it was dark";
    const DibImage large = test::grey_dib(enlarged(render::scan(test::render_page(text, {.style = {.em = 40}})), 16));
    const int factor = shrink_factor(large, layout::kHugeLetter);
    ASSERT_GE(factor, 3);
    const int even = (large.height() + factor - 1) / factor * factor, added = factor - 1;
    EngineLoader loader(ocr_data_directory());
    const auto read = [&](const DibImage& picture) {
        std::vector<std::vector<CharResult>> shown;
        const auto progress = [&](const PageProgress& step) {
            if (step.kind == PageProgress::Kind::LineRead) shown.emplace_back(step.chars.begin(), step.chars.end());
        };
        auto page = OcrRecogPage(loader, picture, PageRequest::of(Language::English), progress);
        return std::pair(std::move(page), shown);
    };
    const auto [base, base_shown] = read(with_rows_above(large, even));
    const auto [moved, moved_shown] = read(with_rows_above(large, even + added));
    ASSERT_TRUE(base && moved);
    ASSERT_EQ(lines_of(*moved), lines_of(*base));
    const auto lowered = [&](LineBox box) {
        box.top += added, box.bottom += added;
        return box;
    };
    for (std::size_t b = 0; b < base->blocks.size(); ++b) {
        EXPECT_EQ(moved->blocks[b].box, lowered(base->blocks[b].box));
        for (std::size_t l = 0; l < base->blocks[b].lines.size(); ++l) {
            const PageLine &line = base->blocks[b].lines[l], &other = moved->blocks[b].lines[l];
            EXPECT_EQ(other.box, lowered(line.box)) << l;
            for (std::size_t c = 0; c < line.chars.size(); ++c)
                EXPECT_EQ(other.chars[c].box, lowered(line.chars[c].box));
        }
    }
    // The progress shows each line's characters where the page answers them.
    std::vector<std::vector<CharResult>> answered;
    for (const PageBlock& block : moved->blocks)
        for (const PageLine& line : block.lines) answered.push_back(line.chars);
    ASSERT_EQ(moved_shown.size(), answered.size());
    for (std::size_t l = 0; l < answered.size(); ++l)
        for (std::size_t c = 0; c < std::min(answered[l].size(), moved_shown[l].size()); ++c)
            EXPECT_EQ(moved_shown[l][c].box, answered[l][c].box) << l << ' ' << c;
}

// A long screenshot or a tall sheet holds ordinary print: it is read at its own size, as well as its top part alone,
// and not brought down by its length, which would leave characters too small to tell.
TEST(PageRequest, ReadsATallPageOfOrdinaryPrintAtItsOwnSize) {
    constexpr std::string_view kEnglish[] = {"river", "garden", "window", "morning", "letter", "mill",   "bright",
                                             "stone", "quiet",  "market", "harbour", "winter", "travel", "orchard"};
    constexpr std::string_view kChinese[] = {"山", "水", "花", "园", "河", "边", "老", "树", "风", "雨", "春", "秋",
                                             "明", "月", "城", "门", "书", "读", "早", "晚", "天", "地", "海", "船"};
    struct Case {
        Language language;
        std::vector<std::string> lines;
    };
    const Case cases[] = {{Language::English, lines_from(kEnglish, 90, 5, true)},
                          {Language::ChineseSimplified, lines_from(kChinese, 90, 14, false)}};
    constexpr double kEm = 30;
    constexpr int kTopLines = 8;
    EngineLoader loader(ocr_data_directory());
    for (const auto& [language, lines] : cases) {
        const render::Ink page = test::render_page(joined(lines), kEm);
        ASSERT_GT(page.height, kLargestTunedSide);
        const render::Ink top = test::render_page(joined(std::span(lines).first(kTopLines)), kEm);
        const auto read_top = OcrRecogPage(loader, test::grey_dib(render::scan(top)), PageRequest::of(language));
        const auto read = OcrRecogPage(loader, test::grey_dib(render::scan(page)), PageRequest::of(language));
        ASSERT_TRUE(read_top && read) << static_cast<int>(language);
        const std::vector<std::u16string> top_lines = lines_of(*read_top), all_lines = lines_of(*read);
        ASSERT_EQ(top_lines.size(), kTopLines) << static_cast<int>(language);
        EXPECT_EQ(all_lines.size(), lines.size()) << static_cast<int>(language);
        for (int i = 0; i < std::min<int>(kTopLines, std::ssize(all_lines)); ++i) {
            EXPECT_EQ(all_lines[i], top_lines[i]) << i;
            EXPECT_LE(test::edit_distance(top_lines[i], to_utf16(lines[i])), 1U) << to_utf8(top_lines[i]);
        }
        // Read at full size, the boxes are those of the top part alone.
        EXPECT_EQ(read->blocks.front().lines.front().box, read_top->blocks.front().lines.front().box);
    }
}

// A long page is read to its last line. Its analysis cuts lines into pieces where their word spaces line up down the
// page, as in a table or in lines that repeat, so that it holds many more pieces than lines; and its one region holds
// more text than a region once could.
TEST(PageRequest, ReadsEveryLineOfALongPage) {
    const std::string line = "Across the square a bell rang out for the noon market";
    constexpr int kLines = 130;
    std::string text;
    for (int i = 0; i < kLines; ++i) text += line + '\n';
    EngineLoader loader(ocr_data_directory());
    const auto read = OcrRecogPage(loader, test::grey_dib(render::scan(test::render_page(text, 36))),
                                   PageRequest::of(Language::English), {}, nullptr, 4);
    ASSERT_TRUE(read);
    const std::vector<std::u16string> lines = lines_of(*read);
    ASSERT_EQ(lines.size(), kLines);
    for (int i = 0; i < kLines; ++i)
        EXPECT_LE(test::edit_distance(lines[i], to_utf16(line)), 1U) << i << ": " << to_utf8(lines[i]);
}

// A wide sheet photographed whole holds a block of small print: it is not brought down past reading.
TEST(PageRequest, ReadsSmallPrintOnAWideVeryLargePicture) {
    const std::string text = "Small print on a very wide sheet of paper\nstill reads as it does alone";
    const render::Ink block = test::render_page(text, 18);
    render::Ink sheet(6000, 1200);
    render::stamp(sheet, block, 3000, 500);
    EngineLoader loader(ocr_data_directory());
    const auto alone = OcrRecogPage(loader, test::grey_dib(render::scan(block)), PageRequest::of(Language::English));
    const auto read = OcrRecogPage(loader, test::grey_dib(render::scan(sheet)), PageRequest::of(Language::English));
    ASSERT_TRUE(alone && read);
    EXPECT_EQ(lines_of(*read), lines_of(*alone));
    EXPECT_EQ(lines_of(*alone), (std::vector<std::u16string>{u"Small print on a very wide sheet of paper",
                                                             u"still reads as it does alone"}));
}

}  // namespace
}  // namespace pg::ocr
