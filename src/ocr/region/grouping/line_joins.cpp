// Parts of a line that a long dash, or a wide word space, keeps apart.

#include <algorithm>

#include "ocr/region/grouping/grouping.h"
#include "ocr/region/grouping/measures.h"

namespace pg::ocr::region {
namespace {

// Whether the dash lies in the lower half of the first full character of the range.
template <typename Iterator>
bool is_level_with_text(const Piece& dash, Iterator first, Iterator end, int full_size, int size) {
    const Iterator character =
        std::find_if(first, end, [=](const Piece& piece) { return 2 * piece.height() > full_size; });
    return character != end && 2 * dash.top < character->top + character->bottom &&
           4 * (character->bottom - dash.top) <= size;
}

bool spans(const Piece& dash, int gap) {
    return dash.width() > 5 * dash.height() && 7 * gap < 10 * dash.width();
}

// The right line begins with the dash, or the left one ends with it.
bool meet_at_a_dash(const LineStats& left, const LineStats& right) {
    const int size = std::min(left.height, right.height);
    const auto is_dash = [=](const Piece& dash, int gap) {
        return 10 * dash.height() < 3 * size && dash.width() > 2 * size && spans(dash, gap);
    };
    const Pieces &a = left.pieces, &b = right.pieces;
    return (b.size() > 1 && is_dash(b.front(), b[1].left - left.box.right) &&
            is_level_with_text(b.front(), b.begin() + 1, b.end(), left.height, right.height)) ||
           (a.size() > 1 && is_dash(a.back(), right.box.left - a[a.size() - 2].right) &&
            is_level_with_text(a.back(), a.rbegin() + 1, a.rend(), left.height, left.height));
}

bool isDashBridge(const Piece& dash, const LineStats& left, const LineStats& right) {
    const bool between = dash.left > left.box.right - left.height / 5 && dash.right < right.box.left + right.height / 5;
    if (!between || 2 * dash.height() >= std::min(left.height, right.height) ||
        !spans(dash, right.box.left - left.box.right) || dash.top >= std::min(left.box.top, right.box.top))
        return false;
    return is_level_with_text(dash, right.pieces.begin(), right.pieces.end(), right.height, right.height) ||
           is_level_with_text(dash, left.pieces.rbegin(), left.pieces.rend(), left.height, left.height);
}

bool are_joined_by_a_dash(const Band& band, const LineStats& left, const LineStats& right) {
    const auto [smaller, larger] = std::minmax(left.height, right.height);
    const int gap = gap_x(left.box, right.box) - 1;
    if (smaller < 20 || lesser_height(left.box, right.box) < 20 || larger >= 2 * smaller ||
        2 * (overlap_y(left.box, right.box) + 1) <= smaller)
        return false;
    if (gap < 2 * smaller) return meet_at_a_dash(left, right);

    const auto bridges = [&](const Piece& dash) { return isDashBridge(dash, left, right); };
    const auto is_lone_bridge = [&](const Line& line) { return line.count() == 1 && bridges(line.pieces.front()); };
    return (gap > 2 * smaller && std::ranges::any_of(band.lines, is_lone_bridge)) ||
           (gap > 2 * larger && std::ranges::any_of(band.dashes, bridges));
}

// A short first word, near the band's left end, and the rest of its line.
bool are_deva_words(const Band& band, const LineStats& left, const LineStats& right) {
    if (2 * std::min(left.height, right.height) < band.char_height || left.height >= 2 * right.height ||
        left.count >= right.count ||
        8 * lesser_height(left.box, right.box) >= 10 * (overlap_y(left.box, right.box) + 1))
        return false;
    if (left.box.left <= 0 || 4 * left.box.left >= band.width || gap_x(left.box, right.box) >= 8 * right.height)
        return false;

    const auto is_letter = [&](const Piece& piece) { return 10 * piece.height() > 6 * left.height; };
    const auto last = std::find_if(left.pieces.rbegin(), left.pieces.rend(), is_letter);
    const auto first = std::ranges::find_if(right.pieces, is_letter);
    return last != left.pieces.rend() && first != right.pieces.end() &&
           7 * lesser_height(*last, *first) < 10 * (overlap_y(*last, *first) + 1);
}

// `merge_columns` also makes one piece of those that then stand over each other. A line is judged by the height and
// count of pieces that it had before it took any other, though by its box and pieces as they are.
void join_lines_apart(Band& band, bool (*belong_together)(const Band&, const LineStats& left, const LineStats& right),
                      bool merge_columns) {
    for (Line& line : band.lines) {
        if (line.gone()) continue;
        const LineStats own(band, line);
        for (Line& other : band.lines) {
            if (&other == &line || other.gone() || gap_x(line.box, other.box) < 2) continue;
            const LineStats others(band, other);
            if (!(line.box.left < other.box.left ? belong_together(band, own, others)
                                                 : belong_together(band, others, own)))
                continue;
            line.take(other);
            if (merge_columns) line.mergeColumnRunsInLine();
        }
    }
}

}  // namespace

void joinAcrossDash(Band& band) {
    join_lines_apart(band, are_joined_by_a_dash, true);
}

void joinDevaWords(Band& band) {
    join_lines_apart(band, are_deva_words, false);
}

}  // namespace pg::ocr::region
