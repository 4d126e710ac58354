/*
 * Decides word by word which parts of a line look like Latin text or numbers, and gathers single
 * readings that a second reading should not lose. One pass from left to right views each character
 * with up to two neighbours on either side, adds to the tallies of the current word and closes the
 * word at a space. The verdict weighs the tallies first and turns to the ink on the page only if
 * they do not already speak for a foreign word. Tallies start afresh with each word, while saved
 * readings are kept for the whole line, even from words that stay Arabic.
 */
#include "ocr/script/complex/arabic/rtl/word_judging.h"

#include <cstdlib>

#include "ocr/script/complex/arabic/letters.h"
#include "ocr/script/complex/arabic/rtl/word_shape.h"
#include "ocr/script/glyph/glyph_class.h"

namespace pg::ocr::script::arabic {
namespace {

// A character, or the lack of one beyond an end of the line. Sizes are from edge to edge.
struct Seen : LayoutRect {
    bool exists = false;
    char16_t code = 0;
    // A missing neighbour keeps this high score, so it fails the tests for one that was surely
    // read.
    int score = 1000;
    int w = 0;
    int h = 0;

    explicit Seen(const LayoutNode* node) {
        if (!node) return;
        static_cast<LayoutRect&>(*this) = node->box;
        exists = true;
        code = node->code();
        score = node->score();
        w = span_x();
        h = span_y();
    }

    explicit operator bool() const { return exists; }
    bool is(const auto&... letters) const { return is_one_of_letters(code, letters...); }
    bool is_space() const { return code == u' '; }
    bool ends_word() const { return !exists || is_space(); }
    bool is_digit() const { return kAsciiDigits.contains(code); }
};

// A character among its neighbours.
struct Place {
    // The order of the fields matters: the gaps and the margin are computed from the characters
    // declared before them, and the methods below unpack a Place by position.
    Seen it, left, far_left, right, far_right;
    int left_gap, right_gap;
    int margin;  // the gap from which two characters stand apart

    // A missing neighbour gives a small negative gap, so it does not pass for a wide one. The
    // margin is 6 at a height of 90, and 4 at heights below 75.
    explicit Place(const LayoutNode& node)
        : it(&node),
          left(node.prev),
          far_left(node.prev ? node.prev->prev : nullptr),
          right(node.next),
          far_right(node.next ? node.next->next : nullptr),
          left_gap(left ? it.left - left.right : -(it.w / 4)),
          right_gap(right ? right.left - it.right : -(it.w / 4)),
          margin(std::max(4, it.h / 15)) {}

    bool touches_left() const { return !left.ends_word() && left_gap < margin; }
    bool touches_right() const { return !right.ends_word() && right_gap < margin; }
};

struct Tallies {
    // Runs one character ahead: the rules see 0 at a word's first character and, unless something
    // was taken off, 2 at its second and 3 at its third.
    int charCount = 0;
    // Points for clear Arabic characters, less those taken off; it can fall below 0.
    int arabicScore = 0;
    int arabicDistanceSum = 0;
    int latinCount = 0;
    int latinDistanceSum = 0;
    int overlapCount = 0;   // characters that stand in a row, apart, as Latin letters do
    int isolatedCount = 0;  // characters that stand as digits do
    bool bracketPair = false;
    bool lamSaved = false;
    bool alefAfterHamza = false;
    bool lamAfterAlef = false;
    bool digitSeen = false;
    bool openParen = false;
};

bool is_arabic_block(char16_t code) {
    return (code >= u'\u0600' && code <= u'\u06FF') || (code >= u'\u0750' && code <= u'\u07CF');
}

bool is_clear(const Place& at) {
    // A lower score is a surer reading. A score of 107 is clear beside a left neighbour with 30,
    // since it is under 110 and 30 is under 60. A neighbour with a score of 0 does not count as
    // sure.
    const int score = at.it.score;
    const bool has_sure_neighbour =
        (at.left.score >= 1 && at.left.score < 60) || (at.right.score >= 1 && at.right.score < 40);
    return score < 100 || (score < 105 && at.it.h > 90) || (score < 110 && has_sure_neighbour) ||
           (at.left.is_space() && at.right.is_space() && 10 * at.it.w < 12 * at.it.h);
}

// Upright, and level with both neighbours.
bool stands_like_digit(const Place& at, int line_span) {
    const auto& [it, left, far_left, right, far_right, left_gap, right_gap, margin] = at;
    if (it.bottom < 6 || !left || !right || left.left >= it.left || it.left >= right.left) return false;
    // At a width of 10 the gaps on both sides may add up to 17 at most.
    if (left_gap + right_gap >= 9 * it.w / 5) return false;
    const bool is_upright = it.h > 7 * it.w / 5 || (it.w < 3 * left.w && it.h >= line_span / 2 && !left.is_space());
    const auto is_level = [&](const Seen& other) {
        return std::abs(other.h - at.it.h) <= 4 && std::abs(other.bottom - at.it.bottom) < 5;
    };
    return is_upright && (is_level(left) || left.code == kComma || (left.is_space() && left.w < 7 * it.w / 2)) &&
           ((is_level(right) && std::abs(it.top - right.top) <= 4) || right.is_space() || right.code == kComma);
}

// How strongly the reading of a character that stands like a digit suggests that it is one.
int digit_likeness(const Place& at) {
    const Seen& it = at.it;
    if (is_one_of(it.code, u"،٠١٥٪") || it.is(kHamza, kTeh, kKhah, kReh, kZain, kSeen, kFeh, kHeh)) return 1;
    if (it.is(kAlef)) return !at.left.is(kReh) && !at.right.is(kLam, kMeem);
    if (it.is(kTehMarbuta)) return !at.right.is(kLam);
    if (it.is(kDal)) return !at.right.is(kAlef);
    if (it.is(kZah)) return !at.right.is(kZah);
    if (it.is(kMeem)) return !at.left.is_space();
    // The 2 can make up for a neighbour that counted 0, because the sum is compared with the
    // length of the whole word.
    return it.is(kLam) && at.left.is(kAlefHamzaAbove, kAlef, kTehMarbuta, kYeh) ? 2 : 0;
}

class WordPass {
public:
    WordPass(const LayoutNode& line, const DibImage& page) : line_(line), page_(page), line_span_(line.box.span_y()) {}

    LineJudgement run() {
        for (const LayoutNode& node : children(line_)) {
            // The tallies come before the saving rules, which may take back a point just given.
            // `record` comes last, because at a space it judges the word and clears its tallies.
            const Place at(node);
            if (is_latin_letter(at.it.code))
                count_latin(at);
            else
                count_other(at);
            if (is_arabic_block(at.it.code)) count_arabic(at);
            if (at.it.code == u'»' && at.it.h > 3 * line_span_ / 5) word_.isolatedCount += 2;
            if (!save_common_readings(at)) apply_further_rules(at);
            record(at);
        }
        return std::move(judgement_);
    }

private:
    void count_latin(const Place& at) {
        const Seen& it = at.it;
        // These three do not count however sure they are: further down, J is accepted as a lam,
        // and l in the same place as an alef.
        if (it.score < 85 && !is_one_of(it.code, u"IJl")) {
            ++word_.latinCount;
            word_.latinDistanceSum += it.score;
        }
        if (it.score >= 60 && (at.touches_left() || at.touches_right())) return;
        const auto for_a_neighbour = [&](auto holds) {
            return (at.left && holds(at.left)) || (at.right && holds(at.right));
        };
        // Different neighbours may meet the two conditions, one reaching below this character's
        // top and the other above its bottom.
        word_.overlapCount += for_a_neighbour([&](const Seen& other) { return it.top > other.bottom; }) &&
                              for_a_neighbour([&](const Seen& other) { return it.bottom < other.top; });
    }

    void count_other(const Place& at) {
        const Seen& it = at.it;
        // Two shapes of like height and foot that together are narrower than they are high, with
        // scores that add up to 181 to 999, count as one Latin character if there is room on both
        // sides.
        const int scores = it.score + at.left.score;
        const bool matches_left = std::abs(it.h - at.left.h) <= 1 && std::abs(it.bottom - at.left.bottom) <= 2 &&
                                  it.h > it.right - at.left.left;
        if (at.left && at.right && matches_left && scores > 180 && scores < 1000 &&
            std::min(at.left_gap, at.right_gap) >= at.margin) {
            ++word_.latinCount;
            ++word_.overlapCount;
        } else if (it.code == u'(') {
            word_.openParen = true;
        } else if (it.code == u')' && word_.openParen && word_.charCount < 6) {
            // Both brackets come off the length, since the verdict measures the clear characters
            // against it.
            word_.charCount -= 2;
        }
    }

    // A dot or a stroke that says nothing of the script, as it may be part of a number.
    bool may_belong_to_number(const Place& at) const {
        const auto& [it, left, far_left, right, far_right, left_gap, right_gap, margin] = at;
        if (it.code == kIndicFive) return word_.digitSeen;
        if (it.code == kComma || it.code == kIndicZero)
            return right && left && it.right < right.left && left.w < left.h && right.w < right.h &&
                   (right.h > 3 * it.h / 2 || (it.h < right.h && right.code == it.code));
        // Only a stroke less than half as wide as it is high goes on from here, and then what
        // stands before it, or a digit seen earlier in the word, decides.
        if ((!it.is(kAlef) && it.code != kIndicOne) || 2 * it.w >= it.h || !right) return false;
        return left.code == u'(' || left.code == kComma || left.code == kIndicOne ||
               (left.code == kIndicZero && it.bottom < left.bottom) ||
               (word_.digitSeen && word_.charCount < 5 && it.right <= right.left);
    }

    void count_clear_arabic(const Place& at) {
        const auto& [it, left, far_left, right, far_right, left_gap, right_gap, margin] = at;
        if (!may_belong_to_number(at)) {
            // A character that lies below both neighbours and overlaps each by more than half its
            // own width costs a point. One that shares its left neighbour's box, with the same
            // code on both sides, comes off the length instead.
            const bool hangs_below = left && right && std::max(left_gap, right_gap) < -(it.w / 2) &&
                                     it.top < right.bottom && it.top < left.bottom * 21 / 20;
            if (hangs_below)
                --word_.arabicScore;
            else if (left && LayoutRect(it) == left && right.code == left.code)
                --word_.charCount;
            else
                ++word_.arabicScore;
        }

        const auto is_low_sign = [](const Seen& sign) {
            return sign.code >= 1 && sign.code < u'(' && !sign.is_space();
        };
        // Signs on both sides let a word of up to three characters stay Arabic when nothing else
        // has settled it.
        if ((is_low_sign(left) && is_low_sign(right)) || (left.code == u'«' && right.code == u'»')) {
            word_.bracketPair = true;
        } else if (it.is(kLam) && left.is(kAlef) && left_gap >= -1 && it.score + left.score < 120 &&
                   it.top < line_.box.top - 3 && left_gap < 3 * it.h / 4 && it.h > 11 * (it.right - left.left) / 10) {
            // The pair has to stand by itself, with neither the alef nor the lam touching the
            // character beyond it.
            const bool alef_touches = !far_left.ends_word() && left.left - far_left.right < margin;
            word_.lamAfterAlef |= !alef_touches && !at.touches_right();
        }
    }

    void count_arabic(const Place& at) {
        word_.arabicDistanceSum += at.it.score;
        if (is_clear(at)) count_clear_arabic(at);

        if (stands_like_digit(at, line_span_)) {
            word_.isolatedCount += digit_likeness(at);
            // The letters of this word stand as upright as digits, so the tally is cleared to keep
            // it from being taken for a number.
            const bool is_short_word = at.far_left.is_space() && at.left.is(kAlef) && at.it.is(kHeh, kDal) &&
                                       at.right.is(kHeh) && at.far_right.ends_word();
            if (is_short_word) word_.isolatedCount = 0;
        } else if (at.it.code == kComma) {
            // A comma joins a number that has begun, or opens a word before a character more than
            // twice its height.
            word_.isolatedCount +=
                word_.isolatedCount >= 1 || (at.right && 2 * at.it.h < at.right.h && at.left.ends_word());
        }
    }

    void save(const Seen& character) { judgement_.saved.push_back({character, character.code}); }

    // A lam, or the article, that is set in front of a Latin word or a number.
    bool is_prefixed_lam(const Place& at) const {
        const auto& [it, left, far_left, right, far_right, left_gap, right_gap, margin] = at;
        if (!left || !right || left.is(kKaf, kLam)) return false;
        // Turns down a left neighbour that touches the lam and has at least a quarter of its
        // height, or one that reaches lower than the lam by three tenths of the lam's height.
        if ((left.h >= it.h / 4 && left_gap < 1) || left.bottom <= it.bottom - 3 * it.h / 10) return false;
        const int count = word_.charCount;
        if (right.is_space()) return left.h > it.h + 1 && left.score >= 86 && count < 5;
        if (!right.is(kAlef) || !(far_right.is(kWaw) || far_right.is_space())) return false;

        const bool follows_tall = it.bottom >= 1 && left.h > it.h && left.score >= 61 && count < 3;
        // A left neighbour 40 high has to be 33 to 59 wide here, and also less than four times as
        // wide as the lam.
        const bool follows_square = left.score >= 86 && left.score < 200 && count <= 4 && left.w < 3 * left.h / 2 &&
                                    left.w < 4 * it.w && left.w > 4 * left.h / 5 && left.h > 3 * it.h / 5 &&
                                    !left.is(kTeh);
        return follows_tall || follows_square || ((word_.digitSeen || word_.latinCount > 0) && count <= 8);
    }

    bool save_common_readings(const Place& at) {
        const auto& [it, left, far_left, right, far_right, left_gap, right_gap, margin] = at;
        if (it.is(kLam) && is_prefixed_lam(at)) {
            // The lam and its alef are saved one right after the other, because restore_reading
            // looks for the alef in the reading that follows the lam. `lamSaved` is enough to make
            // the word foreign.
            save(it);
            if (right.is(kAlef)) save(right);
            return word_.lamSaved = true;
        }
        const bool is_dot = it.code == kIndicZero && it.h < line_span_ / 3;
        // A missing right neighbour has the code 0 and so passes the limit, as spaces and Latin
        // characters do.
        const bool is_conjunction =
            it.is(kWaw) && right.code < u'\u05DC' && (left.ends_word() || left.code > u'@' || it.top < left.top - 5);
        if (it.code != kComma && !is_dot && !is_conjunction) return false;
        save(it);

        const bool is_waw_by_square = is_conjunction && left && right && left.code != u'»' && !left.is(kMeem) &&
                                      !is_one_of(right.code, u"')") && left.h < 4 * left.w && left.w < 3 * left.h / 2 &&
                                      it.h < 5 * left.h / 4;
        const bool is_stop = is_dot && it.score < 40 && left.is_space() && right.code > u'P' && right.h > 2 * it.h;
        // Takes back the point that the waw or the dot may just have earned in count_arabic.
        word_.arabicScore -= is_waw_by_square || is_stop;
        return true;
    }

    static bool is_part_of_article(const Place& at) {
        const auto spell_article = [](const Seen& lam, const Seen& alef) {
            return alef.is(kAlef) && (lam.code == u'J' || (lam.is(kLam) && std::abs(lam.h - alef.h) <= 1));
        };
        // The characters run from left to right, so the lam of an article stands to the left of
        // its alef. The second case is the alef itself, at the right end of the word.
        return spell_article(at.it, at.right) || (spell_article(at.left, at.it) && at.right.ends_word());
    }

    void apply_further_rules(const Place& at) {
        const auto& [it, left, far_left, right, far_right, left_gap, right_gap, margin] = at;
        // A percent sign is saved in any word, the article and the qaf only once the word has
        // shown a digit, and a meem only between a space and a digit other than 9.
        const bool is_unit = (word_.digitSeen && (is_part_of_article(at) || it.is(kQaf))) || it.code == kPercent ||
                             (it.is(kMeem) && left.is_space() && right.is_digit() && right.code != u'9');
        const bool is_in = it.is(kYeh) && right.is(kFeh) && (far_right.is_space() || left.is_space());
        const bool is_or = it.is(kWaw) && right.is(kAlefHamzaAbove) && is_one_of(far_right.code, u") ") &&
                           (word_.latinCount > 0 || word_.digitSeen);
        const bool follows_stroke =
            left.is(kAlefHamzaAbove) || (far_left.is_space() && (left.code == u'l' || left.is(kAlef)));
        if (is_unit) {
            save(it);
        } else if (is_in || is_or) {
            // The order matters: restore_reading splits a fused yeh and feh only if the feh is the
            // reading saved right after the yeh.
            save(it);
            save(right);
        } else if (it.is(kAlef) && right.is_space() && follows_stroke) {
            // An alef at the right end, after a hamza form or a single stroke that opens the word,
            // makes the word foreign whatever its scores.
            word_.alefAfterHamza = true;
        } else if (is_one_of(it.code, u"Oo") || it.is_digit()) {
            ++word_.isolatedCount;
            word_.digitSeen = true;
        } else if ((it.code == kQuestionMark && left.ends_word()) || is_one_of(it.code, u"«»") ||
                   (it.code == u'x' && left.is_digit() && right.is_digit())) {
            save(it);
        }
    }

    void record(const Place& at) {
        if (at.it.is_space()) return close_word(at);
        if (record_.glyphs.empty()) ++word_.charCount;
        if (record_.glyphs.empty()) record_.box = at.it;
        record_.box = united(record_.box, at.it);
        record_.glyphs.push_back(at.it);
        // The first character has counted itself above, and each one counts its successor here, so
        // a word of three goes 2, 3, 3.
        word_.charCount += !at.right.ends_word();
        // The line's end has no space to close the word. A last word with a count below 3 is not
        // judged and keeps its reading; a longer one is closed by its own last character, so
        // `end.left` is then the one before that.
        if (!at.right && word_.charCount >= 3) close_word(at);
    }

    void close_word(const Place& end) {
        // The verdict reads both the record and the tallies, so they are cleared only after it.
        if (!record_.glyphs.empty() && !RtlJudgeWord(end)) judgement_.foreign_words.push_back(record_);
        record_ = {};
        word_ = {};
    }

    bool reads_as_foreign(const Place& end) const {
        const int arabic = word_.arabicScore;
        const int latin = word_.latinCount;
        const int count = word_.charCount;
        const int distances = word_.arabicDistanceSum;
        // Three points with distances of 150 are poor, since 44 * 3 is only 132. The last test
        // compares the average Arabic and Latin scores by multiplying crosswise, which avoids
        // dividing by a count of 0.
        const bool is_poor_arabic =
            44 * arabic < distances || distances == 0 || (latin > 0 && word_.lamAfterAlef) ||
            (latin < 3 && arabic < 5 && distances * latin >= (word_.latinDistanceSum - 1) * arabic);
        // A poor word of 12 also needs at least three Latin characters and an overlap count of 3.
        if (is_poor_arabic && word_.overlapCount >= std::clamp(count / 4, 1, 5) && latin >= std::max(1, count / 4))
            return true;
        if ((latin == 0 && arabic <= 4 && word_.lamAfterAlef) || word_.alefAfterHamza || word_.lamSaved) return true;

        const Seen& last = end.left;
        const Seen& before = end.far_left;
        const bool is_waw_and_digit = count == 2 && last.is(kWaw) && before.h >= last.h && last.h > last.w &&
                                      last.bottom <= before.bottom && before.w < before.h && before.h < 4 * before.w;
        // The tally has to equal the length exactly, so a surplus, as from a lam that counted 2,
        // fails just as a shortfall does.
        return is_waw_and_digit || (count >= 2 && count <= 5 && word_.isolatedCount == count);
    }

    bool keeps_pair(const Place& end) {
        const Seen& last = end.left;
        const Seen& before = end.far_left;
        // The line's end closes only words with a count of 3 or more, so a pair is closed by a
        // space, and the width of that space sets the slack.
        const int slack = end.it.w / 4;
        // The last character has over twice the area of the first, runs into the space and also
        // overlaps the first one, each by more than the slack.
        if (last.w * last.h > 2 * before.w * before.h && end.left_gap + slack < 0 && last.left < before.right - slack)
            return false;
        const bool is_comma_by_digit =
            last.code >= u'0' && (before.code == kComma || before.is(kHamza)) && last.h > 2 * before.h;
        // The small sign is saved as the pair is given up, so that the second reading can get it
        // back.
        if (is_comma_by_digit) save(before);
        return !is_comma_by_digit;
    }

    // Whether the word keeps its Arabic reading. `end` is the space after it, or its own last character.
    bool RtlJudgeWord(const Place& end) {
        if (reads_as_foreign(end)) return false;
        // By now the tallies have not spoken for a foreign word; a very narrow word, or one whose
        // ink passes the shape test, stays Arabic without a count of its points.
        if (record_.box.width() < 6 || RtlArabicShapeTest(record_, page_)) return true;

        const int arabic = word_.arabicScore;
        const int count = word_.charCount;
        // A word of 12 needs 8 points, as 7 give only 700 against 756.
        if (count > 10) return 100 * arabic >= 63 * count;
        // Half the length is enough without a digit and too little with one: a word of six needs
        // three points, or four if it has a digit.
        if (word_.digitSeen ? 2 * arabic > count : 2 * arabic >= count)
            return word_.digitSeen || count != 2 || keeps_pair(end);
        return count <= 3 && word_.bracketPair;
    }

    const LayoutNode& line_;
    const DibImage& page_;
    const int line_span_;
    LineJudgement judgement_;
    RtlWordRecord record_;
    Tallies word_;
};

}  // namespace

LineJudgement judge_words(const LayoutNode& line, const DibImage& page) {
    return WordPass(line, page).run();
}

}  // namespace pg::ocr::script::arabic
