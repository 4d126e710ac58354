// Chaining breaks a printed line wherever a character is taller or lower than the rest. This puts it together again.

#include <algorithm>

#include "ocr/region/grouping/grouping.h"
#include "ocr/region/grouping/marks.h"
#include "ocr/region/grouping/stacked_lines.h"

namespace pg::ocr::region {
namespace {

using enum ScriptClass;

// What the boxes of two lines say.
enum class Relation { Apart, Together, AskThePieces };

constexpr Relation ask_if(bool condition) {
    return condition ? Relation::AskThePieces : Relation::Apart;
}

// Rows are numbered upward, so the smaller centre is the lower line. The gap is above zero here,
// because relate has already dealt with boxes that meet both ways.
Relation relate_stacked(const Band& band, const LineStats& line, const LineStats& other) {
    const int gap = gap_y(line.box, other.box);
    const bool other_is_below = other.centre < line.centre;
    if (band.has_joined_letters() && std::min(line.count, other.count) == 1) return Relation::AskThePieces;
    // With a character height of 40, a lower line passes at a gap of up to 3 rows and a height of
    // up to 23.
    if (band.is(Devanagari))
        return ask_if(other_is_below && 10 * gap < band.char_height && 10 * other.height < 6 * band.char_height);
    if (!band.is(Thai)) return Relation::Apart;
    if (other_is_below) return ask_if(100 * gap < 35 * other.height && 12 * other.height >= 10 * line.height);
    return ask_if(line.centre < other.centre && 10 * gap < 2 * other.height && 8 * other.height >= 10 * line.height);
}

// Two lines that share no column and are not far apart.
class SideBySide {
public:
    SideBySide(const Band& band, const LineStats& a, const LineStats& b)
        : band_(band), left_(a.box.left < b.box.left ? a : b), right_(a.box.left < b.box.left ? b : a) {}

    // Compares the two pieces that face each other across the gap, the left one without trailing
    // punctuation. Lines of like height can be joined on this alone; unlike ones at best go on to
    // the piece test in merge_pair.
    Relation relate() const {
        const Piece &last = left_.pieces[last_character(left_.count - 1)], &first = right_.pieces.front();
        const int distance = first.left - last.right, overlap = overlap_y(last, first);
        if (are_alike()) {
            // If the first piece has at most half its line's height, one shared row will do;
            // otherwise more than six tenths of the lesser height must be shared. For pieces of 35
            // and 30 in a right line of 40, that is over 18 rows.
            const int least = right_.height < 2 * first.height() ? 6 * lesser_height(last, first) / 10 : 0;
            return smaller_ > 20 && is_word_gap() && distance < 5 * larger_ && overlap > least ? Relation::Together
                                                                                               : Relation::Apart;
        }
        if (10 * gap_ >= 15 * larger_) return Relation::Apart;
        if (distance < 3 * larger_ && 3 * lesser_height(last, first) < 10 * overlap) return Relation::AskThePieces;

        const Piece& end = left_.pieces.back();
        // The left line's very last piece counts here, since last_character may have skipped a
        // raised mark as punctuation. Either the right line begins with the mark or the left one
        // ends with it.
        return ask_if(band_.has_stacked_marks() && first.left - end.right < larger_ &&
                      (is_raised_mark(first, last, left_.height) || is_raised_mark(end, first, right_.height)));
    }

    // `size` is the character height of the line that is being added to.
    Relation arabicPairPretest(int size) const {
        int at = left_.count - 1;
        while (at >= 0 && left_.pieces[at].height() < size / 2) --at;
        if (at < 0) at = left_.count - 1;
        auto facing = std::ranges::find_if(right_.pieces,
                                           [&](const Piece& piece) { return gap_y(piece, left_.pieces[at]) <= 0; });
        if (facing == right_.pieces.end()) facing = right_.pieces.begin();
        const int overlap = overlap_y(left_.pieces[at], *facing);

        at = last_character(at);
        const Piece& last = left_.pieces[at];
        const int distance = facing->left - last.right;
        if (are_alike())
            return smaller_ > 20 && is_word_gap() && overlap > 0 && distance < 5 * larger_ ? Relation::Together
                                                                                           : Relation::Apart;

        // In tenths of a row: for a lesser height of 20 it is 50, so the facing pieces need 5
        // shared rows and the other pairs 6.
        const int least = 3 * lesser_height(last, *facing) - 10;
        const auto level_with = [=](const Piece& one) {
            return [&one, least](const Piece& other) { return 10 * overlap_y(one, other) > least; };
        };
        const bool level = 10 * overlap >= least ||
                           std::any_of(left_.pieces.begin(), left_.pieces.begin() + at, level_with(*facing)) ||
                           std::any_of(facing + 1, right_.pieces.end(), level_with(last));
        const bool thin = 5 * last.width() < last.height() || 5 * facing->width() < facing->height();
        return ask_if(10 * gap_ < 15 * larger_ && distance < 3 * larger_ && (!thin || smaller_ >= gap_) && level);
    }

private:
    bool are_alike() const { return 10 * larger_ < 12 * smaller_; }

    // Towards the band's right end, less of a gap is allowed.
    bool is_word_gap() const {
        // For a larger height of 40, a gap of 60 passes anywhere and one of 80 outside the right
        // fifth. Outside it, a right line that starts within the first three quarters of the band
        // has no limit here, but the free function relate has already refused 140 and more.
        return 15 * larger_ >= 10 * gap_ ||
               (!band_.in_right_fifth(right_.box) && (2 * larger_ >= gap_ || 3 * band_.width >= 4 * right_.box.left));
    }

    // Steps back over the punctuation at the end of the left line.
    int last_character(int index) const {
        while (index > 0 && 2 * left_.height >= 3 * left_.pieces[index].height()) --index;
        // The first piece is returned untested, so the index stays valid even when the line holds
        // nothing but small pieces.
        return index;
    }

    static bool is_raised_mark(const Piece& mark, const Piece& letter, int size) {
        const bool mark_sized = mark.height() > 10 && 10 * std::max(mark.width(), mark.height()) < 6 * size &&
                                7 * mark.width() < 10 * mark.height();
        // For a size of 40 and a letter from row 100 up to 140, the mark's bottom must lie between
        // 121 and 147.
        return mark_sized && letter.top + letter.bottom < 2 * mark.bottom && 10 * (mark.bottom - letter.top) < 2 * size;
    }

    const Band& band_;
    const LineStats& left_;
    const LineStats& right_;
    // These read left_ and right_, and members are initialised in the order of declaration, so
    // they must stay below them.
    const int gap_ = gap_x(left_.box, right_.box);
    const int smaller_ = std::min(left_.height, right_.height);
    const int larger_ = std::max(left_.height, right_.height);
};

Relation relate(const Band& band, const LineStats& line, const LineStats& other) {
    const int across = gap_y(line.box, other.box), along = gap_x(line.box, other.box);
    if (along <= 0 && across <= 0) return Relation::AskThePieces;

    // The top stroke of a character such as ニ or 二.
    if (band.is(Japanese) && along <= 0 && across <= 5 && line.height <= 14 && line.count == 1 &&
        other.centre < line.centre)
        return ask_if(3 * line.box.height() < line.box.width());

    if (along < 0) return relate_stacked(band, line, other);
    if (10 * along >= 35 * std::max(line.height, other.height)) return Relation::Apart;
    const SideBySide pair(band, line, other);
    return band.is(Arabic) ? pair.arabicPairPretest(line.height) : pair.relate();
}

// A third line that the marks lie nearer to than `limit`, the gap between them and the letters.
Line* findLineBetween(Band& band, const LineStats& marks, const LineStats& letters, int limit) {
    // Without a gap there is no room for a nearer line. In the search, gone() must be tested
    // before LineStats is built, as that needs at least one piece.
    if (limit <= 0) return nullptr;
    const auto found = std::ranges::find_if(band.lines, [&](const Line& third) {
        return &third != &marks.line && &third != &letters.line && !third.gone() &&
               share_a_column(third.box, marks.box) && gap_y(third.box, marks.box) < limit &&
               lineGap(LineStats(band, third), marks) < limit;
    });
    return found == band.lines.end() ? nullptr : &*found;
}

enum class Outcome { Unchanged, Merged, GivenAway };

Outcome merge_pair(Band& band, Line& line, Line& other) {
    // Both are measured afresh for this pair and describe the lines before pieces move, so the
    // third line has to be sought before partial_merge.
    const LineStats own(band, line), others(band, other);
    const Relation relation = relate(band, own, others);
    if (relation == Relation::Apart || (relation == Relation::AskThePieces && !lines_are_stacked(band, own, others)))
        return Outcome::Unchanged;

    if (!band.has_stacked_marks()) {
        line.take(other);
        line.mergeColumnRunsInLine();
        return Outcome::Merged;
    }
    // On equal counts `line` is taken for the marks. Without a shared column the gap is 0, which
    // switches off the search for a third line.
    const bool line_is_marks = line.count() <= other.count();
    const int gap = share_a_column(line.box, other.box) ? lineGap(own, others) : 0;
    Line* between = line_is_marks ? findLineBetween(band, own, others, gap) : findLineBetween(band, others, own, gap);
    if (between && partial_merge(band, line_is_marks ? line : other, *between))
        return line_is_marks ? Outcome::GivenAway : Outcome::Unchanged;
    // `line` is passed as `into`, so it ends up as the longer line whichever it was, and
    // mergeLinePairs goes on pairing it.
    return partial_merge(band, other, line) ? Outcome::Merged : Outcome::Unchanged;
}

}  // namespace

// Visits both orders of a pair, as relate can answer differently for them. Emptied lines stay in
// the list and are skipped, so the references held by the loops remain valid.
bool mergeLinePairs(Band& band) {
    bool moved = false;
    for (Line& line : band.lines) {
        for (Line& other : band.lines) {
            if (&other == &line || other.gone() || line.gone()) continue;
            const Outcome outcome = merge_pair(band, line, other);
            moved |= outcome != Outcome::Unchanged;
            if (outcome == Outcome::GivenAway) break;
        }
    }
    return moved;
}

}  // namespace pg::ocr::region
