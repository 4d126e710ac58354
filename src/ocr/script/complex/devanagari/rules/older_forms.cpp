#include "ocr/script/complex/devanagari/rules/older_forms.h"

#include "ocr/script/complex/devanagari/rules/glyph_picture.h"

namespace pg::ocr::script::devanagari {

bool looks_like_older_a(const GlyphNode& glyph) {
    if (glyph.blank || glyph.bitmap.width() < 4) return false;
    const GlyphPicture picture(glyph);
    const int top = picture.parts.upper_box ? picture.row_of(picture.parts.upper_box->bottom) + 1 : 0;
    GlyphPicture::Headline headline = picture.find_headline(0, picture.width - 1, top, picture.height / 2);
    if (!headline.is_found) headline = picture.thin_headline(top, picture.height / 2);
    if (!headline.is_found) return false;
    // A scan leaves the lower edge of a thick head line uneven: the rows under it that are still mostly ink are its.
    int below = headline.end;
    while (below < picture.height && 2 * picture.ink_count(below, 0, picture.width - 1) > picture.width) ++below;
    const int body = picture.height - below;         // the rows below the head line
    const int hang_rows = std::max(2, picture.bar);  // just below the head line
    int hang = picture.width;                        // the first column at which ink hangs from the head line
    for (int y = below; y < below + hang_rows && y < picture.height; ++y)
        hang = std::min(hang, picture.ink_column(y, 0, picture.width - 1));
    int reach = hang;  // how far left the ink below reaches
    for (int y = below + hang_rows; y < picture.height; ++y)
        reach = std::min(reach, picture.ink_column(y, 0, hang - 1));
    return 3 * hang > body && 4 * (hang - reach) > body;
}

}  // namespace pg::ocr::script::devanagari
