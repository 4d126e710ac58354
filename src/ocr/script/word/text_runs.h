#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ocr/script/classify/recognizer_context.h"

// The line as words of text, spelled exactly as they are read, for the passes that rewrite or divide them.
namespace pg::ocr::script {

// Where a glyph's reading is kept: in its first candidate up to `classes_to_codes`, and in its code from then on.
class Readings {
public:
    virtual char16_t read(const GlyphNode& glyph) const = 0;
    virtual void write(GlyphNode& glyph, char16_t character) const = 0;

protected:
    ~Readings() = default;
};

class ClassReadings final : public Readings {
public:
    explicit ClassReadings(const ClassTable& classes) : classes_(classes) {}
    char16_t read(const GlyphNode& glyph) const override { return glyph.character(); }
    void write(GlyphNode& glyph, char16_t character) const override {
        if (const GlyphClass* cls = classes_.find(character)) glyph.candidates.best().cls = *cls;
    }

private:
    const ClassTable& classes_;
};

class CodeReadings final : public Readings {
public:
    char16_t read(const GlyphNode& glyph) const override { return glyph.blank ? u' ' : glyph.code; }
    void write(GlyphNode& glyph, char16_t character) const override { glyph.code = character; }
};

// Glyphs in a row with no break among them; never empty.
struct TextRun {
    std::u16string text;  // one character a glyph
    std::vector<GlyphNode*> glyphs;
    GlyphNode* ender = nullptr;  // the break after the run; null at the end of the line
    char16_t ending = 0;         // what that reads
    int breaks_before = 0;       // on the whole line

    int length() const { return static_cast<int>(text.size()); }
    std::u16string_view head(int count) const { return std::u16string_view(text).substr(0, count); }
    std::u16string_view from(int place) const { return std::u16string_view(text).substr(place); }
    bool starts_line() const { return breaks_before == 0; }
    bool ends_line() const { return ender == nullptr; }
    bool is_hyphenated() const { return ending == u'-'; }
};

// Asked for each node in turn, with the characters before and after it; 0 stands for a missing one.
using BreakTest = std::function<bool(char16_t before, char16_t character, char16_t after)>;

std::vector<TextRun> text_runs(GlyphLine& line, const Readings& readings, const BreakTest& is_break);

// Whether the character ends a word of the line's language.
bool is_word_break(const RecognizerContext& context, char16_t before, char16_t character, char16_t after);

// The runs between those breaks.
std::vector<TextRun> word_runs(RecognizerContext& context, const Readings& readings);

// Frees the node after the glyph, whose box grows over it.
void absorb_next(GlyphLine& line, GlyphNode& glyph);

}  // namespace pg::ocr::script
