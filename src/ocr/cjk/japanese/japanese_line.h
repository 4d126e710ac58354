#pragma once

#include "ocr/cjk/line/box_reader.h"
#include "ocr/cjk/line/line_characters.h"
#include "ocr/cjk/line/line_context.h"

namespace pg::ocr::cjk {

// A line of Japanese, measured and ready to be cut. The reader must outlive it.
class JapaneseLine final : public CjkLineContext {
public:
    JapaneseLine(LineSource source, const BoxReader& reader);

    void classify(SegHypothesis& hypothesis, int character_size, Code previous) const override;
    void place(Glyph& glyph, Code code, int rank = 0) const override;
    SegmentLink link(int index, const SegmentLink& previous, const PitchGuess& guess) const override;

    // What the box would be if it had to be one of `codes`.
    CjkCandidates read_as_one_of(const Glyph& glyph, std::span<const Code> codes) const;
    // The numeral that a box of the proportions of a sideways numeral matches better than it does its own reading.
    CjkCandidates better_numeral(const Glyph& glyph) const;
    // Takes that numeral, with its distance.
    void recheck_numeral(Glyph& glyph) const;

    // The codes of the round brackets in the order in which the path meets them.
    Code opener() const;
    Code closer() const;

    // The width of the numerals of a telephone or postal number in a sideways line, or 0.
    int turned_number_width = 0;

private:
    void force(SegHypothesis& hypothesis, Code code) override;

    int penalty(const SegHypothesis& hypothesis) const;

    const BoxReader& reader_;
};

// Runs every stage from the first cut to the finished characters, which come back from left to right.
LineCharacters read_japanese_line(JapaneseLine& line);

}  // namespace pg::ocr::cjk
