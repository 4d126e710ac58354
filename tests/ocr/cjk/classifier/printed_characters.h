/*
 * Supplies the classifier tests with installed models, lists of the characters in a set and small
 * images, either rendered from a font or drawn by hand. The images count rows from the top, so ink
 * is copied without a flip.
 */
#pragma once

#include <string>
#include <vector>

#include "base/install_paths.h"
#include "base/unicode.h"
#include "ocr/cjk/classifier/char_classifier.h"
#include "ocr/cjk/classifier/class_layout.h"
#include "ocr/core/code_page_tables.h"
#include "tests/support/print.h"

namespace pg::ocr::cjk {

// Opens the model anew on each call, so tests that read many characters should keep the result. A
// model that can't be opened ends in the exception of value().
inline CjkCharClassifier classifier_of(CharacterSet set) {
    return CjkCharClassifier::open(ocr_data_directory(), set).value();
}

struct Character {
    Code code;
    char16_t unicode;
};

// The common ideographs of a set, or the Hangul syllables.
inline std::vector<Character> first_level_of(CharacterSet set, Language language) {
    const CodePageTables tables = CodePageTables::load(ocr_data_directory(), language).value();
    std::vector<Character> characters;
    // Walks through all two-byte values with the lead byte first, so the list comes out in code
    // order. Values that belong to no class are left to the first_level test to reject.
    for (int value = 0x8140; value <= 0xFEFE; ++value)
        if (const Code code = from_lead_first(value); class_layout(set).first_level.contains(code_to_class(set, code)))
            characters.push_back({code, tables.toUnicode(code)});
    return characters;
}

// One character, binarised and cropped to its ink.
inline CjkCharBitmap printed(render::Font& font, char16_t character, const render::TextStyle& style,
                             const render::Wear& wear = {}) {
    // Seeding with the character makes its wear the same on every call, whatever was printed
    // before.
    render::Random random({character});
    const render::Ink ink = binarise_and_crop(font.render(std::u32string(1, character), style).ink, wear, random);
    CjkCharBitmap image(ink.width, ink.height);
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x) image.set_ink(x, y, ink.is_ink(x, y));
    return image;
}

// Rows from the top, with '#' for ink.
inline CjkCharBitmap drawn(const std::vector<std::string>& rows) {
    // Takes its width from the first row, so there must be at least one row and none may be
    // shorter than the first.
    CjkCharBitmap image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.set_ink(x, y, rows[y][x] == '#');
    return image;
}

inline CjkCharBitmap solid(int width, int height) {
    return drawn(std::vector(height, std::string(width, '#')));
}

}  // namespace pg::ocr::cjk
