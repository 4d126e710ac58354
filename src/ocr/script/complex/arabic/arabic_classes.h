#pragma once

#include <span>
#include <string_view>

#include "ocr/script/complex/arabic/arabic_line.h"

namespace pg::ocr::script::arabic {

// The classes of the first model: plain Latin, guillemets, every presentation form, Arabic-Indic digits, six vowel
// signs and the Arabic punctuation.
const ClassTable& arabic_classes();

// Which classes a glyph is matched against follows from what the segmenter has found, most of all whether it has marks.
enum class Subset {
    IsolatedPlain,
    FinalPlain,
    InitialPlain,
    MedialPlain,
    IsolatedMarked,
    FinalMarked,
    InitialMarked,
    MedialMarked,
    Small,
    SmallWide,
};

Subset subset_for(Position position, bool has_marks);
Subset subset_for(const GlyphNode& letter, GlyphSize typical);
std::span<const ClassId> candidate_classes(Subset subset);

// Letters that fonts stack or fuse so that no joining stroke is left between them: the classes of the second model.
struct Ligature {
    char16_t code;
    std::u16string_view letters;  // base letters, in reading order
    Position position;
    enum Marks { Marked, Plain, Either } marks = Marked;  // what the glyphs that are matched against it have
};

std::span<const Ligature> ligatures();
// Null for a character that is none of them.
const Ligature* find_ligature(char16_t code);
// Places in ligatures(); none for a medial letter.
std::vector<ClassId> candidate_ligatures(const GlyphNode& letter);

}  // namespace pg::ocr::script::arabic
