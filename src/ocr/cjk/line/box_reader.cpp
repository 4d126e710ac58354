/*
 * Crops boxes out of the line image for the classifier, which either weighs in likely followers of
 * the previous character or is held to a given list of codes.
 */
#include "ocr/cjk/line/box_reader.h"

namespace pg::ocr::cjk {

CjkCandidates ClassifyingReader::read(const LayoutRect& box, ShapeFlags shape, Code previous) const {
    CjkCharRequest request = request_;
    request.shape = shape;
    const std::vector<Code> preferred = shape.any() ? std::vector<Code>() : followers_.neighbours_of(previous);
    return classifier_.recognize(image_.upright_crop(box), request, preferred);
}

CjkCandidates ClassifyingReader::read_as_one_of(const LayoutRect& box, std::span<const Code> codes) const {
    return classifier_.recognize_in_list(image_.upright_crop(box), codes);
}

}  // namespace pg::ocr::cjk
