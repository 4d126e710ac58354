#pragma once

#include "ocr/cjk/chinese/chinese_script.h"
#include "ocr/cjk/line/box_reader.h"
#include "ocr/cjk/line/first_path.h"
#include "ocr/cjk/line/line_characters.h"
#include "ocr/cjk/line/line_context.h"

namespace pg::ocr::cjk {

// A line of Chinese, measured and ready to be cut. The reader must outlive it.
class ChineseLine final : public CjkLineContext {
public:
    ChineseLine(LineSource source, const BoxReader& reader, ChineseScript script);

    const ChineseScript& script() const { return script_; }
    const BoxReader& reader() const { return reader_; }
    bool simplified() const { return script_.simplified; }
    bool is(Code code, const HanziList& list) const { return script_.is(code, list); }

    void classify(SegHypothesis& hypothesis, int character_size, Code previous) const override;
    SegmentLink link(int index, const SegmentLink& previous, const PitchGuess& guess) const override;

private:
    void measure_segments();
    bool is_small(const SegHypothesis& hypothesis, int character_size) const;
    const SegHypothesis* full_height_neighbour(const SegHypothesis& hypothesis, int character_size) const;
    int single_byte_penalty(const SegHypothesis& hypothesis) const;
    int double_byte_penalty(const SegHypothesis& hypothesis, int character_size) const;

    const BoxReader& reader_;
    ChineseScript script_;
};

// Runs every stage from the first cut to the finished characters, which come back from left to right.
// The tables of neighbours are consulted for traditional Chinese only.
LineCharacters read_chinese_line(ChineseLine& line, const PhraseTableFB& leaders, const PhraseTableFB& followers);

}  // namespace pg::ocr::cjk
