#include "ocr/controller/grey_pixels.h"

#include <algorithm>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "base/vectorised.h"
#include "foundation/engine_image.h"

namespace pg {
namespace {

constexpr unsigned kRedWeight = 5, kGreenWeight = 9, kBlueWeight = 2;
static_assert(kRedWeight + kGreenWeight + kBlueWeight == 16);

PG_VECTORISED void weighRow(const QRgb* __restrict colours, std::uint8_t* __restrict levels, int count) {
    for (int x = 0; x < count; ++x) {
        const QRgb colour = colours[x];
        const unsigned sum =
            kRedWeight * (colour >> 16 & 0xFF) + kGreenWeight * (colour >> 8 & 0xFF) + kBlueWeight * (colour & 0xFF);
        levels[x] = static_cast<std::uint8_t>(sum >> 4);
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
#define PG_WEIGH_IN_AVX2 1
#define PG_AVX2 __attribute__((target("avx2")))

// Eight pixels weighed: the bytes of each, blue, green, red and alpha in memory, multiplied by their weights and summed
// in pairs and then whole. A sum is at most 16 x 255, so no step saturates.
PG_AVX2 inline __m256i weighEight(const QRgb* colours) {
    const __m256i weights = _mm256_set1_epi32(kBlueWeight | kGreenWeight << 8 | kRedWeight << 16);
    const __m256i pairs = _mm256_maddubs_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(colours)), weights);
    return _mm256_srli_epi32(_mm256_madd_epi16(pairs, _mm256_set1_epi16(1)), 4);
}

// The same levels, thirty-two pixels at a time.
PG_AVX2 void weighRowAvx2(const QRgb* colours, std::uint8_t* levels, int count) {
    // Packing works within each half of the register: the groups of four levels are put back in order.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int x = 0;
    for (; x + 32 <= count; x += 32) {
        const __m256i low = _mm256_packs_epi32(weighEight(colours + x), weighEight(colours + x + 8));
        const __m256i high = _mm256_packs_epi32(weighEight(colours + x + 16), weighEight(colours + x + 24));
        const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(low, high), order);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(levels + x), packed);
    }
    weighRow(colours + x, levels + x, count - x);
}
#endif

// Rows of opaque 32-bit pixels, in the order of the picture's rows, into the rows of the grey from its top.
void weighRows(const QImage& colour, int top, ocr::DibImage& grey) {
#if PG_WEIGH_IN_AVX2
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    const auto weigh = hasAvx2 ? weighRowAvx2 : weighRow;
#else
    const auto weigh = weighRow;
#endif
    for (int y = 0; y < colour.height(); ++y)
        weigh(reinterpret_cast<const QRgb*>(colour.constScanLine(y)), grey.row_from_top(top + y), colour.width());
}

// Any other format goes through Qt's own conversion a few rows at a time, which spares a photo its copies.
void weighStrips(const QImage& image, ocr::DibImage& grey) {
    constexpr int kStripHeight = 8;
    for (int top = 0; top < grey.height(); top += kStripHeight) {
        const int rows = std::min(kStripHeight, grey.height() - top);
        weighRows(images::flattenedOntoWhite(image.copy(0, top, image.width(), rows)), top, grey);
    }
}

}  // namespace

ocr::DibImage greyPixelsOf(const QImage& image) {
    if (image.isNull()) return {};
    // Every pixel of every row is written below, so only the padding of the rows is whitened here.
    ocr::DibImage grey = ocr::DibImage::to_be_written(image.width(), image.height(), 8);
    for (int y = 0; y < grey.height(); ++y) std::fill(grey.row(y) + grey.width(), grey.row(y) + grey.stride(), 0xFF);
    switch (image.format()) {
        case QImage::Format_Grayscale8:
            for (int y = 0; y < grey.height(); ++y)
                std::copy_n(image.constScanLine(y), grey.width(), grey.row_from_top(y));
            break;
        case QImage::Format_RGB32: weighRows(image, 0, grey); break;
        default: weighStrips(image, grey); break;
    }
    return grey;
}

}  // namespace pg
