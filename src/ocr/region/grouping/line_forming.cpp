/*
 * Parts the band's single line of pieces into chains, each of which becomes a line. The pieces are
 * sorted, merged where they stack and filtered at the right end, and the character height from
 * that filter then sets the limits for linking. Chains starts at the leftmost free piece and moves
 * on to the nearest level neighbour until none qualifies. A piece belongs to one chain only, so
 * the order in which chains are built decides who gets a contested piece.
 */
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "ocr/region/grouping/grouping.h"
#include "ocr/region/grouping/piece_merging.h"

namespace pg::ocr::region {
namespace {

// Straying from the row costs most.
int componentDistance(const Piece& a, const Piece& b) {
    // Centres 30 columns and 4 rows apart with heights that differ by 5 give 30 + 20 + 5 = 55.
    return std::abs(centre_x(a) - centre_x(b)) + 5 * std::abs(centre_y(a) - centre_y(b)) +
           std::abs(a.height() - b.height());
}

// One centre within the other's rows is enough, so a small mark beside a tall letter is level with
// it even if the letter's centre misses the mark.
bool are_level(const Piece& a, const Piece& b) {
    const auto centre_within = [](const Piece& one, const Piece& other) {
        return centre_y(one) > other.bottom && centre_y(one) < other.top;
    };
    return centre_within(a, b) || centre_within(b, a);
}

bool lie_side_by_side(const Piece& a, const Piece& b) {
    return std::abs(centre_x(a) - centre_x(b)) >= std::abs(centre_y(a) - centre_y(b));
}

// A chain of Arabic letters stops at a dot, and a chain of dots at a letter.
bool differ_too_much(const Piece& a, const Piece& b) {
    // The braces make minmax return values; its two-argument form would return references to
    // temporaries. A height of 7 goes with up to 105, one of 8 only with up to 40, and from 30 on
    // the limit is 100.
    const auto [shorter, taller] = std::minmax({a.height(), b.height()});
    return shorter >= 30 ? taller > 100 : taller > (shorter >= 8 ? 5 : 15) * shorter;
}

// Together the two may span at most 1.5 times the taller one, so 60 rows for heights of 40 and 30.
// If either is very thin, the gap is also limited, to three times the narrower width.
bool may_follow_in_arabic(const Piece& piece, const Piece& next) {
    if (2 * united(piece, next).span_y() > 3 * std::max(piece.height(), next.height())) return false;
    const bool stout = piece.height() <= 9 * piece.width() && next.height() <= 8 * next.width();
    return stout || next.left - piece.right <= 3 * std::min(piece.width(), next.width());
}

// Links each piece to its nearest neighbour on the right.
class Chains {
public:
    Chains(const Band& band, const Pieces& pieces, int char_height)
        : band_(band), pieces_(pieces), size_(char_height) {}

    // The one that starts furthest to the right comes first.
    std::vector<Line> lines() {
        std::vector<Line> found;
        for (int first = 0; first < count(); ++first) {
            if (chain_of_[first] != 0) continue;
            Line& chain = found.emplace_back();
            const int number = static_cast<int>(found.size());
            for (std::optional<int> at = first; at; at = nextNeighbour(*at)) {
                // Marked before the search for the next piece, which skips marked ones and, after
                // a small mark, looks for earlier members by this number. Numbers start at 1
                // because 0 means free.
                chain_of_[*at] = number;
                chain.pieces.push_back(pieces_[*at]);
            }
            chain.fit_box();
        }
        std::ranges::reverse(found);
        return found;
    }

private:
    int count() const { return static_cast<int>(pieces_.size()); }

    // Among the free pieces from `first` up to `end`.
    template <typename Test>
    std::optional<int> nearest_to(const Piece& anchor, int first, int end, Test allowed) const {
        std::optional<int> best;
        for (int i = first; i < end; ++i) {
            const Piece& piece = pieces_[i];
            if (chain_of_[i] != 0 || !are_level(anchor, piece) || !lie_side_by_side(anchor, piece) || !allowed(piece))
                continue;
            // On a tie the earlier piece, further to the left, stays.
            if (!best || componentDistance(anchor, piece) < componentDistance(anchor, pieces_[*best])) best = i;
        }
        return best;
    }

    std::optional<int> nextNeighbour(int at) const {
        const Piece& piece = pieces_[at];
        const bool arabic = band_.is(ScriptClass::Arabic);
        const bool capped = band_.has_stacked_marks() && band_.large_size() < 100 * size_;

        int end = arabic ? at + 1 : count();
        // Only Arabic gets into this loop, since elsewhere the end is already the count. It stops
        // at the first free, level piece of a very different height, and nothing from there on can
        // be linked.
        while (end < count() &&
               (chain_of_[end] != 0 || !are_level(piece, pieces_[end]) || !differ_too_much(piece, pieces_[end])))
            ++end;

        const std::optional<int> next = nearest_to(piece, at + 1, end, [&](const Piece& other) {
            // For heights of 30 and 40 the gap must stay under 120, or under 75 if capped with a
            // character height of 25.
            const int taller = std::max(piece.height(), other.height());
            return other.left - piece.right < 3 * (capped ? std::min(taller, size_) : taller) &&
                   (!arabic || may_follow_in_arabic(piece, other));
        });
        return !next && band_.is(ScriptClass::Japanese) && piece.height() <= 14 ? next_after_mark(at) : next;
    }

    // A comma or a small kana does not end the chain: it goes on from the last full character of the chain. Any other
    // piece far enough to the left ends the search.
    std::optional<int> next_after_mark(int at) const {
        const Piece& mark = pieces_[at];
        for (int i = at - 1; i >= 0; --i) {
            const Piece& before = pieces_[i];
            // A full character is over 20 high, or over two thirds of the size once that is more:
            // 30 for a size of 45. The upper limit of two sizes applies only to sizes over 20.
            const bool full = before.height() > (2 * size_ < 59 ? 20 : 2 * size_ / 3) &&
                              (size_ <= 20 || before.height() < 2 * size_) && chain_of_[i] == chain_of_[at];
            if (!full && before.right < mark.left - 3 * size_) break;
            if (!full) continue;
            // Level and distance are judged from the full character, but the gap runs from the
            // mark. With a size of 40 it must be under 40, or under 20 in the band's right fifth.
            return nearest_to(before, at + 1, count(), [&](const Piece& other) {
                return other.height() <= 2 * size_ &&
                       (band_.in_right_fifth(other) ? 2 : 1) * (other.left - mark.right) < size_;
            });
        }
        return std::nullopt;
    }

    const Band& band_;
    const Pieces& pieces_;
    const int size_;
    std::vector<int> chain_of_ = std::vector<int>(pieces_.size());  // 0 while free
};

}  // namespace

void formLines(Band& band) {
    Line& all = band.lines.front();
    all.sort();
    const auto premerge = band.is(ScriptClass::Arabic) ? premergeStackedArabic : premergeStacked;
    // Each call may bring new pieces over each other, so it is repeated until nothing merges.
    while (!band.has_stacked_marks() && premerge(all.pieces)) {
    }
    const int char_height = filterEdgeComponents(band, band.script);

    // The chains are complete before the assignment destroys the line that `all` refers to, so
    // `all` must not be used after this.
    band.lines = Chains(band, all.pieces, char_height).lines();
    for (Line& line : band.lines) line.mergeColumnRunsInLine();
}

}  // namespace pg::ocr::region
