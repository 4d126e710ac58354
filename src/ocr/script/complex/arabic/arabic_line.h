#pragma once

#include <vector>

#include "ocr/script/complex/arabic/letters.h"
#include "ocr/script/segment/components.h"

// An Arabic line while it is read. Its nodes run from left to right, and each is a letter, a mark (a dot, a hamza, a
// vowel sign), or a blank node for the gap between two connected groups.
namespace pg::ocr::script::arabic {

// One column of a letter, in rows of the line image. The baseline is the upper edge of the joining stroke.
struct Column {
    int top = 0;
    int bottom = 0;
    int baseline = 0;

    int span() const { return top - bottom; }
    int rise() const { return top - baseline; }
    int depth() const { return baseline - bottom; }
};

enum class MarkSide : std::uint8_t { Above, Below, Both };
enum class Extent : std::uint8_t { Body, Descends, Rises, DescendsAndRises };
enum class Shape : std::uint8_t { Wide, Ordinary, Stem };
enum class Descender : std::uint8_t { None, Bowl, Tail };

// What the count of merged pieces tells of a letter.
inline constexpr int kOnePiece = 1;
inline constexpr int kSadPieces = 2;   // a tooth and a loop
inline constexpr int kSeenPieces = 3;  // three teeth

struct ComplexGlyphNode {
    bool is_letter = false;
    std::vector<Column> columns;  // of a letter, until the marks are regrouped
    Position position = Position::Isolated;
    int pieces = kOnePiece;

    std::vector<GlyphNode*> marks;  // until the marks are dropped
    int mark_count = 0;
    MarkSide side = MarkSide::Above;  // of a letter's marks, or of a mark against its letter's baseline
    GlyphBox first_mark;
    GlyphBox last_mark;  // of a letter with marks on both sides, the rightmost one below
    int marks_above = 0;

    int mean_baseline = 0;
    Extent extent = Extent::Body;
    Shape shape = Shape::Wide;
    Descender descender = Descender::None;
    double rows_crossed_ratio = 0;  // the share of the rows that meet the letter twice
    bool rows_crossed = false;
    bool columns_crossed = false;
    bool has_flat_loop = false;  // crossed both ways, and in more columns than rows
    bool lam_meem = false;       // a stem with a meem at its foot

    bool unsettled = true;  // no rule has decided its reading, so it may yet be read as a ligature
    char16_t forced_reading = 0;
    GlyphBox own_box;  // without the marks and the stubs of the joining strokes

    bool descends() const { return extent == Extent::Descends || extent == Extent::DescendsAndRises; }
    bool has_marks() const { return mark_count > 0; }
    bool has_marks_above() const { return has_marks() && side == MarkSide::Above; }
    bool has_marks_below() const { return has_marks() && side == MarkSide::Below; }
};

inline ComplexGlyphNode& traits(GlyphNode& node) {
    return node.details<ComplexGlyphNode>();
}
inline const ComplexGlyphNode& traits(const GlyphNode& node) {
    return node.details<ComplexGlyphNode>();
}

inline bool is_letter(const GlyphNode& node) {
    return !node.blank && traits(node).is_letter;
}
inline bool is_mark(const GlyphNode& node) {
    return !node.blank && !traits(node).is_letter;
}

// The nearest letter on either side; null when there is none.
GlyphNode* next_letter(const GlyphNode& node);
GlyphNode* previous_letter(const GlyphNode& node);

// In pixels. Heights are above the baseline.
struct ArabicLineMeasures {
    int stroke = 0;         // the commonest thickness of the pen
    int tall_height = 0;    // from which a stroke is an ascender
    int tooth_height = 0;   // from which a stroke is more than a bump on the joining stroke
    int mark_width = 0;     // of a dot
    int mark_height = 0;    // of a dot
    int letter_height = 0;  // of an alef, from its foot

    int mark_size() const { return (mark_width + mark_height + 1) / 2; }
};

struct ArabicLine {
    GlyphLine glyphs;
    LabelMap labels;
    ArabicLineMeasures measures;
    // The gaps that the word-space pass judged to lie inside words though they came near the width of a space, at
    // which the word list may yet part a word.
    std::vector<GlyphBox> gaps_inside_words;

    bool has_ink(const GlyphNode& node, int x, int y) const { return labels.at(x, y) == node.label; }

    // The letters as they are now; the line may be changed while they are walked.
    std::vector<GlyphNode*> letters();

    // A blank node over the columns between `a` and `b`. False when the line is full.
    bool insert_gap_before(GlyphNode& node, int a, int b, int top, int bottom);
};

}  // namespace pg::ocr::script::arabic
