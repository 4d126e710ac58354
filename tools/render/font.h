#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "tools/render/raster.h"

namespace pg::render {

struct FontFile {
    std::filesystem::path path;
    int face = 0;  // within a collection
};

struct TextStyle {
    double em = 40;                // pixels
    double stretch = 1;            // of the width
    double slant = 0;              // shift to the right for each pixel of height
    double degrees = 0;            // anticlockwise
    double weight = 0;             // ems added to each stroke's thickness; may be negative
    double tracking = 0;           // ems added between clusters; negative sets letters touching
    bool vertical = false;         // top to bottom, with the vertical forms of marks
    std::string features;          // OpenType features, such as "-liga,onum"
    std::string language;          // a BCP 47 tag, for regional forms
    bool reordered_apart = false;  // a sign that shaping moves stays a cluster of its own
};

inline constexpr int kNoCluster = -1;

// Text drawn in a picture that just holds its ink.
struct RenderedText {
    Ink ink;
    // For each pixel, where in the text the cluster starts that covers it most, or kNoCluster. A combining mark is a
    // cluster of its own unless shaping fuses or reorders it with its neighbours.
    Raster<std::int16_t> clusters;
    // Where the pen started: the left end of the baseline, or the middle of the top of a column.
    int origin_x = 0;
    int origin_y = 0;
    // False when the font lacks a character; its place is left blank.
    bool complete = true;
};

// One face, without hinting or fallback to other fonts. Use it on one thread at a time; opening is cheap.
class Font {
public:
    static Result<Font> open(const FontFile& file);
    Font(Font&&) noexcept;
    Font& operator=(Font&&) noexcept;
    ~Font();

    // Whether the character is mapped. Some fonts map characters to blank glyphs: check the ink too.
    bool has(char32_t character) const;

    // One line, shaped and in visual order; the text is in logical order, in any mix of scripts and directions.
    RenderedText render(std::u32string_view text, const TextStyle& style = {});

private:
    struct Face;
    explicit Font(std::unique_ptr<Face> face);

    std::unique_ptr<Face> face_;
};

}  // namespace pg::render
