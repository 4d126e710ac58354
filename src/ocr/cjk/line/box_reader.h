#pragma once

#include <span>

#include "ocr/cjk/classifier/char_classifier.h"
#include "ocr/cjk/line/line_image.h"
#include "ocr/cjk/line/phrase_table_fb.h"

namespace pg::ocr::cjk {

// Tells what the boxes of one line read as.
class BoxReader {
public:
    virtual ~BoxReader() = default;

    // `previous` is the character before the box, or 0.
    virtual CjkCandidates read(const LayoutRect& box, ShapeFlags shape, Code previous) const = 0;
    virtual CjkCandidates read_as_one_of(const LayoutRect& box, std::span<const Code> codes) const = 0;
};

// Reads with the classifier, which prefers the usual followers of the previous character in a box of ordinary shape.
// Keeps references to the classifier and the table.
class ClassifyingReader final : public BoxReader {
public:
    ClassifyingReader(LineImage image, const CjkCharClassifier& classifier, CjkCharRequest request,
                      const PhraseTableFB& followers)
        : image_(image), classifier_(classifier), request_(request), followers_(followers) {}

    CjkCandidates read(const LayoutRect& box, ShapeFlags shape, Code previous) const override;
    CjkCandidates read_as_one_of(const LayoutRect& box, std::span<const Code> codes) const override;

private:
    LineImage image_;
    const CjkCharClassifier& classifier_;
    CjkCharRequest request_;
    const PhraseTableFB& followers_;
};

}  // namespace pg::ocr::cjk
