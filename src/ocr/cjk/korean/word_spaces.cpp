/*
 * Puts spaces into a line of Korean text by two tests of each neighbouring pair. The first
 * compares box gaps and centre distances with thresholds derived from the line itself; the second,
 * asked only in upright lines, compares gaps corrected for the margins that syllable shapes leave.
 * Both take their measures from the whole line before any space goes in. The spaced copy replaces
 * the caller's characters at the end.
 */
#include <numeric>

#include "ocr/cjk/classifier/classifier_file.h"
#include "ocr/cjk/classifier/code_lists.h"
#include "ocr/cjk/korean/korean_stages.h"
#include "ocr/cjk/korean/syllable_tables.h"

namespace pg::ocr::cjk {
namespace {

constexpr std::size_t kMostCharacters = 128;

// Any double-byte code passes except the punctuation and column marks named here, so the test does
// not ask for Hangul as such.
bool is_syllable(const Glyph& glyph) {
    const Code code = glyph.code();
    return is_double_byte(code) && !contains(ksc(u"、。，‘’“”"), code) && code != kColumnOpener &&
           code != kColumnCloser;
}

// Touching boxes give 1 and overlapping ones 0, so `gap < 2` in gap_threshold catches both.
int gap_between(const Glyph& before, const Glyph& after) {
    return std::max(step_between(before, after), 0);
}

int pitch_between(const Glyph& before, const Glyph& after) {
    return std::max((after.left() + after.right()) / 2 - (before.left() + before.right()) / 2, 0);
}

struct Tally {
    int count = 0;
    int sum = 0;

    void add(int value) {
        ++count;
        sum += value;
    }
    // The fraction is dropped, and an empty tally gives 0 instead of dividing by zero.
    int mean() const { return count > 0 ? sum / count : 0; }
};

// The values up to a border, and those above it up to three times the border.
struct TwoGroups {
    // With a border of 10, the values 4 and 10 are small, 11 and 30 are big, and 31 is left out,
    // so that one huge gap cannot distort the mean of the big ones.
    TwoGroups(const std::vector<int>& values, int border) {
        for (const int value : values)
            if (value <= 3 * border) (value <= border ? small : big).add(value);
    }

    bool both_present() const { return small.count > 0 && big.mean() != 0; }

    Tally small;
    Tally big;
};

int mean_of(const std::vector<int>& values) {
    return values.empty() ? 1 : std::reduce(values.begin(), values.end()) / static_cast<int>(values.size());
}

int gap_threshold(const std::vector<int>& gaps) {
    const auto count = static_cast<int>(gaps.size());
    const auto touching = static_cast<int>(std::ranges::count_if(gaps, [](int gap) { return gap < 2; }));
    int threshold = mean_of(gaps);
    // In a short line, touching pairs pull the mean down, so it is raised by their share. Gaps of
    // 1, 1 and 10 have a mean of 4, which becomes 4 * (3 + 2) / 3 + 1 = 7.
    if (count >= 1 && count <= 10) threshold = (count == 1 ? threshold : threshold * (count + touching) / count) + 1;

    const TwoGroups groups(gaps, threshold);
    // The 1 added to the small mean also keeps the divisor from being zero when all small gaps
    // overlap.
    if (groups.both_present() && groups.big.mean() / (groups.small.mean() + 1) <= 20) {
        const int inner = std::max(groups.small.mean() + 1, 2);
        const int between = groups.big.count < 2 ? 3 * inner / 2 : (inner + 2 * groups.big.mean()) / 3 + 1;
        // For gaps of 1, 1 and 10, `inner` is 2 and the single big gap gives 3, which the clamp
        // lifts to 4. A second gap of 10 would give (2 + 20) / 3 + 1 = 8, the upper limit.
        threshold = std::clamp(between, 2 * inner, 4 * inner);
    }
    return count <= 2 && touching >= 1 ? threshold + 6 : threshold;
}

// Pitches of 20, 20, 20 and 30 have a mean of 22, an `inner` of 21 and one big value, hence 12 *
// 21 / 10 = 25. With no more than five pairs 3 is added, and the pitch of 30 still exceeds the
// resulting 28.
int pitch_threshold(const std::vector<int>& pitches, std::size_t pair_count) {
    int threshold = mean_of(pitches);
    const TwoGroups groups(pitches, threshold);
    if (groups.both_present()) {
        const int inner = groups.small.mean() + 1;
        const int outer = groups.big.mean();
        const int between = groups.big.count < 2                        ? 12 * inner / 10
                            : groups.big.count < 2 * groups.small.count ? (inner + 2 * outer) / 3
                                                                        : (inner + 3 * outer) / 4 + 5;
        threshold = std::min(between, 4 * inner);
    }
    return pair_count > 5 ? threshold : threshold + 3;
}

struct Thresholds {
    int gap;
    int pitch;
};

// In a line that is mostly Hangul, letters and marks are set too tightly to say anything about its word gaps.
Thresholds find_thresholds(const LineCharacters& characters) {
    Tally syllable_widths;
    for (const Glyph& glyph : characters)
        if (is_syllable(glyph)) syllable_widths.add(glyph.width());
    const bool mostly_hangul = 2 * syllable_widths.count > std::ssize(characters);

    std::vector<int> gaps, pitches;
    for (std::size_t i = 1; i < characters.size(); ++i) {
        const Glyph& before = characters[i - 1];
        const Glyph& after = characters[i];
        // Such a pair counts for neither threshold. A syllable followed by another mark still adds
        // its pitch.
        if (mostly_hangul && !is_syllable(after) && (!is_syllable(before) || after.code() == '.')) continue;
        pitches.push_back(pitch_between(before, after));
        const int gap = gap_between(before, after);
        // A pair of a syllable and something else counts only if its gap is clearly open: with
        // syllables 30 wide on average, from 6 pixels on.
        if (!mostly_hangul || is_syllable(before) == is_syllable(after) || gap > syllable_widths.mean() / 6)
            gaps.push_back(gap);
    }
    return {gap_threshold(gaps), pitch_threshold(pitches, characters.size() - 1)};
}

// Between syllables, a weaker sign needs a stronger partner. With thresholds of 4 for the gap and
// 28 for the pitch, a pitch of 29 needs a gap of 4, a pitch of 26 to 28 needs 8, and a smaller
// pitch is not enough at any gap. Other pairs go by the gap alone.
bool are_in_different_words(const Glyph& before, const Glyph& after, const Thresholds& thresholds) {
    const int gap = gap_between(before, after);
    if (!is_syllable(before) || !is_syllable(after)) return gap > thresholds.gap;
    const int pitch = pitch_between(before, after);
    return (pitch > thresholds.pitch && gap >= thresholds.gap) ||
           (pitch + 2 >= thresholds.pitch && gap >= 2 * thresholds.gap);
}

// A space is only a quarter of a square wide, and the margin that a syllable leaves in its own square varies by half
// as much: a bare stem stands well inside it, while a tick or a horizontal vowel reaches its edge. The thresholds above
// therefore miss many spaces. With those margins taken off, the gaps within words are alike and the spaces stand out.
class EvenGaps {
public:
    EvenGaps(const LineCharacters& characters, const CjkClassifierFile& model) : model_(model) {
        std::vector<int> heights, gaps;
        for (const Glyph& glyph : characters)
            if (is_syllable(glyph)) heights.push_back(glyph.height());
        // Leaves `least_space_` empty, as fewer than three syllable pairs do below; show_a_space
        // then answers false.
        if (heights.empty()) return;
        // Must be set before the loop, because even_gap scales the margins by it.
        square_ = at_share(heights, 3, 4);
        for (std::size_t i = 1; i < characters.size(); ++i)
            if (is_syllable(characters[i - 1]) && is_syllable(characters[i]))
                gaps.push_back(even_gap(characters[i - 1], characters[i]));
        // A percentage times the square in pixels is already in hundredths of a pixel, the unit of
        // even_gap. For a square of 40 a space must exceed the gap at the two-fifths rank by 560,
        // or 5.6 pixels.
        if (gaps.size() >= kFewestGaps) least_space_ = at_share(gaps, 2, 5) + kLeastSpacePercent * square_;
    }

    bool show_a_space(const Glyph& before, const Glyph& after) const {
        // A low mark such as a full stop belongs to the word before it, so no space is shown ahead
        // of it. Opening quotes are as low but start a word.
        const bool trails_its_word =
            2 * after.height() < square_ && !is_syllable(after) && !contains(ksc(u"‘“"), after.code());
        return least_space_ && !trails_its_word && (is_syllable(before) || is_syllable(after)) &&
               even_gap(before, after) >= *least_space_;
    }

private:
    static constexpr std::size_t kFewestGaps = 3;
    static constexpr int kLeastSpacePercent = 14;

    // Sorts the caller's vector in place and needs at least one value; a share below 1 keeps the
    // index in range.
    static int at_share(std::vector<int>& values, std::size_t numerator, std::size_t denominator) {
        std::ranges::sort(values);
        return values[values.size() * numerator / denominator];
    }

    // Beyond that of a horizontal vowel, in percent of the square.
    struct Margins {
        int left = 0;
        int right = 0;
    };

    Margins margins_of(const Glyph& glyph) const {
        using enum SyllableLayout;
        if (is_one_of(glyph.code(), "1!()")) return {10, 10};
        if (is_one_of(glyph.code(), ".,")) return {0, 10};
        const std::optional<JamoRecord> record = model_.jamo_record(glyph.code());
        if (!record) return {5, 5};
        const bool compound = record->layout == Compound || record->layout == CompoundFinal;
        const bool vertical =
            record->layout == Vertical || record->layout == VerticalFinal || record->layout == VerticalTwoFinals;
        // The jamo that ends the vowel on the right is at index 3 in compound layouts and at 2 in
        // the others. ㅏ and ㅑ have their ticks on the right, so they leave no margin there.
        const Jamo stem = record->at(compound ? 3 : 2);
        const bool ends_in_bare_stem = (vertical || compound) && stem != u'ㅏ' && stem != u'ㅑ';
        const bool has_final = record->layout != Vertical && record->layout != Compound;
        return {vertical ? 3 : 0, !ends_in_bare_stem ? 0 : has_final ? 7 : 10};
    }

    // In hundredths of a pixel.
    int even_gap(const Glyph& before, const Glyph& after) const {
        // Uses the signed step, so overlapping boxes give negative values. A step of 9 between
        // margins of 10 and 3 in a square of 40 gives 900 - 520 = 380.
        return 100 * step_between(before, after) - (margins_of(before).right + margins_of(after).left) * square_;
    }

    const CjkClassifierFile& model_;
    int square_ = 0;
    std::optional<int> least_space_;
};

Glyph space_between(const Glyph& before, const Glyph& after) {
    const int left = before.right() + 1;
    const int bottom = std::max(before.bottom(), after.bottom());
    // The box spans the rows that both neighbours share. The outer maxima keep it from turning
    // inside out when they share no rows or leave no columns between them.
    Glyph space{
        .box = {left, std::max(std::min(before.top(), after.top()), bottom), std::max(after.left() - 1, left), bottom}};
    space.candidates.append(' ', kDoubtfulKoreanDistance - 1);
    return space;
}

}  // namespace

void insert_spaces(LineCharacters& characters, LineOrientation orientation, const CjkClassifierFile& model) {
    // The lower limit also protects `front()` and the pair count, which need a character to start
    // from.
    if (characters.size() < 2 || characters.size() > kMostCharacters) return;
    const Thresholds thresholds = find_thresholds(characters);
    const EvenGaps even_gaps(characters, model);
    LineCharacters spaced{characters.front()};
    for (std::size_t i = 1; i < characters.size(); ++i) {
        // Pairs are taken from the original line, so an inserted space is not itself measured as a
        // neighbour.
        const Glyph& before = characters[i - 1];
        const Glyph& after = characters[i];
        if (are_in_different_words(before, after, thresholds) ||
            (orientation.upright() && even_gaps.show_a_space(before, after)))
            spaced.push_back(space_between(before, after));
        spaced.push_back(after);
    }
    characters = std::move(spaced);
}

}  // namespace pg::ocr::cjk
