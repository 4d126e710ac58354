#pragma once

#include <vector>

#include "ocr/layout/page_layout.h"

namespace pg::ocr::layout {

// A rectangle inside a region's box, counted from that box's top left corner.
struct DaMaskRect {
    enum class Kind { OtherText, OwnText };

    LineBox box;
    Kind kind = Kind::OtherText;
};

// A region of text: a column, a headline, a caption.
struct DaBlockRecord {
    LineBox box;  // on the page, also when the text is vertical
    bool vertical = false;
    int charSize = 0;
    std::vector<DaMaskRect> masks;  // where other regions reach into the box
};

using DaResult = std::vector<DaBlockRecord>;

// Finds the text regions of a 1-bit page, in reading order, without the lines that the grain of a photograph makes. The
// direction is heeded for Chinese and Japanese; all else is horizontal. Fails with NotBinary, Cancelled or NoTextLine,
// and with BadArgument where an alphabetic page holds so many pieces of small print that none of its lines is left once
// the layout drops the smallest.
EngineResult<DaResult> DaAnalysis_Conn(const DibImage& image, Language language,
                                       LayoutDirection direction = LayoutDirection::Automatic,
                                       CancelToken* cancel = nullptr);

// Whitens the text of other regions in a 1-bit image of the region's box, made at `scale` times its size.
void DaMaskBlockImage(DibImage& region_image, int scale, const DaBlockRecord& region);

}  // namespace pg::ocr::layout
