/*
 * Measures a glyph bitmap lane by lane, with row 0 at the bottom. Column margins test one pixel at
 * a time, while row margins scan the stored bytes eight at a time; both answer the full depth for
 * a lane without ink. Spans and extents are worked out from the margins at both ends and rely on
 * that answer to recognise empty lanes.
 */
#include "ocr/script/glyph/ink_profiles.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <numeric>

#include "base/vectorised.h"

namespace pg::ocr::script {
namespace {

// For each of `lanes` lanes, the steps taken before `is_ink(lane, step)` holds; `depth` when it never does.
InkProfile margins(int lanes, int depth, auto is_ink) {
    InkProfile profile(lanes);
    for (int lane = 0; lane < lanes; ++lane) {
        int& step = profile[lane];
        while (step < depth && !is_ink(lane, step)) ++step;
    }
    return profile;
}

// How many bytes come before the first that is not 0, or after the last; `count` when all are 0. Eight at a time, the
// first of them in the lowest bits of the word.
static_assert(std::endian::native == std::endian::little);

int paper_before(const std::uint8_t* bytes, int count) {
    int at = 0;
    for (; at + 8 <= count; at += 8) {
        std::uint64_t word;
        // memcpy reads the word from any address, where a cast pointer would need an aligned one.
        std::memcpy(&word, bytes + at, sizeof word);
        // With bytes 0, 0, 0, 1 the lowest set bit is bit 24, and 24 / 8 gives 3 bytes of paper.
        if (word != 0) return at + std::countr_zero(word) / 8;
    }
    for (; at < count; ++at)
        if (bytes[at] != 0) return at;
    return count;
}

int paper_after(const std::uint8_t* bytes, int count) {
    int end = count;
    for (; end >= 8; end -= 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + end - 8, sizeof word);
        // When the word ends in the bytes 1, 0, 0 it has 16 + 7 leading zero bits, and 23 / 8
        // rounds down to 2 bytes of paper.
        if (word != 0) return count - end + std::countl_zero(word) / 8;
    }
    for (; end > 0; --end)
        if (bytes[end - 1] != 0) return count - end;
    return count;
}

PG_VECTORISED void add_row(int* counts, const std::uint8_t* pixels, int count) {
    for (int x = 0; x < count; ++x) counts[x] += pixels[x];
}

InkProfile spans_between(InkProfile near, const InkProfile& far, int depth) {
    // With depth 10 and margins 2 and 3 the span is 5. An empty lane has both margins at 10, which
    // gives -10 and is raised to 0.
    for (std::size_t lane = 0; lane < near.size(); ++lane) near[lane] = std::max(0, depth - near[lane] - far[lane]);
    return near;
}

}  // namespace

InkProfile column_top_margins(const GlyphBitmap& bitmap) {
    return margins(bitmap.width(), bitmap.height(),
                   [&](int x, int step) { return bitmap.is_ink(x, bitmap.height() - 1 - step); });
}

InkProfile column_bottom_margins(const GlyphBitmap& bitmap) {
    return margins(bitmap.width(), bitmap.height(), [&](int x, int step) { return bitmap.is_ink(x, step); });
}

InkProfile row_left_margins(const GlyphBitmap& bitmap) {
    InkProfile profile(bitmap.height());
    for (int y = 0; y < bitmap.height(); ++y) profile[y] = paper_before(bitmap.row(y).data(), bitmap.width());
    return profile;
}

InkProfile row_right_margins(const GlyphBitmap& bitmap) {
    InkProfile profile(bitmap.height());
    for (int y = 0; y < bitmap.height(); ++y) profile[y] = paper_after(bitmap.row(y).data(), bitmap.width());
    return profile;
}

InkProfile row_ink_counts(const GlyphBitmap& bitmap) {
    InkProfile counts(bitmap.height());
    for (int y = 0; y < bitmap.height(); ++y) {
        const auto pixels = bitmap.row(y);
        // Adds up the bytes themselves, so this is a count of pixels as long as ink is stored as
        // 1.
        counts[y] = std::accumulate(pixels.begin(), pixels.end(), 0);
    }
    return counts;
}

InkProfile column_ink_counts(const GlyphBitmap& bitmap) {
    InkProfile counts(bitmap.width());
    for (int y = 0; y < bitmap.height(); ++y) add_row(counts.data(), bitmap.row(y).data(), bitmap.width());
    return counts;
}

InkProfile row_ink_spans(const GlyphBitmap& bitmap) {
    return spans_between(row_left_margins(bitmap), row_right_margins(bitmap), bitmap.width());
}

InkProfile column_ink_spans(const GlyphBitmap& bitmap) {
    return spans_between(column_bottom_margins(bitmap), column_top_margins(bitmap), bitmap.height());
}

std::vector<ColumnExtent> column_ink_extents(const GlyphBitmap& bitmap) {
    const InkProfile below = column_bottom_margins(bitmap);
    const InkProfile above = column_top_margins(bitmap);
    const int top_row = bitmap.height() - 1;
    std::vector<ColumnExtent> extents(bitmap.width(), {.span = 0, .highest = top_row, .lowest = 0});
    for (int x = 0; x < bitmap.width(); ++x) {
        const int highest = top_row - above[x];
        // An empty column has a margin above equal to the height, so highest is -1 and the default
        // extent stays. With height 10, 2 below and 3 above, the ink reaches from row 2 to row 6,
        // a span of 5.
        if (highest >= 0) extents[x] = {.span = highest - below[x] + 1, .highest = highest, .lowest = below[x]};
    }
    return extents;
}

int row_ink_runs(const GlyphBitmap& bitmap, int y) {
    int runs = 0;
    // A run is counted at its first pixel, which is ink with paper to its left. At x = 0 this asks
    // is_ink about column -1.
    for (int x = 0; x < bitmap.width(); ++x) runs += bitmap.is_ink(x, y) && !bitmap.is_ink(x - 1, y);
    return runs;
}

}  // namespace pg::ocr::script
