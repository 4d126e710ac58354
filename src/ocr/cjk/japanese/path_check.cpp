/*
 * Goes through the entries of a line from left to right, decides for each whether its reading is
 * in doubt, and has the doubtful ones searched again together with a few neighbours. The doubt
 * comes from the entry's proportions, the codes beside it and how close its match is. The
 * resulting reach is then cut back at neighbours that can be relied on and at the ends of the
 * line. Since the line is changed in place, a correction at one entry bears on the verdict for the
 * next.
 */
#include "ocr/cjk/japanese/japanese_stages.h"
#include "ocr/cjk/line/best_path.h"
#include "ocr/cjk/line/first_path.h"

namespace pg::ocr::cjk {
namespace {

// How many entries on either side of a doubted one are searched with it.
struct Reach {
    int before = 0;
    int after = 0;
};

using Doubt = std::optional<Reach>;

// Means no search at all, unlike kAlone, which still searches the entry by itself.
constexpr Doubt kKeep = std::nullopt;
constexpr Reach kAlone{0, 0};
constexpr Reach kWithNext{0, 1};
constexpr Reach kWithBoth{1, 1};
constexpr Reach kWithPreviousAndTwoMore{1, 2};

// These follow a house number, so what stands beside them is likely to be digits.
bool is_address_suffix(Code code) {
    return contains(sjis(u"号番"), code);
}
bool is_plain_double_byte(Code code) {
    return is_double_byte(code) && !is_address_suffix(code);
}

// A missing neighbour passes, so the ends of a line do not count against an entry. A box 24 by 20
// just passes (240 <= 240), and one 25 by 20 does not.
bool is_near_square(const Glyph* glyph) {
    return !glyph || (10 * glyph->width() <= 12 * glyph->height() && 10 * glyph->height() <= 12 * glyph->width());
}

// Refers into the line and copies the codes around the entry, so it holds good until the line is
// next changed. JocrCheckPath makes a new one in every round for that reason.
class EntryCheck {
public:
    EntryCheck(const JapaneseLine& line, int i)
        : line_(line),
          i_(i),
          entry_(line[i]),
          code_(line.code(i)),
          previous_(line.code(i - 1)),
          next_(line.code(i + 1)) {}

    Doubt doubt() const { return entry_.single() ? doubt_single() : doubt_joined(); }

private:
    bool beside_address_suffix() const { return is_address_suffix(previous_) || is_address_suffix(next_); }
    // y grows upwards: the whole entry lies under the middle of the one before, as a comma or full
    // stop does.
    bool lies_below_previous() const { return i_ > 0 && line_[i_ - 1].middle() > entry_.top(); }

    bool is_needle(int i) const { return line_.find(i) && line_[i].single() && line_[i].is_needle(); }

    Doubt doubt_single() const {
        if (100 * entry_.width() < 65 * entry_.height()) {
            if (previous_ == sjis(u'電')) return kWithNext;
            if (contains(sjis(u"しL"), code_) && next_ != kNoCode && !line_[i_ + 1].single()) return kWithBoth;
        }
        // A kKeep from doubt_single_byte is not final: it falls through to the last line, where a
        // weak match is still searched with both neighbours. Even '/' is kept for good only if it
        // is confident.
        if (is_single_byte(code_)) {
            if (const Doubt doubt = doubt_single_byte()) return doubt;
        } else if (is_double_byte(code_) && !is_corner_bracket(code_) && 3 * entry_.width() < 2 * entry_.height()) {
            return line_.orientation().sideways() && is_turned_bracket(code_) ? doubt_by_distance() : kWithBoth;
        }
        return entry_.confident() ? kKeep : kWithBoth;
    }

    Doubt doubt_single_byte() const {
        if (entry_.is_slim() && is_needle(i_ + 1) && is_needle(i_ + 2)) return kWithPreviousAndTwoMore;
        if (code_ == '/') return kKeep;
        if (10 * entry_.width() < 8 * entry_.height() && !beside_address_suffix() && !is_single_byte(previous_) &&
            is_double_byte(next_))
            return kWithBoth;
        // What remains is a pair of single-byte codes between two double-byte ones, perhaps the
        // halves of one character. A pair 22 wide and 20 high is searched as one (220 < 240); at
        // 24 wide it is kept.
        if (!is_single_byte(next_) || !is_double_byte(previous_) || !is_double_byte(line_.code(i_ + 2))) return kKeep;
        const LayoutRect pair = line_.joint_box(i_, i_ + 1);
        return 10 * pair.width() < 12 * pair.height() ? kWithNext : kKeep;
    }

    bool has_a_gap_of_its_own() const {
        return line_.orientation().sideways() ? contains(sjis(u"〒ニミ三二"), code_)
                                              : contains(sjis(u"いハバパリル引化旧叫訓州小心川叩八北"), code_);
    }

    Doubt doubt_joined() const {
        if (code_ == kNoCode || code_ == '/') {
            if (entry_.width() < 8 * line_.widest_gap_in(entry_) && !has_a_gap_of_its_own()) return kWithBoth;
        } else if (is_single_byte(code_)) {
            if (is_double_byte(previous_) && !is_single_byte(next_)) return lies_below_previous() ? kAlone : kWithBoth;
        } else {
            const bool among_latin = is_single_byte(previous_) && !is_double_byte(next_);
            const bool between_dashes = is_dash(previous_) && is_dash(next_);
            if (beside_address_suffix() || (is_plain_double_byte(code_) && (among_latin || between_dashes)))
                return kAlone;
            // With a pitch of 20, an entry 30 wide and 20 high is too wide for one character (280
            // < 300 and 300 > 240). The listed characters are flat by nature, so their distance
            // decides instead.
            if (14 * entry_.height() < 10 * entry_.width() &&
                static_cast<float>(10 * entry_.width()) > 12 * line_.pitch)
                return contains(sjis(u"一エ心ーニ"), code_) ? doubt_by_distance() : kWithBoth;
        }
        return doubt_by_distance();
    }

    Doubt doubt_by_distance() const {
        if (entry_.confident()) return kKeep;
        if (is_corner_bracket(code_)) return line_.gap_after(entry_.first) > 7 ? kAlone : kKeep;
        if (lies_below_previous()) return kAlone;
        // Three boxes of good proportions suggest that the cuts between them are right, so just
        // the reading is searched again.
        const bool all_square =
            is_near_square(&entry_) && is_near_square(line_.find(i_ - 1)) && is_near_square(line_.find(i_ + 1));
        return all_square ? kAlone : kWithBoth;
    }

    const JapaneseLine& line_;
    int i_;
    const SegHypothesis& entry_;
    Code code_;
    Code previous_;
    Code next_;
};

// Neighbours that are almost never misread stay out of the search.
Range window_of(const JapaneseLine& line, int i, Reach reach) {
    const bool sideways = line.orientation().sideways();
    const auto is_trusted = [&](Code code) {
        return sideways ? contains(sjis(u"号〒"), code) || code == kTurnedOpener || code == kTurnedCloser
                        : code == sjis(u'の');
    };
    if (is_trusted(line.code(i - 1)) || (!sideways && line.code(i) == sjis(u'い'))) reach.before = 0;
    if (is_trusted(line.code(i + 1))) reach.after = 0;
    return {std::max(i - reach.before, 0), std::min(i + reach.after, line.length() - 1)};
}

// Once an entry has turned out to be Latin, a joined entry before it is probably Latin too.
bool casts_doubt_on_previous(const JapaneseLine& line, int i) {
    if (i == 0 || !is_single_byte(line.code(i)) || line[i - 1].single()) return false;
    return is_single_byte(line.code(i - 2)) || (line.code(i - 2) == kNoCode && is_plain_double_byte(line.code(i - 1)));
}

}  // namespace

void JocrCheckPath(JapaneseLine& line) {
    const Heading heading = find_heading(line);
    // Must come before the loop, as doubt_joined measures wide entries against the pitch.
    line.pitch = std::max(line.pitch, line.widths.second);

    // The length is asked for anew in each round, so the loop stays within the line if a search
    // changes the number of entries.
    for (int i = 0; i < line.length(); ++i) {
        const Doubt doubt = EntryCheck(line, i).doubt();
        if (!doubt) continue;
        const Range window = window_of(line, i, *doubt);
        if (window.size() > 1)
            search_again(line, window, i, heading.size_at(line[i], line.character_size()));
        else if (search_again(line, window, i, line.character_size()) && casts_doubt_on_previous(line, i))
            search_within(line, i - 1);
    }
}

}  // namespace pg::ocr::cjk
