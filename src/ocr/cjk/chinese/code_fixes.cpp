/*
 * Replaces codes on a finished path without changing its cuts. CocrFixCodes asks a CodeFixer about
 * each entry from left to right, and the fixer goes by the codes on either side, the box's
 * proportions and its height beside a neighbour. CocrNeighbourCheck then goes over the line again
 * and takes a nearly equal candidate when the tables say that it leads the next character. In
 * both, 0 means that the code stays.
 */
#include "ocr/cjk/chinese/chinese_stages.h"

namespace pg::ocr::cjk {
namespace {

// Proposes a better code for each entry in turn, or 0.
class CodeFixer {
public:
    // Sideways lines, and vertical ones with pass option 0, count as turned; the upright width and
    // height are then swapped, so that the shape rules hold for them too.
    explicit CodeFixer(const ChineseLine& line)
        : line_(line),
          script_(line.script()),
          turned_(line.orientation().sideways() ||
                  (line.orientation().vertical && line.orientation().pass_option == 0)) {}

    // Must be called for the entries in order, because corner_open_ carries over from one to the
    // next. The first rule with an answer wins: those of the script, then words, then shapes.
    Code fix(int i) {
        i_ = i;
        code_ = line_.code(i);
        previous_ = line_.code(i - 1);
        next_ = line_.code(i + 1);
        if (const Code fixed = script_.simplified ? fix_simplified() : fix_traditional()) return fixed;
        if (const Code fixed = fix_word()) return fixed;
        return fix_shape();
    }

private:
    const SegHypothesis& entry() const { return line_[i_]; }
    // The entry before, or for the first entry the one after. A line of one entry has neither, so
    // callers test for null.
    const SegHypothesis* neighbour() const { return line_.find(previous_ != kNoCode ? i_ - 1 : i_ + 1); }
    bool reads(const HanziList& list) const { return script_.is(code_, list); }
    int upright_width() const { return turned_ ? entry().height() : entry().width(); }
    int upright_height() const { return turned_ ? entry().width() : entry().height(); }

    bool r_is_an_opening_corner() const {
        if ((!is_single_byte(previous_) || is_one_of(previous_, ":,")) && is_double_byte(next_)) return true;
        const SegHypothesis* next = line_.find(i_ + 1);
        if (line_.extents.ideograph.height <= 0 || !next) return false;
        // An r from 30 to 62 beside a character from 10 to 60 hangs above: the other is lower at
        // the top, taller, and reaches more than 5 further down.
        const bool hangs_above =
            next->top() < entry().top() && next->height() >= entry().height() && next->bottom() + 5 < entry().bottom();
        // The letters g, p, q and y reach below an ordinary r anyway, so beside them the top must
        // also stand out by 5.
        return hangs_above && (entry().top() >= next->top() + 5 || !is_one_of(next_, "gpqy"));
    }

    bool j_is_a_closing_corner() const {
        if ((is_double_byte(previous_) || is_one_of(previous_, "!,?")) && (!is_single_byte(next_) || next_ == '`'))
            return true;
        // A stop after the J is weaker evidence than a Chinese character, and counts only while a
        // corner is open.
        const bool ends_clause = is_one_of(next_, ",.?") && !is_single_byte(line_.code(i_ + 2));
        if (corner_open_ && (is_double_byte(next_) || ends_clause)) return true;
        const SegHypothesis* previous = line_.find(i_ - 1);
        if (line_.extents.ideograph.height <= 0 || !previous || entry().bottom() >= previous->bottom()) return false;
        // With a pitch of 60, a J lower than 40 passes at once; a taller one needs a neighbour at
        // least its height that reaches more than 5 below it.
        return static_cast<float>(3 * entry().height()) < 2 * line_.pitch ||
               (previous->height() >= entry().height() && entry().bottom() + 5 < previous->bottom());
    }

    Code fix_traditional() {
        switch (code_) {
            case 'r':
                if (!r_is_an_opening_corner()) return kNoCode;
                [[fallthrough]];
            case big5(u'「'): corner_open_ = true; return big5(u'「');
            case 'J':
                if (!j_is_a_closing_corner()) return kNoCode;
                [[fallthrough]];
            case big5(u'」'): corner_open_ = false; return big5(u'」');
            case big5(u'﹁'):
            case big5(u'﹂'): return when(!turned_, big5(u'一'));
            case big5(u'′'):
                // A closing corner hangs from about the neighbour's middle, whereas a prime starts
                // near its top.
                return when(neighbour() && nearer(entry().top(), neighbour()->middle(), neighbour()->top()),
                            big5(u'』'));
            // A box 30 wide and 35 high (350 < 360) is too broad for an h.
            case 'h': return when(10 * entry().height() < 12 * entry().width(), big5(u'為'));
            case big5(u'八'):
                return when(line_.orientation().upright() && (is_latin_letter(previous_) || is_latin_letter(next_)),
                            'A');
            case big5(u'〈'):
            case big5(u'〉'): return entry().second_code();
            case big5(u'丫'): {
                // Rank 0 is the reading in place, so 了 must be among the next four, and the
                // reading itself must be doubtful.
                const int rank = entry().candidates.rank_of(big5(u'了'));
                return when(entry().distance() > kDoubtfulDistance && rank >= 1 && rank <= 4, big5(u'了'));
            }
            case big5(u'耍'):
                // 耍 is kept only within words such as 玩耍 or 耍弄; elsewhere the far commoner 要 is
                // taken.
                return when(!contains(big5(u"玩戲雜"), previous_) && !contains(big5(u"詐鬧笑弄賴"), next_),
                            big5(u'要'));
            default: return kNoCode;
        }
    }

    Code fix_simplified() const {
        switch (code_) {
            case '^': return when(static_cast<float>(2 * entry().height()) < line_.pitch, gb(u'。'));
            case 'F': return when(!is_single_byte(previous_) && !is_single_byte(next_), gb(u'下'));
            case gb(u'氵'):
            case gb(u'冫'): return gb(u'了');
            case gb(u'咋'): return when(contains(gb(u"日天"), next_), gb(u'昨'));
            case '"': return when(!is_latin_letter(previous_) && is_double_byte(next_), gb(u'”'));
            default: return kNoCode;
        }
    }

    // Look-alikes that a common word decides.
    Code fix_word() const {
        // So 時 followed by 問 becomes 時間, and the next rule turns 間題 into 問題.
        if (reads({u"問", u"问"}))
            return when(script_.is(previous_, {u"空時", u"空时"}) || script_.is(next_, {u"接", u"匠"}),
                        script_.code({u'間', u'间'}));
        if (reads({u"間", u"间"})) return when(script_.is(next_, {u"題", u"题"}), script_.code({u'問', u'问'}));
        if (reads(u"入")) return when(script_.is(next_, {u"員", u"员"}), script_.code(u'人'));
        return kNoCode;
    }

    Code fix_shape() const {
        const Extent ideograph = line_.extents.ideograph;
        // The mark's top decides: beside a neighbour from 0 to 60, a top at 20 is nearer the
        // middle (30) than the top, which gives a comma.
        if (reads({u"',，’", u"',’"}) && neighbour())
            return nearer(entry().top(), neighbour()->top(), neighbour()->middle()) ? '\'' : ',';
        if (code_ == 'I') {
            const Code work = script_.code(u'工');
            // At 40 high the box must be more than 32 wide, and 工 must already be among the
            // candidates.
            return when(4 * upright_height() < 5 * upright_width() && entry().candidates.contains(work), work);
        }
        if (reads(u"、")) return when(previous_ == '.' || next_ == '.', '.');
        if (reads(u"曰")) return when(upright_width() < upright_height(), script_.code(u'日'));
        if (reads(u"二")) return when(!turned_ && 2 * entry().height() < ideograph.height, '=');
        if (code_ == '+')
            return when(4 * std::max(ideograph.width, ideograph.height) < 5 * entry().height(), script_.code(u'十'));
        return reads(u"一~") ? fix_level_stroke() : kNoCode;
    }

    Code fix_level_stroke() const {
        const int length = upright_width();
        const bool flat = 10 * length >= 15 * upright_height();
        // A stroke less than one and a half times as long as it is thick is no dash, so the second
        // candidate replaces it if there is one.
        if (!flat && entry().second_code() != kNoCode) return entry().second_code();
        if (code_ == '~')
            return when(length > 30 && (is_double_byte(previous_) || is_double_byte(next_)), script_.code(u'一'));
        // With ideographs 40 high, a hyphen is shorter than 24; the limit of 30 holds for larger
        // print.
        const bool hyphen_sized = length < 30 && 10 * length < 6 * line_.extents.ideograph.height;
        return when(!turned_ && flat && hyphen_sized && is_single_byte(previous_), '-');
    }

    const ChineseLine& line_;
    ChineseScript script_;
    bool turned_;
    // Set by an opening corner and cleared by a closing one, in traditional text only.
    bool corner_open_ = false;
    int i_ = 0;
    Code code_ = kNoCode;
    Code previous_ = kNoCode;
    Code next_ = kNoCode;
};

// The first candidate among `leaders` that is no more than a ninth worse than the best, or 0.
Code close_candidate_among(const ChineseLine& line, const Glyph& entry, std::span<const Code> leaders) {
    // 一 is accepted only for a box at least one and a half times as long as high, measured across
    // when the line is sideways.
    const bool flat = line.orientation().sideways() ? 15 * entry.width() <= 10 * entry.height()
                                                    : 15 * entry.height() <= 10 * entry.width();
    for (int rank = 1; rank < entry.candidates.count; ++rank) {
        // For a best distance of 900, a candidate at 1000 still passes and one at 1010 ends the
        // search (900 < 909). Stopping here relies on candidates sorted from best to worst.
        if (entry.distance() < 9 * entry.candidates.distances[rank] / 10) break;
        const Code code = entry.candidates.codes[rank];
        if (contains(leaders, code) && (flat || code != big5(u'一'))) return code;
    }
    return kNoCode;
}

}  // namespace

void CocrFixCodes(ChineseLine& line) {
    CodeFixer fixer(line);
    // Each fix is placed at once, so the next entry sees the corrected code before it but the
    // uncorrected one after it.
    for (int i = 0; i < line.length(); ++i)
        if (const Code fixed = fixer.fix(i)) line.place(line[i], fixed);
}

void CocrNeighbourCheck(ChineseLine& line, const PhraseTableFB& leaders, const PhraseTableFB& followers) {
    const auto follows_previous = [&](int i) {
        return contains(followers.neighbours_of(line.code(i - 1)), line.code(i));
    };
    // The last character is left out, since it has none after it to lead.
    for (int i = 0; i + 1 < line.length(); ++i) {
        // A character that completes a word of two has no need to begin one.
        if (follows_previous(i) && !follows_previous(i - 1)) continue;
        const std::vector<Code> expected = leaders.neighbours_of(line.code(i + 1));
        if (contains(expected, line.code(i))) continue;
        if (const Code better = close_candidate_among(line, line[i], expected)) line.place(line[i], better);
    }
}

}  // namespace pg::ocr::cjk
