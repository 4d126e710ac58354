#pragma once

// Marks a hot loop to be compiled twice, for the widest common vector registers and for any processor; the right one
// is chosen when the program starts.
#if defined(__x86_64__) && !defined(__clang__)
#define PG_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define PG_WIDE_VECTORS
#endif
