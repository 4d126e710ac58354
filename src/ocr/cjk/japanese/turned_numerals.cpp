// Sideways, 一, 二 and 三 are one, two and three upright strokes, and only their lengths tell where a numeral ends: its
// last stroke is its longest. "Earlier" and "later" below are in reading order, which may run from right to left.

#include "ocr/cjk/japanese/japanese_stages.h"

namespace pg::ocr::cjk {
namespace {

// Segments at least this high, in pixels, count as strokes of a numeral.
constexpr int kShortestStroke = 11;

bool is_stroke_code(Code code) {
    return is_dash(code) || is_two(code);
}

bool contains_vertically(const Glyph& outer, const Glyph& inner) {
    return outer.top() >= inner.top() && inner.bottom() >= outer.bottom();
}

int shared_rows(const Glyph& a, const Glyph& b) {
    return std::min(a.top(), b.top()) - std::max(a.bottom(), b.bottom());
}

class TurnedNumerals {
public:
    explicit TurnedNumerals(JapaneseLine& line)
        : line_(line), forward_(line.orientation().sideways_forward()), onward_(forward_ ? +1 : -1) {
        const ClassExtents& extents = line.extents;
        full_ = extents.ideograph.width != 0 ? extents.ideograph
                                             : Extent{std::max(extents.digit.width, extents.latin.width),
                                                      std::max(extents.digit.height, extents.latin.height)};
    }

    void run() {
        for (int i = 0; i < line_.length(); ++i)
            if (!line_[i].single() && !strokes_fit(i)) line_.split(i);
        if (full_.width == 0) return;
        for (int i = forward_ ? 0 : line_.length() - 1; line_.find(i);) i = examine(i) + onward_;
        reread_strokes();
        for (int i = 0; i + 1 < line_.length(); ++i) join_stroke_pair(i);
        for (int i = 0; forward_ && i + 1 < line_.length(); ++i) pass_stroke_to_two(i);
        for (int i = 0; i + 1 < line_.length(); ++i) join_six_or_postal_mark(i);
        restore_missing_openers();
        for (int i = 0; i + 1 < line_.length();)
            if (!touches_next(i) || !line_.join(i, i + 1)) ++i;
    }

private:
    int height(int i) const { return line_[i].height(); }
    int span(int a, int b) const { return line_[std::max(a, b)].right() - line_[std::min(a, b)].left(); }
    const SegHypothesis& first_stroke(const SegHypothesis& entry) const {
        return line_.segment(forward_ ? entry.first : entry.last);
    }
    const SegHypothesis& last_stroke(const SegHypothesis& entry) const {
        return line_.segment(forward_ ? entry.last : entry.first);
    }
    bool is_short(const Glyph& glyph) const { return 3 * glyph.height() < 2 * full_.height; }
    bool is_long(const Glyph& glyph) const { return 3 * glyph.height() > 2 * full_.height; }
    bool narrower_than(int i, int tenths) const {
        const LayoutRect pair = line_.joint_box(i, i + 1);
        return 10 * pair.width() < tenths * pair.height();
    }

    // Joined numerals whose strokes are of the wrong number or lengths.

    bool strokes_fit(int i) const {
        const SegHypothesis& entry = line_[i];
        int strokes = 0;
        for (int index = entry.first; index <= entry.last; ++index)
            strokes += line_.segment(index).height() >= kShortestStroke;
        const int growth = last_stroke(entry).height() - first_stroke(entry).height();
        if (entry.code() == sjis(u'三'))
            return strokes == 2 ? growth > 2 : strokes <= 3 && three_strokes_fit(i, growth);
        if (is_two(entry.code())) return strokes < 3 && growth > 1 && entry.width() <= entry.height();
        return entry.code() != sjis(u'五') || strokes <= 3;
    }

    bool three_strokes_fit(int i, int growth) const {
        const SegHypothesis& entry = line_[i];
        if (growth <= -2 || line_.segment(entry.first + 1).height() + 2 >= last_stroke(entry).height()) return false;
        const bool after_shorter_dash = is_dash(line_.code(i - onward_)) && height(i - onward_) + 2 < entry.height();
        const int first_gap_excess = onward_ * (line_.gap_after(entry.first) - line_.gap_after(entry.first + 1));
        return growth > 2 || (!after_shorter_dash && first_gap_excess < 3);
    }

    // The scan of the strokes. Each step answers the last entry that it is done with.

    int examine(int i) {
        SegHypothesis& entry = line_[i];
        const Code code = entry.code();
        if (forward_ && code == sjis(u'士') && !entry.single() && entry.width() > entry.height()) {  // 十一
            line_.cut_before(i, entry.last);
            return i;
        }
        if (code == '~') line_.place(entry, is_long(entry) ? sjis(u'一') : Code{'-'});

        if (is_short(entry) &&
            (2 * entry.width() < entry.height() || (entry.segments() == 2 && entry.width() < entry.height())))
            return gather(i);
        if ((is_dash(code) || code == '~') && 17 * entry.width() < 10 * entry.height())
            return entry.height() < full_.height - 2 || next_is_longer(i) ? gather(i) : i;
        if ((is_two(code) || code == sjis(u'三')) && entry.width() >= entry.height() && full_.width < full_.height)
            return release_first_stroke(i);
        if (!is_two(code)) return i;
        if (is_an_unlikely_two(entry)) return release_first_stroke(i);
        return entry.height() + 4 <= full_.height && line_.code(i + onward_) == sjis(u'一') ? gather(i) : i;
    }

    bool next_is_longer(int i) const {
        const SegHypothesis* next = line_.find(i + onward_);
        if (!next || !is_stroke_code(next->code()) || !contains_vertically(*next, line_[i])) return false;
        return next->height() >= height(i) + (is_dash(next->code()) ? 4 : 1);
    }

    bool is_an_unlikely_two(const SegHypothesis& entry) const {
        const SegHypothesis& first = first_stroke(entry);
        if (first.width() > first.height()) return true;
        const int second = first.first + onward_;
        if (second < 0 || second >= line_.segment_count()) return false;
        return line_.segment(second).height() <= first.height() + (entry.width() > full_.width + 3 ? 1 : 0);
    }

    int release_first_stroke(int i) {
        const SegHypothesis& entry = line_[i];
        const SegHypothesis& first = first_stroke(entry);
        if (entry.single() || !(is_long(first) || first.height() < first.width())) return i;
        line_.cut_before(i, forward_ ? entry.first + 1 : entry.last);
        for (const int part : {i, i + 1})
            if (is_one_of(line_.code(part), "-~") && is_long(line_[part])) line_.place(line_[part], sjis(u'一'));
        return forward_ ? i + 1 : i;
    }

    // The strokes around entry `i` that make one numeral with it, as {earliest, latest}.
    std::pair<int, int> strokes_around(int i) const {
        const int reach = full_.width + 5;
        const int next = i + onward_;
        int strokes = 1;
        int earliest = i;
        for (int j = i - onward_; is_dash(line_.code(j)) && span(j, i) <= reach; j -= onward_) {
            const bool needs_longer_next = line_.find(next) && height(i) + 3 < height(j);
            if (needs_longer_next && (span(j, next) > reach || height(next) <= height(j) + 1)) break;
            earliest = j;
            strokes += height(j) >= kShortestStroke;
        }
        int latest = i;
        for (int k = next; line_.find(k) && strokes <= 2; k += onward_) {
            const bool speck = line_[k].width() <= 4 && height(k) <= 7;
            if ((!is_stroke_code(line_.code(k)) && !speck) || span(earliest, k) > reach) break;
            if (k != next && height(k) <= height(latest)) break;
            latest = k;
            strokes += height(k) >= kShortestStroke;
        }
        return {earliest, latest};
    }

    // Whether the dash before two strokes makes them a 三 as wide as the numerals around it.
    bool earlier_dash_completes(int earliest, int latest) const {
        const int dash = earliest - onward_;
        if (!is_dash(line_.code(dash)) || height(dash) >= height(latest) + 2) return false;
        for (const int other : {dash - onward_, latest + onward_})
            if (is_numeral(line_.code(other)) && !is_dash(line_.code(other)))
                return within(span(dash, latest) + 1, line_[other].width(), 3);
        return false;
    }

    int gather(int i) {
        auto [earliest, latest] = strokes_around(i);
        if (std::abs(latest - earliest) == 1 && line_[earliest].single() && line_[latest].single()) {
            if (height(latest) <= height(earliest) + 2) return i;
            if (earlier_dash_completes(earliest, latest)) earliest -= onward_;
        }
        const int joined = std::min(earliest, latest);
        if (!line_.join(joined, std::max(earliest, latest))) return i;
        take_last_stroke(joined);
        return joined;
    }

    // A short numeral has lost its long stroke to the next entry.
    void take_last_stroke(int i) {
        const SegHypothesis& numeral = line_[i];
        const SegHypothesis* next = line_.find(i + onward_);
        if (!is_short(numeral) || numeral.segments() == kMaxSegmentsPerCharacter || !next || next->single()) return;
        const SegHypothesis& stroke = first_stroke(*next);
        if (3 * stroke.width() >= 2 * full_.width || stroke.height() <= stroke.width()) return;
        if (stroke.right() - numeral.left() >= full_.width + 5) return;
        if (!forward_)
            line_.move_border(i - 1, stroke.first);
        else if (shared_rows(stroke, numeral) >= 5)
            line_.move_border(i, stroke.first + 1);
    }

    // The passes over what the scan has left.

    void reread_strokes() {
        for (SegHypothesis* entry : line_.path) {
            const bool stroke = is_dash(entry->code()) || (entry->single() && is_two(entry->code()));
            if (stroke && static_cast<float>(2 * entry->height()) > line_.pitch && entry->height() < 3 * entry->width())
                entry->candidates = line_.read_as_one_of(*entry, kNumerals);
        }
    }

    void join_stroke_pair(int i) {
        const Code left = line_.code(i);
        const Code right = line_.code(i + 1);
        if ((is_dash(left) && is_two(right)) || (is_two(left) && is_dash(right))) {
            if (onward_ * (height(i + 1) - height(i)) >= 4 && narrower_than(i, 14)) line_.join(i, i + 1);
        } else if ((is_dash(left) || left == '.') && is_dash(line_.code(i - 1)) && is_dash(right)) {
            const bool last_is_longest = height(i + onward_) >= std::max(height(i), height(i - onward_)) + 4;
            if (last_is_longest && 10 * (span(i - 1, i + 1) + 1) < 14 * height(i + 1)) line_.join(i - 1, i + 1);
        } else if (forward_ && is_kanji(left) && is_dash(right) && has_lost_its_base(i)) {
            line_.join(i, i + 1);
        }
    }

    bool has_lost_its_base(int i) const {
        const Extent kanji = line_.extents.ideograph;
        const int width = span(i, i + 1) + 1;
        const int base = height(i + 1);
        return line_[i].width() < height(i) && base >= height(i) + 7 && 10 * base < 15 * kanji.height &&
               10 * width < 14 * base && width < 2 * kanji.width;
    }

    void pass_stroke_to_two(int i) {
        const SegHypothesis& entry = line_[i];
        const SegHypothesis& two = line_[i + 1];
        if (!is_two(two.code()) || two.segments() == kMaxSegmentsPerCharacter) return;
        const SegHypothesis& stroke = last_stroke(entry);
        if (!entry.single() && entry.height() < entry.width() && 3 * stroke.width() < stroke.height() &&
            10 * joint_box(stroke, two).width() < 13 * two.height())
            line_.move_border(i, entry.last);
    }

    void join_six_or_postal_mark(int i) {
        const SegHypothesis& upper = line_[forward_ ? i : i + 1];
        const SegHypothesis& lower = line_[forward_ ? i + 1 : i];
        const LayoutRect pair = line_.joint_box(i, i + 1);
        if (is_dash(upper.code()) && is_eight(lower.code())) {
            if (12 * pair.height() < 10 * pair.width() || pair.width() < 5 * (step_between(line_[i], line_[i + 1]) - 1))
                return;
            if (SegHypothesis* whole = line_.join(i, i + 1))
                whole->candidates = line_.read_as_one_of(*whole, sjis(u"六八"));
        } else if (is_dash(upper.code()) && lower.code() == 'T') {
            if (narrower_than(i, 15)) line_.join(i, i + 1, sjis(u'〒'));
        } else if (is_two(upper.code()) && is_eight(lower.code())) {
            if ((!forward_ || narrower_than(i, 14)) && (lower.height() + 3 < upper.height() || upper.single()))
                line_.join(i, i + 1, sjis(u'六'));
        }
    }

    void restore_missing_openers() {
        bool open = false;
        SegHypothesis* first_arch = nullptr;
        for (SegHypothesis* entry : line_.path) {
            if (entry->code() == line_.opener()) {
                open = true;
            } else if (entry->code() == line_.closer()) {
                if (!open && first_arch) line_.place(*first_arch, kTurnedOpener);
                open = false;
                first_arch = nullptr;
            } else if (!first_arch && contains(sjis(u"へ人ハ八"), entry->code()) &&
                       10 * entry->height() >= 18 * entry->width()) {
                first_arch = entry;
            }
        }
    }

    bool touches_next(int i) const {
        const SegHypothesis& left = line_[i];
        const SegHypothesis& right = line_[i + 1];
        if (left.code() == kTurnedOpener && contains(sjis(u"〇0Oo"), right.code())) return false;
        if (is_numeral(left.code()) && right.code() == kTurnedCloser && within(left.height(), right.height(), 5))
            return false;
        if (left.code() == sjis(u'九') && is_dash(right.code())) return false;
        return line_.turned_number_width == 0 && step_between(left, right) <= 1 &&
               joint_box(left, right).width() < full_.width + 5 && shared_rows(left, right) > 0;
    }

    JapaneseLine& line_;
    bool forward_;
    int onward_;   // from an entry to the one read after it
    Extent full_;  // of a full-size character
};

}  // namespace

void JocrRuleTurnedNumerals(JapaneseLine& line) {
    if (line.orientation().sideways()) TurnedNumerals(line).run();
}

}  // namespace pg::ocr::cjk
