#pragma once

#include "base/result.h"
#include "ocr/core/labelling_cache.h"
#include "ocr/core/node_pool.h"
#include "ocr/engine/line/line_chooser.h"
#include "ocr/image/binarizer.h"
#include "ocr/layout/page_layout.h"

namespace pg::ocr {

// Fails for a picture whose coordinates the recognisers could not hold.
Status check_picture_size(const DibImage& picture);

// The failure of a picture too large to be read: by its sides, or by the text of its page.
Failure picture_too_large();

// The 1-bit image that a request works on, its layout, and the way between it and the caller's picture.
struct RequestImage {
    // Binarises the clip of the options. A picture that is 1-bit already is only cropped. Fails for a picture that is
    // empty or too large for the engine, and passes on the binariser's failures.
    static Result<RequestImage> binarize(const DibImage& picture, BinarizeOptions options);

    // Fills `layout` with at most `max_lines` lines, and answers their boxes. With kEveryLine, which a region of a page
    // asks for, every piece of ink too, or a failure with BadArgument where the image holds more than can be laid out.
    Result<std::vector<LineBox>> lay_out(Language language, TextDirection direction, CancelToken* cancel,
                                         int max_lines = layout::kMaxLines);

    Point from_picture(Point point) const { return {scale * (point.x - origin.x), scale * (point.y - origin.y)}; }
    LineBox to_picture(const LineBox& box) const {
        return {origin.x + box.left / scale, origin.y + box.top / scale, origin.x + box.right / scale,
                origin.y + box.bottom / scale};
    }

    DibImage binary;
    Point origin;   // of the clip in the picture
    int scale = 1;  // 2 when the clip was doubled
    NodePool layout;
    LabellingCache labellings;  // of `binary`, shared by the rule remover and the layout, which forgets them
};

}  // namespace pg::ocr
