/*
 * Builds the inputs of the segmenter and recognizer tests and turns their results into UTF-8 text
 * for comparison. Lines come either from rendered text, cropped to its ink, or from glyphs placed
 * by hand in a context. Recognizers and class models are loaded from the installed data on first
 * use and kept for the rest of the run, so tests share them. A failed load throws.
 */
#include "tests/ocr/script/support/script_lines.h"

#include <map>
#include <stdexcept>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/core/language_profile.h"
#include "ocr/script/recognizer/script_profiles.h"

namespace pg::test {
namespace {

using namespace ocr;
using namespace ocr::script;

template <class Value>
Value or_throw(Result<Value> result) {
    if (!result) throw std::runtime_error(result.error().reason);
    return std::move(*result);
}

const ScriptProfile& profile_for(Language language) {
    return *script_profile(language_info(language)->script);
}

}  // namespace

DibImage line_image(std::string_view text, const Print& print) {
    const render::Ink page = render_page(text, print);
    const render::Ink ink = render::crop(page, render::ink_bounds(page));
    DibImage image(ink.width, ink.height, 1);
    // The page counts rows from the top and the bitmap from the bottom: with 3 rows, page row 0
    // lands in bitmap row 2.
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x) image.set_ink(x, ink.height - 1 - y, ink.is_ink(x, y));
    return image;
}

const ScriptRecognizer& recognizer_for(Language language) {
    // References handed out stay valid as further languages load, because a std::map never moves
    // its elements.
    static std::map<Language, ScriptRecognizer> loaded;
    if (!loaded.contains(language))
        loaded.emplace(language, or_throw(ScriptRecognizer::load(language, ocr_data_directory())));
    return loaded.at(language);
}

std::string read_line(Language language, const DibImage& line) {
    const auto records = recognizer_for(language).recognize(line);
    return records ? to_utf8(script::text_of(*records)) : "(rejected)";
}

const ClassModel& model_for(Language language) {
    // Keyed by script, not language, so languages of one script share a model.
    static std::map<Script, ClassModel> loaded;
    const ScriptProfile& profile = profile_for(language);
    if (!loaded.contains(profile.script))
        loaded.emplace(profile.script, or_throw(load_model(profile, ocr_data_directory())));
    return loaded.at(profile.script);
}

RecognizerContext context_for(Language language, GlyphBitmap image) {
    const ClassModel& model = model_for(language);
    return {.profile = profile_for(language),
            .classes = model.classes,
            .language = language,
            .classifier = {model, language, CharacterSets::All},
            .image = std::move(image)};
}

GlyphNode& add_glyph(RecognizerContext& context, std::u16string_view candidates, const GlyphBox& box, int distance,
                     int step) {
    GlyphNode& glyph = *context.line.append(box);
    context.line.fit_box();
    // A lone space ends here, with neither candidates nor ink.
    glyph.blank = candidates == u" ";
    if (glyph.blank) return glyph;
    // The count is taken before the push, so distances 1000 and step 50 would give 1000, 1050,
    // 1100.
    for (char16_t character : candidates)
        glyph.candidates.push_back({context.classes[character], distance + step * glyph.candidates.count()});
    glyph.bitmap = GlyphBitmap(box.width(), box.height());
    // Solid ink, which makes the pixel count the area of the box.
    for (int y = 0; y < box.height(); ++y) std::ranges::fill(glyph.bitmap.row(y), 1);
    glyph.pixelCount = box.area();
    return glyph;
}

std::string text_of(const GlyphLine& line) {
    std::u16string text;
    for (const GlyphNode& glyph : line) text += glyph.character();
    return to_utf8(text);
}

GlyphBitmap drawn(std::initializer_list<std::string_view> rows) {
    // The first row sets the width, so at least one row is needed.
    GlyphBitmap bitmap(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()));
    int y = bitmap.height();
    for (std::string_view row : rows) {
        --y;
        for (int x = 0; x < std::ssize(row); ++x) bitmap.set_ink(x, y, row[x] == '#');
    }
    return bitmap;
}

}  // namespace pg::test
