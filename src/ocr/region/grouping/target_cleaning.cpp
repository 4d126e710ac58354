// Removes from the chosen line what is not its text: rules, the edges of pictures, and what lies beyond a wide gap.

#include <cstdlib>

#include "ocr/region/grouping/grouping.h"
#include "ocr/region/grouping/measures.h"

namespace pg::ocr::region {
namespace {

using enum ScriptClass;

// Remove drops one piece only. RemoveFromHere ends the walk, so this piece and all to its right
// go. RemoveUpToHere drops this piece with everything kept so far, and the walk goes on.
enum class Verdict { Keep, Remove, RemoveFromHere, RemoveUpToHere };

constexpr Verdict remove_if(bool condition) {
    return condition ? Verdict::Remove : Verdict::Keep;
}

// Walks the line from the left, and judges each piece among those that were kept.
class Cleaner {
public:
    Cleaner(const Band& band, const Line& line, int size) : band_(band), line_(line), size_(size) {}

    // Good for one call per object, since kept_ and widest_gap_ are never reset. The line itself
    // stays untouched during the walk, because after() still reads from it.
    Pieces clean() {
        for (index_ = 0; index_ < line_.count(); ++index_) {
            const Piece& piece = line_.pieces[index_];
            const Verdict verdict = band_.has_stacked_marks() ? judge_with_marks(piece) : judge(piece);
            if (verdict == Verdict::RemoveFromHere) break;
            if (verdict == Verdict::RemoveUpToHere) kept_.clear();
            if (verdict == Verdict::Keep) kept_.push_back(piece);
        }
        return kept_;
    }

private:
    // The last piece kept, not the last one seen, so a gap spans whatever was removed in between.
    // The pointer holds only until kept_ changes.
    const Piece* before() const { return kept_.empty() ? nullptr : &kept_.back(); }
    const Piece* after() const { return line_.find(index_ + 1); }
    int gap_before(const Piece& piece) const { return before() ? piece.left - before()->right : 0; }
    int gap_after(const Piece& piece) const { return after() ? after()->left - piece.right : 0; }

    // Sizes are compared in tenths to stay in integers: with a size of 20, 15 tenths means higher
    // than 30.
    bool is_taller(const Piece& piece, int tenths) const { return 10 * piece.height() > tenths * size_; }
    bool fills_the_band() const { return band_.height < 3 * size_; }
    // In small print no gap is wide enough.
    bool is_wider(int gap, int tenths) const { return size_ > 20 && gap > tenths * size_ / 10; }

    // Arabic is exempt, since joined letters can be as long and flat as a rule. With a size of 20,
    // a Latin piece must be wider than 80, or wider than 60 when the text fills the band.
    bool is_rule(const Piece& piece) const {
        if (piece.width() < 6 * piece.height()) return false;
        if (band_.is(Devanagari)) return 2 * piece.height() < size_ && piece.width() > 3 * size_;
        return !band_.is(Arabic) && piece.width() > (fills_the_band() ? 3 : 4) * size_;
    }

    // The ends are those of the line's box as it was found, so removing a piece does not move them
    // inwards.
    bool is_post_at_an_end(const Piece& piece) const {
        const bool at_an_end = piece.left < line_.box.left + 2 * size_ || piece.right > line_.box.right - 2 * size_;
        return band_.has_joined_letters() && at_an_end && piece.height() > 3 * size_ &&
               2 * piece.width() < piece.height() && piece.height() >= line_.box.height() - 10;
    }

    // With a size of 20, a neighbour must be at least 17 high before an edge that is off by 11 or
    // more counts. A lower neighbour says too little about where the letters stand.
    bool is_foreign_to(const Piece& piece, const Piece& neighbour) const {
        const int offset = std::max(std::abs(piece.top - neighbour.top), std::abs(piece.bottom - neighbour.bottom));
        return gap_x(piece, neighbour) > size_ || (4 * size_ < 5 * neighbour.height() && size_ < 2 * offset);
    }

    // Only the first piece still standing and the last two of the line can be strays. A piece with
    // no neighbour has nothing to be compared with, and stays.
    bool is_stray_stroke(const Piece& piece) const {
        if (!is_taller(piece, fills_the_band() ? 13 : 15)) return false;
        if (!before()) return after() && is_foreign_to(piece, *after());
        return index_ + 2 >= line_.count() && is_foreign_to(piece, *before());
    }

    // At the left border a narrow piece goes even when it is low, provided that 4 or more separate
    // it from the next. With a size of 26 that means narrower than 20. The last piece has a gap of
    // 0 and so passes this test.
    bool is_cut_by_the_border(const Piece& piece, bool tall) const {
        if (piece.left > 0) return tall && (piece.right == band_.width - 1 || band_.touches_top_or_bottom(piece));
        return tall || (13 * piece.width() < 10 * size_ && gap_after(piece) >= 4);
    }

    // With a size of 30, a gap above 45 counts in the last fifth, and one above 60 for a piece
    // that starts past two thirds of the band.
    bool follows_wide_gap(const Piece& piece, bool counts_in_last_fifth = true) const {
        const int gap = gap_before(piece);
        return (counts_in_last_fifth && is_wider(gap, 15) && band_.in_right_fifth(piece)) ||
               (3 * piece.left > 2 * band_.width && is_wider(gap, 20));
    }

    // Rules and posts go first, so that they never become the neighbour from which a later gap is
    // measured.
    Verdict judge(const Piece& piece) {
        const bool tall = is_taller(piece, fills_the_band() ? 15 : 18);
        const bool thin = piece.height() >= (band_.is(Arabic) ? 10 : 6) * piece.width();
        if (is_rule(piece) || is_post_at_an_end(piece) || (thin && (tall || is_stray_stroke(piece))))
            return Verdict::Remove;

        const int gap = gap_before(piece);
        // Wide gaps in the middle show how loosely this line is set, and raise the bar for the
        // test below.
        if (band_.width < 5 * piece.left && 2 * piece.right < band_.width && is_wider(gap, 15))
            widest_gap_ = std::max(widest_gap_, gap);
        // If the middle had a gap of 50, a later one must reach 60. Only Japanese ends the line
        // here; other scripts keep the piece without asking about the border.
        if (10 * gap >= 12 * widest_gap_ && follows_wide_gap(piece))
            return band_.is(Japanese) ? Verdict::RemoveFromHere : Verdict::Keep;
        return remove_if(is_cut_by_the_border(piece, tall));
    }

    static bool are_on_different_rows(const Piece& a, const Piece& b) {
        return 2 * overlap_y(a, b) < lesser_height(a, b);
    }

    // Two letters of different lines, with room between them.
    bool is_a_break(const Piece* left, const Piece* right) const {
        return left && right && 3 * lesser_height(*left, *right) > 2 * size_ && right->left - left->right > size_ &&
               are_on_different_rows(*left, *right);
    }

    // Pieces that start in neither outer fifth are kept at once. On the right a lone post goes
    // only if something was kept before it, so it cannot be removed as the sole start of the line.
    Verdict judge_at_the_ends(const Piece& piece) const {
        const bool lone_post = is_taller(piece, 25) && 3 * piece.width() < piece.height() &&
                               (!before() || gap_before(piece) >= 2) && (!after() || gap_after(piece) > 1);
        if (band_.in_right_fifth(piece)) {
            if (is_taller(piece, 30) || (lone_post && before())) return Verdict::Remove;
            if (is_a_break(before(), &piece)) return Verdict::RemoveFromHere;
        } else if (piece.left < band_.width / 5) {
            if ((piece.right < band_.width / 5 && is_taller(piece, 30)) || lone_post) return Verdict::Remove;
            if (is_a_break(&piece, after())) return Verdict::RemoveUpToHere;
        }
        return Verdict::Keep;
    }

    // Thin pieces are judged by height alone and skip the tests for the ends. Whatever passes
    // still has to face the gap and the border.
    Verdict judge_with_marks(const Piece& piece) {
        if (is_rule(piece) || is_post_at_an_end(piece)) return Verdict::Remove;
        const bool thin = piece.height() >= 6 * piece.width();
        if (const Verdict verdict = thin ? remove_if(is_taller(piece, 18)) : judge_at_the_ends(piece);
            verdict != Verdict::Keep)
            return verdict;

        const int gap = gap_before(piece);
        if (band_.width < 5 * piece.left && 3 * piece.right < 2 * band_.width && size_ < 2 * gap)
            widest_gap_ = std::max(widest_gap_, gap);
        // With a size of 30 and an earlier gap of 60, a gap of 70 is still ordinary, but 75 is
        // not.
        const bool like_earlier_gaps = 10 * gap < 12 * widest_gap_ && gap < 25 * size_ / 10;
        const bool beyond_the_text =
            before() && follows_wide_gap(piece, band_.is(Thai) || are_on_different_rows(*before(), piece));
        // Just this piece is removed, but the next one is measured from the same kept neighbour,
        // so its gap is no narrower if it starts no further left.
        return remove_if((beyond_the_text && !like_earlier_gaps) || is_cut_by_the_border(piece, is_taller(piece, 24)));
    }

    const Band& band_;
    const Line& line_;
    const int size_;
    Pieces kept_;
    int index_ = 0;
    int widest_gap_ = 0;  // in the middle of the band
};

// The band's own measure comes first, then the line's, then the caller's. The floor of 20 also
// leaves is_wider() switched off, as that needs more than 20.
int devanagari_size(const Band& band, const Line& line, int char_height) {
    if (band.char_height >= 20) return band.char_height;
    const int own = line_char_height(line);
    return own >= 20 ? own : std::max(char_height, 20);
}

}  // namespace

// The target must already be the first line, and the band must not be empty. A size of 20 in a
// band 100 high with a line of at most 40 needs no cleaning; with stacked marks the limits are 200
// and 60.
void cleanTargetLine(Band& band, int char_height) {
    Line& line = band.lines.front();
    const int size = band.is(Devanagari) ? devanagari_size(band, line, char_height) : char_height;
    const bool small_and_tidy = band.has_stacked_marks() ? band.height >= 10 * size && 3 * size >= line.box.height()
                                                         : band.height >= 5 * size && 2 * size >= line.box.height();
    if (!small_and_tidy) line.pieces = Cleaner(band, line, size).clean();
}

}  // namespace pg::ocr::region
