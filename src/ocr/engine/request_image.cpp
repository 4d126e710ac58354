/*
 * Turns a caller's picture into the 1-bit image that a request reads, and lays out its lines.
 * binarize checks the picture, cuts the clip to its bounds and settles whether to double it; the
 * origin and scale it stores are what from_picture and to_picture convert with. lay_out then works
 * on that image, fills the node pool and answers the line boxes in the image's own coordinates.
 */
#include "ocr/engine/request_image.h"

#include "ocr/engine/engine_loader.h"
#include "ocr/image/picture_scaling.h"
#include "ocr/layout/page_layout.h"

namespace pg::ocr {

// A side of exactly kLongestReadSide still passes.
Status check_picture_size(const DibImage& picture) {
    if (std::max(picture.width(), picture.height()) <= kLongestReadSide) return {};
    return picture_too_large();
}

Failure picture_too_large() {
    return engine_failure(EngineError::BadArgument, "The picture is too large to be read.");
}

Result<RequestImage> RequestImage::binarize(const DibImage& picture, BinarizeOptions options) {
    if (picture.empty()) return engine_failure(EngineError::BadArgument, "There is no picture.");
    if (const Status fits = check_picture_size(picture); !fits) return fail(fits.error());

    const LineBox wanted = options.clip.value_or(to_top_down(picture.bounds(), picture.height()));
    // Edges are inclusive, hence the - 1. A rectangle outside the picture comes out inverted:
    // columns 120 to 150 of a picture 100 wide become 120 to 99, which the next test rejects.
    const LineBox clip{std::max(0, wanted.left), std::max(0, wanted.top), std::min(picture.width() - 1, wanted.right),
                       std::min(picture.height() - 1, wanted.bottom)};
    if (clip.width() <= 0 || clip.height() <= 0)
        return engine_failure(EngineError::BadArgument, "The rectangle lies outside the picture.");
    options.clip = clip;
    // Doubling is dropped for a 1-bit picture and where the doubled clip would pass the limit on
    // sides. It must be settled before the binariser runs, as the same flag gives the scale below.
    options.interpolate &= !picture.is_binary() && 2 * std::max(clip.width(), clip.height()) <= kLongestReadSide;

    auto binary = OcrBinarize(picture, options);
    // The arguments are sound by now, so the binariser can only have found the picture too small to hold any text.
    if (!binary)
        return engine_failure(binary.error() == EngineError::BadArgument ? EngineError::NoTextLine : binary.error());
    return RequestImage{std::move(*binary), {clip.left, clip.top}, options.interpolate ? 2 : 1};
}

Result<std::vector<LineBox>> RequestImage::lay_out(Language language, TextDirection direction, CancelToken* cancel,
                                                   int max_lines) {
    auto lines = layout::OcrLayoutPage(binary, layout,
                                       {.language = language,
                                        .direction = layout::layout_direction(direction),
                                        .max_lines = max_lines,
                                        .whole = max_lines == layout::kEveryLine,
                                        .cancel = cancel,
                                        .labellings = &labellings});
    // Dropped before the result is examined, so a failed layout releases them too.
    labellings = {};  // no stage after the layout looks at them, and a page's lines are read for long
    if (!lines) return engine_failure(lines.error());
    return std::move(*lines);
}

}  // namespace pg::ocr
