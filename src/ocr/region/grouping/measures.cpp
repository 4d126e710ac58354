/*
 * Turns lists of pieces into character heights. dominant_height is the common core: it takes the
 * peak of a histogram instead of a mean, so that a few odd pieces do not shift the result, and the
 * helpers before it decide which pieces may vote. estimate_char_height and headline_height use it
 * for a band, while LineStats measures one line. Where nothing votes, the estimates fall back on a
 * box height and headline_height on 0.
 */
#include "ocr/region/grouping/measures.h"

#include <algorithm>

#include "ocr/core/image_ops.h"
#include "ocr/core/mean.h"

namespace pg::ocr::region {
namespace {

constexpr int kTallestCounted = 499;

template <typename Test>
std::vector<int> heights_of(const Pieces& pieces, Test counted) {
    std::vector<int> heights;
    for (const Piece& piece : pieces)
        if (piece.height() <= kTallestCounted && counted(piece)) heights.push_back(piece.height());
    return heights;
}

template <typename Test>
std::optional<int> mean_height(const Pieces& pieces, Test counted) {
    Mean mean;
    for (const Piece& piece : pieces)
        if (counted(piece)) mean.add(piece.height());
    return mean.empty() ? std::nullopt : std::optional(mean.value());
}

// The dominant height without those below the one of that rank, counted from the tallest.
std::optional<int> dominant_among_tallest(std::vector<int> heights, std::size_t rank) {
    // Heights equal to the one at `rank` stay too, so rank 10 keeps at least eleven; with fewer
    // heights nothing is dropped.
    std::ranges::sort(heights, std::greater());
    if (rank < heights.size()) std::erase_if(heights, [least = heights[rank]](int height) { return height < least; });
    return dominant_height(std::move(heights));
}

bool is_compact(const Piece& piece) {
    return piece.width() < 2 * piece.height();
}

bool is_about(int height, int usual) {
    // For a usual height of 20, heights from 11 to 59 pass.
    return height < 3 * usual && usual < 2 * height;
}

std::vector<int> ordinary_heights(const Pieces& pieces) {
    // Specks and wide pieces have no say in the usual height, but a compact speck within its range
    // is still counted.
    const int usual =
        mean_height(pieces, [](const Piece& piece) { return is_compact(piece) && !piece.fits_in(10); }).value_or(10);
    return heights_of(pieces, [=](const Piece& piece) { return is_compact(piece) && is_about(piece.height(), usual); });
}

// Without those that the band's ends may have cut.
Pieces inner_pieces(const Band& band) {
    Pieces pieces = band.lines.front().pieces;
    // In a band 1000 wide, pieces that end by column 30 or start from column 950 are dropped.
    const int left_margin = band.width < 620 ? band.width / 20 : 30;
    std::erase_if(pieces, [&](const Piece& piece) {
        return piece.right <= left_margin || piece.left >= band.width - band.width / 20;
    });
    return pieces;
}

// Of the pieces higher than a speck and not a rule, those about as high as the usual one; the usual height, and the
// heights counted, leave out what the band's edges cut when anything else is left.
std::vector<int> whole_word_heights(const Band& band, Pieces words) {
    std::erase_if(words,
                  [](const Piece& piece) { return piece.height() <= 10 || piece.width() >= 10 * piece.height(); });
    const auto is_whole = [&](const Piece& piece) { return !band.touches_top_or_bottom(piece); };
    const auto any = [](const Piece&) { return true; };
    // When the edges touch every word, the cut ones set the usual height; 10 is left for no words
    // at all.
    const int usual = mean_height(words, is_whole).value_or(mean_height(words, any).value_or(10));

    std::erase_if(words, [=](const Piece& piece) { return !is_about(piece.height(), usual); });
    std::vector<int> heights = heights_of(words, is_whole);
    return heights.empty() ? heights_of(words, any) : heights;
}

}  // namespace

std::optional<int> dominant_height(std::vector<int> heights) {
    std::erase_if(heights, [](int height) { return height > kTallestCounted; });
    if (heights.empty()) return std::nullopt;
    const auto [least, greatest] = std::ranges::minmax(heights);
    // One bin for each height from the least on: 18 to 25 takes 8 bins, and the peak has to be
    // shifted back by `least`. kTallestCounted keeps the size bounded.
    std::vector<int> histogram(greatest - least + 1);
    for (const int height : heights) ++histogram[height - least];
    return least + window_peak(histogram, 5) + 1;
}

int line_char_height(const Line& line) {
    return dominant_height(ordinary_heights(line.pieces)).value_or(line.box.height());
}

// Reads the pieces of the first line only, so the band must have one.
int estimate_char_height(const Band& band, const CharHeightEstimate& estimate) {
    using enum CharHeightEstimate::Counted;
    const Line& line = band.lines.front();
    std::optional<Pieces> inner;
    if (estimate.inner_pieces) inner = inner_pieces(band);
    const Pieces& pieces = inner ? *inner : line.pieces;

    std::vector<int> heights;
    switch (estimate.counted) {
        case Compact: heights = heights_of(pieces, is_compact); break;
        case Ordinary: heights = ordinary_heights(pieces); break;
        case WholeWords: heights = whole_word_heights(band, pieces); break;
    }
    // The rank must be taken before `heights` is moved from. Half the size keeps the taller half,
    // ties included.
    const std::size_t rank = estimate.tallest == CharHeightEstimate::Tallest::Eleven ? 10 : heights.size() / 2;
    const int height = dominant_among_tallest(std::move(heights), rank).value_or(line.box.height());
    return estimate.least > 0 ? std::max(estimate.least, height) : height;
}

int headline_row(const Band& band, const Piece& piece) {
    const std::vector<int> rows =
        projection_profile(band.image, {piece.left, piece.top, piece.right, centre_y(piece)}, Profile::PerRow);
    // Searching backwards finds the topmost of equally full rows; base() points one past it.
    auto headline = std::max_element(rows.rbegin(), rows.rend()).base() - 1;
    const int fullest = *headline;
    // At a width of 40 the fullest row needs at least 31, and with 31 the barest row from the
    // middle up to it may have at most 15.
    if (100 * fullest <= 75 * piece.width() || fullest < 2 * *std::min_element(rows.begin(), headline + 1)) return 0;
    while (headline + 1 != rows.end() && 4 * headline[1] >= fullest) ++headline;
    // The rows start at the piece's middle, so the lower half is added: 20 rows and index 15 give
    // 35, counted from the piece's bottom.
    return static_cast<int>(std::ssize(rows) + (headline - rows.begin()));
}

int headline_height(const Band& band) {
    const int least = std::max(estimate_char_height(band, kTallCharacters), 20);
    std::vector<int> heights;
    for (const Line& line : band.lines) {
        for (const Piece& piece : line.pieces) {
            if (2 * piece.height() <= least || piece.height() >= 2 * piece.width() || band.touches_top_or_bottom(piece))
                continue;
            if (const int height = headline_row(band, piece); height > 0) heights.push_back(height);
        }
    }
    return dominant_height(heights).value_or(0);
}

LineStats::LineStats(const Band& band, const Line& measured) : line(measured) {
    Mean rows;
    std::vector<int> heights;
    for (const Piece& piece : pieces) {
        rows.add(centre_y(piece));
        heights.push_back(piece.height());
    }
    centre = rows.value();
    // The upper quartile keeps low marks from pulling the height down: of 8 pieces it is the third
    // tallest. The line must have a piece, or there is no element to read.
    const auto upper_quartile = heights.begin() + count / 4;
    std::ranges::nth_element(heights, upper_quartile, std::greater());
    height = band.is(ScriptClass::Thai) ? line_char_height(line) : *upper_quartile;
}

}  // namespace pg::ocr::region
