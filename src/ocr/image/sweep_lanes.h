#pragma once

// What the sweeps over a grey picture's rows share when they are written for AVX2 by hand: the target of such a
// function, and the loading of sixteen values of a row into the sixteen 16-bit lanes of a register.
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>

#include <cstdint>
#define PG_SWEEPS_IN_AVX2 1
#define PG_AVX2 __attribute__((target("avx2")))

namespace pg::ocr {

// Sixteen levels of a row, each widened to 16 bits.
PG_AVX2 inline __m256i sixteen(const std::uint8_t* levels) {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(levels)));
}

PG_AVX2 inline __m256i sixteen(const std::int16_t* values) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(values));
}

}  // namespace pg::ocr
#endif
