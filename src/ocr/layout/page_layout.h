#pragma once

#include <limits>
#include <vector>

#include "ocr/core/cancel_token.h"
#include "ocr/core/dib_image.h"
#include "ocr/core/engine_result.h"
#include "ocr/core/labelling_cache.h"
#include "ocr/core/node_pool.h"
#include "ocr/core/requests.h"

namespace pg::ocr::layout {

enum class LayoutDirection { Automatic, Horizontal, Vertical };

constexpr LayoutDirection layout_direction(TextDirection direction) {
    switch (direction) {
        case TextDirection::Either: return LayoutDirection::Automatic;
        case TextDirection::Vertical: return LayoutDirection::Vertical;
        default: return LayoutDirection::Horizontal;
    }
}

// The lines that a layout keeps for a band or a point. A page's analysis and its regions ask for kEveryLine instead:
// a long page may hold many more lines than that, and its analysis more pieces still where it cuts lines at gutters,
// and a line left out of the layout is text that the page loses. The components that a layout takes bound its lines.
inline constexpr int kMaxLines = 512;
inline constexpr int kEveryLine = std::numeric_limits<int>::max();

struct LayoutOptions {
    Language language = Language::English;
    LayoutDirection direction = LayoutDirection::Horizontal;  // heeded for Chinese, Japanese and Korean only
    bool rule_mode = false;       // keeps long, flat components, for the rule remover to find
    bool cut_at_gutters = false;  // for finding a page's columns: a line that spans a gutter is cut in two there
    int max_lines = kMaxLines;
    // A region of a page is laid out whole or not at all: with more pieces of ink than the layout can compare, it
    // fails, where otherwise the smallest pieces would be dropped as the specks of a picture.
    bool whole = false;
    // A page too full to be laid out loses its smallest pieces; where that leaves it without a line, its print was
    // too small and dense to be laid out, not absent, and the layout fails with BadArgument rather than find nothing.
    bool refuses_overfull = false;
    CancelToken* cancel = nullptr;         // looked at once, at the start
    LabellingCache* labellings = nullptr;  // of the request, when it lays out the same pixels more than once
};

// Finds the text lines of a 1-bit page. `pool` is cleared and receives the tree: blocks of lines of components, each
// line with its charSize, and vertical lines held in the vertical frame. Answers the lines' boxes on the page, in the
// order of the tree; the lines of the first block are in reading order.
//
// Fails with NotBinary, Cancelled, or NoTextLine when nothing has the size of text. A blank page has no lines in the
// alphabetic languages, and is NoTextLine in the others. A page laid out `whole` that holds more pieces of ink than
// can be laid out fails with BadArgument, as does one laid out `refuses_overfull` that keeps no line once its smallest
// pieces are dropped, and in the alphabetic languages either one with more lines than can be laid out.
EngineResult<std::vector<LineBox>> OcrLayoutPage(const DibImage& page, NodePool& pool, const LayoutOptions& options);

// Makes a clear bit mean black in a 1-bit image whose palette says the opposite.
void normalizeBackground(DibImage& page);

}  // namespace pg::ocr::layout
