/*
 * Looks for brackets that were cut together with a neighbouring character, and splits them out
 * again. CocrRuleBrackets scans the path once, remembers the pair that stands open and the last
 * closer, and searches the entries in between for the missing partner. CocrRuleHookSplit instead
 * takes two characters that can hide a bracket and goes by the punctuation mark beside it. Both
 * compare codes, so the path must have been read, and the second needs the ideograph width as
 * well.
 */
#include "ocr/cjk/chinese/chinese_stages.h"

namespace pg::ocr::cjk {
namespace {

struct BracketPair {
    HanziList openers;
    HanziList closers;
};

// The round brackets come first in both tables.
constexpr BracketPair kLevelPairs[] = {{u"(", u")"}, {u"「", u"」"}, {u"《", u"》"}, {u"『", u"』"}};
constexpr BracketPair kSidewaysPairs[] = {{{u"︵", u"︵⌒"}, u"︶"}, {u"﹁", u"﹂"}, {u"︽", u"︾"}};

class BracketMatcher {
public:
    explicit BracketMatcher(ChineseLine& line)
        : line_(line),
          pairs_(line.orientation().sideways_forward() ? std::span<const BracketPair>(kSidewaysPairs) : kLevelPairs) {}

    void run() {
        // The length is asked anew at each step, because joins and splits change the number of
        // entries.
        for (int i = 0; i < line_.length(); ++i) {
            for (const BracketPair& pair : pairs_) {
                const bool opens = line_.is(line_.code(i), pair.openers);
                if (!opens && !line_.is(line_.code(i), pair.closers)) continue;
                i = opens ? meet_opener(i, pair) : meet_closer(i, pair);
                break;
            }
        }
        // A pair still open at the end has the rest of the line searched, in entries of up to
        // three segments instead of two.
        if (open_pair_) free_bracket({opener_ + 1, line_.length() - 1}, open_pair_->closers, 3);
    }

private:
    // Both answer the last entry that the scan is done with.
    int meet_opener(int i, const BracketPair& pair) {
        // Round brackets with nothing between them are taken as one 0 cut into two arcs. A pair
        // that was open before stays open.
        if (&pair == &pairs_.front() && line_.is(line_.code(i + 1), pair.closers)) {
            line_.join(i, i + 1, '0');
            return i;
        }
        // The split adds an entry before this one, so the index moves on to stay with the opener.
        if (open_pair_ && free_bracket({opener_ + 1, i - 1}, pair.closers, 2)) ++i;
        open_pair_ = &pair;
        opener_ = i;
        return i;
    }

    int meet_closer(int i, const BracketPair& pair) {
        if (open_pair_ == &pair)
            open_pair_ = nullptr;
        else if (free_bracket({last_closer_ + 1, i - 1}, pair.openers, 2))
            --i;
        last_closer_ = i;
        return i;
    }

    // Splits the last of the entries that hides one of the brackets.
    bool free_bracket(Range entries, const HanziList& brackets, int most_segments) {
        const auto is_bracket = [&](const Glyph& piece) {
            return line_.is(piece.code(), brackets) && piece.confident();
        };
        // Runs backwards and stops at the first split, so one call frees one bracket at most. With
        // an opener at 0 and the next bracket at 1 the range is 1 to 0, and nothing is searched.
        for (int i = entries.last; i >= entries.first; --i)
            if (line_[i].segments() <= most_segments && !is_ring(line_.code(i)) &&
                line_.split_if_it_holds(i, is_bracket))
                return true;
        return false;
    }

    ChineseLine& line_;
    std::span<const BracketPair> pairs_;
    const BracketPair* open_pair_ = nullptr;
    int opener_ = -1;
    int last_closer_ = -1;
};

// Splits the entry when one of its segments, or the segment after it, is the bracket with one of the marks on the
// given side (-1 before, +1 after).
bool split_bracket_from_mark(ChineseLine& line, int entry, Code bracket, std::span<const Code> marks, int side) {
    const Range searched{line[entry].first, std::min(line[entry].last + 1, line.segment_count() - 1)};
    // Each segment is read alone before any is tested, since with side +1 the mark lies in a
    // segment that the second loop has not reached yet.
    for (int index = searched.first; index <= searched.last; ++index) line.read(index, index);
    for (int index = searched.first; index <= searched.last; ++index) {
        const SegHypothesis& piece = line.segment(index);
        const int beside = index + side;
        if (!piece.is_tall() || piece.code() != bracket || !piece.confident()) continue;
        if (beside >= 0 && beside < line.segment_count() && contains(marks, line.segment(beside).code())) {
            line.split(entry);
            return true;
        }
    }
    return false;
}

}  // namespace

void CocrRuleBrackets(ChineseLine& line) {
    BracketMatcher(line).run();
}

void CocrRuleHookSplit(ChineseLine& line) {
    if (line.simplified() || line.extents.ideograph.width == 0) return;
    constexpr auto kStops = big5(u"，。,.");
    constexpr auto kCommas = big5(u"，’,'");
    for (int i = 0; i < line.length(); ++i) {
        if (line.code(i) == big5(u'勺')) {
            if (split_bracket_from_mark(line, i, big5(u'」'), kStops, -1)) return;
            if (split_bracket_from_mark(line, i, 'J', kStops, -1)) return;
        } else if (line.code(i) == big5(u'丫') && line.orientation().vertical) {
            if (split_bracket_from_mark(line, i, big5(u'︶'), kCommas, +1)) return;
        }
    }
}

}  // namespace pg::ocr::cjk
