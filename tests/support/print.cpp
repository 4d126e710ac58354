/*
 * Renders text as a page image: each line is drawn upright on its own, stamped onto an oversized
 * page at an even pitch, and the whole is then rotated and cropped to its ink. Typefaces are
 * opened from the system's font folder, and a missing font or character throws, so a page never
 * lacks part of its text unnoticed. A last step can photograph a page with repeatable noise.
 */
#include "tests/support/print.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "base/unicode.h"

namespace pg::test {
namespace {

// In the order of Typeface.
constexpr const char* kFontFiles[] = {
    "truetype/clear-sans/ClearSans-Regular.ttf",
    "truetype/clear-sans/ClearSans-Italic.ttf",
    "opentype/linux-libertine/LinLibertine_R.otf",
    "opentype/linux-libertine/LinLibertine_RI.otf",
    "truetype/scheherazade/Scheherazade-Regular.ttf",
    "truetype/annapurna/AnnapurnaSIL-Regular.ttf",
    "truetype/tlwg/Laksaman.ttf",
    "truetype/wqy/wqy-zenhei.ttc",
    "opentype/ipaexfont-mincho/ipaexm.ttf",
    "truetype/unfonts-core/UnBatang.ttf",
    "truetype/unfonts-core/UnDotum.ttf",
    "opentype/linux-libertine/LinLibertine_M.otf",
    "truetype/kacst-one/KacstOne.ttf",
    "truetype/annapurna/AnnapurnaSIL-Bold.ttf",
    "truetype/kacst-one/KacstOne-Bold.ttf",
    "truetype/harmattan/Harmattan-Regular.ttf",
    "truetype/harmattan/Harmattan-Bold.ttf",
    "opentype/lateef/Lateef-Regular.ttf",
    "truetype/farsiweb/nazli.ttf",
    "opentype/linux-libertine/LinLibertine_RB.otf",
    "opentype/linux-libertine/LinBiolinum_R.otf",
};

std::vector<render::RenderedText> render_lines(std::string_view text, const Print& print) {
    render::Font font = open_font(print.typeface);
    render::TextStyle upright = print.style;
    // The finished page is rotated as a whole, so the lines must not be turned as well.
    upright.degrees = 0;

    std::vector<render::RenderedText> lines;
    std::istringstream stream{std::string(text)};
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(font.render(to_utf32(line), upright));
        if (!lines.back().complete) throw std::runtime_error("The typeface lacks a character of: " + line);
    }
    return lines;
}

bool has_any_between(std::u32string_view text, char32_t first, char32_t last) {
    return std::ranges::any_of(text, [=](char32_t character) { return character >= first && character <= last; });
}

bool is_arabic(Typeface typeface) {
    using enum Typeface;
    return typeface == Arabic || typeface == ArabicSans || typeface == ArabicSansBold || typeface == ArabicPlain ||
           typeface == ArabicPlainBold || typeface == ArabicNarrow || typeface == ArabicPersian;
}

}  // namespace

render::Font open_font(Typeface typeface) {
    auto font =
        render::Font::open({std::filesystem::path("/usr/share/fonts") / kFontFiles[static_cast<int>(typeface)]});
    if (!font) throw std::runtime_error(font.error().reason);
    return std::move(*font);
}

Typeface typeface_for(std::string_view text) {
    const std::u32string characters = to_utf32(text);
    // The Chinese font has kana and Hangul too.
    if (has_any_between(characters, U'ぁ', U'ヶ')) return Typeface::Japanese;
    if (has_any_between(characters, U'가', U'힣')) return Typeface::Korean;

    using enum Typeface;
    // The first typeface that has every character wins, so the order matters: plain Latin text
    // gets Sans though later fonts may have it too. Each try opens a font file. Line breaks are
    // skipped because they are never drawn.
    for (const Typeface typeface : {Sans, Serif, Arabic, Devanagari, Thai, Chinese}) {
        const render::Font font = open_font(typeface);
        if (std::ranges::all_of(characters, [&](char32_t c) { return c == U'\n' || font.has(c); })) return typeface;
    }
    // The last resort, returned without a check; rendering throws if it lacks a character.
    return Japanese;
}

render::Ink render_page(std::string_view text, const Print& print) {
    const std::vector<render::RenderedText> lines = render_lines(text, print);
    const int pitch = static_cast<int>(std::lround(print.leading * print.style.em));
    // Room on each side for ink that reaches outside its line. The crop at the end removes what is
    // left over.
    const int slack = static_cast<int>(3 * print.style.em);
    // Measured from the origin, not the ink's edge, as the lines are aligned by their origins.
    int length = 0;
    for (const auto& line : lines)
        length =
            std::max(length, print.style.vertical ? line.ink.height - line.origin_y : line.ink.width - line.origin_x);

    const int along = length + 2 * slack, across = static_cast<int>(lines.size()) * pitch + 2 * slack;
    render::Ink page = print.style.vertical ? render::Ink(across, along) : render::Ink(along, across);
    int offset = slack;
    for (const auto& line : lines) {
        // Vertical lines run from right to left. With two lines, a pitch of 30 and a slack of 60,
        // the page is 180 across and the origins lie at x = 120 and 90. Arabic lines are aligned
        // by the right edge of their ink, the others by their origin on the left.
        if (print.style.vertical)
            stamp(page, line.ink, across - offset - line.origin_x, slack - line.origin_y);
        else if (is_arabic(print.typeface))
            stamp(page, line.ink, along - slack - line.ink.width, offset - line.origin_y);
        else
            stamp(page, line.ink, slack - line.origin_x, offset - line.origin_y);
        offset += pitch;
    }

    if (print.style.degrees != 0) page = distort(page, {.degrees = print.style.degrees});
    // The bounds are taken after the rotation, so the margin is measured from the turned ink.
    return crop(page, ink_bounds(page).grown(print.margin));
}

render::Ink render_page(std::string_view text, double em) {
    return render_page(text, {.typeface = typeface_for(text), .style = {.em = em}});
}

render::Grey photograph(const render::Ink& page, const render::Camera& camera) {
    // A fixed seed on each call, so the same page and camera give the same picture.
    render::Random random({1});
    return render::photograph(page, camera, random);
}

}  // namespace pg::test
