#pragma once

// Compiles a hot function a second time for current processors; the loader picks the one that the machine can run.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define PG_VECTORISED __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define PG_VECTORISED
#endif
