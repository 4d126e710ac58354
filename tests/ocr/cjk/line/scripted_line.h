#pragma once

// A line of black boxes whose readings the test dictates, so that a rule can be tried without a glyph model.

#include <string>
#include <vector>

#include "ocr/cjk/line/box_reader.h"
#include "ocr/cjk/line/line_characters.h"
#include "ocr/cjk/line/line_context.h"
#include "ocr/core/code_page_tables.h"
#include "ocr/core/dib_image.h"

namespace pg::ocr::cjk {

// One segment for each character of `text`, all alike. The line is 40 rows high, and a full character 36.
struct Pieces {
    std::u16string text;
    int width = 36;
    int height = 36;
    int bottom = 2;
    int gap = 6;  // blank columns before each
    int distance = 1200;
    std::u16string runners_up;  // each 50 further than the one before
};

// What some segments read as together. Any other box reads as a very poor ideograph.
struct Together {
    int first = 0;
    int last = 0;
    std::u16string candidates;
    int distance = 1100;
};

struct LineScript {
    std::vector<Pieces> pieces;
    std::vector<Together> together;
    LineOrientation orientation;
};

// One row of a table of cases.
struct LineCase {
    std::u16string expected;
    LineScript script;
};

inline constexpr LineOrientation kVertical{.vertical = true};
inline constexpr LineOrientation kSideways{.pass_option = 1};
inline constexpr LineOrientation kUpsideDown{.pass_option = 2};
inline constexpr LineOrientation kSidewaysBackward{.pass_option = 3};

const CodePageTables& tables_of(Language language);
Code encode(Language language, char16_t character);

class ScriptedLine final : public BoxReader {
public:
    ScriptedLine(Language language, const LineScript& script);

    LineSource source() const;
    DibImage& page() { return page_; }
    // Says what one more box reads as.
    void teach(const LayoutRect& box, std::u16string_view candidates, int distance = 1200);

    CjkCandidates read(const LayoutRect& box, ShapeFlags shape, Code previous) const override;
    CjkCandidates read_as_one_of(const LayoutRect& box, std::span<const Code> codes) const override;

    // In UTF-8.
    std::string text(const LineCharacters& characters) const;
    std::string text(const Path& path) const;

private:
    Language language_;
    LineOrientation orientation_;
    std::vector<LayoutRect> segments_;
    std::vector<Glyph> readings_;
    DibImage page_;
};

// Sets the path to the single segments but for those that the script reads together, at a pitch of 36.
void start_from_segments(CjkLineContext& line, const std::vector<Together>& joined = {});

}  // namespace pg::ocr::cjk
