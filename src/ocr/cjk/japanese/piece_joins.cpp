// Many kana and a few kanji fall apart into pieces that read as other characters. Each case below names the pieces by
// their codes and places, and the first that fits a pair of entries decides.

#include "ocr/cjk/japanese/japanese_stages.h"

namespace pg::ocr::cjk {
namespace {

constexpr Code kTradeMark = 0x99;
// A Join with this code still joins the pieces and leaves open what they read as. To leave the
// pieces alone a case returns an empty Verdict.
constexpr Code kReadAnew = kNoCode;

constexpr auto kDot = sjis(u"丶`");
constexpr auto kFallingStroke = sjis(u"\\丶`");
constexpr auto kSweep = sjis(u"丿ノ");
constexpr auto kMouth = sjis(u"ロ口");

// With skipped = 1 and entries = 2, a verdict on the pair at 4 joins entries 5 and 6 and leaves 4
// as it is.
struct Join {
    Code code = kReadAnew;
    int entries = 2;
    int skipped = 0;  // entries before the first that is joined
};

using Verdict = std::optional<Join>;

// For a body from 0 to 40 the middle of the mark has to lie between 10 and 30, the points halfway
// from the body's middle to its edges.
bool is_centred_on(const Glyph& mark, const Glyph& body) {
    return nearer(mark.middle(), body.middle(), body.top()) && nearer(mark.middle(), body.middle(), body.bottom());
}

bool is_top_aligned_with(const Glyph& mark, const Glyph& body) {
    return nearer(mark.top(), body.top(), body.middle());
}
bool is_half_as_high_as(const Glyph& mark, const Glyph& body) {
    return mark.height() <= body.height() / 2 + 2;
}
// Narrower than two fifths of the height: 7 by 20 passes (175 < 200), 8 by 20 does not.
bool is_slimmer_than_slim(const Glyph& glyph) {
    return 25 * glyph.width() < 10 * glyph.height();
}

// Judges the entries i and i + 1, both of which must exist; the one after them may be missing. It
// holds references into the line, so it must be gone before the line is joined. Cases that use
// head_ and tail_ follow the reading order, those that use a_ and b_ the order on the page.
class PiecePair {
public:
    PiecePair(JapaneseLine& line, int i)
        : line_(line),
          i_(i),
          a_(line[i]),
          b_(line[i + 1]),
          third_(line.find(i + 2)),
          head_(line.orientation().runs_backwards() ? b_ : a_),
          tail_(line.orientation().runs_backwards() ? a_ : b_),
          box_(joint_box(a_, b_)),
          step_(step_between(a_, b_)) {}

    Verdict verdict() {
        using Case = Verdict (PiecePair::*)();
        static constexpr Case kUpright[] = {&PiecePair::ka_and_its_stroke,
                                            &PiecePair::town,
                                            &PiecePair::dots_and_sweep,
                                            &PiecePair::stroke_and_sweep,
                                            &PiecePair::closing_corner,
                                            &PiecePair::tall_comma_and_letter,
                                            &PiecePair::broken_letters,
                                            &PiecePair::stroke_and_dot,
                                            &PiecePair::stem_and_bars,
                                            &PiecePair::stem_and_loop,
                                            &PiecePair::ru,
                                            &PiecePair::ha,
                                            &PiecePair::trade_mark,
                                            &PiecePair::ri};
        static constexpr Case kUpsideDown[] = {&PiecePair::town, &PiecePair::broken_letters, &PiecePair::stem_and_bars,
                                               &PiecePair::ru, &PiecePair::trade_mark};
        // The order matters: a comma over 丁 may also fit dot_over_body, which would merely have it
        // read anew, whereas stacked_parts can name it 号 or 〒.
        static constexpr Case kSideways[] = {&PiecePair::stacked_marks, &PiecePair::stacked_parts,
                                             &PiecePair::three_stacked_parts, &PiecePair::dot_over_body,
                                             &PiecePair::three_bars};
        const LineOrientation orientation = line_.orientation();
        const std::span<const Case> cases = orientation.upright()       ? std::span<const Case>(kUpright)
                                            : orientation.upside_down() ? std::span<const Case>(kUpsideDown)
                                                                        : kSideways;
        for (const Case test : cases)
            if (const Verdict found = (this->*test)()) return found;
        return std::nullopt;
    }

private:
    static Verdict as(bool condition, Code code) { return condition ? Verdict(Join{code}) : std::nullopt; }
    static bool reads(const Glyph& glyph, std::span<const Code> codes) { return contains(codes, glyph.code()); }

    // The limit is in tenths of the height, so narrower_than(12) accepts a box 23 wide and 20 high
    // (230 < 240) and refuses one 24 wide.
    bool narrower_than(int tenths) const { return 10 * box_.width() < tenths * box_.height(); }
    const SegHypothesis* whole() { return line_.read_together(i_, i_ + 1); }

    // Joins the pair as what it reads, when that is one of `codes`.
    Verdict if_it_reads(std::span<const Code> codes) { return as(contains(codes, code_of(whole())), code_of(whole())); }
    // For cases whose pieces are also common side by side as characters of their own: the joint
    // reading must be confident as well as listed.
    Verdict if_it_clearly_reads(std::span<const Code> codes) {
        return whole() && whole()->confident() ? if_it_reads(codes) : std::nullopt;
    }

    // Pieces side by side.

    Verdict ka_and_its_stroke() {
        return as(reads(a_, sjis(u"がカ")) && reads(b_, kDot) && 2 * b_.height() < a_.height() &&
                      a_.top() + a_.bottom() < 2 * b_.top() && narrower_than(12),
                  kReadAnew);
    }

    // 田 and 丁 are both characters in their own right, so the width has to decide. Two full
    // characters side by side make a box about twice as wide as high, well over the limit of 1.4.
    Verdict town() {
        return as(head_.code() == sjis(u'田') && tail_.code() == sjis(u'丁') && narrower_than(14), sjis(u'町'));
    }

    Verdict dots_and_sweep() {
        if (step_ > 4) return std::nullopt;
        // Here the right piece already holds the second dot, and the left one has to hang high
        // beside it. For a piece from 0 to 30 the dot must end above 0 + 4 * 30 / 10 = 12.
        if (reads(a_, sjis(u",.`~丶")) && reads(b_, sjis(u"yソ")) && is_half_as_high_as(a_, b_) &&
            10 * box_.span_x() < 12 * b_.height() && a_.bottom() > b_.bottom() + 4 * b_.height() / 10)
            return Join{sjis(u'ツ')};

        // A 丶 in first place is enough. The second entry may then read as anything, as its size
        // and place are tested against the sweep below.
        const bool two_dots = a_.code() == sjis(u'丶') || (is_one_of(a_.code(), ",`") && is_one_of(b_.code(), ",`"));
        const auto crowns = [](const Glyph& dot, const Glyph& sweep) {
            return is_half_as_high_as(dot, sweep) && is_top_aligned_with(dot, sweep);
        };
        if (two_dots && third_ && reads(*third_, kSweep) && step_between(b_, *third_) <= 4 && crowns(a_, *third_) &&
            crowns(b_, *third_))
            return Join{sjis(u'ツ'), 3};
        return as(reads(a_, sjis(u"`~丶")) && reads(b_, kSweep) && crowns(a_, b_), sjis(u'ソ'));
    }

    Verdict stroke_and_sweep() {
        // The right stroke of り hangs lower than the left. If the left one ends at 8, the sweep
        // has to reach below 3. An upright stroke that fails this is not tried as part of ン.
        if (is_upright_stroke(a_.code()))
            return as(b_.code() == sjis(u'丿') && b_.bottom() + 5 < a_.bottom() && narrower_than(10), sjis(u'り'));
        const bool colon = a_.code() == ':' && a_.height() >= b_.height() && step_ <= 1;
        const bool bars = a_.code() == sjis(u'ニ') && step_ == 0 && a_.top() > b_.top() + 10;
        return as((colon || bars) && reads(b_, kSweep), sjis(u'ン'));
    }

    Verdict closing_corner() {
        // The foot of 」 can read as 。 while its stem stands as a separate piece above it. The two
        // then share the same columns, hence no step between them, and together they are more than
        // twice as high as wide.
        return as(a_.code() == sjis(u'。') && step_ <= 0 && b_.bottom() > a_.top() && b_.height() > 2 * b_.width() &&
                      b_.top() - a_.bottom() > 2 * box_.span_x(),
                  sjis(u'」'));
    }

    Verdict tall_comma_and_letter() {
        // A real comma is much lower than the letter after it. Beside a letter 20 high the piece
        // must be at least 16 high (64 > 60) to pass as a stroke.
        return as(a_.code() == ',' && is_one_of(b_.code(), "Ht") && 4 * a_.height() > 3 * b_.height() &&
                      10 * box_.width() < 14 * line_.extents.ideograph.width,
                  b_.code() == 'H' ? sjis(u'用') : kReadAnew);
    }

    Verdict broken_letters() {
        if (is_one_of(a_.code(), "Vv") && is_one_of(b_.code(), "Vv")) return as(step_ <= 1, 'w');
        if (a_.code() == 'r' && b_.code() == 'n') return as(step_ <= 1, 'm');
        // An opening bracket right before a closing one encloses nothing, so the two are taken for
        // the sides of one character, whatever the gap.
        return as(is_one_of(a_.code(), "[{") && is_one_of(b_.code(), "]}"), kReadAnew);
    }

    Verdict stroke_and_dot() {
        if (!reads(b_, kFallingStroke)) return std::nullopt;
        if (is_upright_stroke(a_.code()))
            return as(reads(b_, kDot) && is_centred_on(b_, a_) && step_ <= 4 && 2 * box_.span_x() < 10 * a_.height(),
                      sjis(u'ト'));
        if (reads(a_, sjis(u"丶し"))) return as(is_centred_on(b_, a_) && 2 * step_ < a_.height(), sjis(u'い'));
        // The backslash is in both lists, so without the test for different codes two backslashes
        // in a row would be tried as い.
        return is_one_of(a_.code(), "L\\t") && a_.code() != b_.code() ? if_it_reads(sjis(u"い")) : std::nullopt;
    }

    Verdict stem_and_bars() {
        const SegHypothesis& stem = head_;
        const SegHypothesis& bars = tail_;
        if (!stem.is_slim() || !reads(bars, sjis(u"ニ二こ")) || !narrower_than(15)) return std::nullopt;
        // Keeps the two parts of like height: beside a stem 30 high the bars may be from 24 to 45
        // high.
        if (3 * stem.height() < 2 * bars.height() || 5 * bars.height() < 4 * stem.height()) return std::nullopt;
        const int bracket_overhang = line_.orientation().upright() ? 6 : 5;
        if ((stem.code() == '(' && stem.height() >= bars.height() + bracket_overhang) || !whole()) return std::nullopt;
        // The better placed of に and は wins. If neither is among the candidates the shape still
        // counts, and the pair becomes に.
        for (const Code code : std::span(whole()->candidates.codes).first(whole()->candidates.count))
            if (contains(sjis(u"には"), code)) return Join{code};
        return Join{sjis(u'に')};
    }

    Verdict stem_and_loop() {
        // A thin stroke before a 3 may just as well be the number 13, so the proportions are not
        // enough and the whole must clearly read as は.
        const bool fits = reads(b_, sjis(u"3土よ")) && a_.is_slim() && 3 * a_.height() >= 2 * b_.height() &&
                          10 * box_.width() <= 12 * box_.height();
        return fits ? if_it_clearly_reads(sjis(u"は")) : std::nullopt;
    }

    Verdict ru() {
        if (!reads(head_, sjis(u",/ノ丿")) || !reads(tail_, sjis(u"レし"))) return std::nullopt;
        // The heights may differ by less than a quarter of the lower one: 20 and 24 pass (16 <
        // 20), 20 and 25 do not. A comma is judged by other rules, since it may be much shorter
        // than the right part.
        const bool of_a_height = 4 * std::abs(a_.height() - b_.height()) < std::min(a_.height(), b_.height());
        const bool fits = head_.code() == ','
                              ? head_.height() <= tail_.height() + 3 && head_.is_tall()
                              : of_a_height && 100 * joint_box(head_, tail_).width() < 165 * box_.height();
        return fits ? if_it_reads(sjis(u"ル")) : std::nullopt;
    }

    Verdict ha() {
        Verdict found;
        if (b_.width() < b_.height()) {
            if (is_one_of(a_.code(), ",/") && 2 * a_.height() >= b_.height() && a_.height() < b_.height())
                found = if_it_clearly_reads(sjis(u"バパ"));
            else if (reads(a_, kSweep) && narrower_than(16))
                found = if_it_reads(sjis(u"ハバパ八"));
        }
        // Without a joint reading, the codes and the place of the falling stroke are enough for ハ.
        return found ? found
                     : as(reads(a_, sjis(u"/ノ丿")) && reads(b_, kFallingStroke) && is_centred_on(b_, a_), sjis(u'ハ'));
    }

    Verdict trade_mark() {
        if (a_.code() != 'T' || b_.code() != 'M' || step_ > 3) return std::nullopt;
        // A neighbour lower than half the pitch, such as a full stop, is no measure of where the
        // line stands. Beside a character from 0 to 40, the foot of the T has to be above 10 to
        // count as raised.
        const auto is_raised_beside = [&](const Glyph* other) {
            return other && static_cast<float>(2 * other->height()) > line_.pitch &&
                   nearer(a_.bottom(), other->middle(), other->bottom());
        };
        const bool small = static_cast<float>(std::max(a_.height(), b_.height())) < line_.pitch;
        return as(small && (is_raised_beside(line_.find(i_ - 1)) || is_raised_beside(&b_)), kTradeMark);
    }

    // Goes by shape and not by the codes of the pieces, so it needs a confident reading of the
    // whole, unlike stroke_and_sweep.
    Verdict ri() {
        const bool fits = is_slimmer_than_slim(a_) && is_slimmer_than_slim(b_) && b_.bottom() + 5 < a_.bottom();
        return fits ? if_it_clearly_reads(sjis(u"リり")) : std::nullopt;
    }

    // In a sideways line the head is the upper part of a character, and the tail its lower part.

    Verdict stacked_marks() {
        if (is_one_of(head_.code(), "-.") && tail_.code() == '.' && a_.single() && b_.single()) return Join{':'};
        if (reads(head_, sjis(u"丿'")) && reads(tail_, kDot)) return Join{sjis(u'く')};
        const Extent kanji = line_.extents.ideograph;
        // With kanji of 40 by 40, both entries must be less than 24 high and the pair less than 56
        // wide, which keeps a colon beside a full-sized character out.
        return as((a_.code() == ':' || b_.code() == ':') &&
                      10 * std::max(a_.height(), b_.height()) < 6 * kanji.height &&
                      10 * box_.width() < 14 * kanji.width,
                  sjis(u'ミ'));
    }

    Verdict stacked_parts() {
        if (head_.code() == sjis(u'ム') && reads(tail_, kMouth)) return Join{sjis(u'台')};
        if (is_dash(head_.code()) && tail_.code() == sjis(u'フ'))
            return as(tail_.height() < 2 * head_.height(), sjis(u'ラ'));
        if (reads(head_, kMouth) && tail_.code() == sjis(u'貝')) return Join{sjis(u'員')};
        if (is_dash(head_.code()) && tail_.code() == 'T') return as(narrower_than(15), sjis(u'〒'));
        // In 一丁目 the two are separate characters and must stay apart. In a line that runs
        // backwards the character read next is at i - 1, and a pair at the left end, with nothing
        // there to check, is left alone.
        if (reads(head_, sjis(u",-一")) && tail_.code() == sjis(u'丁')) {
            // 一丁目 is an address.
            const bool before_me = line_.orientation().runs_backwards() ? i_ == 0 || line_.code(i_ - 1) == sjis(u'目')
                                                                        : code_of(third_) == sjis(u'目');
            return as(!before_me && narrower_than(15), a_.height() + 5 < b_.height() ? sjis(u'号') : sjis(u'〒'));
        }
        return as(is_two(head_.code()) && is_eight(tail_.code()) && narrower_than(14) &&
                      (tail_.height() + 3 < head_.height() || head_.single()),
                  kReadAnew);
    }

    Verdict three_stacked_parts() {
        if (!third_) return std::nullopt;
        const bool backwards = line_.orientation().runs_backwards();
        const Glyph& upper = backwards ? *third_ : a_;
        const Glyph& lower = backwards ? a_ : *third_;
        const LayoutRect lower_two = backwards ? box_ : joint_box(b_, *third_);

        // The 東 or 束 before it is just the evidence for 京 and stays an entry of its own. It is
        // skipped where it comes first; in a line that runs backwards it is the third entry, so
        // the pair itself is joined.
        if (reads(upper, sjis(u"東束")) && is_two(b_.code()) && reads(lower, sjis(u"示ホ")) &&
            10 * lower_two.width() < 12 * b_.height())
            return Join{sjis(u'京'), 2, backwards ? 0 : 1};
        const bool six = is_one_of(upper.code(), ",-.") && b_.code() == sjis(u'一') &&
                         (is_eight(lower.code()) || lower.code() == kTurnedOpener) &&
                         10 * joint_box(a_, *third_).width() < 12 * lower_two.height();
        return six ? Verdict(Join{kReadAnew, 3}) : std::nullopt;
    }

    Verdict dot_over_body() {
        // A dot over 一 is left to three_stacked_parts, which asks for the lower part of 六 as well
        // before it joins them.
        return as(is_one_of(head_.code(), ",.") && tail_.code() != sjis(u'一') && step_ <= 2 &&
                      3 * head_.height() < tail_.height() && 2 * head_.width() < tail_.width(),
                  kReadAnew);
    }

    Verdict three_bars() {
        // In a sideways line the bars of 三 stand upright, and the first two can pass for a colon.
        // Both of its segments must be at least twice as high as wide, which round dots are not.
        if (head_.code() != ':' || head_.segments() != 2 || !is_dash(tail_.code())) return std::nullopt;
        const auto is_bar = [&](int index) {
            return line_.segment(index).height() >= 2 * line_.segment(index).width();
        };
        return as(10 * tail_.height() > 6 * line_.extents.ideograph.height && is_bar(head_.first) &&
                      is_bar(head_.last) && joint_box(head_, tail_).width() < tail_.height(),
                  kReadAnew);
    }

    JapaneseLine& line_;
    int i_;
    const SegHypothesis& a_;  // the pair from left to right
    const SegHypothesis& b_;
    const SegHypothesis* third_;
    const SegHypothesis& head_;  // the pair in reading order
    const SegHypothesis& tail_;
    LayoutRect box_;
    int step_;
};

}  // namespace

// Vertical lines are left alone, since the cases cover just upright, upside-down and sideways
// ones. After a join that skips nothing, the loop goes on behind the new entry, so this is not
// tried as the left piece of a further pair.
void JocrRulePieceJoins(JapaneseLine& line) {
    if (line.orientation().vertical) return;
    for (int i = 0; i + 1 < line.length(); ++i) {
        if (const Verdict join = PiecePair(line, i).verdict())
            line.join(i + join->skipped, i + join->skipped + join->entries - 1, join->code);
    }
}

}  // namespace pg::ocr::cjk
