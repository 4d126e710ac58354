#pragma once

#include <vector>

#include "ocr/core/character_classes.h"
#include "ocr/core/node_pool.h"
#include "ocr/core/requests.h"
#include "ocr/engine/code_lists.h"

namespace pg::ocr::merge {

// Scores are distances. The CJK recognisers' run from about 1000 to 2000, the alphabetic one's from about 40 to 80.
inline constexpr int kWorstConfidentScore = 69;
inline constexpr int kWorstClearScore = 59;

enum class MergeMark {
    KeepCjk,
    Take,
    TakeOnConfidence,  // only its score speaks for the alphabetic character
};

struct AlphaChar {
    const LayoutNode* node = nullptr;
    const LayoutNode* link = nullptr;  // the first CJK character at the same place, if any
    int group = 0;                     // how many alphabetic characters have that link
    MergeMark mark = MergeMark::KeepCjk;

    Code code() const { return node->code(); }
    int score() const { return node->score(); }
    const LayoutRect& box() const { return node->box; }
    bool is_space() const { return code() == u' '; }
    bool is_marked() const { return mark != MergeMark::KeepCjk; }
    bool is_clear_letter_or_digit() const { return is_letter_or_digit(code()) && is_clear(); }
    bool is_clear() const { return score() >= 1 && score() <= kWorstClearScore; }
};

// Marked characters from `first` to `last`, neither of which is a space.
struct MarkedRun {
    int first = 0;
    int last = 0;
    int length = 0;  // without its spaces
};

// A stretch along the line.
struct Span {
    int left = 0;
    int right = 0;

    bool holds(const LayoutRect& box) const { return box.left >= left && box.right <= right; }
};

// The alphabetic reading of a line, each character linked to the CJK character under it and marked with a verdict.
// Indices outside the line give a character with code 0 that is unmarked and has no link.
class TwoReadings {
public:
    TwoReadings(LayoutNode& cjk_line, const LayoutNode& alpha_line);

    int size() const { return static_cast<int>(chars_.size()); }
    bool has(int i) const { return i >= 0 && i < size(); }
    const AlphaChar& operator[](int i) const { return has(i) ? chars_[i] : beyond_; }
    bool share_a_link(int i, int j) const { return (*this)[i].link && (*this)[i].link == (*this)[j].link; }

    void mark(int i, MergeMark mark = MergeMark::Take) { chars_[i].mark = mark; }
    void mark_range(int first, int last);
    void unmark_all_on(const LayoutNode* cjk_char);

    std::vector<MarkedRun> marked_runs() const;
    Span span_of(const MarkedRun& run) const { return {chars_[run.first].box().left, chars_[run.last].box().right}; }

    // Exchanges the CJK characters inside each span for the alphabetic ones. An alphabetic character stays out when
    // a remaining CJK character overlaps it by more than `tolerance` pixels. Ends the validity of the links.
    void replace(NodePool& pool, const std::vector<Span>& spans, int tolerance, int type_of_added);

private:
    LayoutNode& cjk_line_;
    std::vector<AlphaChar> chars_;
    const LayoutNode nothing_;
    const AlphaChar beyond_{&nothing_};
};

constexpr int overlap(const LayoutRect& a, const LayoutRect& b) {
    return std::min(a.right, b.right) - std::max(a.left, b.left);
}

constexpr bool is_one_like(Code code) {
    return is_any_of(code, u"1Iil");
}

// A stroke of an ideograph, most likely: no such letter is that wide.
inline bool is_wide_one_like(const LayoutNode& letter) {
    return is_one_like(letter.code()) && 10 * letter.box.height() < 15 * letter.box.width();
}

struct LetterHeights {
    int capital = 0;  // 0 where the line does not tell
    int x_height = 0;
};

LetterHeights letter_heights(const LayoutNode& alpha_line);

}  // namespace pg::ocr::merge
