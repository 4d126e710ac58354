/*
 * Cuts characters of a line that has been read once into smaller pieces of ink, has the pieces
 * read and joined afresh, and puts the outcome into the list of characters. One pass takes a
 * doubtful character with the neighbours that may share its ink, and replaces them only if the new
 * path has other columns. The other pass takes pairs that touch and moves the border between them.
 * Both read from a new line laid over the pieces; the given line is const, and only the character
 * list changes. Rows count upwards, so the top of a box is a larger number than its bottom.
 */
#include "ocr/cjk/classifier/classifier_file.h"
#include "ocr/cjk/korean/column_cuts.h"
#include "ocr/cjk/korean/korean_stages.h"
#include "ocr/cjk/korean/syllable_tables.h"
#include "ocr/cjk/line/best_path.h"

namespace pg::ocr::cjk {
namespace {

using Pieces = std::vector<LayoutRect>;

// In characters. A longer run stays as it was read.
constexpr int kLongestRun = 10;
// Counted before tiny pieces are absorbed; 30 pieces or more make the recut give up.
constexpr std::size_t kMostPieces = 29;

bool is_tiny(const LayoutRect& box) {
    return box.width() <= 9 && box.height() <= 9;
}

// Cuts one character of a line into pieces of ink.
class CharacterCutter {
public:
    // Keeps references and pointers into `characters`, so the list must not change while the
    // cutter lives. A neighbour may be null, and each use tests for that.
    CharacterCutter(const KoreanLine& line, const LineCharacters& characters, int index)
        : image_(line.image()),
          syllable_(line.extents.ideograph),
          glyph_(characters[index]),
          previous_(find_character(characters, index - 1)),
          next_(find_character(characters, index + 1)),
          columns_(image_, glyph_.box) {}

    // Tries the ordinary cuts first. Bolder ones follow only if these leave a single piece and the
    // glyph is badly read, more than half a syllable high and wider than 0.8 of a syllable.
    Pieces cut() {
        const int width = glyph_.width();
        columns_.mark_thin_bridges(columns_.first_column_over(3, width / 2), width / 2 - 1);
        Pieces pieces = columns_.pieces(columns_.pick_cuts());
        const bool may_hold_more =
            glyph_.distance() >= 1700 && glyph_.height() > syllable_.height / 2 && width > 8 * syllable_.width / 10;
        if (pieces.size() != 1 || !may_hold_more) return pieces;

        // Below 1.4 syllables the extra width may be just a comma or quote. With a syllable of 30
        // columns, a glyph of 41 is tried and one of 42 is not.
        if (10 * width < 14 * syllable_.width)
            if (Pieces parted = part_from_corner_mark(); !parted.empty()) return parted;
        // The width rounded to whole syllables must stay below 3. With a syllable of 30, widths 31
        // to 74 pass: (74 + 15) / 30 is 2, while (75 + 15) / 30 is 3.
        if (width > syllable_.width && (width + syllable_.width / 2) / syllable_.width < 3) return cut_wide();
        // A glyph narrower than a syllable can still hold the end of one and the start of the
        // next. That is assumed when both neighbours are narrow and all three together span about
        // two syllables; the cut is then sought near the middle.
        if (width < syllable_.width && previous_ && next_ && 4 * previous_->width() < 3 * syllable_.width &&
            2 * next_->width() < syllable_.width && spans_two_syllables(*previous_, *next_)) {
            columns_.mark_thin_bridges(3 * width / 8, 5 * width / 8);
            mark_middle_of(*previous_, *next_);
            return columns_.pieces(columns_.pick_cuts());
        }
        return pieces;
    }

private:
    // Between 1.8 and 2.2 syllables, bounds excluded: 55 to 65 columns for a syllable of 30.
    bool spans_two_syllables(const Glyph& first, const Glyph& last) const {
        const int width = last.right() - first.left() + 1;
        return 18 * syllable_.width < 10 * width && 10 * width < 22 * syllable_.width;
    }

    // The mark is counted from the left edge of this glyph, not of the image. For a span from 100
    // to 160 and a glyph that starts at 120, it falls on column 10.
    void mark_middle_of(const Glyph& first, const Glyph& last) {
        columns_.add_weak_mark(first.left() + (last.right() - first.left()) / 2 - glyph_.left());
    }

    // The least height is taken from the syllable's width, and keeps small marks from passing as
    // halves.
    bool is_half_syllable(const Glyph* other) const {
        return other && other->height() > syllable_.width / 2 && other->width() < 7 * syllable_.width / 10;
    }

    // If a half syllable beside this glyph makes two syllables with it, the border should lie in
    // the middle of both, so a weak mark goes there before the cuts are picked. Both neighbours
    // may add one.
    Pieces cut_wide() {
        const int width = glyph_.width();
        columns_.mark_thin_bridges(width / 4, 3 * width / 4);
        if (is_half_syllable(next_) && spans_two_syllables(glyph_, *next_)) mark_middle_of(glyph_, *next_);
        if (is_half_syllable(previous_) && spans_two_syllables(*previous_, glyph_)) mark_middle_of(*previous_, glyph_);
        if (const std::vector<int> cuts = columns_.pick_cuts(); !cuts.empty()) return columns_.pieces(cuts);
        // Steps in the outline are weaker evidence, so they are used only past one and a half
        // syllables. With a syllable of 30, 45 columns stay whole and 46 go on.
        if (10 * width <= 15 * syllable_.width) return {glyph_.box};
        columns_.mark_outline_steps(3 * width / 8, 5 * width / 8);
        return columns_.pieces(columns_.pick_cuts());
    }

    // Takes image columns and shifts them to the glyph's own. A column inked over half the glyph's
    // height or more is a stem, so the part that holds it is no comma or quote.
    bool has_stem_between(int left, int right) const {
        for (int x = left; x <= right; ++x)
            if (2 * columns_.ink_in(x - glyph_.left()) >= glyph_.height()) return true;
        return false;
    }

    // A comma or closing quote tucked in at the right, or an opening quote at the left. Empty when there is none.
    Pieces part_from_corner_mark() const {
        const LayoutRect& box = glyph_.box;
        const Pieces components = image_.components(box);
        if (components.size() < 2) return {};
        for (const LayoutRect& mark : components) {
            // In a box from row 0 to 29 with height 30, a low mark has its top below row 10, and a
            // high one its bottom above row 19. A mark at the left must be high, since a comma
            // does not open a word.
            const bool low = mark.top < box.bottom + box.height() / 3;
            const bool high = mark.bottom > box.top - box.height() / 3;
            const bool trails = mark.right == box.right && mark.left > box.right - box.width() / 3 && (low || high);
            const bool leads = mark.left == box.left && mark.right < box.left + box.width() / 3 && high;
            if ((!trails && !leads) || has_stem_between(mark.left, mark.right)) continue;

            const auto rest = image_.tightened(trails ? LayoutRect{box.left, box.top, mark.left - 1, box.bottom}
                                                      : LayoutRect{mark.right + 1, box.top, box.right, box.bottom});
            // The first component that fits decides the outcome. A trailing low mark of a single
            // row is too flat for a comma, and ends the search with nothing found.
            if (!rest || (trails && low && mark.height() < 2)) return {};
            // A mark that the neighbour's box covers belongs to the neighbour.
            if (trails) return next_ && next_->left() <= mark.right ? Pieces{*rest} : Pieces{*rest, mark};
            // Pieces run from left to right, so an opening mark comes before the rest.
            return previous_ && previous_->right() >= mark.left ? Pieces{*rest} : Pieces{mark, *rest};
        }
        return {};
    }

    // Members are set up in the order of declaration. The image and the glyph must stay above
    // columns_, which is built from them.
    const LineImage& image_;
    Extent syllable_;
    const Glyph& glyph_;
    const Glyph* previous_;
    const Glyph* next_;
    ColumnCutter columns_;
};

// A low glyph is not doubted, however badly it reads. One that reads well is doubted only if it is
// wider than a syllable is high and its distance passes a limit; a distance of 1600 is too much
// after a half syllable, but passes elsewhere.
bool is_doubtful(const LineCharacters& characters, int index, const Extent& syllable) {
    const Glyph& glyph = characters[index];
    if (glyph.height() <= syllable.height / 2) return false;
    if (!reads_well(glyph)) return true;
    const Glyph* previous = find_character(characters, index - 1);
    const bool follows_a_half = previous && previous->height() > syllable.height / 2 &&
                                (10 * previous->width() < 7 * syllable.width || step_between(*previous, glyph) <= -2);
    return glyph.width() > syllable.height && glyph.distance() > (follows_a_half ? 1500 : 1700);
}

// The doubtful character with the neighbours that may share its ink.
Range run_around(const LineCharacters& characters, int index, const Extent& syllable) {
    // The run grows to the left, then to the right, until a neighbour stands apart or looks whole.
    // On the right a whole neighbour must also read well; on the left its size and step decide.
    const int most_of_width = 8 * syllable.width / 10;
    const auto stands_apart = [&](const Glyph& glyph, int step) {
        return is_tiny(glyph.box) || is_curly_quote(glyph.code()) || is_one_of(glyph.code(), "\",") ||
               step > syllable.width / 2;
    };
    Range run{index, index};
    for (; run.first > 0; --run.first) {
        const Glyph& glyph = characters[run.first - 1];
        const int step = step_between(glyph, characters[run.first]);
        // Once the run has taken in a neighbour, a narrower glyph can end it too, if it is nearly
        // as high as a syllable.
        const bool sizeable =
            glyph.width() > most_of_width ||
            (glyph.width() > syllable.width / 2 && run.first != index && glyph.height() > 85 * syllable.height / 100);
        // A glyph no wider than a syllable that steps back by two columns or more is not whole, as
        // its ink may be mixed with that of the run.
        const bool whole =
            sizeable && (glyph.width() > syllable.width || step > -2) && glyph.width() <= syllable.height;
        if (stands_apart(glyph, step) || whole) break;
    }
    for (; run.last + 1 < std::ssize(characters); ++run.last) {
        const Glyph& glyph = characters[run.last + 1];
        const bool whole = reads_well(glyph) && glyph.width() > most_of_width && glyph.height() <= 2 * glyph.width() &&
                           glyph.width() <= syllable.height;
        if (stands_apart(glyph, step_between(characters[run.last], glyph)) || whole) break;
    }
    return run;
}

// Gives each tiny piece to the neighbour that it touches.
Pieces absorb_tiny_pieces(const KoreanLine& line, const Pieces& pieces) {
    if (pieces.size() < 3) return pieces;
    const auto adjoin = [&](const LayoutRect& left, const LayoutRect& right) {
        return right.left - left.right <= 1 && static_cast<float>(10 * (right.right - left.left)) < 12 * line.pitch;
    };
    const auto belongs_left = [&](const LayoutRect& body, const LayoutRect& piece) {
        // A short piece that starts at least three rows above the body's bottom is not given to
        // the left. With a body from row 0 and 40 high, a piece in rows 3 to 9 is such a tick.
        const bool low_tick = piece.bottom >= body.bottom + 3 && piece.top < body.bottom + body.height() / 4;
        return adjoin(body, piece) && static_cast<float>(2 * body.height()) > line.pitch &&
               ink_gap(line.image(), body, piece) == 0 && !low_tick;
    };
    Pieces kept;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const LayoutRect& piece = pieces[k];
        // The test looks at the uncut neighbour `pieces[k - 1]`, but the last kept box grows, as
        // that neighbour may already be part of it.
        if (is_tiny(piece) && k > 0 && belongs_left(pieces[k - 1], piece)) {
            kept.back().right = piece.right;
        } else if (is_tiny(piece) && k + 1 < pieces.size() && adjoin(piece, pieces[k + 1]) &&
                   ink_gap(line.image(), piece, pieces[k + 1]) < 1) {
            // Stepping the index here keeps the neighbour from being added a second time.
            kept.push_back(pieces[++k]);
            kept.back().left = piece.left;
        } else {
            kept.push_back(piece);
        }
    }
    return kept;
}

// Empty when cutting brings nothing new.
LineCharacters recut(const KoreanLine& line, const LineCharacters& characters, Range run) {
    Pieces pieces;
    for (int i = run.first; i <= run.last; ++i)
        for (const LayoutRect& piece : CharacterCutter(line, characters, i).cut()) pieces.push_back(piece);
    // As many pieces as characters is taken to mean that nothing was parted.
    if (pieces.size() > kMostPieces || std::ssize(pieces) == run.size()) return {};
    pieces = absorb_tiny_pieces(line, pieces);
    if (pieces.size() < 2) return {};

    KoreanLine stretch = line.over(std::move(pieces));
    LineCharacters found;
    // The entries are copied, because `stretch` ends with this function.
    for (const SegHypothesis* entry : best_path(stretch, {0, stretch.segment_count() - 1}, line.character_size()))
        found.push_back(*entry);
    const auto same_columns = [](const Glyph& a, const Glyph& b) {
        return a.left() == b.left() && a.right() == b.right();
    };
    // Only columns are compared. A new code over the same columns counts as no change.
    if (std::ranges::equal(found, std::span(characters).subspan(run.first, run.size()), same_columns)) return {};
    return found;
}

bool has_letter_among(const std::optional<JamoRecord>& record, std::u16string_view letters) {
    return record && std::ranges::find_first_of(record->letters, letters) != record->letters.end();
}

// The stem of `left` has nothing on its right, and the ink of `right` touches it where a tick would sit.
bool may_have_lost_a_tick(const LineImage& image, const Glyph& left, const JamoRecord& record, const Glyph& right) {
    if (!has_letter_among(record, u"ㅣㅓㅕ")) return false;
    const bool has_final = record.layout != SyllableLayout::Vertical && record.layout != SyllableLayout::Compound;
    // Under a final the consonant and vowel fill only the upper part, so the contact must lie
    // higher. For a left glyph 40 high that starts at row 0, it is row 20 or above with a final,
    // and row 10 or above without.
    const std::optional<int> contact = contact_row(image, left.box, right.box);
    return contact && *contact >= left.bottom() + left.height() / (has_final ? 2 : 4);
}

// Piece 0 is the whole left box, and the others are slices of the right one. Each border gives the
// left character some more slices and the right one the remainder.
void recut_pair(const KoreanLine& line, const CjkClassifierFile& model, Glyph& left, Glyph& right) {
    ColumnCutter columns(line.image(), right.box);
    columns.mark_thin_bridges(0, columns.first_column_over(1, right.width() / 4));
    Pieces pieces = columns.pieces(columns.pick_left_cuts());
    pieces.insert(pieces.begin(), left.box);

    KoreanLine pair = line.over(std::move(pieces));
    const int last = pair.segment_count() - 1;
    int best = left.distance() + right.distance();
    bool found_tick = false;
    // Border 1 would be the pair as it stands, so the trial starts at 2. With pieces 0 to 3,
    // borders 2 and 3 are tried; with fewer than three pieces the pair stays.
    for (int border = 2; border <= last; ++border) {
        const Glyph& first = pair.read(0, border - 1);
        const Glyph& second = pair.read(border, last);
        const bool has_tick = has_letter_among(model.jamo_record(first.code()), u"ㅏㅑ");
        // The first reading with a tick wins even at a worse distance; after that only a smaller
        // sum does. From 2000, a tick at 2300 is taken, and then 2200 replaces it, with or without
        // a tick.
        if (first.distance() + second.distance() >= best && (found_tick || !has_tick)) continue;
        best = first.distance() + second.distance();
        found_tick = found_tick || has_tick;
        left = first;
        right = second;
    }
}

}  // namespace

void recut_doubtful_runs(const KoreanLine& line, LineCharacters& characters) {
    for (int i = 0; i < std::ssize(characters); ++i) {
        if (!is_doubtful(characters, i, line.extents.ideograph)) continue;
        const Range run = run_around(characters, i, line.extents.ideograph);
        if (run.size() > kLongestRun) continue;
        const LineCharacters found = recut(line, characters, run);
        if (found.empty()) continue;
        const auto hole = characters.erase(characters.begin() + run.first, characters.begin() + run.last + 1);
        characters.insert(hole, found.begin(), found.end());
        // Goes on behind the new characters, so that they are not recut in turn. Three characters
        // put in at 4 set the index to 6, and the loop moves on to 7.
        i = run.first + static_cast<int>(found.size()) - 1;
    }
}

// Works from left to right, so the right character of one pair enters the next as already recut.
// The list keeps its length, which keeps both references valid.
void recut_touching_pairs(const KoreanLine& line, const CjkClassifierFile& model, LineCharacters& characters) {
    for (std::size_t i = 0; i + 1 < characters.size(); ++i) {
        Glyph& left = characters[i];
        Glyph& right = characters[i + 1];
        const std::optional<JamoRecord> record = model.jamo_record(left.code());
        if (step_between(left, right) <= 1 && record && model.jamo_record(right.code()) &&
            may_have_lost_a_tick(line.image(), left, *record, right))
            recut_pair(line, model, left, right);
    }
}

}  // namespace pg::ocr::cjk
