#include "ocr/layout/alpha/pictures.h"

#include <algorithm>

namespace pg::ocr::layout {
namespace {

// A picture is larger than this many letters each way: more than an initial or a headline's letter is,
constexpr int kLeastPictureInLetters = 12;
// its ink covers at least this share of its box, where a frame, a border or a rule covers far less,
constexpr int kLeastPictureInkPercent = 10;
// and its runs of ink are long, where the strokes of a ruled grid, however dense, run short across each row.
constexpr int kLeastMeanRunInLetterTenths = 5;
// Its box holds at least this many loose pieces, where a large letter or word holds at most its marks.
constexpr std::size_t kLeastPiecesOfPicture = 6;
// Pictures stand in pages; a narrower picture is a camera's band.
constexpr int kLeastPageWidth = 1000;

bool is_solid(const LineBox& box, const InkMass& ink, int letter_height) {
    const bool dense = 100 * std::int64_t{ink.pixels} >= kLeastPictureInkPercent * area(box);
    const bool long_runs = 10 * ink.pixels >= kLeastMeanRunInLetterTenths * letter_height * ink.runs;
    return ink.runs > 0 && dense && long_runs;
}

bool is_picture_sized(const LineBox& box, int letter_height) {
    return std::min(box.width(), box.height()) > kLeastPictureInLetters * letter_height;
}

// A frame holds a picture and nothing else when the picture fills much of it and the frame is not a border round
// the page, which holds the text beside a picture too.
constexpr int kLeastShareOfFrame = 3;              // the picture covers at least a third of the frame
constexpr int kMostBorderlessShareInQuarters = 3;  // the frame spans less than three quarters of the page one way

bool frames_picture(const AlphaPage& page, const LineBox& frame, const LineBox& picture) {
    const bool borders_page = 4 * frame.width() >= kMostBorderlessShareInQuarters * page.width() &&
                              4 * frame.height() >= kMostBorderlessShareInQuarters * page.height();
    return !borders_page && frame != picture && contains(frame, picture) &&
           kLeastShareOfFrame * area(picture) >= area(frame);
}

}  // namespace

bool drop_pictures(AlphaPage& page, int letter_height) {
    if (letter_height <= 0 || page.width() < kLeastPageWidth) return false;
    std::vector<LineBox> pictures;
    for (const AlphaComponent& component : page.components)
        if (is_picture_sized(component.box, letter_height) && is_solid(component.box, component.ink, letter_height))
            pictures.push_back(component.box);
    for (const auto& [box, ink] : page.oversized)
        if (is_solid(box, ink, letter_height)) pictures.push_back(box);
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
