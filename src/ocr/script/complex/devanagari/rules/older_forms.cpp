#include "ocr/script/complex/devanagari/rules/older_forms.h"

#include <optional>

#include "ocr/script/complex/devanagari/rules/glyph_picture.h"

namespace pg::ocr::script::devanagari {

namespace {

// The first row under the head line, past the rows that are still mostly ink: a scan leaves the lower edge of a thick
// head line uneven. None where the picture has no head line.
std::optional<int> first_row_under_head_line(const GlyphPicture& picture) {
    const int top = picture.parts.upper_box ? picture.row_of(picture.parts.upper_box->bottom) + 1 : 0;
    GlyphPicture::Headline headline = picture.find_headline(0, picture.width - 1, top, picture.height / 2);
    if (!headline.is_found) headline = picture.thin_headline(top, picture.height / 2);
    if (!headline.is_found) return std::nullopt;
    int below = headline.end;
    while (below < picture.height && 2 * picture.ink_count(below, 0, picture.width - 1) > picture.width) ++below;
    return below;
}

}  // namespace

bool looks_like_older_a(const GlyphNode& glyph) {
    if (glyph.blank || glyph.bitmap.width() < 4) return false;
    const GlyphPicture picture(glyph);
    const std::optional<int> below = first_row_under_head_line(picture);
    if (!below) return false;
    const int body = picture.height - *below;        // the rows below the head line
    const int hang_rows = std::max(2, picture.bar);  // just below the head line
    int hang = picture.width;                        // the first column at which ink hangs from the head line
    for (int y = *below; y < *below + hang_rows && y < picture.height; ++y)
        hang = std::min(hang, picture.ink_column(y, 0, picture.width - 1));
    int reach = hang;  // how far left the ink below reaches
    for (int y = *below + hang_rows; y < picture.height; ++y)
        reach = std::min(reach, picture.ink_column(y, 0, hang - 1));
    return 3 * hang > body && 4 * (hang - reach) > body;
}

bool shows_both_arms_of_older_a(const GlyphNode& glyph) {
    if (glyph.blank || glyph.bitmap.width() < 4) return false;
    const GlyphPicture picture(glyph);
    const std::optional<int> below = first_row_under_head_line(picture);
    if (!below) return false;
    // Down the rows under the head line, the left edge of the ink reaches out along the upper arm, falls back to where
    // the arms meet and reaches out again along the lower one. SA reaches out once, along its bowl, and its tail runs
    // back to the right.
    const int step = std::max(2, (picture.height - *below) / 6);
    int reach = picture.width;  // the furthest left so far
    int back = -1;              // the furthest right since then, at least a step back from it; none yet
    // The stub by which a letter hangs from the head line, and the rags that a scan leaves under it, are no arm.
    for (int y = *below + std::max(2, picture.bar); y < picture.height; ++y) {
        const int left = picture.ink_column(y, 0, picture.width - 1);
        if (left == picture.width) continue;
        if (back >= 0 && back - left >= step) return true;
        if (left - reach >= step) back = std::max(back, left);
        reach = std::min(reach, left);
    }
    return false;
}

}  // namespace pg::ocr::script::devanagari
