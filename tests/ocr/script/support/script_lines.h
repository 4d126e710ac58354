#pragma once

#include <string>

#include "ocr/script/classify/recognizer_context.h"
#include "ocr/script/recognizer/script_recognizer.h"
#include "tests/support/print.h"

namespace pg::test {

// One line of UTF-8 text in black and white, cropped as the engine hands it to a recogniser.
ocr::DibImage line_image(std::string_view text, const Print& print = {});

// Loaded once from the build's data directory. Throws when that fails.
const ocr::script::ScriptRecognizer& recognizer_for(ocr::Language language);

// The line's text in UTF-8; "(rejected)" when it is not read.
std::string read_line(ocr::Language language, const ocr::DibImage& line);

// The committed model of the language's script.
const ocr::script::ClassModel& model_for(ocr::Language language);

// A context without a lexicon or glyphs, for running single passes.
ocr::script::RecognizerContext context_for(ocr::Language language, ocr::script::GlyphBitmap image = {});

// Appends a solid glyph whose candidates are the given characters, from `distance` upward in steps of `step`.
// A single space makes a word space.
ocr::script::GlyphNode& add_glyph(ocr::script::RecognizerContext& context, std::u16string_view candidates,
                                  const ocr::script::GlyphBox& box, int distance = 1000, int step = 100);

// The best characters of the line's nodes, in UTF-8.
std::string text_of(const ocr::script::GlyphLine& line);

// Rows from the top; '#' is ink.
ocr::script::GlyphBitmap drawn(std::initializer_list<std::string_view> rows);

}  // namespace pg::test
