#pragma once

#include <optional>
#include <string>
#include <utility>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/engine/page_request.h"
#include "ocr/script/complex/arabic/forms/passes.h"
#include "ocr/script/complex/arabic/segment/arabic_segmenter.h"
#include "ocr/script/segment/line_measures.h"
#include "tests/ocr/script/support/script_lines.h"
#include "tests/support/engine_pictures.h"

// Arabic lines and pages rendered in the test face, for the tests of each stage of the Arabic reading.
namespace pg::ocr::script::arabic {

inline constexpr double kEm = 80;

// Loaded once, from the build's data directory.
inline EngineLoader& loader() {
    static EngineLoader loader(ocr_data_directory());
    return loader;
}

// The first line of the page that `text` makes in the Arabic test face, as read; the error's reason when it is not.
inline std::string read_page(const char* text, const render::TextStyle& style = {.em = kEm}) {
    const render::Ink ink = test::render_page(text, {.typeface = test::Typeface::Arabic, .style = style});
    const auto page = OcrRecogPage(loader(), test::grey_dib(render::scan(ink)), PageRequest::of(Language::Arabic));
    return page ? to_utf8(ocr::text_of(page->blocks.at(0).lines.at(0).chars)) : page.error().reason;
}

// The letters of a line of `text`, segmented and each read on its own.
inline std::optional<ArabicLine> classified_line(const char* text, double em, const RecognizerContext& context) {
    GlyphBitmap image = unpacked(test::line_image(text, {.typeface = test::Typeface::Arabic, .style = {.em = em}}));
    auto line = segment_letters(image);
    if (!line) return line;
    const GlyphSize typical = typical_glyph_size(line->glyphs);
    for (GlyphNode* letter : line->letters()) classify_letter(*letter, typical, context);
    return line;
}

// Gives the letter one mark, a solid box of ink of `label`, drawn into its picture as the segmenter draws a mark.
inline void give_mark(ArabicLine& line, GlyphNode& letter, const GlyphBox& mark, int label, MarkSide side) {
    const GlyphBox box = united(letter.box, mark);
    GlyphBitmap bitmap(box.width(), box.height());
    bitmap.add_ink(letter.bitmap, letter.box.left - box.left, letter.box.bottom - box.bottom);
    for (int y = mark.bottom; y <= mark.top; ++y)
        for (int x = mark.left; x <= mark.right; ++x) {
            line.labels.set(x, y, label);
            bitmap.set_ink(x - box.left, y - box.bottom);
        }
    letter.box = box;
    letter.bitmap = std::move(bitmap);
    traits(letter).mark_count = 1;
    traits(letter).side = side;
    traits(letter).first_mark = mark;
}

}  // namespace pg::ocr::script::arabic
