/*
 * Regroups segments where the path has cut between characters in the wrong place: fused brackets,
 * letters taken for one kanji, turned numerals, and strokes that went to the wrong neighbour. The
 * stages are independent passes that edit the line's path in place. Most of their tests read
 * another grouping of the same segments and compare codes, confidence or distance before the path
 * is changed. Splits and replacements move the later entries, so indexes and references into the
 * path hold only until then.
 */
#include "ocr/cjk/japanese/japanese_stages.h"
#include "ocr/cjk/line/best_path.h"

namespace pg::ocr::cjk {
namespace {

// A letter or mark that no digit is taken for.
bool is_latin_like(Code code) {
    // The excluded letters and brackets are easily read from a digit, so they are no evidence of
    // Latin text.
    return is_single_byte(code) && !is_digit(code) && !is_one_of(code, "()OQilo");
}

// Scans for brackets and remembers the one that is open. A bracket without its partner suggests
// that the partner is fused with a character, so the entries between are searched for one that can
// be split off.
class BracketMatcher {
public:
    explicit BracketMatcher(JapaneseLine& line) : line_(line), sideways_(line.orientation().sideways()) {}

    void run() {
        for (int i = 0; i < line_.length(); ++i) {
            if (line_.code(i) == line_.opener())
                meet_opener(i);
            else if (line_.code(i) == line_.closer())
                i = meet_closer(i);
            else if (is_back_to_back_brackets(i))
                split_off(i, line_.closer());
        }
        // The line ended with a bracket still open, so its closer is searched for in all that
        // follows it.
        if (opener_) free_closer({*opener_ + 1, line_.length() - 1}, true);
    }

private:
    void meet_opener(int i) {
        // On an upright line an opener directly before a closer may be the two halves of a 0. The
        // pair is not remembered as an open bracket, whether or not it is joined.
        if (line_.orientation().upright() && is_one_of(line_.code(i + 1), ")]")) return join_broken_zero(i);
        if (opener_) free_closer({*opener_ + 1, i - 1}, false);
        opener_ = i;
    }

    // Answers the last entry that the scan is done with.
    int meet_closer(int i) {
        if (!opener_ && free_opener({last_closer_ + 1, i - 1})) --i;
        opener_.reset();
        last_closer_ = i;
        return i;
    }

    void join_broken_zero(int i) {
        const LayoutRect pair = line_.joint_box(i, i + 1);
        // A pair 24 high is joined up to a width of 28 (280 <= 288). With ']' as the second half
        // the test is stricter: like heights, and a box narrower than high.
        const bool zero = line_.code(i + 1) == ')'
                              ? 10 * pair.width() <= 12 * pair.height()
                              : within(line_[i].height(), line_[i + 1].height(), 3) && pair.width() < pair.height();
        if (zero) line_.join(i, i + 1, '0');
    }

    bool is_back_to_back_brackets(int i) const {
        return sideways_ && line_[i].segments() == 2 && contains(sjis(u"Xx乂"), line_.code(i)) &&
               !is_one_of(line_.code(i - 1), "AE");
    }

    // Sideways the bracket's code is enough, otherwise the piece must be read with confidence as
    // well.
    bool split_off(int i, Code bracket) {
        return line_.split_if_it_holds(
            i, [&](const Glyph& piece) { return piece.code() == bracket && (sideways_ || piece.confident()); });
    }

    // The legs of a sideways 六 are a fine ︵.
    bool mimics(Code code, Code bracket) const {
        return is_ring(code) || (code == sjis(u'六') && bracket == kTurnedOpener);
    }

    void free_closer(Range entries, bool last_chance) {
        // Searches from the end, and an empty range does nothing. The last chance drops the tests
        // of likelihood, but only sideways.
        for (int i = entries.last; i >= entries.first; --i) {
            const bool likely = (sideways_ || line_[i].segments() <= 3) && line_.code(i) != sjis(u'の') &&
                                !mimics(line_.code(i), line_.closer());
            if ((likely || (last_chance && sideways_)) && split_off(i, line_.closer())) return;
        }
    }

    bool free_opener(Range entries) {
        for (int i = entries.last; i >= entries.first; --i) {
            const bool likely = (sideways_ || line_[i].segments() == 2) && !mimics(line_.code(i), line_.opener());
            if (likely && split_off(i, line_.opener())) return true;
        }
        return false;
    }

    JapaneseLine& line_;
    bool sideways_;
    std::optional<int> opener_;
    // Starts at -1, so that the first search for an opener begins with entry 0.
    int last_closer_ = -1;
};

// Strokes are refused, since the side of a kanji often reads as one, and so is a comma higher than
// half the pitch.
bool is_good_letter(const JapaneseLine& line, const Glyph& piece) {
    if (piece.code() == ',' && static_cast<float>(2 * piece.height()) > line.pitch) return false;
    return is_single_byte(piece.code()) && !is_upright_stroke(piece.code()) && piece.distance() <= kDoubtfulDistance;
}

// The segment with which the second of two flat numerals would begin.
std::optional<int> second_numeral_start(const JapaneseLine& line, const SegHypothesis& entry) {
    // With ideographs 30 wide and segments ending 6, 14 and 22 from the left, the third is the
    // first past 15. It is the answer if the gap before it is at least 2, and no later segment is
    // tried. A lone segment gives no cut.
    for (int index = entry.first + 1; index <= entry.last; ++index) {
        if (entry.segments() == 2 || line.segment(index).right() - entry.left() > line.extents.ideograph.width / 2)
            return line.gap_after(index - 1) >= 2 ? std::optional(index) : std::nullopt;
    }
    return std::nullopt;
}

bool is_whole_numeral(const Glyph& half) {
    return is_numeral(half.code()) && !is_dash(half.code()) && half.confident();
}

// The hypothesis, read, unless it is unread and wider than `percent` of its height.
const SegHypothesis* read_if_slim(JapaneseLine& line, int first, int last, int percent) {
    // The difference is one less than the number of segments, so this refuses runs longer than a
    // character may be.
    if (last - first >= kMaxSegmentsPerCharacter) return nullptr;
    const SegHypothesis& run = line.hypothesis(first, last);
    return run.classified || 100 * run.width() <= percent * run.height() ? &line.read(first, last) : nullptr;
}

// `segment` becomes the first one of the right entry. The border moves only if the two new
// readings are closer in sum: 120 + 90 beats 110 + 110. A null `grown` means that the enlarged
// character was ruled out by its shape.
void move_border_if_closer(JapaneseLine& line, int i, int segment, const SegHypothesis* grown) {
    if (!grown) return;
    const int moved =
        line.read(line[i].first, segment - 1).distance() + line.read(segment, line[i + 1].last).distance();
    if (moved < line[i].distance() + line[i + 1].distance()) line.move_border(i, segment);
}

void move_stroke(JapaneseLine& line, int i) {
    const SegHypothesis& left = line[i];
    const SegHypothesis& right = line[i + 1];
    const SegHypothesis& stroke = line.segment(left.last);
    const int kanji_width = line.extents.ideograph.width;
    // The left entry must keep a segment of its own, and the right one must be a single piece that
    // wants completing.
    const bool can_give_to_lone_piece = !left.single() && right.single();

    if (right.code() == sjis(u'ニ')) {  // に without its stem
        if (!left.single() && stroke.height() > 3 * stroke.width() && line.gap_after(left.last - 1) >= 2 &&
            right.last - left.last <= 4)
            move_border_if_closer(line, i, left.last, read_if_slim(line, left.last, right.last, 120));
    } else if (left.code() == sjis(u'カ') && !right.single()) {  // か without its last stroke
        if (right.first - left.first <= 4 && line.segment(left.first).bottom() + 5 < line.segment(right.first).bottom())
            move_border_if_closer(line, i, right.first + 1, read_if_slim(line, left.first, right.first, 120));
    } else if (right.code() == '`') {  // the second stroke of い
        // Evidence that the left entry holds a stroke too many: it is over 1.2 ideographs wide, or
        // it is an い not even three times as high as the mark beside it.
        const bool overfull = (kanji_width > 0 && 10 * left.width() > 12 * kanji_width) ||
                              (left.code() == sjis(u'い') && left.height() < 3 * right.height());
        if (overfull && can_give_to_lone_piece && right.top() >= stroke.top() - stroke.height() / 4 &&
            code_of(read_if_slim(line, left.last, right.last, 165)) == sjis(u'い'))
            line.move_border(i, left.last);
    } else if (const Code with_stem = counterpart(right.code(), sjis(u"こよ"), sjis(u"には"))) {
        if (!can_give_to_lone_piece || stroke.height() < 2 * stroke.width()) return;
        const SegHypothesis* kana = read_if_slim(line, left.last, right.last, 120);
        // `with_stem` is not 0 here, so a matching code also proves that `kana` is not null.
        if (code_of(kana) == with_stem && kana->confident()) line.move_border(i, left.last);
    }
}

}  // namespace

void JocrRuleAddressRun(JapaneseLine& line) {
    if (line.length() < 8) return;
    int mark = 0;
    // Looks for Latin text in the first half only: in a line of nine, entries 0 to 3.
    while (!is_latin_like(line.code(mark)))
        if (++mark == line.length() / 2) return;
    const auto is_address_kanji = [](const Glyph* entry) {
        return contains(sjis(u"号府県町道村番区郡市都"), entry->code());
    };
    if (std::ranges::count_if(line.path, is_address_kanji) < 2) return;

    // Narrow means at most three quarters as wide as high, so 18 for a height of 24. The run grows
    // from the Latin entry to both sides until an entry is wider or the line ends.
    const auto is_narrow = [&](int i) { return line.find(i) && 4 * line[i].width() <= 3 * line[i].height(); };
    Range run{mark, mark};
    while (is_narrow(run.first - 1)) --run.first;
    while (is_narrow(run.last + 1)) ++run.last;
    if (run.size() < 2) return;

    // Raised before the new path is sought, and the line keeps this pitch afterwards.
    line.pitch = std::max(line.pitch, line.widths.second);
    const Path found = best_path(line, line.segments_of(run.first, run.last), line.character_size(), is_latin_like);
    // A path with as many entries as before is dropped, even if its cuts differ.
    if (std::ssize(found) != run.size()) line.replace(run, found);
}

void JocrRuleBrackets(JapaneseLine& line) {
    BracketMatcher(line).run();
}

void JocrRuleResplitWide(JapaneseLine& line) {
    if (!line.orientation().sideways()) return;
    resplit_wide_entries(line, line.box().height(), [](const SegHypothesis& entry) {
        return entry.code() == sjis(u'心') && entry.width() < 2 * entry.height();
    });
}

void JocrRuleTwoSegmentLetters(JapaneseLine& line) {
    if (line.extents.ideograph.width == 0 || line.length() < 5) return;
    for (int i = 0; i < line.length(); ++i) {
        const SegHypothesis& entry = line[i];
        if (entry.segments() != 2 || !is_double_byte(entry.code()) || entry.code() == sjis(u'北')) continue;
        // Two letters side by side make a box of some height that is not slender, with parts about
        // equally high. What passes is replaced only if both halves are good letters.
        if (2 * entry.height() < line.box().height() || 10 * entry.height() > 15 * entry.width()) continue;
        if (!within(line.segment(entry.first).height(), line.segment(entry.last).height(), 4)) continue;
        const Path found = best_path(line, {entry.first, entry.last}, line.character_size());
        if (found.size() == 2 && is_good_letter(line, *found[0]) && is_good_letter(line, *found[1]))
            line.replace({i, i}, found);
    }
}

void JocrRuleSplitTurnedPairs(JapaneseLine& line) {
    if (!line.orientation().sideways()) return;
    const Extent kanji = line.extents.ideograph;
    for (int i = 0; i < line.length(); ++i) {
        const SegHypothesis& entry = line[i];
        // Two turned numerals one beside the other can read as 8 or s. The gap between the
        // segments is proof enough, so they are split without being read first.
        if (entry.segments() == 2 && is_one_of(entry.code(), "8s") && line.gap_after(entry.first) >= 1) {
            line.split(i);
            continue;
        }
        // Where the line's ideographs are themselves clearly wider than high, a wide entry says
        // nothing about fusion.
        if (kanji.width >= kanji.height + 3 || entry.width() <= entry.height()) continue;
        // Turned sideways, characters built from stacked parts show a gap just as two numerals do.
        if (contains(sjis(u"ミ品吉会台号合〒"), entry.code()) || is_numeral(entry.code())) continue;
        const std::optional<int> cut = second_numeral_start(line, entry);
        if (!cut) continue;
        SegHypothesis& first = line.read(entry.first, *cut - 1);
        SegHypothesis& second = line.read(*cut, entry.last);
        // Both halves are checked again as numerals before the verdict, and one whole numeral is
        // enough to cut.
        line.recheck_numeral(first);
        line.recheck_numeral(second);
        if (is_whole_numeral(first) || is_whole_numeral(second)) line.cut_before(i, *cut);
    }
}

void JocrRuleMoveStroke(JapaneseLine& line) {
    if (!line.orientation().level()) return;
    // Goes from left to right, so each pair is judged with the border that the pair before it left
    // behind.
    for (int i = 0; i + 1 < line.length(); ++i) move_stroke(line, i);
}

}  // namespace pg::ocr::cjk
