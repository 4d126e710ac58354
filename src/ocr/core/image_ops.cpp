#include "ocr/core/image_ops.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <numeric>
#include <utility>

#include "base/vectorised.h"
#include "ocr/core/shared_work.h"

namespace pg::ocr {
namespace {

LayoutRect clipped(const LayoutRect& box, const DibImage& image) {
    return {std::max(box.left, 0), std::min(box.top, image.height() - 1), std::min(box.right, image.width() - 1),
            std::max(box.bottom, 0)};
}

bool is_empty(const LayoutRect& box) {
    return box.left > box.right || box.bottom > box.top;
}

bool has_whole_byte_pixels(const DibImage& image) {
    return image.bit_count() == 8 || image.bit_count() == 24 || image.bit_count() == 32;
}

// The eight bytes from `bytes` on as a word, the first in the highest byte.
std::uint64_t eight_bytes_from(const std::uint8_t* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return std::endian::native == std::endian::little ? __builtin_bswap64(word) : word;
}

void store_eight_bytes(std::uint8_t* bytes, std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    std::memcpy(bytes, &word, sizeof word);
}

// `piece` is whitened first unless the box lies within the source, where every byte of its rows is written here.
void crop_binary(const DibImage& source, const LayoutRect& box, DibImage& piece) {
    const int flip = source.palette()[0] == RgbQuad{255, 255, 255, 0} ? 0xFF : 0;
    const std::uint64_t flip_eight = flip ? ~std::uint64_t{0} : 0;
    const int source_bytes = static_cast<int>(source.stride());
    const int first_byte = box.left >> 3;
    const int shift = box.left & 7;
    const LayoutRect inside = clipped(box, source);
    const int count = box.span_x() / 8 + 1;
    const bool whole = inside == box;
    // Bytes of the piece whose two source bytes both lie in the row need no test for the row's ends.
    const int inner_first = std::clamp(-first_byte, 0, count);
    const int inner_end = std::clamp(source_bytes - 1 - first_byte, inner_first, count);
    for (int y = inside.bottom; y <= inside.top; ++y) {
        const std::uint8_t* __restrict from = source.row(y);
        const auto byte_at = [&](int i) { return i >= 0 && i < source_bytes ? from[i] ^ flip : 0xFF; };
        std::uint8_t* __restrict to = piece.row(y - box.bottom);
        const auto shifted = [&](int high, int low) {
            return static_cast<std::uint8_t>(high << shift | low >> (8 - shift));
        };
        for (int i = 0; i < inner_first; ++i) to[i] = shifted(byte_at(first_byte + i), byte_at(first_byte + i + 1));
        int i = inner_first;
        // Eight bytes at a time, each made of its own and the next, while the byte after the eight lies in the row.
        for (; i + 8 <= inner_end; i += 8) {
            const std::uint8_t* eight = from + first_byte + i;
            const std::uint64_t high = eight_bytes_from(eight);
            const std::uint64_t bits = shift == 0 ? high : high << shift | eight[8] >> (8 - shift);
            store_eight_bytes(to + i, bits ^ flip_eight);
        }
        for (; i < inner_end; ++i) to[i] = shifted(from[first_byte + i] ^ flip, from[first_byte + i + 1] ^ flip);
        for (i = inner_end; i < count; ++i) to[i] = shifted(byte_at(first_byte + i), byte_at(first_byte + i + 1));
        if (const int rest = box.width() % 8) to[box.width() / 8] |= 0xFF >> rest;
        if (whole) std::fill(to + count, to + piece.stride(), 0xFF);
    }
    // What came from the source's padding is paper.
    piece.fill({source.width() - box.left, box.span_y(), box.span_x(), 0}, false);
}

template <typename ToGrey>
void convert_rows(const DibImage& source, const LayoutRect& box, DibImage& grey, ToGrey to_grey) {
    const LayoutRect inside = clipped(box, source);
    if (is_empty(inside)) return;
    const int count = inside.width();
    for (int y = inside.bottom; y <= inside.top; ++y) {
        const std::uint8_t* __restrict from = source.row(y) + inside.left * (source.bit_count() / 8);
        std::uint8_t* __restrict to = grey.row(y - box.bottom) + (inside.left - box.left);
        for (int x = 0; x < count; ++x) to[x] = static_cast<std::uint8_t>(to_grey(from, x));
    }
}

constexpr int weighted_sum(int red, int green, int blue) {
    return 5 * red + 9 * green + 2 * blue;
}

// Sixteen times the value halfway between b and c, with the rounding added.
constexpr int four_taps(int a, int b, int c, int d) {
    return 9 * (b + c) - a - d + 8;
}

constexpr std::uint8_t to_level(int sixteenths) {
    return static_cast<std::uint8_t>(std::clamp(sixteenths >> 4, 0, 255));
}

struct Point {
    int x, y;
};

Point turned(Point point, QuarterTurn turn, const DibImage& page) {
    const LayoutRect box = RectQuarterTurn({point.x, point.y, point.x, point.y}, turn, page.width(), page.height());
    return {box.left, box.bottom};
}

void turn_binary(const DibImage& source, QuarterTurn turn, DibImage& target) {
    for (int y = 0; y < source.height(); ++y) {
        const std::uint8_t* row = source.row(y);
        for (int i = 0; i < (source.width() + 7) / 8; ++i) {
            for (auto ink = static_cast<std::uint8_t>(~row[i]); ink != 0; ink &= ink - 1) {
                const Point to = turned({8 * i + 7 - std::countr_zero(ink), y}, turn, source);
                target.set_ink(to.x, to.y);  // padding lands outside and is dropped
            }
        }
    }
}

template <std::ptrdiff_t kPixelSize>
void turn_pixels(const DibImage& source, QuarterTurn turn, DibImage& target) {
    const auto offset_of = [&](Point point) {
        const Point to = turned(point, turn, source);
        return to.y * static_cast<std::ptrdiff_t>(target.stride()) + to.x * kPixelSize;
    };
    const std::ptrdiff_t step = offset_of({1, 0}) - offset_of({0, 0});
    std::uint8_t* const pixels = target.bits().data();
    for (int y = 0; y < source.height(); ++y) {
        const std::uint8_t* from = source.row(y);
        std::ptrdiff_t to = offset_of({0, y});
        for (int x = 0, width = source.width(); x < width; ++x, to += step)
            std::memcpy(pixels + to, from + x * kPixelSize, kPixelSize);
    }
}

// Calls `visit` with the first column and the ink bits of each byte of a row that lies between two columns.
template <typename Visit>
[[gnu::always_inline]] inline void for_each_ink_byte(const std::uint8_t* row, int left, int right, Visit visit) {
    for (int i = left / 8; i <= right / 8; ++i) {
        int ink = ~row[i] & 0xFF;
        if (i == left / 8) ink &= 0xFF >> left % 8;
        if (i == right / 8) ink &= 0xFF << (7 - right % 8);
        if (ink != 0) visit(8 * i, static_cast<unsigned>(ink));
    }
}

// An image of whole-byte pixels for the part of `source` under `box`. Where the box lies within the source, each of
// its pixels is written from it, so only the padding of its rows is whitened here; else the whole of it is.
DibImage piece_for(const DibImage& source, const LayoutRect& box, int bit_count) {
    if (!is_empty(box) && clipped(box, source) == box) {
        DibImage piece = DibImage::to_be_written(box.width(), box.height(), bit_count, source.dpi());
        const auto written = static_cast<std::ptrdiff_t>(box.width()) * (bit_count / 8);
        const auto padding = static_cast<std::ptrdiff_t>(piece.stride()) - written;
        if (padding > 0)
            for (int y = 0; y < piece.height(); ++y) std::fill_n(piece.row(y) + written, padding, 0xFF);
        return piece;
    }
    return DibImage(box.width(), box.height(), bit_count, source.dpi());
}

// Calls `visit` with the ink of a row that lies between two columns, as words whose set bits are ink, eight bytes at
// a time where it can, until `visit` answers false.
template <typename Visit>
[[gnu::always_inline]] inline void visit_ink_words(const std::uint8_t* row, int left, int right, Visit visit) {
    const int first = left / 8;
    const int last = right / 8;
    const auto ink_of = [](unsigned byte, unsigned wanted) {
        return static_cast<std::uint64_t>(~byte & wanted & 0xFF);
    };
    const unsigned from_left = 0xFFu >> left % 8;
    const unsigned to_right = 0xFFu << (7 - right % 8);
    if (first == last) {
        visit(ink_of(row[first], from_left & to_right));
        return;
    }
    if (!visit(ink_of(row[first], from_left))) return;
    int i = first + 1;
    for (; i + 8 <= last; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, row + i, sizeof word);
        if (!visit(~word)) return;
    }
    for (; i < last; ++i)
        if (!visit(ink_of(row[i], 0xFF))) return;
    visit(ink_of(row[last], to_right));
}

}  // namespace

DibImage crop_dib(const DibImage& source, const LayoutRect& box) {
    if (is_empty(box) || (!source.is_binary() && !has_whole_byte_pixels(source))) return {};
    if (source.is_binary()) {
        DibImage piece = clipped(box, source) == box
                             ? DibImage::to_be_written(box.width(), box.height(), 1, source.dpi())
                             : DibImage(box.width(), box.height(), 1, source.dpi());
        if (!is_empty(clipped(box, source))) crop_binary(source, box, piece);
        return piece;
    }
    DibImage piece = piece_for(source, box, source.bit_count());
    const LayoutRect inside = clipped(box, source);
    if (is_empty(inside)) return piece;
    const std::size_t size = source.bit_count() / 8;
    for (int y = inside.bottom; y <= inside.top; ++y)
        std::memcpy(piece.row(y - box.bottom) + (inside.left - box.left) * size, source.row(y) + inside.left * size,
                    inside.width() * size);
    return piece;
}

DibImage crop_to_grey(const DibImage& source, const LayoutRect& box) {
    if (source.bit_count() == 8) return crop_dib(source, box);
    if (is_empty(box) || !source.is_colour()) return {};
    DibImage grey = piece_for(source, box, 8);
    if (source.bit_count() == 32) {
        convert_rows(source, box, grey, [](const std::uint8_t* row, int x) {
            return weighted_sum(row[4 * x], row[4 * x + 1], row[4 * x + 2]) >> 4;
        });
    } else if (source.bit_count() == 24) {
        convert_rows(source, box, grey, [](const std::uint8_t* row, int x) {
            return weighted_sum(row[3 * x + 2], row[3 * x + 1], row[3 * x]) >> 4;
        });
    } else {
        convert_rows(source, box, grey, [](const std::uint8_t* row, int x) {
            const int pixel = row[2 * x] | row[2 * x + 1] << 8;
            return weighted_sum(pixel >> 10 & 31, pixel >> 5 & 31, pixel & 31) >> 1;
        });
    }
    return grey;
}

namespace {

// Sixteen times the values halfway between each pixel of a row and the next, with the rounding added, for the
// columns from 1 to width - 3, where the kernel fits.
[[gnu::always_inline]] inline void halfway_along(const std::uint8_t* __restrict row, std::int16_t* __restrict out,
                                                 int width) {
    for (int x = 1; x + 2 < width; ++x)
        out[x] = static_cast<std::int16_t>(four_taps(row[x - 1], row[x], row[x + 1], row[x + 2]));
}

// The three new pixels that follow each inner pixel of the second of four rows, the taps of the kernel: to its right,
// below it and across, from the rows and their values halfway along.
template <typename Value>
using FourTaps = std::array<const Value*, 4>;

[[gnu::always_inline]] inline void interpolate_row(FourTaps<std::uint8_t> rows, FourTaps<std::int16_t> along,
                                                   std::uint8_t* __restrict right, std::uint8_t* __restrict down,
                                                   std::uint8_t* __restrict across, int width) {
    const std::uint8_t* __restrict before = rows[0];
    const std::uint8_t* __restrict row = rows[1];
    const std::uint8_t* __restrict after = rows[2];
    const std::uint8_t* __restrict beyond = rows[3];
    const std::int16_t* __restrict along_before = along[0];
    const std::int16_t* __restrict along_row = along[1];
    const std::int16_t* __restrict along_after = along[2];
    const std::int16_t* __restrict along_beyond = along[3];
    for (int x = 1; x + 2 < width; ++x) {
        right[x] = to_level(along_row[x]);
        down[x] = to_level(four_taps(before[x], row[x], after[x], beyond[x]));
        across[x] =
            to_level(four_taps(along_before[x] >> 4, along_row[x] >> 4, along_after[x] >> 4, along_beyond[x] >> 4));
    }
}

// The rows of grey that are doubled: those of an 8-bit image, or of the part of one under a box, read where they lie.
struct GreyRows {
    const std::uint8_t* first_row;  // the leftmost pixel of row 0
    std::size_t stride;
    int width;
    int height;
    int dpi;

    static GreyRows of(const DibImage& grey) {
        return {grey.row(0), grey.stride(), grey.width(), grey.height(), grey.dpi()};
    }
    static GreyRows under(const DibImage& grey, const LayoutRect& box) {
        return {grey.row(box.bottom) + box.left, grey.stride(), box.width(), box.height(), grey.dpi()};
    }
    const std::uint8_t* row(int y) const { return first_row + static_cast<std::size_t>(y) * stride; }
};

// Rows `first` to `end` of the grey, each into two rows of the doubled image. The values halfway along a row serve
// the four rows of output that it is a tap of, so each row's are worked out once and kept; every value is the one
// that the kernel gives at that place, in the same whole numbers.
PG_VECTORISED void double_rows(const GreyRows& grey, DibImage& doubled, int first, int end) {
    const int width = grey.width;
    const int height = grey.height;
    std::array<std::vector<std::int16_t>, 4> along;  // by the row's number modulo 4
    std::array<int, 4> worked_out_for{-1, -1, -1, -1};
    const auto halfway = [&](int y) -> const std::int16_t* {
        std::vector<std::int16_t>& values = along[y & 3];
        if (worked_out_for[y & 3] != y) {
            values.resize(width);
            halfway_along(grey.row(y), values.data(), width);
            worked_out_for[y & 3] = y;
        }
        return values.data();
    };
    std::vector<std::uint8_t> right(width), down(width), across(width);
    for (int y = first; y < end; ++y) {
        const std::uint8_t* __restrict row = grey.row(y);
        std::uint8_t* __restrict even = doubled.row(2 * y);
        std::uint8_t* __restrict odd = doubled.row(2 * y + 1);
        std::uint8_t* __restrict to_right = right.data();
        std::uint8_t* __restrict to_down = down.data();
        std::uint8_t* __restrict to_across = across.data();
        // The rim, where the kernel does not fit, keeps plain copies.
        std::copy_n(row, width, to_right);
        std::copy_n(row, width, to_down);
        std::copy_n(row, width, to_across);
        if (y >= 1 && y + 2 < height) {
            const std::uint8_t* __restrict before = grey.row(y - 1);
            const std::uint8_t* __restrict after = grey.row(y + 1);
            const std::uint8_t* __restrict beyond = grey.row(y + 2);
            const std::int16_t* __restrict along_before = halfway(y - 1);
            const std::int16_t* __restrict along_row = halfway(y);
            const std::int16_t* __restrict along_after = halfway(y + 1);
            const std::int16_t* __restrict along_beyond = halfway(y + 2);
            interpolate_row({before, row, after, beyond}, {along_before, along_row, along_after, along_beyond},
                            to_right, to_down, to_across, width);
        }
        for (int x = 0; x < width; ++x) {
            even[2 * x] = row[x];
            even[2 * x + 1] = to_right[x];
            odd[2 * x] = to_down[x];
            odd[2 * x + 1] = to_across[x];
        }
    }
}

}  // namespace

namespace {

// Every pixel of the doubled rows is written here, and their padding, so `doubled` need not be whitened first.
DibImage upscale2x_into(const GreyRows& grey, DibImage doubled, int threads) {
    doubled.set_dpi(2 * grey.dpi);
    const auto written = static_cast<std::ptrdiff_t>(doubled.width());
    const auto padding = static_cast<std::ptrdiff_t>(doubled.stride()) - written;
    for_each_sweep_strip(0, grey.height, threads, [&](int first, int end) {
        double_rows(grey, doubled, first, end);
        for (int y = 2 * first; y < 2 * end; ++y) std::fill_n(doubled.row(y) + written, padding, 0xFF);
    });
    return doubled;
}

}  // namespace

DibImage upscale2x(const DibImage& grey, int threads) {
    if (grey.bit_count() != 8) return {};
    return upscale2x_into(GreyRows::of(grey), DibImage::to_be_written(2 * grey.width(), 2 * grey.height(), 8), threads);
}

// The part of a grey picture that lies within it is doubled from the picture's own rows, for a crop of it, the size of
// the region and made beside the doubled picture, would only be copied. Else the doubled picture is made before the
// crop it is doubled from, for it is the larger: made while the crop is held, it would be placed above it.
DibImage upscale2x_any(const DibImage& source, const LayoutRect& box, int threads) {
    if (source.is_binary()) return crop_dib(source, box);
    if (is_empty(box)) return upscale2x(crop_to_grey(source, box), threads);
    DibImage doubled = DibImage::to_be_written(2 * box.width(), 2 * box.height(), 8);
    if (source.bit_count() == 8 && clipped(box, source) == box)
        return upscale2x_into(GreyRows::under(source, box), std::move(doubled), threads);
    const DibImage grey = crop_to_grey(source, box);
    if (grey.bit_count() != 8) return {};
    if (2 * grey.width() != doubled.width() || 2 * grey.height() != doubled.height()) {
        doubled = {};
        return upscale2x(grey, threads);
    }
    return upscale2x_into(GreyRows::of(grey), std::move(doubled), threads);
}

DibImage upscale2x_copy(const DibImage& grey) {
    if (grey.bit_count() != 8) return {};
    DibImage doubled(2 * grey.width(), 2 * grey.height(), 8, 2 * grey.dpi());
    for (int y = 0; y < grey.height(); ++y) {
        const std::uint8_t* row = grey.row(y);
        std::uint8_t* even = doubled.row(2 * y);
        std::uint8_t* odd = doubled.row(2 * y + 1);
        for (int x = 0; x < grey.width(); ++x) even[2 * x] = even[2 * x + 1] = odd[2 * x] = odd[2 * x + 1] = row[x];
    }
    return doubled;
}

bool has_two_levels(const DibImage& grey) {
    if (grey.bit_count() != 8 || grey.empty()) return false;
    std::array<bool, 256> seen{};
    int levels = 0;
    for (int y = 0; y < grey.height(); ++y)
        for (const std::uint8_t level : std::span(grey.row(y), static_cast<std::size_t>(grey.width())))
            if (!std::exchange(seen[level], true) && ++levels > 2) return false;
    return true;
}

DibImage DibRotate(const DibImage& source, QuarterTurn turn) {
    if (!source.is_binary() && !has_whole_byte_pixels(source)) return {};
    if (turn == QuarterTurn::None) return source;
    const LayoutRect page = RectQuarterTurn(source.bounds(), turn, source.width(), source.height());
    DibImage target(page.width(), page.height(), source.bit_count(), source.dpi());
    std::ranges::copy(source.palette(), target.palette().begin());
    switch (source.bit_count()) {
        case 1: turn_binary(source, turn, target); break;
        case 8: turn_pixels<1>(source, turn, target); break;
        case 24: turn_pixels<3>(source, turn, target); break;
        default: turn_pixels<4>(source, turn, target); break;
    }
    return target;
}

DibImage crop_rotate_1bpp(const DibImage& source, const LayoutRect& box, QuarterTurn turn) {
    if (!source.is_binary()) return {};
    DibImage piece = crop_dib(source, box);
    if (turn == QuarterTurn::None) return piece;
    return DibRotate(piece, turn);
}

void invert(DibImage& binary) {
    const int whole = binary.width() / 8;
    const int rest = binary.width() % 8;
    for (int y = 0; y < binary.height(); ++y) {
        std::uint8_t* row = binary.row(y);
        for (int i = 0; i < whole; ++i) row[i] ^= 0xFF;
        if (rest != 0) row[whole] ^= static_cast<std::uint8_t>(0xFF << (8 - rest));
    }
}

// Compiled for current processors too, which count the bits of a word in one instruction rather than a call.
PG_VECTORISED std::vector<int> projection_profile(const DibImage& binary, const LayoutRect& box, Profile profile) {
    std::vector<int> counts(std::max(0, profile == Profile::PerRow ? box.height() : box.width()));
    const LayoutRect inside = clipped(box, binary);
    if (is_empty(inside)) return counts;
    for (int y = inside.bottom; y <= inside.top; ++y) {
        for_each_ink_byte(binary.row(y), inside.left, inside.right, [&](int x, unsigned ink) {
            if (profile == Profile::PerRow)
                counts[y - box.bottom] += std::popcount(ink);
            else
                for (; ink != 0; ink &= ink - 1) ++counts[x + 7 - std::countr_zero(ink) - box.left];
        });
    }
    return counts;
}

PG_VECTORISED int count_ink(const DibImage& binary, const LayoutRect& box) {
    const LayoutRect inside = clipped(box, binary);
    if (is_empty(inside)) return 0;
    int count = 0;
    for (int y = inside.bottom; y <= inside.top; ++y)
        visit_ink_words(binary.row(y), inside.left, inside.right, [&](std::uint64_t ink) {
            count += std::popcount(ink);
            return true;
        });
    return count;
}

bool column_is_blank(const DibImage& binary, const LayoutRect& box, int x) {
    for (int y = box.bottom; y <= box.top; ++y)
        if (binary.is_ink(x, y)) return false;
    return true;
}

bool row_is_blank(const DibImage& binary, const LayoutRect& box, int y) {
    const LayoutRect inside = clipped({box.left, y, box.right, y}, binary);
    bool blank = true;
    if (!is_empty(inside))
        visit_ink_words(binary.row(y), inside.left, inside.right, [&](std::uint64_t ink) { return blank = ink == 0; });
    return blank;
}

LayoutRect trim_blank_margins(const DibImage& binary, const LayoutRect& box) {
    LayoutRect ink = box;
    while (ink.left < box.right && column_is_blank(binary, box, ink.left)) ++ink.left;
    while (ink.right > box.left && column_is_blank(binary, box, ink.right)) --ink.right;
    while (ink.bottom < box.top && row_is_blank(binary, box, ink.bottom)) ++ink.bottom;
    while (ink.top > box.bottom && row_is_blank(binary, box, ink.top)) --ink.top;
    return ink;
}

LayoutRect lowered_over_hanging_tails(const DibImage& binary, LayoutRect box, int most_rows) {
    // The tails under a row of print are a small share of its width.
    constexpr int kMostTailInkPercent = 10;
    const int lowest = std::max(0, box.bottom - most_rows);
    const int left = std::max(0, box.left), right = std::min(binary.width() - 1, box.right);
    int above = box.bottom;  // the lowest row of ink that the box holds
    for (int y = box.bottom - 1; y >= lowest && above - y <= 3; --y) {
        const int reach = above - y;
        const auto under_ink = [&](int x) {
            for (int dx = -reach; dx <= reach; ++dx)
                if (binary.is_ink(x + dx, above)) return true;
            return false;
        };
        int ink = 0;
        for (int x = left; x <= right; ++x) {
            if (!binary.is_ink(x, y)) continue;
            if (!under_ink(x)) return box;
            ++ink;
        }
        if (100 * ink > kMostTailInkPercent * (right - left + 1)) return box;
        if (ink > 0) box.bottom = above = y;
    }
    return box;
}

int window_peak(std::span<const int> values, int window) {
    const int count = static_cast<int>(values.size());
    if (count < window) return static_cast<int>(std::ranges::max_element(values) - values.begin());
    int answer = 0;
    int peak = 0;
    std::uint16_t best_sum = 0;
    for (int start = 0; window > 0 && start + window <= count; ++start) {
        const auto inside = values.subspan(start, window);
        const auto highest = std::ranges::max_element(inside);
        if (*highest > 0) peak = start + static_cast<int>(highest - inside.begin());
        const auto sum = static_cast<std::uint16_t>(std::accumulate(inside.begin(), inside.end(), 0u));
        if (sum >= best_sum) {
            best_sum = sum;
            answer = peak;
        }
    }
    return answer;
}

}  // namespace pg::ocr
