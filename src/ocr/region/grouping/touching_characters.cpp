/*
 * Splits pieces that are too wide for one character into parts, for lines whose letters touch.
 * Each piece's width is divided by an expected character width, and where two or more would fit,
 * the ink is measured column by column. Cuts fall where the ink narrows to a thin joint or its
 * extent jumps, so the estimate sets the spacing but not the number of parts. Both entry points
 * sort each line and then replace its pieces; they differ in how they estimate the width and in
 * which pieces they leave whole.
 */
#include <algorithm>
#include <cstdlib>

#include "ocr/core/image_ops.h"
#include "ocr/core/mean.h"
#include "ocr/region/grouping/grouping.h"
#include "ocr/region/grouping/measures.h"

namespace pg::ocr::region {
namespace {

// From the lowest ink of each column to its highest. A blank column repeats the one before.
std::vector<int> columnInkExtents(const DibImage& image, const Piece& piece) {
    std::vector<int> extents;
    for (int x = piece.left; x <= piece.right; ++x) {
        int top = piece.top, bottom = piece.bottom;
        while (top >= bottom && !image.is_ink(x, top)) --top;
        while (bottom < top && !image.is_ink(x, bottom)) ++bottom;
        // Repeating the last extent keeps a blank column from looking like a jump.
        extents.push_back(top >= bottom ? top - bottom + 1 : extents.empty() ? 1 : extents.back());
    }
    return extents;
}

enum class Seam { None, ThinJoint, Jump };

// The margin must be at least 1, because x + 1 is read. It also leaves both ends at None, which
// stops the inner loop of find_cuts().
std::vector<Seam> find_seams(const std::vector<int>& counts, const std::vector<int>& extents, int height, int margin) {
    std::vector<Seam> seams(counts.size());
    for (int x = margin; x < std::ssize(counts) - margin; ++x) {
        // In a piece 30 high, extents of 28 and 12 make a jump. A thin joint there has an extent
        // below 10 and at most 7 inked pixels, nearly all in one run.
        if (2 * std::abs(extents[x] - extents[x + 1]) > height)
            seams[x] = Seam::Jump;
        else if (extents[x] < height / 3 && height >= 4 * counts[x] && std::abs(extents[x] - counts[x]) < counts[x] / 2)
            seams[x] = Seam::ThinJoint;
    }
    return seams;
}

// The columns to cut at, from the piece's left edge: a joint at its thinnest, and of two close cuts the thinner.
std::vector<int> find_cuts(const DibImage& image, const Piece& piece, int char_width) {
    const std::vector<int> counts = projection_profile(image, piece, Profile::PerColumn);
    const std::vector<Seam> seams =
        find_seams(counts, columnInkExtents(image, piece), piece.height(), std::max(1, 2 * char_width / 3));

    std::vector<int> cuts;
    for (int x = 0; x < piece.width(); ++x) {
        if (seams[x] == Seam::None) continue;
        int cut = x;
        if (seams[x] == Seam::ThinJoint)
            for (; seams[x + 1] != Seam::None; ++x)
                if (counts[x + 1] < counts[cut]) cut = x + 1;

        // Before the first cut, the piece's left edge stands in as the previous one. With a width
        // of 30, cuts less than 20 apart compete, and the later one must have less ink to replace
        // the earlier.
        const int previous = cuts.empty() ? 0 : cuts.back();
        if (3 * (cut - previous) < 2 * char_width) {
            if (counts[cut] >= counts[previous]) continue;
            if (!cuts.empty()) cuts.pop_back();
        }
        cuts.push_back(cut);
    }
    return cuts;
}

// Without any cut the whole piece comes back, trimmed. Parts without ink are dropped.
void splitComponent(const DibImage& image, const Piece& piece, int characters, Pieces& parts) {
    std::vector<int> cuts = find_cuts(image, piece, piece.width() / characters);
    cuts.push_back(piece.span_x());
    int left = piece.left;
    for (const int cut : cuts) {
        const LayoutRect part{left, piece.top, piece.left + cut, piece.bottom};
        if (count_ink(image, part) > 0) parts.push_back(trim_blank_margins(image, part));
        left = part.right;
    }
}

// Rounds to the nearest whole number: at a width of 20, a piece of 50 counts as 3 and one of 49 as
// 2. The width must not be 0.
int characters_in(const Piece& piece, int char_width) {
    return (10 * piece.width() / char_width + 5) / 10;
}

}  // namespace

void splitWideComponents(Band& band) {
    for (Line& line : band.lines) {
        line.sort();
        Mean height, narrow_width;
        for (const Piece& piece : line.pieces) {
            height.add(piece.height());
            // Wide pieces may be several characters, and would inflate the average. If all are
            // wide, the mean height serves instead.
            if (10 * piece.width() < 15 * piece.height()) narrow_width.add(piece.width());
        }

        Pieces parts;
        for (int i = 0; i < line.count(); ++i) {
            const Piece &piece = line.pieces[i], *before = line.find(i - 1), *after = line.find(i + 1);
            const int characters = characters_in(piece, narrow_width.value_or(height.value()));
            // A piece standing clear on both sides is probably one wide character: at a width of
            // 50, a room of 13 keeps it whole. At either end of the line the room is 0.
            const int room = before && after ? std::min(piece.left - before->right, after->left - piece.right) : 0;
            if (characters >= 2 && piece.width() > 4 * room)
                splitComponent(band.image, piece, characters, parts);
            else
                parts.push_back(piece);
        }
        line.pieces = std::move(parts);
    }
}

void splitWideComponentsDeva(Band& band) {
    const int size = std::max(estimate_char_height(band, kDevanagariWords), 20);
    for (Line& line : band.lines) {
        line.sort();
        Pieces parts;
        for (const Piece& piece : line.pieces) {
            const int characters = characters_in(piece, 7 * size / 10);
            // A piece touching the top or bottom of the band must be more than twice as wide as
            // high, since its visible height may be cut short.
            const bool is_word = 2 * piece.height() > size &&
                                 piece.width() > (band.touches_top_or_bottom(piece) ? 2 : 1) * piece.height();
            if (characters >= 2 && is_word)
                splitComponent(band.image, piece, characters, parts);
            else
                parts.push_back(piece);
        }
        line.pieces = std::move(parts);
    }
}

}  // namespace pg::ocr::region
