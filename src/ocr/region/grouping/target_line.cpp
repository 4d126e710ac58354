// Of the band's lines, the wide one with proper characters whose start lies nearest to the centre line is the target.

#include <cstdlib>
#include <optional>

#include "ocr/core/language_profile.h"
#include "ocr/region/grouping/grouping.h"
#include "ocr/region/grouping/line_profile.h"

namespace pg::ocr::region {
namespace {

// The row of the line's first proper character.
int anchor_row(const Line& line, const LineProfile& profile, int size, bool from_the_right) {
    // The line must have at least one piece, as the first is read unchecked. From the right, the
    // start is the piece that reaches furthest, which need not be the last in the list.
    const int step = from_the_right ? -1 : 1;
    const auto first = from_the_right ? std::ranges::max_element(line.pieces, {}, &Piece::right) : line.pieces.begin();
    int row = centre_y(*first);
    // With a size of 20, a first piece between 10 and 60 high settles the row at once.
    if (first->height() <= 3 * size && 2 * first->height() >= size) return row;

    const auto off = [&](int y) { return std::abs(y - profile.near.centre); };
    // The search covers only the first quarter of the line's width, so that a sloping line is
    // still measured near its start.
    for (int i = static_cast<int>(first - line.pieces.begin()) + step; line.find(i); i += step) {
        const Piece& piece = line.pieces[i];
        if ((from_the_right ? line.box.right - piece.right : piece.left - line.box.left) > line.box.width() / 4) break;
        const bool proper = piece.height() < 3 * size && 2 * piece.height() > size;
        // A proper piece a full size or more away from the centre is passed over, and does not
        // serve as a fallback either.
        if (proper && off(centre_y(piece)) < size) return centre_y(piece);
        // Specks and oversized pieces only move the fallback row, and only towards the centre of
        // the near end.
        if (!proper && off(centre_y(piece)) < off(row)) row = centre_y(piece);
    }
    return row;
}

// The base is built before the members, so anchor_row() can already read the profile through
// *this. The offsets need near, far and anchor, so anchor must stay declared above anchor_offset.
struct Candidate : LineProfile {
    Candidate(const Band& band, const Line& own, int size, bool from_the_right)
        : LineProfile(band, own, from_the_right),
          line(&own),
          box(own.box),
          anchor(anchor_row(own, *this, size, from_the_right)),
          near_offset(std::abs(near.centre - band.height / 2)),
          far_offset(std::abs(far.centre - band.height / 2)),
          anchor_offset(std::abs(anchor - band.height / 2)) {}

    // Points into band.lines, and keep_winner() recognises the winner by this address. The list
    // must not be sorted or resized while a candidate lives.
    const Line* line;
    LayoutRect box;
    int anchor;
    // From the band's centre line.
    int near_offset;
    int far_offset;
    int anchor_offset;
};

// A line against the best so far, which starts no further to the right.
class Challenge {
public:
    // Keeps references to the band and both candidates, so it must not outlive the comparison.
    Challenge(const Band& band, Reading reading, int size, const Candidate& best, const Candidate& line)
        : band_(band), reading_(reading), size_(size), best_(best), line_(line) {}

    // The first two tests ask whether the line is real text at all. Only then does the rule of the
    // language decide on position.
    bool succeeds() const {
        if (!is_serious() || !is_substantial()) return false;
        const bool by_both_ends = profile_of(band_.language).camera_line == CameraLineRule::ByBothEnds;
        return by_both_ends ? wins_by_both_ends() : wins_by_anchor();
    }

private:
    // In a band 1000 wide: wider than 300, and starting left of 500.
    bool is_wide_from_the_left() const { return 3 * band_.width < 10 * width_ && 2 * left_ < band_.width; }
    bool is_further_at_an_end() const {
        return best_.near_offset < line_.near_offset || best_.far_offset < line_.far_offset;
    }
    bool outgrows_specks() const { return best_.modeMax() < 20 && band_.height < 4 * line_.mode; }

    // Without proper characters, a line must be wide and nearer to the centre line at both ends.
    // With a size of 30 that means by at least 10 at each.
    bool is_serious() const {
        if (line_.has_characters_of(size_) || (best_.mode < line_.mode && 6 * best_.mode < band_.height)) return true;
        return is_wide_from_the_left() && best_.near_offset - size_ / 3 >= line_.near_offset &&
               best_.far_offset - size_ / 3 >= line_.far_offset;
    }

    // Any one sign of bulk is enough. A line with none must be no further off at either end, and
    // then be wide from the left or stand on a row of its own.
    bool is_substantial() const {
        const int best_width = best_.box.width();
        if (band_.width < 2 * width_ || width_ >= best_width || width_ > 250 || line_.count > 9 ||
            (4 * width_ >= 3 * best_width && best_.mode < line_.mode) ||
            (outgrows_specks() && 2 * line_.mode < band_.height))
            return true;
        if (is_further_at_an_end()) return false;
        return is_wide_from_the_left() ||
               (width_ >= 2 * size_ && 2 * overlap_y(best_.box, line_.box) < lesser_height(best_.box, line_.box));
    }

    // The challenger must be nearer at one end at least, or four times as wide and not start in
    // the right half. Even then a best that is not slight may hold its place.
    bool wins_by_both_ends() const {
        const bool better_somewhere = line_.near_offset < best_.near_offset || line_.far_offset < best_.far_offset ||
                                      (width_ >= 4 * best_.box.width() && !in_right_half_);
        if (!better_somewhere || (!best_is_slight() && line_.box.right >= best_.box.left && best_holds_its_place()))
            return false;
        // In a band 800 wide, text read from the right must reach column 400, and text read from
        // the left must start no later than that.
        return reading_.either_direction ||
               (reading_.from_the_right ? 2 * line_.box.right >= band_.width : !in_right_half_);
    }

    // A few specks, or a fragment of the same line.
    bool best_is_slight() const {
        // A challenger that starts past the left third cannot make the best look slight.
        if (!in_left_third_) return false;
        if (outgrows_specks()) return true;
        // More than 9 in count, and an anchor nearer to the centre line than to either border: in
        // a band 100 high, rows 26 to 74.
        const bool long_and_central = line_.count > 9 && line_.anchor_offset < line_.anchor &&
                                      line_.anchor_offset < std::abs(line_.anchor - band_.height);
        return best_.count <= 9 && 2 * best_.box.width() < band_.width &&
               (3 * best_.mode < 4 * line_.mode || std::abs(line_.near.mode - best_.mode) <= 4 || long_and_central);
    }

    // True lets the best survive although the challenger is nearer at some end. The early return
    // covers a best with sizeable characters that ends before the challenger starts, and one with
    // the closer anchor when the challenger starts past the left third.
    bool best_holds_its_place() const {
        if ((best_.box.right < left_ && 3 * size_ < 4 * best_.mode) ||
            (left_ >= best_.box.left && !in_left_third_ && best_is_closer_))
            return true;

        // How much taller the challenger's characters are, at each end.
        const int near = line_.near.mode - best_.near.mode, far = line_.far.mode - best_.far.mode;
        // Tolerance for differing character heights: 5 below a size of 36, 6 at 36 and 10 at 60.
        const int slack = size_ < 36 ? 5 : size_ / 6;
        const bool no_taller =
            near <= slack && (near < -slack || far <= slack || (line_.count < 2 * slack && in_right_half_));
        // With a slack of 5, the challenger is 1 to 9 lower at the near end but more than 15
        // higher at the far end. Such a line is not dismissed for being no taller at its start.
        const bool grows_along = near < 0 && near > -2 * slack && far > 3 * slack &&
                                 (line_.far.mode >= 2 * slack + best_.near.mode || !best_is_closer_);
        return is_further_at_an_end() && no_taller && (best_is_closer_ || !in_left_third_ || far < -2 * slack) &&
               !grows_along;
    }

    // The closer anchor normally wins. A closer best loses only when it is not credible, and a
    // closer challenger only when it is cut by a border or starts too far right.
    bool wins_by_anchor() const {
        if (best_.count >= 3 && line_.mode < best_.mode && line_.is_half_debris(size_)) return false;
        if (best_is_closer_) return line_.box.right < best_.box.left || !closer_best_is_credible();

        // Rows count upwards, so a greater anchor lies higher. A challenger more than a size above
        // the best that reaches the top border loses, unless the best itself lies near the bottom.
        const bool cut_by_the_top =
            best_.anchor < line_.anchor - size_ && line_.box.top > band_.height - 5 && best_.box.bottom > size_;
        const bool cut_by_the_bottom =
            best_.anchor > line_.anchor + size_ && line_.box.bottom <= 4 && best_.box.top < band_.height - size_;
        // From the right half, a challenger must be no further off at either end and start within
        // five sizes of the best.
        return !cut_by_the_top && !cut_by_the_bottom &&
               (!in_right_half_ || (!is_further_at_an_end() && left_ - best_.box.left < 5 * size_));
    }

    // Doubt arises only when the challenger starts in the left third, lies away from the borders
    // and is more than twice as wide as the best.
    bool closer_best_is_credible() const {
        const int best_width = best_.box.width(), centre = line_.near.centre;
        const bool near_an_edge = line_.near_offset >= std::min(centre, std::abs(centre - band_.height));
        if (near_an_edge || !in_left_third_ || 2 * best_width >= width_) return true;

        const bool same_row = lesser_height(best_.box, line_.box) < 2 * overlap_y(best_.box, line_.box);
        // On the same row, a short best or one that starts close by is taken for a fragment of the
        // challenger's own text.
        if (same_row && (best_width < 5 * size_ || left_ - best_.box.left < 5 * size_)) return false;
        return 2 * std::max(best_.near.mode, best_.far.mode) >= size_ || best_.count > 2 || best_width >= 6 * size_ ||
               10 * best_.box.height() >= 8 * size_;
    }

    const Band& band_;
    const Reading reading_;
    const int size_;
    const Candidate& best_;
    const Candidate& line_;
    // These are initialised in the order of declaration, so left_ must come before the flags that
    // are computed from it.
    const int left_ = line_.box.left;
    const int width_ = line_.box.width();
    const bool in_left_third_ = 3 * left_ < band_.width;
    const bool in_right_half_ = band_.width < 2 * left_;
    const bool best_is_closer_ = best_.anchor_offset < line_.anchor_offset;
};

// Arabic is judged at the middle of the line, since it starts at neither end of the band.
struct ArabicCandidate : LineProfile {
    // The middle is the piece whose left edge lies nearest to the centre of the box. The line must
    // not be empty.
    ArabicCandidate(const Band& band, const Line& own) : LineProfile(band, own), line(&own), box(own.box) {
        const auto middle = std::ranges::min_element(
            own.pieces, {}, [&](const Piece& piece) { return std::abs(piece.left - centre_x(box)); });
        const int index = static_cast<int>(middle - own.pieces.begin());
        anchor = centre_y(*middle);
        // Each neighbour is averaged in turn, so the later one weighs half. A middle at row 40
        // with neighbours at 44 and 50 gives 42 and then 46. Pieces no higher than a tenth of the
        // box, such as dots, are left out.
        for (const Piece* beside : {own.find(index + 1), own.find(index - 1)})
            if (beside && beside->height() > box.height() / 10) anchor = (anchor + centre_y(*beside)) / 2;

        const auto count_where = [&](auto test) { return static_cast<int>(std::ranges::count_if(own.pieces, test)); };
        // Pieces within 2 rows of the line's own edge count as lying on the border, but only if
        // that edge is within 10 rows of it.
        const int on_bottom =
            box.bottom <= 10 ? count_where([&](const Piece& piece) { return piece.bottom <= box.bottom + 2; }) : 0;
        const int on_top =
            box.top >= band.height - 10 ? count_where([&](const Piece& piece) { return piece.top >= box.top - 2; }) : 0;
        at_the_edge = box.bottom <= 10 ? on_bottom : on_top;
        // Of 12 pieces more than 4 must lie on the border, and of 40 more than 10.
        is_cut = std::max(on_bottom, on_top) > std::min(10, 4 * count / 10);
    }

    // The row of its end when it falls by half a character or more, and otherwise its anchor.
    int row_against(const ArabicCandidate& other) const {
        // Small letters, many specks or a much narrower rival make the slope unreliable or
        // irrelevant.
        if (mode <= 20 || near.small + far.small > 5 || other.box.width() < box.width() / 2) return anchor;
        const int ends = std::max(1, count / 10);
        int start = 0, end = 0;
        for (int i = 0; i < ends; ++i) {
            start += centre_y(line->pieces[i]);
            end += centre_y(line->pieces[count - ends + i]);
        }
        // Sums are compared instead of averages. With 25 pieces, two are taken at each end, and at
        // a mode of 24 the sums must differ by 24 or more.
        return start - end >= ends * (mode / 2) ? end / ends : anchor;
    }

    const Line* line;
    LayoutRect box;
    int anchor = 0;
    int at_the_edge = 0;  // pieces
    bool is_cut = false;
};

bool is_serious_arabic(const Band& band, int size, const ArabicCandidate& best, const ArabicCandidate& line) {
    const int width = line.box.width();
    // In a high band only the tall letters count towards `size`, and no line may reach it. The leftmost line would
    // then win wherever it lies, so a line need only have characters like those of the best so far.
    const int expected = std::min(size, best.modeMax());
    const bool has_characters =
        line.has_characters_of(expected) || (6 * best.mode < band.height && best.mode < line.mode);
    const bool substantial = band.width < 2 * width || width >= best.box.width() || width > 250 || line.count > 9 ||
                             (4 * width >= 3 * best.box.width() && best.mode < line.mode);
    const bool outgrows_specks = best.modeMax() < 20 && band.height < 4 * line.mode && 2 * line.mode < band.height;
    // By the same measure, short letters are not debris: most Arabic letters stand half as high as an alef.
    return has_characters && (substantial || outgrows_specks) &&
           !(best.count > 2 && line.mode < best.mode && line.is_half_debris(expected));
}

bool wins_arabic(const Band& band, int size, const ArabicCandidate& best, const ArabicCandidate& line) {
    if (!is_serious_arabic(band, size, best, line)) return false;
    // The slack is 3 up to a size of 31, 4 at 32 and 5 at 40.
    const int slack = size > 31 ? size / 8 : 3, width = line.box.width(), best_width = best.box.width();
    // Negative when the challenger lies nearer to the centre line. Its row may be that of its
    // sloping end, while the best always counts by its anchor.
    const int further = std::abs(line.row_against(best) - band.height / 2) - std::abs(best.anchor - band.height / 2);
    const bool reaches_further = best.box.right + 2 * size < line.box.right,
               less_cut = line.at_the_edge < best.at_the_edge;

    // With a slack of 5, from 15 nearer to 4 further, and 80 to 100 percent of the best's width.
    // Distance then says little, so reach, cuts and the higher lower edge decide.
    const bool much_alike =
        further < slack && further >= -3 * slack && width <= best_width && 10 * width >= 8 * best_width;
    if (much_alike)
        return reaches_further || ((best.at_the_edge > 5 || best.is_cut) && less_cut) ||
               best.box.bottom < line.box.bottom;
    // A serious line that starts wholly to the right of the best wins at any distance from the
    // centre line.
    return (further < -slack && ((best.is_cut && less_cut) || 2 * width >= best_width)) ||
           (further <= slack && 10 * width >= 9 * best_width && reaches_further) || best.box.right < line.box.left;
}

// Takes the lines from left to right, and leaves the last winner. Answers its character height.
template <typename Measure, typename Wins>
int keep_winner(Band& band, int size, Measure measure, Wins wins) {
    // Must come before any candidate is measured, since candidates keep pointers into this list.
    // It also changes the order of the lines for the caller.
    std::ranges::stable_sort(band.lines, {}, [](const Line& line) { return line.box.left; });
    std::optional<std::invoke_result_t<Measure, const Line&>> best;
    for (const Line& line : band.lines) {
        if (line.box.height() < size / 2) continue;
        // The first line high enough wins unopposed. Later ones meet only the current best, so the
        // result depends on the order from left to right.
        if (const auto candidate = measure(line); !best || wins(*best, candidate)) best = candidate;
    }
    // Losing lines are emptied but stay in the list. If no line was high enough, all are emptied
    // and the answer is 0.
    for (Line& line : band.lines)
        if (!best || &line != best->line) line.pieces.clear();
    return best ? best->modeMax() : 0;
}

}  // namespace

int chooseTargetLine(Band& band, Reading reading) {
    const int size = band_char_height(band, 12);
    return keep_winner(
        band, size, [&](const Line& line) { return Candidate(band, line, size, reading.from_the_right); },
        [&](const Candidate& best, const Candidate& line) {
            return Challenge(band, reading, size, best, line).succeeds();
        });
}

// The second argument grows with the band here, where chooseTargetLine() passes a fixed 12.
// is_serious_arabic() makes up for the size this can give in a high band.
int chooseTargetLineArabic(Band& band) {
    const int size = band_char_height(band, band.height / 6);
    return keep_winner(
        band, size, [&](const Line& line) { return ArabicCandidate(band, line); },
        [&](const ArabicCandidate& best, const ArabicCandidate& line) { return wins_arabic(band, size, best, line); });
}

}  // namespace pg::ocr::region
