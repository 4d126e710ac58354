#include "ocr/layout/alpha/alpha_page.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "ocr/layout/page_layout.h"

namespace pg::ocr::layout {
namespace {

// A picture is larger than this many letters each way: more than an initial or a headline's letter is,
constexpr int kLeastPictureInLetters = 12;
// its ink covers at least this share of its box, where a frame, a border or a rule covers far less,
constexpr int kLeastPictureInkPercent = 10;
// and its runs of ink are long, where the strokes of a ruled grid, however dense, run short across each row (an
// engraving's fine lines run short too, and are told from a grid's rules below).
constexpr int kLeastMeanRunInLetterTenths = 5;
// Its box holds at least this many loose pieces, where a large letter or word holds at most its marks.
constexpr std::size_t kLeastPiecesOfPicture = 6;
// Pictures stand in pages; a narrower picture is a camera's band.
constexpr int kLeastPageWidth = 1000;

// A grid is told from an engraving by its rules, long straight runs of ink along a row or down a column, which hold
// much of its ink; an engraving holds few long straight lines. A rule is measured in runs rather than in whole rows,
// so that it stays one when the page is turned a little.
constexpr int kLeastRuleInLetters = 3;  // a run of ink this many letters long is a rule
constexpr int kMostRuledInkShare = 4;   // a grid has at least a quarter of the ink in its box in its rules

bool is_ruled(const DibImage& ink, const LineBox& box, int letter_height) {
    const int width = box.width();
    const int height = box.height();
    std::vector<char> in_rule(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    const auto at = [&](int x, int y) -> char& {
        return in_rule[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    };
    const auto inked = [&](int x, int y) { return ink.is_ink(box.left + x, ink.height() - 1 - (box.top + y)); };
    const int least_rule = kLeastRuleInLetters * letter_height;
    // Marks the runs of at least `least_rule` pixels along `count` lines of `length` pixels each.
    const auto mark_rules = [&](int count, int length, auto pixel) {
        for (int line = 0; line < count; ++line)
            for (int start = 0; start < length;) {
                int end = start;
                while (end < length && inked(pixel(line, end).first, pixel(line, end).second)) ++end;
                if (end - start >= least_rule)
                    for (int i = start; i < end; ++i) at(pixel(line, i).first, pixel(line, i).second) = 1;
                start = end + 1;
            }
    };
    mark_rules(height, width, [](int row, int i) { return std::pair(i, row); });
    mark_rules(width, height, [](int column, int i) { return std::pair(column, i); });
    std::int64_t all = 0;
    std::int64_t in_rules = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (inked(x, y)) {
                ++all;
                in_rules += at(x, y);
            }
    return kMostRuledInkShare * in_rules >= all;
}

bool is_dense(const LineBox& box, const InkMass& ink) {
    return ink.runs > 0 && 100 * std::int64_t{ink.pixels} >= kLeastPictureInkPercent * area(box);
}

bool has_long_runs(const InkMass& ink, int letter_height) {
    return 10 * ink.pixels >= kLeastMeanRunInLetterTenths * letter_height * ink.runs;
}

bool is_picture_sized(const LineBox& box, int letter_height) {
    return std::min(box.width(), box.height()) > kLeastPictureInLetters * letter_height;
}

// A shape that spans three quarters of the page both ways is round the page, as a border or the ground that a
// photographed page lies on are: it holds the page's text.
constexpr int kMostBorderlessShareInQuarters = 3;

bool is_round_page(const AlphaPage& page, const LineBox& box) {
    return 4 * box.width() >= kMostBorderlessShareInQuarters * page.width() &&
           4 * box.height() >= kMostBorderlessShareInQuarters * page.height();
}

// A frame holds a picture and nothing else when the picture fills much of it and the frame is not round the page.
constexpr int kLeastShareOfFrame = 3;  // the picture covers at least a third of the frame

bool frames_picture(const AlphaPage& page, const LineBox& frame, const LineBox& picture) {
    return !is_round_page(page, frame) && frame != picture && contains(frame, picture) &&
           kLeastShareOfFrame * area(picture) >= area(frame);
}

}  // namespace

bool drop_pictures(AlphaPage& page, const DibImage& binary, int letter_height) {
    if (letter_height <= 0 || page.width() < kLeastPageWidth) return false;
    // The rules of a grid are measured on the picture as it came: the shapes as large as a good part of the page are
    // no longer in the page's own ink. Fine lines round the page are a textured ground rather than an engraving.
    std::optional<DibImage> whole;
    const auto is_picture = [&](const LineBox& box, const InkMass& ink) {
        if (!is_dense(box, ink)) return false;
        if (has_long_runs(ink, letter_height)) return true;
        if (is_round_page(page, box)) return false;
        if (!whole) normalizeBackground(whole.emplace(binary));
        return !is_ruled(*whole, box, letter_height);
    };
    std::vector<LineBox> pictures;
    for (const AlphaComponent& component : page.components)
        if (is_picture_sized(component.box, letter_height) && is_picture(component.box, component.ink))
            pictures.push_back(component.box);
    for (const auto& [box, ink] : page.oversized)
        if (is_picture(box, ink)) pictures.push_back(box);
    // The picture's lighter parts fall apart into pieces about it, inside its frame.
    const std::size_t solid = pictures.size();
    for (const auto& [box, ink] : page.oversized) {
        const auto held = [&](const LineBox& picture) { return frames_picture(page, box, picture); };
        if (std::any_of(pictures.begin(), pictures.begin() + solid, held)) pictures.push_back(box);
    }
    std::erase_if(pictures, [&](const LineBox& picture) {
        const auto inside = std::ranges::count_if(
            page.components, [&](const AlphaComponent& component) { return contains(picture, component.box); });
        return static_cast<std::size_t>(inside) < kLeastPiecesOfPicture;
    });
    if (pictures.empty()) return false;

    page.components.remove_if([&](const AlphaComponent& component) {
        return std::ranges::any_of(pictures, [&](const LineBox& picture) { return contains(picture, component.box); });
    });
    return true;
}

}  // namespace pg::ocr::layout
