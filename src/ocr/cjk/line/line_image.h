#pragma once

#include <optional>
#include <vector>

#include "ocr/cjk/classifier/char_bitmap.h"
#include "ocr/cjk/line/line_orientation.h"
#include "ocr/core/dib_image.h"
#include "ocr/core/layout_rect.h"

namespace pg::ocr::cjk {

// A 1-bit page seen from one of its lines: every box is in that line's frame. The page must outlive the view.
class LineImage {
public:
    LineImage(const DibImage& page, LineOrientation orientation) : page_(&page), orientation_(orientation) {}

    LineOrientation orientation() const { return orientation_; }
    const DibImage& page() const { return *page_; }

    bool is_ink(int x, int y) const {
        return orientation_.vertical ? page_->is_ink(y, page_->height() - 1 - x) : page_->is_ink(x, y);
    }

    // The pixels of `box`, turned upright for the classifier.
    CjkCharBitmap upright_crop(const LayoutRect& box) const;

    // `box` shrunk to the ink in it, or nothing when it is blank.
    std::optional<LayoutRect> tightened(const LayoutRect& box) const;

    // The stretches of `box` between its blank columns, each shrunk to its ink.
    std::vector<LayoutRect> column_runs(const LayoutRect& box) const;

    // The connected pieces of ink in `box`.
    std::vector<LayoutRect> components(const LayoutRect& box) const;

private:
    bool has_ink(int left, int top, int right, int bottom) const;

    const DibImage* page_;
    LineOrientation orientation_;
};

}  // namespace pg::ocr::cjk
