#pragma once

#include "ocr/core/dib_image.h"

// Probes of the ink in a box of the 1-bit page. Sizes are from edge to edge, so a box's right column and top row are
// mostly left out.
namespace pg::ocr::script::arabic {

// The page as these probes see it: everything beyond its edges is ink.
class PageInk {
public:
    explicit PageInk(const DibImage& page) : page_(page) {}

    int width() const { return page_.width(); }
    int height() const { return page_.height(); }
    bool operator()(int x, int y) const { return !page_.contains(x, y) || page_.is_ink(x, y); }

    int in_row(int y, int left, int end) const;
    int in_row(int y, const LayoutRect& box) const { return in_row(y, box.left, box.right); }
    int in_column(int x, const LayoutRect& box) const;

private:
    const DibImage& page_;
};

struct InkStretch {
    int length = 0;
    int start = 0;
    int end = 0;
    int runner_up = 0;  // the length that it replaced as the longest, coming from the left
};

// The longest stretch of the box's columns that have five rows of ink on end within five rows of `row`.
InkStretch RtlLongestInkRun(const PageInk& ink, const LayoutRect& box, int row, InkStretch longest = {});

// Where the ink of a row begins and ends inside the box; 0 for an edge that is not found.
struct StrokeEdges {
    int left = 0;
    int right = 0;

    bool found() const { return left > 0 && right > 0; }
    int width() const { return right - left; }
};
StrokeEdges RtlRowStrokeEdges(const PageInk& ink, const LayoutRect& glyph, int row);

// Shapes that speak for Arabic.
bool RtlTwoStrokeColumnTest(const PageInk& ink, const LayoutRect& glyph);  // a stroke at the top and one at the foot
bool RtlRightColumnTest(const PageInk& ink, const LayoutRect& glyph);      // a stem on the right, two bars to its left
bool RtlLeftRunTest(const PageInk& ink, const LayoutRect& glyph);          // a tail down the left edge
bool RtlFootTest(const PageInk& ink, const LayoutRect& glyph);             // dots below
bool RtlHeadTest(const PageInk& ink, const LayoutRect& glyph);             // a mark above
bool RtlWideRowTest(const PageInk& ink, const LayoutRect& glyph);          // a flat foot under a leaning stroke

}  // namespace pg::ocr::script::arabic
