#pragma once

#include <string>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/engine/page_request.h"
#include "tests/ocr/script/support/script_lines.h"
#include "tests/support/engine_pictures.h"

// Arabic pages rendered and read whole, as the tests of every stage of the Arabic reading check them.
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

}  // namespace pg::ocr::script::arabic
