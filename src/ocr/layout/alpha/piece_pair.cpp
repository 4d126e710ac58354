/*
 * Decides whether two lines of a joined script are pieces of one line. Lines with no columns in
 * common first pass a limit on the gap and a quick look at the letters that face each other, which
 * may settle the matter; the undecided pairs, and those whose columns overlap, go to PiecePair.
 * That class sorts the two into piece and trunk and into lower and taller, takes their measures
 * once, and then tries its tests from the plainest to the last resort. Both lines need at least
 * one member, kept from left to right, since their ends are read without a check.
 */
#include "ocr/layout/alpha/alpha_page.h"

#include <cstdlib>
#include <ranges>

namespace pg::ocr::layout {
namespace {

// Apart and Join are final; LookCloser hands the pair on to PiecePair.
enum class QuickVerdict { Apart, Join, LookCloser };

int overlap_of(const AlphaComponent& a, const AlphaComponent& b) {
    return shared_rows(a.box, b.box) - 1;
}

// An alef, or a danda.
bool is_thin(const AlphaComponent& member) {
    // A narrow shape that is a line by itself passes more easily: 6 wide and 26 high is thin alone
    // (26 > 24) but not among other members (26 < 30).
    const bool alone = member.line->count() == 1 && member.width() < 9;
    return member.height() > (alone ? 4 : 5) * member.width();
}

// For lines side by side, judged by the letters that face each other.
QuickVerdict rtlPairDecision(const AlphaLine& left, const AlphaLine& right, int char_height) {
    // The facing letters are the nearest ones at least half as high as their line's size, so that
    // a low mark at the edge does not stand for the line. Where none qualifies, the outermost
    // member is used.
    const auto backwards = left.members | std::views::reverse;
    auto end = std::ranges::find_if(backwards, [&](const auto* member) { return member->height() >= left.size() / 2; });
    if (end == backwards.end()) end = backwards.begin();
    auto start = std::ranges::find_if(right.members, [&](const auto* member) {
        return member->height() >= right.size() / 2 && overlapsY(member->box, (*end)->box);
    });
    if (start == right.members.end()) start = right.members.begin();
    const AlphaComponent& last = **end;
    const AlphaComponent& first = **start;

    // The braces make std::minmax return values; its two-argument form returns references, which
    // must not be bound to temporaries.
    const auto [small, big] = std::minmax({left.size(), right.size()});
    const auto [lower, taller] = std::minmax({left.height(), right.height()});
    const auto [lower_letter, taller_letter] = std::minmax({last.height(), first.height()});
    const bool offset = lower >= 2 * (shared_rows(left.box, right.box) - 1);
    const int gap = gapX(left.box, right.box);
    // Sizes within a fifth of each other, such as 30 and 34 (340 < 360), can join at once. Failing
    // the inner test is no refusal: control goes on to the facing letters below.
    if (10 * big < 12 * small) {
        if (small > 20 && first.box.left - last.box.right <= 2 * big && !offset &&
            lower_letter < 2 * overlap_of(last, first))
            return QuickVerdict::Join;
    } else if (5 * taller < 6 * lower) {
        // The sizes differ but the heights are alike, so the gap alone decides: with a taller
        // height of 46, a gap of 64 gets the closer look (640 against 644) and one of 65 is apart.
        return 10 * gap > 14 * taller ? QuickVerdict::Apart : QuickVerdict::LookCloser;
    }

    // In tenths of a pixel, three tenths of the lower letter less one pixel: a letter 20 high
    // needs 5 rows of overlap (50 >= 50).
    const int wanted = 3 * lower_letter - 10;
    const auto meets = [&](const AlphaComponent& letter) {
        return [&](const AlphaComponent* member) { return 10 * shared_rows(member->box, letter.box) > wanted; };
    };
    // If the two facing letters miss each other, one of them may still meet a letter further
    // inside the other line.
    const bool letters_meet = 10 * overlap_of(last, first) >= wanted ||
                              std::any_of(end + 1, backwards.end(), meets(first)) ||
                              std::any_of(start + 1, right.members.end(), meets(last));
    if (offset || !letters_meet) return QuickVerdict::Apart;
    // A thin stem facing a letter of nearly its height may reach over one and a half letter
    // heights, even where the sum of the sizes is less than that.
    const bool matching_stems = (is_thin(last) || is_thin(first)) && 3 * std::min(char_height, big) >= 2 * gap &&
                                std::min(last.width(), first.width()) >= 5 && 11 * lower_letter >= 10 * taller_letter;
    return gap <= std::min(2 * char_height, big + small) || matching_stems ? QuickVerdict::LookCloser
                                                                           : QuickVerdict::Apart;
}

int middle_row(const LineBox& box) {
    return box.top + box.height() / 2;
}

bool share_most_rows(const LineBox& a, const LineBox& b) {
    // Each box reaching below the other's middle is enough. Otherwise the rows left over are
    // weighed: heights 20 and 22 with 10 shared pass, as 120 <= 120 and 40 >= 36.
    if (a.bottom > middle_row(b) && b.bottom > middle_row(a)) return true;
    const int shared = std::max(shared_rows(a, b), 0);
    const auto [lower, taller] = std::minmax({a.height(), b.height()});
    return 10 * (taller - shared) <= 12 * (lower - shared) && 2 * lower >= 3 * (taller - shared);
}

// The closer look. The piece is the smaller line as a rule, and the trunk the other.
class PiecePair {
public:
    // Members are initialised in the order of their declaration, and later ones read earlier ones:
    // small_ and big_ need low_ and high_, which need lower_ and taller_. Keep that order when
    // adding fields.
    PiecePair(const AlphaLine& earlier, const AlphaLine& later, int char_height)
        : piece_(later_is_the_piece(earlier, later) ? later : earlier),
          trunk_(&piece_ == &later ? earlier : later),
          lower_(earlier.height() <= later.height() ? earlier : later),
          taller_(&lower_ == &earlier ? later : earlier),
          char_height_(char_height),
          gap_(gapX(earlier.box, later.box)),
          rows_(gapY(earlier.box, later.box) < 0 ? shared_rows(earlier.box, later.box) : 0),
          columns_(std::max(shared_columns(earlier.box, later.box), 0)),
          low_(lower_.height()),
          high_(taller_.height()),
          small_(size_within(std::min(earlier.size(), later.size()), low_)),
          big_(size_within(std::max(earlier.size(), later.size()), high_)) {}

    bool rtlPairJoin() const {
        if (rows_ == 0 && columns_ == 0) return false;
        if (rows_ == low_ && is_nested()) return true;
        // Much larger print is refused unless the boxes are alike, and so is a pair whose common
        // box outgrows the taller line by half: with a height of 40, a united height of 61 passes
        // (120 against 120) and 62 does not.
        if ((big_ > 100 && 2 * small_ < big_ && !have_like_boxes()) ||
            3 * high_ < 2 * (united(piece_.box, trunk_.box).height() - 1))
            return false;

        const Course course = trunk_course();
        if (course == Course::SlopesAway) return false;
        // Without shared columns one of three tests suffices; with them, the check of single
        // letters is left to straight trunks, as a sloping one crosses the piece's rows at varying
        // heights.
        if (columns_ == 0) return have_level_centres() || join_side_by_side(course) || continues_slope();
        return join_overlapping(course) || (course == Course::Straight && letters_keep_clear());
    }

private:
    // How the trunk runs with respect to the piece.
    enum class Course { Straight, SlopesTowards, SlopesAway };

    static bool later_is_the_piece(const AlphaLine& earlier, const AlphaLine& later) {
        // A short later line must be clearly narrower to be the piece: 100 wide beside an earlier
        // one of 110 it is not (550 < 600), and the earlier line becomes the piece, whatever its
        // member count.
        if (later.count() <= 25) return earlier.count() >= later.count() && 5 * earlier.width() >= 6 * later.width();
        return earlier.count() >= later.count() + 5 || area(later.box) <= area(earlier.box);
    }

    static int size_within(int size, int height) { return size < height + 10 ? size : height; }

    // Two lines side by side whose boxes are of like height and lie in the same rows are print of one size, whatever
    // their sizes say: the size of a few words full of tall letters comes out as their height, that of a longer run
    // of words as its small letters with room above and below.
    bool have_like_boxes() const { return columns_ == 0 && 5 * high_ < 6 * low_ && 10 * rows_ >= 9 * low_; }

    int narrower() const { return std::min(piece_.width(), trunk_.width()); }
    int fewer_members() const { return std::min(piece_.count(), trunk_.count()); }
    bool only_ends_overlap() const { return 2 * columns_ < narrower(); }

    // The lower line's rows lie within the taller one's.
    bool is_nested() const {
        if (columns_ == 0 || 5 * big_ < 6 * small_) return false;
        if (columns_ == lower_.width()) {
            const int mark = lower_.box.bottom + high_ / 2;
            // Both bounds together leave the taller box at most four pixels between its top and
            // bottom edges.
            const bool sliver = mark - 3 < taller_.box.top && taller_.box.bottom < mark + 3;
            return 3 * small_ >= 2 * big_ && (sliver || big_ < 2 * rows_);
        }
        return 3 * small_ >= big_ && narrower() >= 2 * rows_ && big_ < 2 * char_height_ &&
               2 * small_ <= 3 * char_height_;
    }

    Course trunk_course() const {
        const auto& members = trunk_.members;
        // The last member is skipped, and without another wide one the trunk counts as straight.
        // Once one is found, the search from the left must succeed too, so its result is read
        // unchecked.
        const auto last_word =
            std::find_if(members.rbegin() + 1, members.rend(), [](auto* m) { return m->width() > 15; });
        if (last_word == members.rend()) return Course::Straight;
        const LineBox& left_end = (*std::ranges::find_if(members, [](auto* m) { return m->width() > 14; }))->box;
        const LineBox& right_end = (*last_word)->box;
        if (share_most_rows(left_end, right_end)) return Course::Straight;

        const int centre = trunk_.box.left + trunk_.width() / 2;
        const LineBox& middle =
            (*std::ranges::min_element(members, {}, [&](auto* m) { return std::abs(m->centreX() - centre); }))->box;
        // The slope is judged where the piece is: by its member over the trunk's middle letter,
        // or, if there is none, by the trunk's end on the piece's side.
        const auto opposite = std::ranges::find_if(piece_.members, [&](auto* m) { return overlapsX(m->box, middle); });
        const bool piece_on_left = std::abs(centre - piece_.box.right) < std::abs(centre - piece_.box.left);
        const bool facing = opposite != piece_.members.end()
                                ? overlapsY((*opposite)->box, middle)
                                : overlapsY(piece_.box, piece_on_left ? left_end : right_end);
        return facing ? Course::SlopesTowards : Course::SlopesAway;
    }

    bool are_comparable() const { return 9 * small_ >= 5 * big_ || (9 * low_ >= 5 * high_ && 2 * small_ >= low_); }

    bool have_level_centres() const {
        return 10 * rows_ >= 8 * low_ && are_comparable() &&
               std::abs(middle_row(piece_.box) - middle_row(trunk_.box)) <= 5;
    }

    bool stand_close() const { return gap_ <= low_ && 3 * low_ >= high_; }

    bool join_side_by_side(Course course) const {
        const bool edge_in_common =
            std::abs(piece_.box.bottom - trunk_.box.bottom) <= 5 || std::abs(piece_.box.top - trunk_.box.top) <= 5;
        if ((2 * small_ >= big_ || have_like_boxes()) && gap_ < low_ && edge_in_common &&
            (3 * low_ >= 2 * high_ || taller_.width() > 2 * lower_.width()))
            return true;
        if (course == Course::SlopesTowards) return are_comparable() && 2 * low_ >= 3 * gap_;
        if (!stand_close()) return false;

        // More than half of the trunk's larger letters must stand on the piece's baseline or be
        // within a fifth of its size: 5 of 9 do (10 > 9). With no such letters the answer is no.
        int letters = 0;
        int on_baseline = 0;
        int same_size = 0;
        for (const AlphaComponent* member : trunk_.members) {
            if (member->height() < big_ / 2) continue;
            ++letters;
            on_baseline += std::abs(member->box.bottom - piece_.box.bottom) <= trunk_.descent;
            same_size += 6 * member->height() >= 5 * piece_.size() && 5 * member->height() <= 6 * piece_.size();
        }
        return 2 * std::max(on_baseline, same_size) > letters;
    }

    // The mean step of the piece's baseline, over the steps that go one way.
    int piece_slope() const {
        const AlphaComponent* previous = nullptr;
        int sum = 0;
        int steps = 0;
        for (const AlphaComponent* member : piece_.members) {
            if (member->height() < small_ / 2) continue;
            if (previous) {
                const int step = member->body.bottom - previous->body.bottom;
                // A step against the run so far is skipped without moving `previous`, so the next
                // is measured from the last accepted letter: bottoms 100, 103, 101, 106 give steps
                // 3 and 3, a slope of 3.
                if (sum * step < 0) continue;
                sum += step;
                ++steps;
            }
            previous = member;
        }
        return sum / std::max(steps, 1);
    }

    bool continues_slope() const {
        if (!stand_close()) return false;
        const int slope = piece_slope();
        const AlphaComponent* origin = nullptr;
        int sum = 0;
        int count = 0;
        for (const AlphaComponent* member : trunk_.members) {
            if (member->height() < big_ / 2) continue;
            if (!origin) {
                // Drift is taken from the first large letter, not from letter to letter. With
                // slope 3, drifts of 4, 6 and 8 average 6 and still join (6 >= 6).
                origin = member;
            } else if (const int drift = member->body.bottom - origin->body.bottom; drift * slope >= 0) {
                sum += drift;
                ++count;
            }
        }
        return count > 0 && 2 * std::abs(slope) >= std::abs(sum / count);
    }

    bool join_overlapping(Course course) const {
        const bool share_half = rows_ >= low_ / 2;
        if (share_half && only_ends_overlap() && (13 * small_ >= 10 * big_ || 13 * low_ >= 10 * high_)) return true;
        // This return is final for a sloping trunk. The sizes or heights must differ, though not
        // by much: for a size of 20, the larger may be 29 to 32.
        if (course == Course::SlopesTowards)
            return share_half && (16 * small_ >= 10 * big_ || 16 * low_ >= 10 * high_) &&
                   (7 * big_ >= 10 * small_ || 7 * high_ >= 10 * low_);
        if (10 * rows_ >= 8 * low_ && (15 * small_ >= 10 * big_ || 17 * low_ >= 10 * high_)) return true;
        return small_ < 2 * rows_ && (small_ > 15 || fewer_members() > 2) && only_ends_overlap() &&
               (char_height_ >= small_ || 3 * small_ >= 2 * big_);
    }

    // The last resort for overlapping lines: they are one unless letters of both lie in the same place.
    bool letters_keep_clear() const {
        const bool few_rows = rows_ <= (piece_.height() > 5 ? piece_.height() / 3 : 2);
        const bool stacked = !only_ends_overlap() && piece_.height() >= 2 * rows_;
        if (few_rows || stacked || 3 * small_ < big_ || (fewer_members() < 2 && 3 * big_ >= 5 * small_)) return false;
        // Print this small beside the page's letters is joined without looking for clashes.
        if (3 * small_ < 2 * char_height_) return true;

        int clashes = 0;
        int clash_heights = 0;
        // The cursor moves forward alone, so both member lists are gone through once; this relies
        // on their order from left to right.
        auto cursor =
            std::ranges::find_if(trunk_.members, [&](auto* m) { return m->box.right >= piece_.first().box.left; });
        for (const AlphaComponent* member : piece_.members) {
            const auto is_passed = [&](const AlphaComponent* m) {
                return m->height() <= 15 || m->box.right < member->box.left;
            };
            cursor = std::find_if_not(cursor, trunk_.members.end(), is_passed);
            if (cursor == trunk_.members.end()) break;
            if (!intersects((*cursor)->box, member->box)) continue;
            ++clashes;
            clash_heights += (*cursor)->height();
        }
        // Clashes are forgiven when the trunk's letters in them are low: with a letter height of
        // 30, two of 18 and 20 pass (114 < 120).
        return clashes == 0 || 3 * clash_heights < 2 * clashes * char_height_;
    }

    const AlphaLine& piece_;
    const AlphaLine& trunk_;
    const AlphaLine& lower_;
    const AlphaLine& taller_;
    int char_height_;
    int gap_;
    int rows_;     // shared
    int columns_;  // shared
    int low_;      // the two lines' heights
    int high_;
    int small_;  // the two lines' sizes, where their heights bear them out
    int big_;
};

}  // namespace

bool are_pieces_of_one_line(const AlphaLine& earlier, const AlphaLine& later, int char_height) {
    if (!overlapsX(earlier.box, later.box)) {
        // The reach is at least twelve letter heights, and the gap may exceed it by a fifth:
        // letters 30 high give 360, hence a gap of up to 432.
        const int reach = std::max({earlier.size(), later.size(), 12 * char_height});
        if (10 * gapX(earlier.box, later.box) > 12 * reach) return false;
        const QuickVerdict verdict = earlier.box.left < later.box.left ? rtlPairDecision(earlier, later, char_height)
                                                                       : rtlPairDecision(later, earlier, char_height);
        if (verdict != QuickVerdict::LookCloser) return verdict == QuickVerdict::Join;
    }
    return PiecePair(earlier, later, char_height).rtlPairJoin();
}

}  // namespace pg::ocr::layout
