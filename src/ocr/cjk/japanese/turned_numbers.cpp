// Sideways, the kanji numerals of a telephone or postal number are flat and close, so they break into strokes and fuse
// with each other. Such numbers are found by what surrounds them, taken apart, and put together to an even width.

#include "ocr/cjk/japanese/japanese_stages.h"

namespace pg::ocr::cjk {
namespace {

// Works on one stretch of entries that should be a number. `run_` has to follow the path, so every
// split lengthens it and every join shortens it. The pieces are taken apart first, then mended,
// and evened out last, because the even width is measured on the mended numerals.
class NumberRun {
public:
    NumberRun(JapaneseLine& line, Range entries) : line_(line), run_(entries) {}

    void take_apart() {
        for (int i = run_.first; i <= run_.last; ++i) {
            const SegHypothesis& entry = line_[i];
            if (contains(sjis(u"市東Xx〒台京"), entry.code()) || is_numeral(entry.code())) continue;
            // A digit or stroke without an inner gap is one solid shape and stays whole.
            if ((is_digit(entry.code()) || is_upright_stroke(entry.code())) && line_.widest_gap_in(entry) < 1) continue;
            // Counted before the split, which replaces the entry. Three segments at entry 4 gain
            // 2, so entries 4 to 6 are checked again, the scan goes on at 7 and the run ends 2
            // later.
            const int gained = entry.segments() - 1;
            line_.split(i);
            for (int piece = i; piece <= i + gained; ++piece) line_.recheck_numeral(line_[piece]);
            i += gained;
            run_.last += gained;
        }
    }

    // The area code of a number, between brackets.
    void mend_bracketed() {
        // Without one whole numeral there is nothing to go by, so touching pieces are simply put
        // back together.
        if (!first_whole_numeral()) return join_touching();
        // The size is tested first, because the check reads the second entry of the run.
        if (line_.orientation().sideways_forward() && run_.size() > 1 && begins_with_broken_zero())
            join_numeral(run_.first);
        for (int i = run_.first; i < run_.last;) {
            const bool speck =
                line_[i].width() <= 5 && line_[i].height() <= 5 && step_between(line_[i], line_[i + 1]) <= 3;
            // After a join the same index is tried again, as the joined entry may still be a
            // speck. A refused join must step on, or the loop would not end.
            if (!speck || !join_numeral(i)) ++i;
        }
    }

    // What stands between 電話 and the bracket.
    void mend_prefix() {
        // If there is a whole numeral the run is cut short at it, and `even_out` then looks no
        // further.
        run_.last = first_whole_numeral().value_or(run_.last + 1);
        join_touching();
    }

    // Answers how many entries were joined to the one before them.
    int even_out() {
        const int width = numeral_width();
        if (width < 1) return 0;
        // Kept on the line, where it outlives this run.
        line_.turned_number_width = width;
        int joined = 0;
        for (int i = run_.first + 1; i <= run_.last; ++i) {
            const SegHypothesis& entry = line_[i];
            // Dashes and pieces up to half the pitch high may be separators, so they are neither
            // joined nor cut.
            if (is_dash(entry.code()) || static_cast<float>(2 * entry.height()) <= line_.pitch) continue;
            const auto completes_previous = [&](const Glyph& piece) {
                return within(joint_box(line_[i - 1], piece).width(), width, 3);
            };
            // With a width of 20, a piece 8 wide joins its predecessor if the two together are
            // about 20 wide. Stepping back then lets the following entry be compared with the
            // joined one.
            if (entry.width() < width - 3 && completes_previous(entry) && join_numeral(i - 1)) {
                --i;
                // An entry that is too wide gives its first segment to the previous one if that
                // makes it complete. It must have another segment left, and the previous one must
                // have room for one more.
                ++joined;
            } else if (entry.width() > width + 3 && !entry.single() && completes_previous(line_.segment(entry.first)) &&
                       line_[i - 1].segments() < kMaxSegmentsPerCharacter) {
                line_.move_border(i - 1, entry.first + 1);
                line_.recheck_numeral(line_[i - 1]);
                line_.recheck_numeral(line_[i]);
            }
        }
        return joined;
    }

private:
    std::optional<int> first_whole_numeral() const {
        for (int i = run_.first; i <= run_.last; ++i)
            if (is_numeral(line_.code(i)) && !is_dash(line_.code(i))) return i;
        return std::nullopt;
    }

    bool begins_with_broken_zero() const {
        const SegHypothesis& first = line_[run_.first];
        const SegHypothesis& second = line_[run_.first + 1];
        const bool opens = first.code() == line_.opener();
        const bool closes = second.code() == line_.closer();
        // Two matching halves are a zero, and none at all is not. With only one recognised, the
        // shape decides: the pieces must touch and be narrower together than two thirds of their
        // height, so 15 for a height of 24 but not 16.
        if (opens == closes) return opens;
        return step_between(first, second) <= 1 &&
               15 * joint_box(first, second).width() < 10 * std::max(first.height(), second.height());
    }

    // The line may refuse to join, and then the run keeps its length.
    bool join_with_next(int i) {
        if (!line_.join(i, i + 1)) return false;
        --run_.last;
        return true;
    }

    bool join_numeral(int i) {
        if (!join_with_next(i)) return false;
        line_.recheck_numeral(line_[i]);
        return true;
    }

    void join_touching() {
        // Stays on a joined entry, so that a numeral in three or more touching strokes is gathered
        // step by step.
        for (int i = run_.first; i < run_.last;)
            if (step_between(line_[i], line_[i + 1]) > 1 || !join_with_next(i)) ++i;
    }

    // Numerals made of bars have no width of their own, and 八 and 五 count only when there is nothing else.
    int numeral_width() const {
        for (const bool second_choice : {false, true}) {
            int count = 0;
            int sum = 0;
            for (int i = run_.first; i <= run_.last; ++i) {
                const SegHypothesis& entry = line_[i];
                if (!is_numeral(entry.code()) || contains(sjis(u"一二三ニ"), entry.code())) continue;
                if (contains(sjis(u"八五ハ"), entry.code()) != second_choice) continue;
                // Only shapes clearly higher than wide are measured: at height 24 a width of 14
                // counts (240 > 238) and 15 does not. They must also reach two thirds of the
                // pitch.
                if (10 * entry.height() <= 17 * entry.width() ||
                    static_cast<float>(3 * entry.height()) < 2 * line_.pitch)
                    continue;
                ++count;
                sum += entry.width();
            }
            if (count > 0) return sum / count;
        }
        // No numeral was fit to measure, and `even_out` leaves the run as it is.
        return 0;
    }

    JapaneseLine& line_;
    Range run_;
};

// Scans the line once and remembers where a number may have begun: at a number mark, at 話 or at an
// opening bracket. When the matching end is met, the entries between go to a NumberRun. A start is
// forgotten as soon as it is used, so no stretch is mended twice for it.
class NumberFinder {
public:
    explicit NumberFinder(JapaneseLine& line) : line_(line), forward_(line.orientation().sideways_forward()) {}

    void run() {
        for (i_ = 0; i_ < line_.length(); ++i_)
            if (is_where_numbers_stand(line_[i_])) meet(line_.code(i_));
    }

private:
    // The first two thirds of the line.
    bool is_where_numbers_stand(const Glyph& entry) const {
        const LayoutRect& box = line_.box();
        // In a box 300 wide this is the left 200 when the line is read forwards and the right 200
        // otherwise. An entry must lie in it completely.
        const int reach = 2 * box.width() / 3;
        const int left = forward_ ? box.left : box.right - reach;
        return entry.left() >= left && entry.right() <= left + reach;
    }

    void meet(Code code) {
        // These characters do not belong in an area code, so a bracket opened before them is given
        // up. The tests below still run for the same entry.
        if (contains(sjis(u"表T東京直阪代台通"), code)) opener_.reset();
        if (is_number_mark(code)) {
            mark_ = i_;
            mark_width_ = line_[i_].width();
        } else if (code == sjis(u'話')) {
            telephone_ = i_;
        } else if (mark_ && (code == sjis(u'電') || step_between(line_[i_ - 1], line_[i_]) > mark_width_ / 2)) {
            // 電 always ends the number. After a mere gap, the entry directly behind the mark and
            // any numeral leave it open.
            if (code == sjis(u'電') || (i_ != *mark_ + 1 && !is_numeral(code))) end_marked_number();
        } else if (code == line_.opener()) {
            meet_opener();
        } else if (code == line_.closer() || is_one_of(code, "Vv")) {
            meet_closer();
        } else if (is_fused_among_numerals()) {
            NumberRun(line_, {i_, i_}).take_apart();
        }
    }

    template <typename Predicate>
    bool any_in(Range entries, Predicate test) const {
        // The clamp matters, because a negative size would turn into a huge unsigned count.
        return std::ranges::any_of(std::span(line_.path).subspan(entries.first, std::max(entries.size(), 0)), test);
    }

    void mend(Range entries, void (NumberRun::*put_together)() = nullptr) {
        NumberRun run(line_, entries);
        run.take_apart();
        if (put_together) (run.*put_together)();
        i_ -= run.even_out();
    }

    void end_marked_number() {
        const Range number{*mark_ + 1, i_ - 1};
        mark_.reset();
        // A digit lying wider than high shows that the number is printed in turned digits. Taking
        // it apart as kanji numerals would ruin it.
        const auto is_level_digit = [](const Glyph* entry) {
            return is_one_of(entry->code(), "2345679") && entry->width() > entry->height();
        };
        if (number.size() >= 2 && !any_in(number, is_level_digit)) mend(number);
    }

    void meet_opener() {
        opener_ = i_;
        if (telephone_) {
            // Skips a colon behind 話. The stretch is mended only if a numeral has been read in it
            // already, otherwise it may be ordinary text.
            const Range prefix{*telephone_ + (line_.code(*telephone_ + 1) == ':' ? 2 : 1), i_ - 1};
            telephone_.reset();
            if (any_in(prefix, [](const Glyph* entry) { return is_numeral(entry->code()); }))
                mend(prefix, &NumberRun::mend_prefix);
        } else if (mark_) {
            const Range number{*mark_ + 1, i_ - 1};
            mark_.reset();
            if (number.size() >= 2) mend(number);
        }
    }

    void meet_closer() {
        if (!opener_) return;
        const Range area_code{*opener_ + 1, i_ - 1};
        opener_.reset();
        // More than six entries are too many for an area code, and the bracket is forgotten all
        // the same.
        if (area_code.size() <= 6) mend(area_code, &NumberRun::mend_bracketed);
    }

    bool is_fused_among_numerals() const {
        const SegHypothesis& entry = line_[i_];
        if (entry.single() || is_numeral(entry.code()) || contains(sjis(u"〒座局玉番"), entry.code())) return false;
        const Code previous = line_.code(i_ - 1);
        const Code next = line_.code(i_ + 1);
        // The mark stands before its number in reading order, so it is looked for on the left in a
        // forward line and on the right in the other.
        const bool after_number = is_numeral(previous) || (forward_ && is_number_mark(previous));
        const bool before_number = is_numeral(next) || (!forward_ && is_number_mark(next));
        // One side needs a numeral or the mark. The other may also be 1 or l, as a stroke of a
        // numeral can be read so.
        const bool fits =
            after_number ? before_number || is_one_of(next, "1l") : before_number && is_one_of(previous, "1l");
        return fits && 2 * entry.height() >= entry.width();
    }

    JapaneseLine& line_;
    bool forward_;
    int i_ = 0;
    // The entries that still wait for the end of their number.
    std::optional<int> mark_;
    std::optional<int> telephone_;
    std::optional<int> opener_;
    int mark_width_ = 0;
};

}  // namespace

// Shorter lines are left alone, as they offer too little around a number to find it by.
void JocrRuleTurnedNumbers(JapaneseLine& line) {
    if (line.orientation().sideways() && line.length() >= 5) NumberFinder(line).run();
}

}  // namespace pg::ocr::cjk
