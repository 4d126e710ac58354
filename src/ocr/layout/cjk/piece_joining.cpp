/*
 * Estimates the typical character size of a line and then puts broken characters together.
 * estimateCharSize() sorts the characters by their bottom edges, which the later searches for
 * neighbours rely on, and reads the size from two histograms. join_character_pieces() joins pieces
 * that lie side by side or stacked and form a plausible character, then absorbs those that
 * overlap. Each join grows a box and may raise the estimate's `tallest`, which limits the later
 * searches.
 */
#include "ocr/layout/cjk/cjk_page.h"

#include <cstdlib>

namespace pg::ocr::layout {
namespace {

// The sizes of one side of the components, in bins of three pixels, and the bin that is taken as typical.
class SideHistogram {
public:
    void add(int size) {
        // Sizes up to 449 are counted, as 449 / 3 is the last bin.
        if (size / 3 > kLastBin) return;
        ++counts_[size / 3];
        sums_[size / 3] += size;
    }

    // False when no component is as large as a character.
    bool choose_commonest() {
        if (!choose_from(kFirstBin)) return false;
        // The last bin is no believable character size, so the first one stands in.
        if (chosen_ == kLastBin) chosen_ = kFirstBin;
        return true;
    }
    // Without a filled bin further up the choice stays as it is.
    void choose_larger() { choose_from(chosen_ + 1); }

    // The mean of the real sizes in the bin, so 30, 31 and 32 give 31; an empty bin gives 15.
    int typical() const { return counts_[chosen_] > 0 ? sums_[chosen_] / counts_[chosen_] : 3 * kFirstBin; }

private:
    static constexpr int kFirstBin = 5;
    static constexpr int kLastBin = 149;

    bool choose_from(int first) {
        int most = 0;
        // Runs downwards and replaces the choice only for a higher count, so on a tie the larger
        // size wins.
        for (int bin = kLastBin; bin >= first; --bin) {
            if (counts_[bin] <= most) continue;
            most = counts_[bin];
            chosen_ = bin;
        }
        return most > 0;
    }

    std::array<int, kLastBin + 1> counts_{};
    std::array<int, kLastBin + 1> sums_{};
    int chosen_ = kFirstBin;
};

bool is_elongated(const LayoutRect& box) {
    return !within_ratio(box.width(), box.height(), 11);
}

// The ratios of width to height differ by at most 0.15.
bool has_shape(const LayoutRect& box, std::int64_t width, std::int64_t height) {
    // Multiplied out, so no division rounds. Against 30 by 30, a box of 33 by 30 passes with 9000
    // <= 13500, and one of 36 by 30 fails with 18000.
    return 100 * std::abs(box.width() * height - box.height() * width) <= 15 * height * box.height();
}

// One of the two must be elongated, as a stroke is. Together they must keep the direction of the
// piece, lie close and have the shape of a typical character. `partner.node` must not be null.
bool makes_a_character(const LayoutRect& piece, const Neighbour& partner, const Neighbours& around,
                       const CjkSizeEstimate& estimate) {
    const LayoutRect& other = partner.node->box;
    if (!is_elongated(piece) && !is_elongated(other)) return false;
    const LayoutRect whole = united(piece, other);
    const bool keeps_its_way = piece.width() > piece.height()
                                   ? whole.width() >= whole.height() && whole.width() <= 3 * estimate.width
                                   : whole.height() >= whole.width() && whole.height() <= 3 * estimate.height;
    const bool large = 10 * longer_side(piece) > 14 * estimate.size();
    // At a typical width of 30 the gap may be up to 6, and the whole up to 45 high unless the
    // piece is large already.
    if (!keeps_its_way || 10 * partner.gap > 2 * estimate.width ||
        (!large && 10 * whole.height() > 15 * estimate.width) || !within_ratio(piece.height(), other.height(), 50))
        return false;
    if (has_shape(whole, estimate.width, estimate.height)) return true;

    // In a headline of another typeface, a neighbour as wide is the better model.
    const LayoutRect* model = nullptr;
    for (const Neighbour& neighbour : around.all()) {
        if (!neighbour.node || neighbour.node == partner.node) continue;
        const int width = neighbour.node->box.width();
        // The whole is 0.8 to 1.2 times as wide as the model: 40 to 60 for a model of 50. If
        // several fit, the last in the order of all() is used.
        if (8 * width <= 10 * whole.width() && 10 * whole.width() <= 12 * width) model = &neighbour.node->box;
    }
    return model && has_shape(whole, model->width(), model->height());
}

void absorb(NodePool& pool, LayoutNode& character, LayoutNode& piece, CjkSizeEstimate& estimate) {
    character.box = united(character.box, piece.box);
    // The searches measure their reach by `tallest`, so it must keep up with the grown box.
    estimate.tallest = std::max(estimate.tallest, character.box.height());
    pool.freeChar(&piece);
}

bool tryJoinNeighbour(NodePool& pool, LayoutNode& character, CjkSizeEstimate& estimate) {
    // Searched anew for each join, because the box has grown and a freed piece must not be used
    // again. Each join removes one character, so the caller's loop ends.
    const Neighbours around = findNearestNeighbours(character, estimate, Search::Any);
    for (const Neighbour& neighbour : around.all()) {
        if (!neighbour.node || !makes_a_character(character.box, neighbour, around, estimate)) continue;
        absorb(pool, character, *neighbour.node, estimate);
        return true;
    }
    return false;
}

void joinBrokenChars(NodePool& pool, LayoutNode& line, CjkSizeEstimate& estimate) {
    for (LayoutNode& character : children(line))
        while (tryJoinNeighbour(pool, character, estimate)) continue;
}

// None when there are more than ten: that is a picture.
std::vector<LayoutNode*> intersecting_pieces(LayoutNode& character, int tallest) {
    std::vector<LayoutNode*> pieces;
    const auto offer = [&](LayoutNode* other) {
        if (other != &character && intersects(other->box, character.box)) pieces.push_back(other);
    };
    LayoutNode* forward = character.parent->firstChild;
    // Bottom edges rise along the list, so a node whose bottom lies more than `tallest` below the
    // character's cannot reach up to it, and the walk back may end there.
    if (character.box.bottom - forward->box.bottom > tallest) {
        for (LayoutNode* other = character.prev; other && character.box.bottom - other->box.bottom <= tallest;
             other = other->prev)
            offer(other);
        forward = character.next;
    }
    for (; forward && forward->box.top <= character.box.bottom; forward = forward->next) offer(forward);
    if (pieces.size() > 10) pieces.clear();
    return pieces;
}

bool belongs_in(const LayoutRect& piece, const LayoutRect& character, bool only_piece) {
    const bool unlike = !within_ratio(shorter_side(piece), shorter_side(character), 40);
    const bool covered = coverClass(character, piece, 50, false) == Overlap::Covered;
    // A piece of quite another size that is not covered is taken only if it is the sole one and
    // shorter than the character.
    if (unlike && !covered && (!only_piece || longer_side(character) <= longer_side(piece))) return false;
    const LayoutRect whole = united(piece, character);
    // The whole must stay under twice the larger of the two: with a width of 30, 59 passes and 60
    // does not.
    return whole.width() / 2 < std::max(piece.width(), character.width()) &&
           whole.height() / 2 < std::max(piece.height(), character.height());
}

bool absorbPieces(NodePool& pool, LayoutNode& character, CjkSizeEstimate& estimate) {
    const std::vector<LayoutNode*> pieces = intersecting_pieces(character, estimate.tallest);
    const auto belongs = [&](const LayoutNode* piece) {
        return !piece->freed && belongs_in(piece->box, character.box, pieces.size() == 1);
    };
    bool absorbed = false;
    // Starts over after each absorption, since the larger box may now take a piece it refused
    // before. Absorbed pieces remain in the list and are recognised by `freed`.
    for (auto piece = std::ranges::find_if(pieces, belongs); piece != pieces.end();
         piece = std::ranges::find_if(pieces, belongs)) {
        absorb(pool, character, **piece, estimate);
        absorbed = true;
    }
    return absorbed;
}

bool absorbOverlaps(NodePool& pool, LayoutNode& line, CjkSizeEstimate& estimate) {
    const int count_before = pool.char_count();
    // Pieces are gathered again after each success, as the grown box may touch others.
    for (LayoutNode& character : children(line))
        while (absorbPieces(pool, character, estimate)) continue;
    return pool.char_count() < count_before;
}

}  // namespace

CjkSizeEstimate estimateCharSize(const CjkPage& page, LayoutNode& line) {
    sortChildrenByBottom(line, page.height);
    CjkSizeEstimate estimate;
    SideHistogram widths;
    SideHistogram heights;
    for (const LayoutNode& character : children(line)) {
        const LayoutRect& box = character.box;
        // On a page 1800 wide, components narrower than 4 pixels are ignored, so that dust does
        // not sway the counts.
        if (page.width >= 1000 && (450 * box.width() < page.width || 450 * box.height() < page.height)) continue;
        estimate.tallest = std::max(estimate.tallest, box.height());
        widths.add(box.width());
        heights.add(box.height());
    }
    // The estimate then keeps its initial width and height, but `tallest` is already measured.
    if (!widths.choose_commonest() || !heights.choose_commonest()) return estimate;

    // Characters are about square, so a much smaller side is that of their pieces.
    for (int correction = 0; correction < 6; ++correction) {
        // Heights of 18 against widths of 40 are raised, as 36 < 40. Widths are raised when they
        // are under two thirds of the heights.
        if (2 * heights.typical() < widths.typical())
            heights.choose_larger();
        else if (3 * widths.typical() < 2 * heights.typical())
            widths.choose_larger();
    }
    estimate.width = widths.typical();
    estimate.height = heights.typical();
    return estimate;
}

void join_character_pieces(NodePool& pool, LayoutNode& line, CjkSizeEstimate& estimate) {
    joinBrokenChars(pool, line, estimate);
    // A character that has absorbed an overlapping piece may now fit a neighbour that was refused
    // in the first round.
    if (absorbOverlaps(pool, line, estimate)) joinBrokenChars(pool, line, estimate);
}

}  // namespace pg::ocr::layout
