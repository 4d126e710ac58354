#pragma once

#include "ocr/cjk/line/box_reader.h"
#include "ocr/cjk/line/line_characters.h"
#include "ocr/cjk/line/line_context.h"

namespace pg::ocr::cjk {

class CjkClassifierFile;

// In Korean a reading is doubtful sooner than in Chinese and Japanese.
inline constexpr int kDoubtfulKoreanDistance = 1850;

inline bool reads_well(const Glyph& glyph) {
    return glyph.distance() < kDoubtfulKoreanDistance;
}

inline bool lies_in_middle_half(const Glyph& mark, const Glyph& body) {
    return body.bottom() + body.height() / 4 < mark.bottom() && mark.top() < body.top() - body.height() / 4;
}

// A line of Korean, measured and ready to be cut. A syllable often comes as two or three segments: a consonant beside
// a tall vowel, or a tick that has come off its stem. The reader must outlive the line.
class KoreanLine final : public CjkLineContext {
public:
    KoreanLine(LineSource source, const BoxReader& reader);

    // A line like this one over other pieces of its ink, for cutting a stretch anew.
    KoreanLine over(std::vector<LayoutRect> pieces) const;

    // What any box reads as, at the line's pitch.
    Glyph read_box(const LayoutRect& box) const;

    // Whether the segment stays within the middle half of the height of its neighbour, as the tick of ㅏ does.
    bool lies_like_a_tick(int segment) const;

    // A tall box is otherwise only compared with letters, digits and marks.
    enum class TallBox { IsNarrowCharacter, MayBeSyllable };
    void classify(SegHypothesis& hypothesis, int character_size, Code previous, TallBox tall) const;

    void classify(SegHypothesis& hypothesis, int character_size, Code previous) const override;
    void classify_proposal(SegHypothesis& hypothesis, int character_size) const override;
    bool trusts(const Glyph& glyph) const override { return reads_well(glyph); }
    std::optional<int> smallest_flat_character() const override;
    SegmentLink link(int index, const SegmentLink& previous, const PitchGuess& guess) const override;

private:
    KoreanLine(const KoreanLine& whole, std::vector<LayoutRect> pieces);

    const BoxReader& reader_;
};

// Runs every stage from the first cut to the verified characters, which come back from left to right with a space
// between words.
LineCharacters read_korean_line(KoreanLine& line, const CjkClassifierFile& model);

}  // namespace pg::ocr::cjk
