#pragma once

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "ocr/cjk/classifier/char_bitmap.h"
#include "ocr/cjk/classifier/jamo_record.h"

namespace pg::ocr::cjk::verifier {

// What a test answers when it has no opinion.
inline constexpr Jamo kUndecided = 0;

// Syllables larger than about this many pixels, high or wide, are large print. There strokes are thick, serifs and
// bulges show, and small gaps stay open, so many tests draw their lines differently.
inline constexpr int kLargePrint = 100;

constexpr Jamo verdict(bool condition, Jamo letter) {
    return condition ? letter : kUndecided;
}

constexpr bool among(Jamo letter, std::u16string_view letters) {
    return letters.find(letter) != letters.npos;
}

constexpr bool between(int value, int low, int high) {
    return low <= value && value <= high;
}

inline int apart(int a, int b) {
    return std::abs(a - b);
}

// A syllable's image, with the letters that it is expected to show and what the tests have measured so far.
// Row 0 is the BOTTOM row. Outside the image lies paper, and its rows and columns count no ink.
class Syllable {
public:
    Syllable(const CjkCharBitmap& image, const JamoRecord& record);

    void expect(const JamoRecord& record);

    const int w;
    const int h;

    SyllableLayout layout{};
    Jamo initial = 0;
    Jamo vowel = 0;
    Jamo third = 0;  // the final consonant, or the upright part of a compound vowel

    bool is(SyllableLayout other) const { return layout == other; }
    bool has_two_stems() const { return among(vowel, u"ㅐㅒㅖㅔ"); }
    bool ticks_right() const { return among(vowel, u"ㅑㅏ"); }
    bool ticks_left() const { return among(vowel, u"ㅓㅕ"); }
    bool has_bare_left() const { return among(vowel, u"ㅑㅏㅣ"); }
    bool ticks_up() const { return among(vowel, u"ㅗㅛ"); }
    bool ticks_down() const { return among(vowel, u"ㅜㅠ"); }

    int column_max = 0;
    int column_max_at = 0;  // the last of equals
    int row_max = 0;
    int stroke_row = 0;  // where the row counts suggest a horizontal vowel

    // The long stroke of a horizontal vowel.
    int stroke_thickness = 0;
    int stroke_top = 0;
    int stroke_bottom = 0;

    // The rows below `final_top` hold the final under a vertical vowel, whose stems begin at these columns.
    int final_top = 0;
    int stem_column = 0;
    int second_stem_column = 0;
    int stem_count = 0;

    int upper_height() const { return h - final_top; }
    // The stem that stands next to the initial consonant.
    int nearest_stem() const { return has_two_stems() ? second_stem_column : stem_column; }

    bool ink(int x, int y) const { return image_.is_ink(x, h - 1 - y); }
    bool ink_beside(int x, int y) const { return ink(x - 1, y) || ink(x + 1, y); }
    bool ink_over_or_under(int x, int y) const { return ink(x, y - 1) || ink(x, y + 1); }
    bool ink_or_beside(int x, int y) const { return ink(x, y) || ink_beside(x, y); }
    // How much ink follows without a break from a pixel on, rightwards or in the direction given.
    int run_from(int x, int y, int dx = 1, int dy = 0) const;
    // Paper at x, and so much ink right of it.
    bool ink_starts_after(int x, int y, int length = 2) const { return !ink(x, y) && run_from(x + 1, y) >= length; }
    // Ink at x and x + 1, and paper right of that.
    bool ink_ends_after(int x, int y) const { return ink(x, y) && ink(x + 1, y) && !ink(x + 2, y); }
    // Paper at y, and so much ink above it, or below it.
    bool is_under_stroke(int x, int y) const { return !ink(x, y) && ink(x, y + 1) && ink(x, y + 2); }
    bool is_over_stroke(int x, int y) const { return !ink(x, y) && ink(x, y - 1) && ink(x, y - 2); }
    int ink_between(int first_x, int last_x, int y) const;

    int row(int y) const { return between(y, 0, h - 1) ? row_counts_[y] : 0; }
    int column(int x) const { return between(x, 0, w - 1) ? column_counts_[x] : 0; }
    int fullest_row(int first, int end) const;
    int fullest_column(int first, int end) const;
    // The index of the emptiest row; the first of equals.
    int thinnest_row(int first, int end) const;

    // How far a scan jumps after a find, so as not to meet the same stroke again.
    int skip_across() const { return w < 30 ? 5 : w / 5; }
    int skip_up() const { return h < 60 ? 5 : h / 10; }

    // Counts the first so many columns again, over part of the rows. Later tests see these counts.
    void recount_columns(int columns, int first_row, int end_row);
    // The same for the left three fifths of the columns, which hold the consonant beside a vertical vowel.
    int recount_left_columns(int first_row, int end_row);
    // Leaves out all but the lower left, where the horizontal part of a compound vowel lies, and seeks its stroke.
    void confine_to(int columns, int rows);
    void find_fullest_column(int columns);

private:
    void find_stroke_row();

    const CjkCharBitmap& image_;
    std::vector<int> column_counts_;
    std::vector<int> row_counts_;
};

// The first index from `first` up to, but not including, `end` that passes the test.
template <typename Test>
std::optional<int> first_up(int first, int end, Test test) {
    for (int i = first; i < end; ++i)
        if (test(i)) return i;
    return std::nullopt;
}

// The same from `first` down to, but not including, `end`.
template <typename Test>
std::optional<int> first_down(int first, int end, Test test) {
    for (int i = first; i > end; --i)
        if (test(i)) return i;
    return std::nullopt;
}

// Every index that passes the test, jumping `skip` places after each.
template <typename Test>
std::vector<int> spaced_finds(int first, int end, int skip, Test test) {
    std::vector<int> finds;
    for (int i = first; i < end; ++i) {
        if (!test(i)) continue;
        finds.push_back(i);
        i += skip;
    }
    return finds;
}

// The same for the indices at which the test turns true.
template <typename Test>
std::vector<int> spaced_groups(int first, int end, int skip, Test test) {
    return spaced_finds(first, end, skip, [&](int i) { return test(i) && (i == first || !test(i - 1)); });
}

// The paper pixels of a row that have a stroke right of them.
inline std::vector<int> ink_starts(const Syllable& s, int y, int first, int end, int length = 2) {
    return spaced_finds(first, end, s.skip_across(), [&](int x) { return s.ink_starts_after(x, y, length); });
}

}  // namespace pg::ocr::cjk::verifier
