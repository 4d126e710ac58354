/*
 * Reduces a line to a few numbers for either end, and a band to one mean height. The constructor
 * first drops cutting crumbs, then takes heights from halves and rows from thirds, and swaps the
 * ends last for text read from the right. is_half_debris relies on the counts left behind by this,
 * which stay 0 for the halves of a short line.
 */
#include "ocr/region/grouping/line_profile.h"

#include <cstdlib>

#include "ocr/core/mean.h"
#include "ocr/region/grouping/measures.h"

namespace pg::ocr::region {
namespace {

// The limit counts kept pieces from the left, so in a longer line the far end describes the last
// ones recorded.
constexpr std::size_t kMostPieces = 300;

// Without the crumbs that cutting a Devanagari word leaves.
Pieces recorded_pieces(const Band& band, const Line& line) {
    Pieces pieces;
    for (int i = 0; i < line.count() && pieces.size() < kMostPieces; ++i) {
        const Piece &piece = line.pieces[i], *before = line.find(i - 1), *after = line.find(i + 1);
        const bool was_cut = (before && before->right == piece.left) || (after && after->left == piece.right);
        if (!band.is(ScriptClass::Devanagari) || !was_cut || !piece.fits_in(14)) pieces.push_back(piece);
    }
    return pieces;
}

template <typename Test>
Pieces select(Pieces pieces, Test wanted) {
    std::erase_if(pieces, [&](const Piece& piece) { return !wanted(piece); });
    return pieces;
}

LineProfile::End measure_heights(const Pieces& pieces) {
    LineProfile::End end{.count = static_cast<int>(pieces.size())};
    std::vector<int> heights;
    for (const Piece& piece : pieces) {
        // At a height of 30, widths from 12 to 60 pass. The rest still count in end.count.
        if (2 * piece.height() < piece.width() || 25 * piece.width() < 10 * piece.height()) continue;
        heights.push_back(std::min(piece.height(), 299));
        end.small += piece.height() <= 14;
    }
    end.mode = dominant_height(heights).value_or(1);
    return end;
}

// The mean row, without the outliers.
int typical_centre(const Pieces& pieces) {
    Mean rough, deviation, typical;
    for (const Piece& piece : pieces) rough.add(centre_y(piece));
    const auto off = [&](const Piece& piece) { return std::abs(centre_y(piece) - rough.value()); };
    // With centres of 50 five times and 110 once, the mean is 60 and the mean deviation about 17,
    // so 110 is left out and the result is 50.
    for (const Piece& piece : pieces) deviation.add(off(piece));
    for (const Piece& piece : pieces)
        if (off(piece) <= 2 * deviation.value()) typical.add(centre_y(piece));
    return typical.value_or(rough.value());
}

}  // namespace

LineProfile::LineProfile(const Band& band, const Line& line, bool from_the_right) {
    const Pieces pieces = recorded_pieces(band, line);
    const LayoutRect& box = line.box;
    count = static_cast<int>(pieces.size());
    mode = near.mode = far.mode = measure_heights(pieces).mode;

    if (count >= 10) {
        const int middle = box.left + box.width() / 2;
        near = measure_heights(select(pieces, [=](const Piece& piece) { return piece.left < middle; }));
        far = measure_heights(select(pieces, [=](const Piece& piece) { return piece.left > middle; }));
        // In a band 80 high, this is a lone piece over 60 high while the near mode is under 40. A
        // mode of 1 then keeps it from raising modeMax.
        const bool ends_in_a_blot =
            far.count == 1 && near.count >= 4 && 3 * band.height < 4 * far.mode && 2 * near.mode < band.height;
        if (ends_in_a_blot) far.mode = 1;
    }
    const auto in_left_third = [&](const Piece& piece) { return piece.left < box.left + box.width() / 3; };
    near.centre = typical_centre(select(pieces, in_left_third));
    far.centre = typical_centre(select(pieces, [&](const Piece& piece) {
        return !in_left_third(piece) && piece.right > box.right - box.width() / 3;
    }));
    // The swap comes last, since near means left in everything above.
    if (from_the_right) std::swap(near, far);
}

bool LineProfile::is_half_debris(int size) const {
    // For a size of 40 and 12 pieces, the line's mode must be at most 29, and one half must hold
    // at least 4 pieces with a mode of at most 19.
    const auto is_debris = [&](const End& end) { return 2 * end.mode < size && count < 4 * end.count; };
    return 4 * mode < 3 * size && (is_debris(near) || is_debris(far));
}

int band_char_height(const Band& band, int least) {
    Mean all, characters;
    for (const Line& line : band.lines) {
        for (const Piece& piece : line.pieces) {
            all.add(piece.height());
            if (piece.height() > least && 10 * piece.width() < 15 * piece.height()) characters.add(piece.height());
        }
    }
    return characters.value_or(all.value());
}

}  // namespace pg::ocr::region
