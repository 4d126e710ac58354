/*
 * Puts spaces back between Latin words and numbers by comparing each gap with the line's own
 * spacing. A first pass collects the gaps before letters and digits, and one threshold for the
 * whole line is derived from them. A second pass copies the characters into a new line, adding a
 * space where the gap exceeds the threshold and the digits nearby do not speak against it.
 */
#include "ocr/cjk/line/latin_spacing.h"

#include <numeric>

namespace pg::ocr::cjk {
namespace {

constexpr int kMostCharacters = 128;
constexpr int kSpaceDistance = kDoubtfulDistance - 1;

// Starts from the mean gap. With two to four gaps the mean is raised by the share of tight ones,
// so that a few narrow gaps do not drag it down: 2, 2 and 11 give 15 * 5 / 9 + 1 = 9, where the
// mean is 5. No gaps at all give 1.
int first_estimate(std::span<const int> gaps, int tight) {
    const int count = static_cast<int>(gaps.size());
    const int sum = std::reduce(gaps.begin(), gaps.end());
    if (count <= 1) return sum + 1;
    if (count > 4) return sum / count;
    return sum * (count + tight) / (count * count) + 1;
}

// Averages the gaps on either side of the estimate and sets the limit between them. Gaps 3, 4, 3,
// 14 and 16 with estimate 8 give letter_gap 4 and word_gap 15, so (4 + 30) / 3 + 1 = 12, within
// the bounds 8 and 16. When one side is empty the estimate stands, which also keeps both divisors
// above zero.
int between_letters_and_words(std::span<const int> gaps, int estimate) {
    int low_count = 0, low_sum = 0, high_count = 0, high_sum = 0;
    for (const int gap : gaps) {
        ++(gap <= estimate ? low_count : high_count);
        (gap <= estimate ? low_sum : high_sum) += gap;
    }
    if (low_count == 0 || high_count == 0) return estimate;
    const int word_gap = high_sum / high_count;
    if (word_gap / (low_sum / low_count + 1) > 20) return estimate;
    const int letter_gap = std::max(low_sum / low_count + 1, 2);
    const int between = high_count < 2 ? 3 * letter_gap / 2 : (letter_gap + 2 * word_gap) / 3 + 1;
    return std::clamp(between, 2 * letter_gap, 4 * letter_gap);
}

int gap_before(const LineCharacters& characters, int index) {
    return std::max(0, step_between(characters[index - 1], characters[index]));
}

// Digits are often set wide, so a gap inside or beside a number must be backed by its surroundings.
bool may_begin_a_word(const LineCharacters& characters, int index) {
    const Code code = characters[index].code();
    const Code previous = characters[index - 1].code();
    const Code before_previous = code_at(characters, index - 2);
    // Two digits part only where the first of them stands alone, and not at the very start of the
    // line.
    if (is_digit(code) && is_digit(previous)) return index >= 2 && !is_digit(before_previous);
    const bool after_lone_digit = is_digit(previous) && index >= 2 && !is_letter_or_digit(before_previous);
    if (is_digit(code) || after_lone_digit) return is_letter_or_digit(code_at(characters, index + 1));
    return true;
}

bool needs_space_before(const LineCharacters& characters, int index, int threshold) {
    const Code code = characters[index].code();
    const Code previous = code_at(characters, index - 1);
    if (!is_letter_or_digit(code) || !is_letter_or_digit(previous)) return false;
    const bool beside_stroke = is_one_of(code, "1l") || is_one_of(previous, "1l");
    return gap_before(characters, index) > threshold + (beside_stroke ? threshold / 5 : 0) &&
           may_begin_a_word(characters, index);
}

Glyph space_between(const Glyph& before, const Glyph& after) {
    const int bottom = std::max(before.bottom(), after.bottom());
    const int top = std::max(std::min(before.top(), after.top()), bottom);
    Glyph space{LayoutRect{before.right() + 1, top, after.left() - 1, bottom}};
    space.candidates.append(' ', kSpaceDistance);
    return space;
}

}  // namespace

int CjkSpaceThreshold(std::span<const int> gaps, int longest_run) {
    const int count = static_cast<int>(gaps.size());
    const int tight = static_cast<int>(std::ranges::count_if(gaps, [](int gap) { return gap < 3; }));
    const int estimate = first_estimate(gaps, tight);
    const int threshold = between_letters_and_words(gaps, estimate);

    if (count < 3 && tight > 0) return threshold + 6;
    if (5 * tight > count) return threshold + 5;
    const bool shows_a_word_gap = std::ranges::any_of(gaps, [&](int gap) { return gap >= 2 * estimate; });
    return shows_a_word_gap || longest_run >= 10 ? threshold : threshold + 3;
}

void space_latin(LineCharacters& characters, const std::function<bool(Code)>& is_native) {
    const int count = static_cast<int>(characters.size());
    if (count > kMostCharacters) return;

    std::vector<int> gaps;
    int alphanumerics = 0, run = 0, longest_run = 0;
    for (int i = 0; i < count; ++i) {
        run = is_letter_or_digit(characters[i].code()) ? run + 1 : 0;
        if (run == 0) continue;
        ++alphanumerics;
        longest_run = std::max(longest_run, run);
        if (i > 0 && !is_native(characters[i - 1].code())) gaps.push_back(gap_before(characters, i));
    }
    if (alphanumerics <= 3) return;

    const int threshold = CjkSpaceThreshold(gaps, longest_run);
    // Gaps are measured between the original neighbours, so the result is a copy: spaces inserted
    // in place would shift the indices and become neighbours themselves.
    LineCharacters spaced;
    for (int i = 0; i < count; ++i) {
        if (needs_space_before(characters, i, threshold))
            spaced.push_back(space_between(characters[i - 1], characters[i]));
        spaced.push_back(characters[i]);
    }
    characters = std::move(spaced);
}

}  // namespace pg::ocr::cjk
