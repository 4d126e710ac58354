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
    const auto width = static_cast<std::size_t>(box.width());
    const auto height = static_cast<std::size_t>(box.height());
    // The box's pixels a byte each, top row first, read once in the order in which the image holds them: a texture may
    // make many boxes of a picture's size, and each is gone through along its rows and down its columns.
    std::vector<std::uint8_t> inked(width * height);
    for (std::size_t y = 0; y < height; ++y) {
        const int row = ink.height() - 1 - (box.top + static_cast<int>(y));
        for (std::size_t x = 0; x < width; ++x) inked[y * width + x] = ink.is_ink(box.left + static_cast<int>(x), row);
    }
    std::vector<std::uint8_t> in_rule(width * height, 0);
    const auto least_rule = static_cast<std::size_t>(kLeastRuleInLetters * letter_height);
    // Marks the runs of at least `least_rule` pixels along `count` lines of `length` pixels each, the pixels of a line
    // `step` apart and the lines `stride` apart.
    const auto mark_rules = [&](std::size_t count, std::size_t length, std::size_t stride, std::size_t step) {
        for (std::size_t line = 0; line < count; ++line)
            for (std::size_t start = 0; start < length;) {
                std::size_t end = start;
                while (end < length && inked[line * stride + end * step]) ++end;
                if (end - start >= least_rule)
                    for (std::size_t i = start; i < end; ++i) in_rule[line * stride + i * step] = 1;
                start = end + 1;
            }
    };
    mark_rules(height, width, width, 1);
    mark_rules(width, height, 1, width);
    std::int64_t all = 0;
    std::int64_t in_rules = 0;
    for (std::size_t i = 0; i < inked.size(); ++i) {
        all += inked[i];
        in_rules += inked[i] & in_rule[i];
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
    // A texture may make many shapes of a picture's size, and the page many more pieces, so the pieces within each
    // are looked up by their rows.
    std::vector<AlphaComponent*> by_top;
    for (AlphaComponent& component : page.components) by_top.push_back(&component);
    std::ranges::stable_sort(by_top, {}, [](const AlphaComponent* c) { return c->box.top; });
    const auto for_each_inside = [&](const LineBox& picture, auto visit) {
        const auto first =
            std::ranges::lower_bound(by_top, picture.top, {}, [](const AlphaComponent* c) { return c->box.top; });
        for (auto it = first; it != by_top.end() && (*it)->box.top <= picture.bottom; ++it)
            if (contains(picture, (*it)->box) && !visit(**it)) return;
    };
    std::erase_if(pictures, [&](const LineBox& picture) {
        std::size_t inside = 0;
        for_each_inside(picture, [&](const AlphaComponent&) { return ++inside < kLeastPiecesOfPicture; });
        return inside < kLeastPiecesOfPicture;
    });
    if (pictures.empty()) return false;

    std::vector<const AlphaComponent*> dropped;
    for (const LineBox& picture : pictures)
        for_each_inside(picture, [&](const AlphaComponent& component) {
            dropped.push_back(&component);
            return true;
        });
    std::ranges::sort(dropped);
    page.components.remove_if(
        [&](const AlphaComponent& component) { return std::ranges::binary_search(dropped, &component); });
    return true;
}

}  // namespace pg::ocr::layout
