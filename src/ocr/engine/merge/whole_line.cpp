/*
 * Compares two readings of the same line, one by the CJK recogniser and one alphabetic, and
 * decides whether either can stand for the whole line or the two must be merged. A score is a cost
 * here: the lower, the surer. The tests run from cheap and decisive to fine. Numbers come first,
 * then the lack of any CJK character, then signs that both scripts are present, and last a census
 * of how surely the alphabetic letters were read. The helpers only look at the two layout trees
 * and change nothing in them.
 */
#include "ocr/engine/merge/whole_line.h"

#include "ocr/core/language_profile.h"
#include "ocr/engine/merge/lookalikes.h"

namespace pg::ocr::merge {
namespace {

// The first number of three digits or more was read more surely by the CJK recogniser.
bool cjk_reads_numbers_better(const LayoutNode& cjk_line, const LayoutNode& alpha_line) {
    // The columns from the first digit of the run to its last, used below to pick out the
    // alphabetic letters read from the same place.
    Span number;
    int digits = 0, sure_digits = 0;
    for (const LayoutNode& one : children(cjk_line)) {
        if (is_digit(one.code())) {
            if (digits++ == 0) number.left = one.box.left;
            number.right = one.box.right;
            sure_digits += one.score() <= 1700;
        } else if (digits >= 3) {
            break;
        } else {
            // A run of one or two digits is forgotten, so that the next digit sets the left edge
            // anew. In "12年2024" the number measured is 2024.
            digits = sure_digits = 0;
        }
    }
    if (digits < 3) return false;

    int letters = 0, sure_letters = 0;
    for (const LayoutNode& letter : children(alpha_line)) {
        if (!number.holds(letter.box)) continue;
        ++letters;
        sure_letters += letter.score() <= 65;
    }
    constexpr int kScale = 100'000;
    // Compares the shares of sure characters in integers. With 3 of 4 digits sure against 2 of 4
    // letters, 50000 < 75000 keeps the CJK line; equal shares do not. The test for letters comes
    // first because it guards the division.
    return letters > 0 && sure_letters * kScale / letters < sure_digits * kScale / digits;
}

// Read well, and not one of the characters that a Latin letter or sign passes for.
bool is_surely_japanese(const LayoutNode& one) {
    if (one.code() == u'\\') return one.score() < 2000;
    if (is_kana_like(one.code())) return one.score() < 1500 && !is_any_of(one.code(), sjis(u"しフーくノロじツヨヱピ"));
    return is_double_byte(one.code()) && one.score() < 1000 && !is_any_of(one.code(), sjis(u"「十。"));
}

// The counts overlap: a letter can be confident and suspect at once, so they do not add up to the
// total.
struct AlphaCensus {
    int all = 0;  // but spaces
    int suspects = 0;
    int confident = 0;
    int confident_digits = 0;
    int clear = 0;
};

AlphaCensus take_census(const LayoutNode& cjk_line, const LayoutNode& alpha_line) {
    AlphaCensus census;
    for (const LayoutNode& letter : children(alpha_line)) {
        if (letter.count == 0 || letter.code() == u' ') continue;
        const bool confident = letter.score() <= kWorstConfidentScore;
        const auto poorly_read_under_it = [&](const LayoutNode& cjk) {
            return overlap(cjk.box, letter.box) > 0 && is_double_byte(cjk.code()) && cjk.score() > 1500;
        };
        ++census.all;
        // An unsure letter is suspect unless a double-byte character that was itself read poorly
        // lies over it, since there the CJK reading does no better. A letter that is_wide_one_like
        // accepts is suspect whatever its score.
        census.suspects +=
            is_wide_one_like(letter) || (!confident && std::ranges::none_of(children(cjk_line), poorly_read_under_it));
        census.confident += confident;
        census.confident_digits += confident && is_digit(letter.code());
        census.clear += letter.score() <= kWorstClearScore;
    }
    return census;
}

// The alphabetic reading of a Japanese line stops short: is what follows it only a mark or two?
bool only_marks_remain(const LayoutNode& cjk_line, const LayoutNode& alpha_line) {
    const LetterHeights heights = letter_heights(alpha_line);
    // Without capitals their height is put at one and a half times the x-height, 20 giving 30. It
    // stays 0 when neither was measured, and the answer below is then no.
    const int height = heights.capital > 0 ? heights.capital : heights.x_height * 15 / 10;
    const LayoutRect& read = alpha_line.box;

    const LayoutNode* rest = cjk_line.firstChild;
    while (rest && rest->box.left <= read.right) rest = rest->next;
    if (height == 0 || !rest || std::ranges::distance(siblings_from(rest)) > 2) return false;
    // A next character of ordinary height that also stands close is probably text that the
    // alphabetic reading missed. With letters 20 high, one that is 30 high and 30 away fails here;
    // one that is 31 high, or 31 away, passes.
    if (15 * height >= 10 * rest->box.height() && 15 * height >= 10 * (rest->box.left - read.right)) return false;

    const auto well_read_before_it = [&](const LayoutNode& one) {
        return one.box.right < read.left && is_double_byte(one.code()) && one.score() < 1600;
    };
    // The start of the line matters too: taking the alphabetic reading would lose any well-read
    // double-byte character that stands before it.
    return height >= read.left - cjk_line.box.left || std::ranges::none_of(children(cjk_line), well_read_before_it);
}

bool alpha_covers_the_line(const LayoutNode& cjk_line, const LayoutNode& alpha_line, bool japanese) {
    if (100 * alpha_line.box.width() >= 90 * cjk_line.box.width()) return true;
    // The shortfall at the right must be more than a tenth of the CJK line's width. A width of
    // 1000 with 120 missing at the right goes on to the next test; with 50 missing there the rest
    // is missing at the left, and the line is not covered.
    const bool ends_early = cjk_line.box.width() < 10 * (cjk_line.box.right - alpha_line.box.right);
    return japanese && ends_early && only_marks_remain(cjk_line, alpha_line);
}

}  // namespace

LineVerdict judge_whole_line(const LayoutNode& cjk_line, const LayoutNode& alpha_line, Language language) {
    if (cjk_reads_numbers_better(cjk_line, alpha_line)) return LineVerdict::KeepCjk;

    const bool japanese = profile_of(language).writes_kana;
    const auto chars = children(cjk_line);
    const bool surely_japanese = japanese && std::ranges::any_of(chars, is_surely_japanese);
    if (!surely_japanese && std::ranges::none_of(chars, is_double_byte, &LayoutNode::code))
        return LineVerdict::TakeAlphabetic;

    const AlphaCensus census = take_census(cjk_line, alpha_line);
    // With nothing to count there is no alphabetic reading to take, and 0 == 0 would pass the test
    // for clear letters below.
    if (census.all == 0) return LineVerdict::KeepCjk;

    const auto well_read = [](const LayoutNode& one) { return is_double_byte(one.code()) && one.score() < 1500; };
    if (std::ranges::count_if(chars, well_read) > 1 || !alpha_covers_the_line(cjk_line, alpha_line, japanese) ||
        surely_japanese)
        return LineVerdict::Merge;
    if (census.clear == census.all) return LineVerdict::TakeAlphabetic;

    // Doubtful at 85 per cent confident or less: of 20 letters, 17 are too few and 18 are enough.
    const bool too_few_confident = 85 * census.all >= 100 * census.confident;
    // In a line of 40 letters or more, suspects are overlooked unless over two fifths of the
    // confident letters are digits: of 50 confident letters, 21 digits make them matter and 20 do
    // not.
    const bool suspects_matter = census.all <= 39 || 4 * census.confident < 10 * census.confident_digits;
    const bool doubtful = too_few_confident || (suspects_matter && census.suspects >= (japanese ? 2 : 1));
    return doubtful ? LineVerdict::Merge : LineVerdict::TakeAlphabetic;
}

}  // namespace pg::ocr::merge
