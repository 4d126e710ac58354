/*
 * Measures strokes in a glyph's bitmap for the shape rules and looks up how near the classifier
 * came to another reading. The picture keeps references to the glyph and its anatomy, so the node
 * must outlive it. Searches take inclusive ranges and report a miss as the position just outside
 * the range, so a caller has to compare the result with its limit before using it.
 */
#include "ocr/script/complex/devanagari/rules/glyph_picture.h"

namespace pg::ocr::script::devanagari {

GlyphPicture::GlyphPicture(const GlyphNode& node)
    : glyph(node),
      parts(anatomy(node)),
      width(node.bitmap.width()),
      height(node.bitmap.height()),
      bar(parts.headline_thickness),
      unit(std::max(4, bar / 2)) {}

int GlyphPicture::last_ink_column(int y, int first, int last) const {
    while (last >= first && !ink(last, y)) --last;
    return last;
}

int GlyphPicture::ink_count(int y, int first, int last) const {
    int count = 0;
    for (int x = first; x <= last; ++x) count += ink(x, y);
    return count;
}

int GlyphPicture::last_ink_row(int x, int first, int last) const {
    while (last >= first && !ink(x, last)) --last;
    return last;
}

GlyphPicture::Headline GlyphPicture::find_headline(int left, int right, int top, int bottom) const {
    Headline run;
    for (int x = left; x < right && !run.is_found; ++x) {
        const int start = ink_row(x, top, bottom - 1);
        const int end = paper_row(x, start, bottom - 1);
        // Skips a run that goes on to `bottom`, such as a stem, and a column without ink, where
        // `start` and `end` both equal `bottom`.
        if (end >= bottom) continue;
        int length_of_bar = 0;
        for (int column = x; column < width; ++column) length_of_bar += ink(column, (start + end - 1) / 2);
        run = {end, end - start, end - start >= unit && length_of_bar > width / 2};
    }
    return run;
}

GlyphPicture::Headline GlyphPicture::thin_headline(int top, int bottom) const {
    const int start = find(top, bottom - 1, [&](int y) { return 4 * ink_count(y, 0, width - 1) >= 3 * width; });
    if (start >= bottom) return {};
    // `bottom` limits where the bar begins, not where it ends.
    const int end = find(start, height - 1, [&](int y) { return 2 * ink_count(y, 0, width - 1) < width; });
    return {end, end - start, true};
}

std::optional<int> place_of(const GlyphNode& glyph, std::u16string_view codes) {
    const GlyphClass* cls = devanagari_classes().find(codes);
    return cls ? glyph.candidates.find(cls->id) : std::nullopt;
}

bool is_close_call(const GlyphNode& glyph, std::u16string_view codes, int percent) {
    const auto place = place_of(glyph, codes);
    // With a best distance of 200, 103 per cent admits distances up to 206.
    return place && 100 * glyph.candidates[*place].distance <= percent * glyph.distance();
}

}  // namespace pg::ocr::script::devanagari
