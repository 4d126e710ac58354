/*
 * Walks a line once from its first entry to its last and puts a likelier code first where the
 * neighbours, size or position of an entry speak against its reading. Each verdict is placed
 * before the next entry is judged, so the order of the walk matters: an entry meets its earlier
 * neighbour already settled. A judge asks the rules of the orientation first, then the general
 * ones, and last whether a katakana is really its kanji twin. Vertical positions grow upwards, so
 * a larger top lies higher.
 */
#include "ocr/cjk/japanese/entry_in_context.h"
#include "ocr/cjk/line/candidate_order.h"

namespace pg::ocr::cjk {
namespace {

constexpr Code kLongVowel = sjis(u'ー');
constexpr Code kOne = sjis(u'一');
constexpr Code kFullStop = sjis(u'。');
constexpr Code kNumberSuffix = sjis(u'号');

// These look the same in both syllabaries.
bool is_shared_form(Code code) {
    return contains(sjis(u"へべぺ"), code);
}
bool is_kana_like(Code code) {
    return contains(sjis(u"々ー〒"), code) || is_shared_form(code);
}
bool is_plain_katakana(Code code) {
    return in_range(code, sjis(u'ァ'), sjis(u'ヴ'));
}
bool is_plain_hiragana(Code code) {
    return in_range(code, sjis(u'あ'), sjis(u'ん')) && !is_shared_form(code);
}
bool goes_with_katakana(Code code) {
    return is_plain_katakana(code) || is_kana_like(code);
}
bool is_other_double_byte(Code code) {
    return is_double_byte(code) && !goes_with_katakana(code) && !is_plain_hiragana(code);
}
bool is_large_katakana(Code code) {
    return in_range(code, sjis(u'ア'), sjis(u'ヴ'));
}
bool is_digit_like(Code code) {
    return is_digit(code) || is_one_of(code, "Olo");
}

// Each verdict is the code to put first, or 0.
class ContextJudge : EntryInContext {
public:
    // Only the two codes are swapped for a line that runs backwards. The glyphs previous_ and
    // next_ stay in stored order, so a rule must not mix the two pairs without looking at the
    // orientation.
    ContextJudge(const JapaneseLine& line, int i)
        : EntryInContext(line, i),
          width_(entry_.width()),
          height_(entry_.height()),
          read_before_(orientation_.runs_backwards() ? next_code_ : previous_code_),
          read_after_(orientation_.runs_backwards() ? previous_code_ : next_code_) {}

    // A specific answer of kNoCode is final and keeps general_rule from running; only an empty one
    // passes the entry on. An unresolved ー gets a decision of its own, and a kanji from
    // kanji_for_katakana overrides whatever was proposed.
    Code verdict() const {
        const std::optional<Code> specific = orientation_.sideways()            ? sideways_rule()
                                             : orientation_.glyphs_lie_across() ? column_rule()
                                                                                : unturned_rule();
        const Code proposed = specific ? *specific : general_rule();
        if (code_ == kLongVowel && proposed == kNoCode) return long_vowel_or_one();
        const Code kanji = kanji_for_katakana();
        return kanji != kNoCode ? kanji : proposed;
    }

private:
    using Specific = std::optional<Code>;  // nothing leaves the entry to the general rules

    static Specific if_so(bool condition, Code code) { return condition ? Specific(code) : std::nullopt; }

    bool level() const { return orientation_.level(); }
    bool below_pitch(int length) const { return static_cast<float>(length) < line_.pitch; }
    // Fractions of the pitch are written as whole factors on both sides: over_pitches(3 * h, 2)
    // asks for more than two thirds of it, so at a pitch of 30 a height of 21 passes (63 > 60) and
    // 20 does not.
    bool over_pitches(int length, int pitches) const {
        return static_cast<float>(length) > static_cast<float>(pitches) * line_.pitch;
    }
    bool under_pitches(int length, int pitches) const {
        return static_cast<float>(length) < static_cast<float>(pitches) * line_.pitch;
    }
    bool next_is_near() const { return next_ && under_pitches(10 * step_between(entry_, *next_), 15); }
    bool next_is_full_size() const { return next_ && over_pitches(3 * next_->height(), 2); }
    bool has_native_extents() const {
        const ClassExtents& extents = line_.extents;
        return extents.digit.height != 0 || extents.ideograph.height != 0 || extents.kana.height != 0;
    }

    // Whether the entry, as the line is read, reaches below the middle of `other`.
    bool reaches_low_beside(const Glyph* other) const {
        if (!other) return false;
        return orientation_.upright() ? other->middle() > entry_.bottom()
                                      : orientation_.upside_down() && other->middle() < entry_.top();
    }

    // Rules for one code that hold in every orientation.
    Specific common_rule() const {
        // An if_so that fails leaves the entry to the general rules, whereas a failed when closes
        // the case. So a 寸 that follows neither で nor ま still reaches general_rule, but an L
        // beside a Latin letter keeps its reading.
        switch (code_) {
            case sjis(u'寸'): return if_so(contains(sjis(u"でま"), previous_code_), sjis(u'す'));
            case sjis(u'巴'):
            case sjis(u'己'):
                return if_so(!both_neighbours(is_led_past_kana),
                             when(entry_.candidates.contains(sjis(u'も')), sjis(u'も')));
            case kTurnedOpenCorner: return sjis(u'「');
            case kTurnedOpener: return '(';
            case kTurnedCloser: return ')';
            case sjis(u'り'): return when(either_neighbour(is_large_katakana), sjis(u'リ'));
            case sjis(u'丁'): return when(either_neighbour(is_latin_letter), 'T');
            case 'j':
            case 'J': return when(!either_neighbour(is_latin_letter) && 10 * height_ > 15 * width_, sjis(u'」'));
            case 'H': return if_so(next_code_ == sjis(u'本'), sjis(u'日'));
            case 'L': return when(!either_neighbour(is_latin_letter), sjis(u'し'));
            case ',': return comma();
            case '7':
                // Among katakana the proportions decide: at a height of 20, the sign is マ from a
                // width of 25, フ from 16 (200 < 208), and stays 7 at 15 (200 > 195).
                return if_so(either_neighbour(goes_with_katakana),
                             width_ >= height_ + 5 ? sjis(u'マ') : when(10 * height_ < 13 * width_, sjis(u'フ')));
            default: return if_so(is_one_of(code_, "r:;>?"), kNoCode);
        }
    }

    // Sideways, level strokes and upright ones change places.
    Specific sideways_rule() const {
        switch (code_) {
            case sjis(u'七'):
                return when(is_large_katakana(read_after_) && !contains(sjis(u"ニノミ"), read_after_) &&
                                read_before_ != sjis(u'十'),
                            sjis(u'セ'));
            // Seen sideways, 三 is three upright strokes and may come out as ミ, ニ, 二 or 五; the
            // proportions or the strokes themselves bring it back.
            case sjis(u'ミ'): return if_so(width_ <= height_, sjis(u'三'));
            case sjis(u'几'): return either_neighbour(is_numeral) ? sjis(u'八') : sjis(u'元');
            case sjis(u'「'): return 'r';
            case sjis(u'ニ'):
            case sjis(u'二'): return when(long_strokes() >= 3, sjis(u'三'));
            case sjis(u'五'): return when(is_three_separate_strokes(), sjis(u'三'));
            case kTurnedCloseCorner: return sjis(u'」');
            case '|':
            case 'l':
            case 'I':
            case '1': return when(stroke_lengthens_a_vowel(), kLongVowel);
            case ']': return sideways_stroke('-');
            case '^':
            case '"': return kFullStop;
            case '_':
            case '-': return when(2 * width_ < height_, kOne);
            case '`': return sjis(u'、');
            case 'L': return 12 * width_ < 10 * height_ ? sjis(u'」') : common_rule();
            case '\'': return ',';
            case '+': return 10 * height_ <= 15 * width_ ? sjis(u'十') : sjis(u'七');
            case ',': return 2 * height_ <= width_ ? sideways_stroke('|') : comma();
            default: return common_rule();
        }
    }

    // The classifier has no class for 、, nor for the upright ー of vertical text, in which a level bar is always 一.
    Specific column_rule() const {
        if (code_ == '`' || code_ == kTurnedCloseCorner) return sideways_rule();
        const bool is_upright_bar = entry_.single() && is_single_byte(code_) && width_ >= 4 * height_;
        if (is_upright_bar || is_one_of(code_, "|lI1")) return when(stroke_lengthens_a_vowel(), kLongVowel);
        return code_ == kLongVowel ? kOne : unturned_rule();
    }

    Specific unturned_rule() const {
        switch (code_) {
            case sjis(u'「'): return when(corner_is_an_r(), 'r');
            case kTurnedCloseCorner: return 10 * width_ < 15 * height_ ? sjis(u'し') : kLongVowel;
            case '|':
            case 'l':
            case 'I':
            case '1': return when(stroke_is_an_apostrophe(), '\'');
            case '^':
            case '"': return when(reaches_low_beside(previous_), kFullStop);
            case '`': return when(reaches_low_beside(neighbour_over_half(line_.heights.typical)), sjis(u'、'));
            case '\'':
                // Only a mark that reaches low beside the previous glyph is changed: one 9 high
                // and 6 wide becomes a comma, one 8 high and 6 wide is round enough for a dot or
                // 。.
                if (!reaches_low_beside(previous_)) return kNoCode;
                return height_ > width_ + 2 ? Code{','} : dot_or_full_stop();
            default: return level() ? level_rule() : is_one_of(code_, "]_-") ? kNoCode : common_rule();
        }
    }

    Specific level_rule() const {
        switch (code_) {
            case sjis(u'タ'):
                return if_so(2 * width_ <= height_ && !either_neighbour(is_double_byte),
                             when(entry_.candidates.count >= 3, entry_.candidates.codes[2]));
            case kFullStop: {
                // In an upside-down line the glyph read first is the next one in stored order. If
                // it has half the typical height or less, its middle is no measure of high and
                // low, and the 。 stays.
                const Glyph* before = orientation_.upright() ? previous_ : next_;
                if (!before || static_cast<float>(2 * before->height()) <= line_.heights.typical) return kNoCode;
                return when(
                    orientation_.upright() ? before->middle() < entry_.bottom() : before->middle() > entry_.top(), '"');
            }
            case 'r': return when(r_is_a_corner(), sjis(u'「'));
            case ']': return when(read_before_ == sjis(u'番'), '1');
            case '_':
            case '-': return when(both_neighbours(goes_with_katakana), kLongVowel);
            case ':': {
                const Glyph* body = neighbour_over_half(line_.heights.typical);
                if (!body || 25 * width_ < 10 * height_) return kNoCode;
                return when(orientation_.upright() ? entry_.top() < body->middle() : entry_.bottom() > body->middle(),
                            kFullStop);
            }
            case ';': return when(is_dot_sized(), kFullStop);
            case '?': return when(10 * width_ > 12 * height_, sjis(u'マ'));
            default: return common_rule();
        }
    }

    int long_strokes() const {
        int count = 0;
        for (int index = entry_.first; index <= entry_.last; ++index)
            count += line_.segment(index).height() >= height_ / 4;
        return count;
    }

    bool is_three_separate_strokes() const {
        // The limit is in sixths of the stroke's height: a stroke 30 high must be under 15 wide on
        // either side and under 20 in the middle.
        const auto narrower = [&](int offset, int sixths) {
            const Glyph& stroke = line_.segment(entry_.first + offset);
            return 6 * stroke.width() < sixths * stroke.height();
        };
        return entry_.segments() == 3 && narrower(0, 3) && narrower(1, 4) && narrower(2, 3) &&
               line_.gap_after(entry_.first) > 0 && line_.gap_after(entry_.first + 1) > 0;
    }

    bool stroke_lengthens_a_vowel() const {
        // With nothing before it, the stroke needs a following character led from the hiragana row
        // upwards. Elsewhere katakana or one of へべぺ must come before it, and no digit after it,
        // since it could then be a 1.
        if (read_before_ == kNoCode) return lead_byte(read_after_) >= kHiraganaRow;
        return (is_shared_form(read_before_) || is_katakana_led(read_before_)) && !is_digit(read_after_);
    }

    // The order settles strokes that fit several readings: the long vowel goes first, then 1, for
    // which a single digit beside it is enough, while l needs Latin letters on both sides.
    Code sideways_stroke(Code otherwise) const {
        if (stroke_lengthens_a_vowel()) return kLongVowel;
        if (either_neighbour(is_digit)) return '1';
        return both_neighbours(is_latin_letter) ? Code{'l'} : otherwise;
    }

    bool stroke_is_an_apostrophe() const {
        return orientation_.upright() && next_is_full_size() && under_pitches(3 * height_, 2) &&
               3 * height_ < 2 * next_->height() && entry_.bottom() > next_->bottom() + 5;
    }

    bool is_dot_sized() const { return height_ <= width_ + 2 && below_pitch(2 * height_); }
    Code dot_or_full_stop() const { return sits_like_a_full_stop() ? kFullStop : Code{'.'}; }

    bool r_is_a_corner() const {
        if (!next_is_near() || !over_pitches(2 * next_->height(), 1)) return false;
        if (previous_ && step_between(*previous_, entry_) <= 1) return false;
        if (next_->top() + 5 <= entry_.top()) return true;
        // Without that clear rise over its neighbour, a mark whose top lies more than 3 below the
        // next one's, or that is at least two thirds as wide as high, remains an r.
        if (next_->top() > entry_.top() + 3 || 15 * width_ >= 10 * height_) return false;
        const int latin = line_.extents.latin.height;
        // With no Latin height measured, a capital is taken as the pitch plus 3 where another
        // class was measured, and as 1.3 pitches otherwise: 23 or 26 at a pitch of 20.
        const int capital =
            latin != 0 ? latin : static_cast<int>(has_native_extents() ? line_.pitch + 3 : 1.3 * line_.pitch);
        // The tail of a g or a p hangs below the line and would make a plain r seem raised, so the
        // foot of such a neighbour is no evidence.
        return height_ >= capital || (entry_.bottom() >= next_->bottom() + 5 && !is_one_of(next_code_, "Pgjpqy"));
    }

    int tallest_r() const {
        const int latin = line_.extents.latin.height;
        const int by_kanji = 8 * line_.extents.ideograph.height / 10;
        // The limit is the Latin height or four fifths of the kanji height, whichever is less:
        // with Latin letters at 30 and kanji at 32, an r may be 25 high.
        if (latin != 0) return by_kanji > 0 ? std::min(latin, by_kanji) : latin;
        if (has_native_extents()) return line_.character_size();
        return either_neighbour(is_double_byte) ? 0 : static_cast<int>(1.3 * line_.pitch);
    }

    // The neighbour whose foot is the surer guide to the baseline.
    const Glyph* baseline_guide() const {
        // A neighbour more than one and a half pitches away is passed over for the other one. Of
        // two near single-byte ones, a and e are preferred because they stand on the line, where p
        // and g hang below it. The result may be null, which the caller has to check.
        if (next_ && over_pitches(10 * step_between(entry_, *next_), 15)) return previous_;
        if (!is_single_byte(previous_code_) || over_pitches(10 * step_between(*previous_, entry_), 15)) return next_;
        if (is_double_byte(next_code_) || is_one_of(previous_code_, "ae")) return previous_;
        const bool stands_on_line = is_ascii_lower(previous_code_) && !is_one_of(previous_code_, "pg");
        return stands_on_line && !is_one_of(next_code_, "ae") ? previous_ : next_;
    }

    bool corner_is_an_r() const {
        // With no single-byte neighbour there is no Latin baseline to go by, so the mark must be
        // clearly smaller and lower than the next glyph: beside one 40 high, under 30 high and
        // with its top more than 5 lower.
        if (!either_neighbour(is_single_byte))
            return next_is_near() && 4 * height_ < 3 * next_->height() && entry_.top() + 5 < next_->top();
        const Glyph* guide = baseline_guide();
        if (!guide || height_ > tallest_r() || entry_.bottom() > guide->bottom() + 3) return false;
        // Letters such as C, O and S look alike as capitals and small letters, so their height is
        // not asked. Any other capital must rise more than 3 above the mark.
        return is_one_of(guide->code(), "0COSVWXZ") || is_ascii_lower(guide->code()) ||
               (is_ascii_upper(guide->code()) && entry_.top() + 3 < guide->top());
    }

    bool follows_a_house_number() const {
        if (read_before_ == sjis(u'番')) return true;
        return orientation_.sideways() ? is_numeral(read_before_) || read_before_ == '-' : is_digit_like(read_before_);
    }

    // A "comma" of nearly full height is something else.
    Code tall_comma() const {
        if (entry_.second_code() == kNoCode) return kNoCode;
        const bool stands_upright = level() || (orientation_.vertical && orientation_.pass_option == 1);
        const Code likely =
            first_alternative(entry_.candidates, [](Code code) { return contains(sjis(u"号9」"), code); });
        // Once 号 is the likely one, the answer is final, even if no number comes before it. A 9 or
        // a 」 of the wrong shape goes on to the last rule instead.
        if (likely == kNumberSuffix)
            return when((stands_upright || orientation_.sideways()) && follows_a_house_number(), likely);
        if (likely == '9' && stands_upright && 15 * width_ < 10 * height_)
            return when(either_neighbour(is_digit_like), likely);
        if (likely == sjis(u'」') && level() && 2 * width_ < height_) {
            if (!both_neighbours(is_single_byte) || (height_ >= 21 && !under_pitches(4 * height_, 3))) return likely;
        }
        return when(over_pitches(5 * height_, 4), entry_.second_code());
    }

    Code comma() const {
        // The tests run from large to small: a mark over two thirds of the pitch may be another
        // character, a short one near the top of the next glyph is an apostrophe, and a dot-sized
        // one is a dot or 。. A tall mark without an answer still goes through the later tests.
        if (const Code other = over_pitches(3 * height_, 2) ? tall_comma() : kNoCode) return other;
        if (next_is_full_size() && 10 * height_ < 6 * next_->height() &&
            nearer_as_read(entry_.top(), next_->top(), next_->middle()))
            return '\'';
        return when(is_dot_sized(), dot_or_full_stop());
    }

    // The bar that parts the groups of a number in vertical text.
    bool is_sideways_separator() const {
        const auto is_in_a_number = [](Code code) { return is_numeral(code) || contains(sjis(u"凸-十"), code); };
        const bool after_number = is_in_a_number(read_before_) || read_before_ == kTurnedCloser;
        if (2 * height_ < width_ && after_number && is_in_a_number(read_after_)) return true;
        // Outside a number the shape has to be plainer, over four times as wide as high instead of
        // over twice, and neither a Latin letter nor a character led past the kana may stand
        // beside it.
        return 4 * height_ < width_ && !either_neighbour(is_latin_letter) && !either_neighbour(is_led_past_kana);
    }

    Code general_rule() const {
        if (orientation_.sideways() && is_sideways_separator()) return sjis(u'｜');
        if (code_ == '@') return kNoCode;
        // With 号 as second candidate the matter ends here, and the rules below do not see the
        // entry. In a column that is not sideways it counts as not narrow, so it keeps its
        // reading.
        if (entry_.second_code() == kNumberSuffix) {
            const bool narrow = level() ? width_ < height_ : orientation_.sideways() && height_ < width_;
            return when(narrow && follows_a_house_number(), kNumberSuffix);
        }
        switch (code_) {
            case sjis(u'ン'): return when(both_neighbours(is_other_double_byte), sjis(u'冫'));
            case sjis(u'ず'): return when(previous_code_ == sjis(u'で'), sjis(u'す'));
            case sjis(u'問'): return when(contains(sjis(u"時空"), previous_code_), sjis(u'間'));
            case kLongVowel:
                // A doubtful character before the bar might itself be katakana, so only a
                // confident one makes the bar 一. A following ん or katakana look-alike speaks for
                // the long vowel.
                return when(previous_ && previous_->confident() && !goes_with_katakana(previous_code_) &&
                                next_code_ != kNoCode && next_code_ != sjis(u'ん') &&
                                !contains(kLookalikeKatakana, next_code_),
                            kOne);
            case sjis(u'仁'):
                return when(either_neighbour([](Code code) { return code != kNoCode && !is_other_double_byte(code); }),
                            sjis(u'に'));
            case sjis(u'フ'):
                return when(both_neighbours(is_letter_or_digit) ||
                                (both_neighbours(is_single_byte) && either_neighbour(is_digit)),
                            '7');
            default: return kNoCode;
        }
    }

    Code long_vowel_or_one() const {
        // Sideways, the long vowel is an upright stroke, which sideways_rule has looked for
        // already, so a bar that is still read as ー is 一.
        if (orientation_.sideways()) return kOne;
        if (level()) {
            if (read_after_ == sjis(u'ん')) return kNoCode;
            const bool after_kanji = is_double_byte(read_before_) && is_led_past_kana(read_before_) &&
                                     !contains(kLookalikeKanji, read_before_);
            const bool after_hiragana = lead_byte(read_before_) == kHiraganaRow && !is_shared_form(read_before_);
            if (contains(sjis(u"緒番"), read_after_) || after_kanji || after_hiragana) return kOne;
        }
        return when(stands_among_kanji(), kOne);
    }

    bool is_peer(const Glyph* neighbour, bool (*kind)(Code)) const {
        return neighbour && kind(neighbour->code()) && height_ <= 2 * neighbour->height();
    }

    bool stands_among_kanji() const {
        // The objections come first: a single katakana neighbour outweighs a kanji on the other
        // side. Without a previous entry, the next one alone decides.
        if (either_neighbour(goes_with_katakana)) return false;
        if (!previous_) return is_peer(next_, is_other_double_byte);
        // A misread ー beside it still makes it katakana.
        if (level() && either_neighbour([](Code code) { return is_one_of(code, "-_"); })) return false;
        if (orientation_.sideways() && either_neighbour(is_upright_stroke)) return false;
        return is_peer(previous_, is_other_double_byte) || is_peer(next_, is_other_double_byte) ||
               (is_peer(previous_, is_plain_hiragana) && is_peer(next_, is_plain_hiragana)) ||
               (previous_code_ == '(' && next_code_ == ')');
    }

    Code kanji_for_katakana() const {
        // The two strings are matched by position, ロ to 口 and on to ト with 卜, so an addition must
        // go into both at the same place.
        const Code kanji = counterpart(code_, sjis(u"ロホハエカタニト"), sjis(u"口木八工力夕二卜"));
        if (kanji == kNoCode) return kNoCode;
        if (stands_among_kanji() && (code_ != sjis(u'ト') || is_peer(previous_, is_other_double_byte))) return kanji;
        if (code_ != sjis(u'エ') || !level()) return kNoCode;
        // Away from kanji, a narrow エ before a Latin letter is a capital I: 15 wide and 20 high
        // passes (195 < 200), 16 wide does not. Failing that, it is 工 if it is higher than the
        // line's kana.
        if (13 * width_ < 10 * height_ && is_latin_letter(next_code_)) return 'I';
        return when(line_.extents.kana.height > 0 && height_ > line_.extents.kana.height, kanji);
    }

    int width_;
    int height_;
    Code read_before_;  // the neighbours in reading order
    Code read_after_;
};

// A closing angle bracket shows that the last く was an opening one.
void reopen_angle_bracket(JapaneseLine& line, int closer) {
    // The search ends at an earlier closer, so a く in front of that one is left alone, and at most
    // one く is changed.
    for (int i = closer - 1; i >= 0 && line.code(i) != '>'; --i)
        if (line.code(i) == sjis(u'く')) return line.place(line[i], '<');
}

}  // namespace

void JocrCodeContextRules(JapaneseLine& line) {
    for (int i = 0; i < line.length(); ++i) {
        if (line.code(i) == '>') reopen_angle_bracket(line, i);
        if (const Code code = ContextJudge(line, i).verdict()) line.place(line[i], code);
    }
}

}  // namespace pg::ocr::cjk
