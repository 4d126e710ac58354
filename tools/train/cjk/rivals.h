#pragma once

#include <map>
#include <span>
#include <vector>

#include "ocr/cjk/classifier/char_request.h"
#include "tools/train/cjk/repertoire.h"
#include "tools/train/common/matrix.h"

namespace pg::train::cjk {

// For each glyph, the others that it has to be told from.
class Rivals {
public:
    // `middles` has a row for each glyph; only those that are `taking_part` count.
    Rivals(const ClassLayout& layout, std::span<const Glyph> glyphs, std::span<const std::size_t> taking_part,
           const Matrix& middles);

    // The glyph itself, and then its rivals in a box of that shape. Empty when such a box cannot be read as it anyway.
    std::vector<std::size_t> field_of(std::size_t glyph, const ShapeFlags& shape) const;

private:
    const ClassLayout* layout_;
    std::span<const Glyph> glyphs_;
    std::multimap<int, std::size_t> glyphs_of_class_;
    std::vector<std::vector<std::size_t>> nearest_;  // among those that a cluster may offer
};

}  // namespace pg::train::cjk
