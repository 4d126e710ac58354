// The right end of a band often shows the edge of the page or a finger.

#include <algorithm>

#include "ocr/region/grouping/grouping.h"
#include "ocr/region/grouping/measures.h"

namespace pg::ocr::region {
namespace {

using enum ScriptClass;

bool in_right_eighth(const Band& band, const Piece& piece) {
    return 7 * band.width < 8 * piece.left;
}

// Pieces are judged against the character height, and mostly near the right end; only the Thai
// limit of 3.5 heights holds anywhere. By the default rules with a size of 20, a piece in the
// right fifth is outsize if it is over 40 high, or over 40 wide and under 12 high.
bool is_outsize(const Band& band, const Piece& piece, ScriptClass rules, int size) {
    const int width = piece.width(), height = piece.height();
    const bool in_fifth = band.in_right_fifth(piece), in_eighth = in_right_eighth(band, piece);
    const bool bar = width > 2 * size && 10 * height < 6 * size;
    const bool long_bar = width > 3 * size && 10 * height < 4 * size;
    const bool post = 10 * height > 15 * size && 2 * width < height;
    switch (rules) {
        case Thai: return (in_fifth && (height > 3 * size || bar)) || 10 * height > 35 * size;
        case Arabic: return (in_fifth && (height > 2 * size || long_bar)) || (in_eighth && post);
        case Devanagari:
            return (in_fifth &&
                    (10 * height > 25 * size || long_bar || (width > 2 * size && 10 * height < 2 * size))) ||
                   (in_eighth && post);
        default:
            return (in_fifth && (height > 2 * size || bar)) ||
                   (rules != Korean && in_eighth && 125 * size < 100 * height && 14 * width < 10 * height);
    }
}

// Far beyond the last word.
bool is_stray(const Band& band, const Piece& piece, const Pieces& before, int size) {
    if (before.empty() || !in_right_eighth(band, piece)) return false;
    const auto word =
        std::find_if(before.rbegin(), before.rend(), [=](const Piece& other) { return 2 * other.height() > size; });
    // The gap counts from the last kept piece or the last one over half the character height,
    // whichever reaches further right. With a size of 20, it must exceed 80.
    return piece.left - std::max(before.back().right, word == before.rend() ? 0 : word->right) > 4 * size;
}

bool text_is_large(const Band& band, ScriptClass rules, int size) {
    if (rules == Arabic || rules == Devanagari) return band.height < 5 * size;
    return band.large_size() < 100 * size && (rules != Thai || size >= 20);
}

}  // namespace

// Works on the band's first line alone, so it belongs where that line still holds all pieces. If
// the text is not large for the band, the pieces stay and only the size is answered.
int filterEdgeComponents(Band& band, ScriptClass rules) {
    const int size = estimate_char_height(band, rules == Thai ? kThaiLetters : kTallCharacters);
    if (rules == Thai) band.char_height = size;
    if (!text_is_large(band, rules, size)) return size;

    Line& line = band.lines.front();
    // The search for strays looks back at the pieces kept so far, so they must come from left to
    // right.
    if (rules == Devanagari) line.sort();
    Pieces kept;
    for (int i = 0; i < line.count(); ++i) {
        const Piece &piece = line.pieces[i], *next = line.find(i + 1);
        // A wide gap before a piece in the last fifth ends Japanese text: the piece at hand is
        // kept even if outsize, and all after it go. For a size of 30 the gap must exceed 45.
        const bool ends_the_text = rules == Japanese && next && size > 20 && next->left > 4 * band.width / 5 &&
                                   next->left - piece.right > 3 * size / 2;
        const bool unwanted =
            is_outsize(band, piece, rules, size) || (rules == Devanagari && is_stray(band, piece, kept, size));
        if (ends_the_text || !unwanted) kept.push_back(piece);
        if (ends_the_text) break;
    }
    line.pieces = std::move(kept);
    return size;
}

}  // namespace pg::ocr::region
