#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ocr/script/glyph/glyph_bitmap.h"
#include "tools/render/font.h"
#include "tools/render/random.h"

// In scripts whose letters join or stack, a recogniser never sees a glyph as the font draws it alone, but the piece
// that its segmenter cuts. So whole lines are printed and worn, and each piece is traced back to its characters.
namespace pg::train {

// How far lines stray from a font's clean outlines. Each value is drawn anew for every line.
struct LineConditions {
    double smallest_em = 32;
    double largest_em = 96;
    double stretch = 0.12;      // of the width, either way
    double slant = 0.04;        // either way
    double degrees = 0.7;       // either way
    double weight = 0.012;      // ems added to the strokes at most; half as much may be taken off
    double proportions = 0.06;  // how far the middle of the line may move up or down, as a share of its height
    double blur = 0.022;        // ems at most, in the lines that are not photographed
    // Of the lines, those that are photographed and go through the engine's own binariser. Those of at least
    // `doubled_from_em` are photographed at half their size and doubled by it, as small print is.
    double camera_share = 0.5;
    double doubled_from_em = 48;
    // Of the other lines of at least `doubled_from_em`, those that are printed in black and white at half their
    // size, as a scanner leaves small print, and doubled by the engine's binariser.
    double doubled_scan_share = 0;
    // Whether the engine doubles a picture of only two grey levels by copying its pixels, as it does for some
    // languages; the doubled lines above must be doubled as the engine would.
    bool copies_black_and_white = false;
    // Of the lines, those that are worn as one of the kinds of real print instead, drawn from `worn_kinds` (from
    // any kind when it is empty) by their shares.
    double worn_share = 0;
    std::vector<std::string_view> worn_kinds;
    std::string features;  // see TextStyle
    std::string language;
    bool reordered_apart = false;
};

// Characters that are drawn as one shape: a letter, a mark, or whatever shaping has fused or reordered.
struct Cluster {
    int start = 0;  // in the text
    int length = 0;
    int ink = 0;  // pixels in the worn line
};

// How much a cluster has in common with a piece of the line.
struct Owner {
    Cluster cluster;
    int pixels = 0;
    double share_of_piece = 0;
    double share_of_cluster = 0;
};

// A worn line in black and white, cropped tight as the engine hands it to a recogniser.
struct ShapedLine {
    std::u32string text;
    double em = 0;
    ocr::script::GlyphBitmap image;
    std::vector<Cluster> clusters;  // in the order of the text, without spaces
    // For each pixel of ink, its place in `clusters`; kNoCluster for paper and noise. Row 0 is the bottom row.
    render::Raster<std::int16_t> cluster_at;

    std::u32string_view text_of(const Cluster& cluster) const {
        return std::u32string_view(text).substr(cluster.start, cluster.length);
    }

    // The clusters that have ink in a piece whose bottom left pixel lies at (left, bottom), in the order of the text.
    std::vector<Owner> owners_of(const ocr::script::GlyphBitmap& piece, int left, int bottom) const;
};

// One random impression of the text. Nothing when the font lacks a character or no ink is left.
std::optional<ShapedLine> print_line(render::Font& font, std::u32string_view text, const LineConditions& conditions,
                                     render::Random& random);

// What it takes for a piece to stand for a cluster.
struct Purity {
    double least_of_cluster = 0.6;  // a piece holds a cluster when it has this share of the cluster's ink
    double most_foreign = 0.25;     // the share of the piece that may belong to clusters which it does not hold
};

// The clusters that a piece holds, in the order of the text. None for a fragment, or a piece with too much else.
std::vector<Cluster> held_clusters(const std::vector<Owner>& owners, const Purity& purity = {});

}  // namespace pg::train
