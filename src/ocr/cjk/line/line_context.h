#pragma once

// A line comes from the layout cut into segments: pieces of ink that are characters or parts of characters. Any run of
// one to six segments is a hypothesis, and the path is the list of hypotheses that currently stands for the line. Its
// members are called entries. Every stage and rule works by reading hypotheses and exchanging entries.

#include <optional>
#include <span>
#include <vector>

#include "ocr/cjk/line/class_extents.h"
#include "ocr/cjk/line/glyph.h"
#include "ocr/cjk/line/line_image.h"
#include "ocr/cjk/line/segment_link.h"
#include "ocr/cjk/line/typical_size.h"

namespace pg::ocr::cjk {

inline constexpr int kMaxSegmentsPerCharacter = 6;
inline constexpr int kMaxSegmentsPerLine = 299;

// One possible character.
struct SegHypothesis : Glyph {
    int first = 0;  // segment
    int last = 0;
    int score = 0;  // the best distance with the penalties for an unlikely shape or place; may be negative
    bool classified = false;

    int segments() const { return last - first + 1; }
    bool single() const { return first == last; }

    // How tall against its width.
    bool is_needle() const { return height() >= 4 * width(); }
    bool is_slim() const { return 2 * height() >= 5 * width(); }
    bool is_tall() const { return 2 * height() >= 3 * width(); }
};

using Path = std::vector<SegHypothesis*>;

// Consecutive entries or segments, both ends included.
struct Range {
    int first = 0;
    int last = 0;

    int size() const { return last - first + 1; }
};

// What a line is made from.
struct LineSource {
    LineImage image;
    LayoutRect box;
    std::vector<LayoutRect> segments;  // from left to right; at least one
    bool in_vertical_text = false;     // what the layout made of the block around the line
    bool in_horizontal_text = false;
    bool admits_letters = true;
};

// The working record of one line. A language derives from it to say how a box is read and scored.
class CjkLineContext {
public:
    explicit CjkLineContext(LineSource source);
    virtual ~CjkLineContext() = default;
    CjkLineContext(const CjkLineContext&) = delete;
    CjkLineContext& operator=(const CjkLineContext&) = delete;

    const LineSource& source() const { return source_; }
    const LineImage& image() const { return source_.image; }
    const LayoutRect& box() const { return source_.box; }
    LineOrientation orientation() const { return source_.image.orientation(); }

    // Segments and hypotheses.

    int segment_count() const { return static_cast<int>(source_.segments.size()); }
    const SegHypothesis& segment(int index) const { return hypotheses_[index]; }
    // Blank columns between a segment and the next: negative when they overlap, 0 after the last.
    int gap_after(int segment) const;
    int widest_gap_in(const SegHypothesis& hypothesis) const;

    // The hypothesis over at most six segments as it stands, read or not.
    SegHypothesis& hypothesis(int first, int last);
    // The same, classified at the line's pitch unless it has been already.
    SegHypothesis& read(int first, int last);

    // Reads the box and scores it. Characters known to follow `previous` are preferred.
    virtual void classify(SegHypothesis& hypothesis, int character_size, Code previous) const = 0;
    // The same for a hypothesis that one of two rival first paths proposes.
    virtual void classify_proposal(SegHypothesis& hypothesis, int character_size) const {
        classify(hypothesis, character_size, kNoCode);
    }
    // Whether a reading is good enough to draw conclusions from.
    virtual bool trusts(const Glyph& glyph) const { return glyph.confident(); }
    // In vertical text, the least size of a flat segment that is a character by itself; nothing in horizontal text.
    virtual std::optional<int> smallest_flat_character() const;
    // Makes `code` the candidate of that rank, in the language's own manner: by default it changes places with the code
    // there, and every distance stays at its rank.
    virtual void place(Glyph& glyph, Code code, int rank = 0) const;
    // Judges a segment other than the first, given the verdict on the segment before.
    virtual SegmentLink link(int segment, const SegmentLink& previous, const PitchGuess& guess) const = 0;

    // The path.

    int length() const { return static_cast<int>(path.size()); }
    SegHypothesis& operator[](int entry) const { return *path[entry]; }
    // Null beyond the ends of the line.
    SegHypothesis* find(int entry) const { return entry >= 0 && entry < length() ? path[entry] : nullptr; }
    Code code(int entry) const { return code_of(find(entry)); }
    LayoutRect joint_box(int first_entry, int last_entry) const;
    Range segments_of(int first_entry, int last_entry) const;

    // The entries read as one character, the path unchanged. Null when they hold more than six segments.
    SegHypothesis* read_together(int first_entry, int last_entry);
    // Makes one entry of several, which is read anew or, given a code, reads as that. Null, with nothing changed,
    // when they hold more than six segments.
    SegHypothesis* join(int first_entry, int last_entry, Code forced = kNoCode);
    // Makes an entry of each segment of `entry`.
    void split(int entry);
    // Splits `entry` when one of its tall segments, read alone, satisfies `wanted`.
    template <typename Predicate>
    bool split_if_it_holds(int entry, Predicate wanted);
    // Makes two entries of one; the second begins at `segment`.
    void cut_before(int entry, int segment);
    // Shares the segments of `entry` and the next one out anew: the second of them now begins at `segment`.
    void move_border(int entry, int segment);
    void replace(Range entries, std::span<SegHypothesis* const> replacement);

    // The size of a box once its character is turned upright.
    Extent upright_extent(const Glyph& glyph) const;
    // Whether the glyph stays within the top third of the line.
    bool floats_high(const Glyph& glyph) const { return 3 * (glyph.bottom() - box().bottom) >= 2 * box().height(); }

    // The whole pixels of the pitch, which classification and the searches work with.
    int character_size() const { return static_cast<int>(pitch); }

    TypicalSize widths;
    TypicalSize heights;
    TypicalSize gaps;
    float pitch = 0;  // the side of a character's square
    ClassExtents extents;
    Path path;

protected:
    // Makes a joined hypothesis, which may not have been read yet, stand for `code`. By default a hypothesis that was
    // read has the code placed first, and one that was not gets it alone, at a middling distance.
    virtual void force(SegHypothesis& hypothesis, Code code);

private:
    LineSource source_;
    std::vector<SegHypothesis> hypotheses_;  // those of one segment, then those of two, and so on
};

template <typename Predicate>
bool CjkLineContext::split_if_it_holds(int entry, Predicate wanted) {
    const SegHypothesis& whole = *path[entry];
    if (whole.single()) return false;
    for (int index = whole.first; index <= whole.last; ++index) {
        if (segment(index).is_tall() && wanted(read(index, index))) {
            split(entry);
            return true;
        }
    }
    return false;
}

}  // namespace pg::ocr::cjk
