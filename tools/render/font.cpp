/*
 * Turns text into a picture of its glyphs, with a map from pixels back to characters. Font::open
 * loads a face with FreeType and builds a HarfBuzz font on the same data. Font::render then sets
 * the scale, lets shape place the glyphs in ems, has draw rasterise them one by one, and merges
 * them in compose. Clusters, which are indices into the whole text, travel with the glyphs through
 * all these steps.
 */
#include "tools/render/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <sstream>

#include "tools/render/text_runs.h"

namespace pg::render {
namespace {

// Owns an object from a C library and calls the given release function on it at the end of the
// scope. The function is part of the type, so none has to be passed when a handle is made.
template <typename T, auto release>
using Handle = std::unique_ptr<T, decltype([](T* object) { release(object); })>;

// FreeType measures scaled outlines in 64ths of a pixel.
constexpr int kSubpixels = 64;

// A glyph and where its origin lies, in ems from the start of the pen with y upwards.
struct PlacedGlyph {
    unsigned index;
    int cluster;
    double x;
    double y;
};

// A glyph's pixels and their top left corner, from the start of the pen with y downwards.
struct DrawnGlyph {
    Ink ink;
    int cluster;
    // Often negative: a glyph that rises 30 pixels above the baseline has its top at -30.
    int x;
    int y;
};

// Splits at commas and silently drops names that HarfBuzz cannot parse. An empty list gives no
// features, which leaves the shaper's defaults in force.
std::vector<hb_feature_t> parse_features(const std::string& list) {
    std::vector<hb_feature_t> features;
    std::istringstream names(list);
    for (std::string name; std::getline(names, name, ',');)
        if (hb_feature_t feature; hb_feature_from_string(name.c_str(), -1, &feature)) features.push_back(feature);
    return features;
}

// Some fonts have a table of vertical metrics that gives their ideographs no height.
bool lacks_vertical_metrics(hb_font_t* font) {
    // One common ideograph stands for the whole font. A font without it counts as having proper
    // metrics.
    hb_codepoint_t ideograph = 0;
    return hb_font_get_nominal_glyph(font, U'中', &ideograph) && hb_font_get_glyph_v_advance(font, ideograph) == 0;
}

// Moves the pen down one em and sets the baseline 0.88 em below it, so the em square hangs from
// the pen: with 1000 units per em, the advance is -1000 and the offset -880. The sideways values
// stay as shaped.
void set_in_em_square(hb_glyph_position_t& position, double units_per_em) {
    constexpr double kAscent = 0.88;  // ems
    position.y_advance = static_cast<hb_position_t>(-units_per_em);
    position.y_offset = static_cast<hb_position_t>(-kAscent * units_per_em);
}

std::vector<PlacedGlyph> shape(hb_font_t* font, std::u32string_view text, const TextStyle& style) {
    const std::vector<hb_feature_t> features = parse_features(style.features);
    const std::vector<std::uint32_t> codes(text.begin(), text.end());
    // A new HarfBuzz font is scaled to its units per em, so dividing by them gives ems, whatever
    // the size to be drawn.
    const double units_per_em = hb_face_get_upem(hb_font_get_face(font));

    std::vector<PlacedGlyph> glyphs;
    double pen_x = 0, pen_y = 0;
    for (const TextRun& run : visual_runs(text)) {
        const Handle<hb_buffer_t, hb_buffer_destroy> owned(hb_buffer_create());
        hb_buffer_t* buffer = owned.get();
        // Passes the whole text with the run marked in it, so letters at the run's ends can join
        // by their neighbours, and clusters count from the start of the text, not of the run.
        hb_buffer_add_utf32(buffer, codes.data(), static_cast<int>(codes.size()), run.start, run.length);
        // The monotone level merges the clusters of reordered characters to keep them in order;
        // the other leaves each reordered character its own.
        hb_buffer_set_cluster_level(buffer, style.reordered_apart ? HB_BUFFER_CLUSTER_LEVEL_CHARACTERS
                                                                  : HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
        const hb_direction_t across = run.right_to_left ? HB_DIRECTION_RTL : HB_DIRECTION_LTR;
        hb_buffer_set_direction(buffer, style.vertical ? HB_DIRECTION_TTB : across);
        // Without a language, HarfBuzz would take the process's locale, and glyph forms could
        // differ between machines; "und" prevents that.
        hb_buffer_set_language(buffer,
                               hb_language_from_string(style.language.empty() ? "und" : style.language.c_str(), -1));
        // Fills in only what is still unset, here the script, so the direction and language above
        // stand.
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(font, buffer, features.data(), features.size());

        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, nullptr);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
        for (unsigned i = 0; i < hb_buffer_get_length(buffer); ++i) {
            hb_glyph_position_t position = positions[i];
            if (style.vertical && lacks_vertical_metrics(font)) set_in_em_square(position, units_per_em);
            // Tracking goes before each advancing glyph but the first, across runs too. Marks with
            // no advance stay on their base. With tracking of 0.1 and advances of 0.5, the second
            // glyph starts at 0.6.
            if (!glyphs.empty() && position.x_advance != 0) pen_x += style.tracking;
            if (!glyphs.empty() && position.y_advance != 0) pen_y -= style.tracking;
            glyphs.push_back({infos[i].codepoint, static_cast<int>(infos[i].cluster),
                              pen_x + position.x_offset / units_per_em, pen_y + position.y_offset / units_per_em});
            pen_x += position.x_advance / units_per_em;
            pen_y += position.y_advance / units_per_em;
        }
    }
    return glyphs;
}

// Stretches, then slants, then turns.
FT_Matrix distortion(const TextStyle& style) {
    const double angle = style.degrees * std::numbers::pi / 180, cosine = std::cos(angle), sine = std::sin(angle);
    // FreeType's matrices are in 16.16 fixed point, where 1 is 65536.
    const auto fixed = [](double value) { return std::lround(value * 0x10000); };
    return {fixed(cosine * style.stretch), fixed(cosine * style.slant - sine),  //
            fixed(sine * style.stretch), fixed(sine * style.slant + cosine)};
}

// Empty for a blank or broken glyph.
DrawnGlyph draw(FT_Face face, const PlacedGlyph& glyph, const TextStyle& style) {
    // Hinting would pull outlines onto the pixel grid and spoil fractional positions; embedded
    // bitmaps have no outline to embolden or transform.
    if (FT_Load_Glyph(face, glyph.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return {};
    FT_GlyphSlot slot = face->glyph;
    const auto subpixels = [&](double ems) { return std::lround(ems * style.em * kSubpixels); };
    if (style.weight != 0) FT_Outline_Embolden(&slot->outline, subpixels(style.weight));
    // Moved into place before the matrix is applied, so the whole line slants and turns about the
    // start of the pen, not each glyph about its own origin.
    FT_Outline_Translate(&slot->outline, subpixels(glyph.x), subpixels(glyph.y));
    const FT_Matrix matrix = distortion(style);
    FT_Outline_Transform(&slot->outline, &matrix);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || !slot->bitmap.buffer) return {};

    Ink ink(static_cast<int>(slot->bitmap.width), static_cast<int>(slot->bitmap.rows));
    // Copied row by row, because the bitmap's rows lie a pitch apart, which can be more than the
    // width.
    for (int y = 0; y < ink.height; ++y)
        std::copy_n(slot->bitmap.buffer + y * slot->bitmap.pitch, ink.width, ink.row(y));
    return {std::move(ink), glyph.cluster, slot->bitmap_left, -slot->bitmap_top};
}

RenderedText compose(const std::vector<DrawnGlyph>& glyphs) {
    if (glyphs.empty()) return {};
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const DrawnGlyph& glyph : glyphs) {
        left = std::min(left, glyph.x);
        top = std::min(top, glyph.y);
        right = std::max(right, glyph.x + glyph.ink.width);
        bottom = std::max(bottom, glyph.y + glyph.ink.height);
    }

    // The picture is the tight box around all glyphs. The last two values are the pen's start
    // inside it: a box from left -2 and top -30 puts it at (2, 30).
    RenderedText text{Ink(right - left, bottom - top), {right - left, bottom - top, kNoCluster}, -left, -top};
    for (const DrawnGlyph& glyph : glyphs) {
        for (int y = 0; y < glyph.ink.height; ++y) {
            for (int x = 0; x < glyph.ink.width; ++x) {
                const int column = glyph.x - left + x, row = glyph.y - top + y, added = glyph.ink.at(x, y);
                std::uint8_t& coverage = text.ink.at(column, row);
                // Has to come before the sum. A glyph takes the pixel only if it adds more than is
                // already there: 120 over 100 takes it and leaves 220, after which 150 would not.
                if (added > coverage) text.clusters.at(column, row) = static_cast<std::int16_t>(glyph.cluster);
                // Adding, so that no seam shows where joined letters abut within a pixel.
                coverage = static_cast<std::uint8_t>(std::min(255, coverage + added));
            }
        }
    }
    return text;
}

}  // namespace

struct Font::Face {
    FT_Library library = nullptr;  // owns the outlines
    FT_Face outlines = nullptr;
    hb_font_t* shaper = nullptr;

    // The shaper reads its tables through the FreeType face, so it goes first; closing the library
    // then frees the face as well. This also runs when opening fails halfway, with the shaper
    // still null.
    ~Face() {
        hb_font_destroy(shaper);
        FT_Done_FreeType(library);
    }
};

Font::Font(std::unique_ptr<Face> face) : face_(std::move(face)) {}
// Defined here, where Face is complete, because the unique_ptr must be able to delete it. A Font
// that was moved from holds no face and cannot be used for has or render.
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;
Font::~Font() = default;

Result<Font> Font::open(const FontFile& file) {
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0 ||
        FT_New_Face(face->library, file.path.c_str(), file.face, &face->outlines) != 0)
        return fail("Font", kOperationFailed, "Cannot open the font " + file.path.string());

    // Through FreeType, which unpacks web fonts.
    const Handle<hb_face_t, hb_face_destroy> tables(hb_ft_face_create(face->outlines, nullptr));
    // The font keeps its own reference to the tables, so they outlive the handle.
    face->shaper = hb_font_create(tables.get());
    return Font(std::move(face));
}

bool Font::has(char32_t character) const {
    return FT_Get_Char_Index(face_->outlines, character) != 0;
}

RenderedText Font::render(std::u32string_view text, const TextStyle& style) {
    // Asking for a scale, not a size, keeps fractions of a pixel.
    const FT_Long scale = std::lround(style.em * kSubpixels * 0x10000 / face_->outlines->units_per_EM);
    FT_Size_RequestRec request{FT_SIZE_REQUEST_TYPE_SCALES, scale, scale, 0, 0};
    FT_Request_Size(face_->outlines, &request);

    bool complete = true;
    std::vector<DrawnGlyph> drawn;
    for (const PlacedGlyph& glyph : shape(face_->shaper, text, style)) {
        // Index 0 means that the font lacks the character. It is left undrawn and makes the result
        // incomplete, unless it is a space.
        if (glyph.index == 0)
            complete &= text[glyph.cluster] == U' ';
        else if (DrawnGlyph pixels = draw(face_->outlines, glyph, style); !pixels.ink.values.empty())
            drawn.push_back(std::move(pixels));
    }
    // Blank glyphs were left out above, so text of spaces alone gives an empty picture that still
    // counts as complete.
    RenderedText rendered = compose(drawn);
    rendered.complete = complete;
    return rendered;
}

}  // namespace pg::render
