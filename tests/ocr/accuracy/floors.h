#pragma once

#include <string_view>

namespace pg::test {

struct AccuracyFloor {
    std::string_view tag;
    double band;  // percent of words right
    double scan;  // percent of characters right
    double photo;
};

// The least that each language must read of the generated pictures of accuracy_test.cpp: the percent of bands whose
// word is read right, and of the characters of scans and of photos. Each floor is the highest that lies at least a
// point under the score measured when it was set (the comment gives that score), rounded down to a whole band or a
// tenth of a point, so that a change that costs a language two points of any kind fails here.
//
// When a change moves the scores on purpose, remake the rows with
//     build/bin/ocr_accuracy_test --gtest_brief=1 | grep '^    {'
// which prints them in this form, and say in the change why the scores moved.
// clang-format off
inline constexpr AccuracyFloor kAccuracyFloors[] = {
    {"ar", 64.0, 90.2, 79.0},  // measured 65.00 91.27 80.08
    {"zh-Hans", 98.0, 97.9, 97.7},  // measured 99.00 99.00 98.75
    {"zh-Hant", 98.0, 97.9, 97.7},  // measured 99.00 99.00 98.74
    {"hr", 99.0, 98.9, 98.9},  // measured 100.00 100.00 100.00
    {"cs", 99.0, 98.9, 98.9},  // measured 100.00 100.00 100.00
    {"da", 98.0, 98.9, 98.9},  // measured 99.00 100.00 100.00
    {"nl", 99.0, 98.8, 98.8},  // measured 100.00 99.89 99.88
    {"en", 99.0, 98.9, 98.9},  // measured 100.00 100.00 100.00
    {"fi", 98.0, 98.9, 98.8},  // measured 99.00 100.00 99.94
    {"fr", 99.0, 98.4, 98.9},  // measured 100.00 99.46 100.00
    {"de", 99.0, 98.6, 98.9},  // measured 100.00 99.72 100.00
    {"el", 99.0, 98.9, 98.9},  // measured 100.00 100.00 99.93
    {"hi", 94.0, 96.5, 96.9},  // measured 95.00 97.58 97.98
    {"hu", 99.0, 98.9, 98.9},  // measured 100.00 100.00 100.00
    {"id", 99.0, 98.9, 98.9},  // measured 100.00 100.00 99.94
    {"it", 99.0, 98.6, 98.9},  // measured 100.00 99.69 100.00
    {"ja", 97.0, 98.7, 98.4},  // measured 98.00 99.88 99.51
    {"ko", 99.0, 98.3, 98.9},  // measured 100.00 99.40 100.00
    {"ms", 99.0, 98.9, 98.9},  // measured 100.00 100.00 100.00
    {"no", 98.0, 98.7, 98.9},  // measured 99.00 99.78 100.00
    {"pl", 99.0, 98.9, 98.9},  // measured 100.00 100.00 100.00
    {"pt", 99.0, 98.9, 98.9},  // measured 100.00 100.00 100.00
    {"ro", 99.0, 98.9, 98.9},  // measured 100.00 100.00 100.00
    {"ru", 99.0, 98.5, 98.9},  // measured 100.00 99.61 100.00
    {"sk", 99.0, 98.9, 98.8},  // measured 100.00 100.00 99.88
    {"sl", 97.0, 98.8, 98.7},  // measured 98.00 99.89 99.82
    {"es", 99.0, 98.9, 98.9},  // measured 100.00 100.00 100.00
    {"sv", 99.0, 98.8, 98.9},  // measured 100.00 99.89 100.00
    {"th", 96.0, 98.8, 97.8},  // measured 97.00 99.89 98.92
    {"tr", 99.0, 97.1, 98.9},  // measured 100.00 98.15 100.00
    {"vi", 97.0, 98.1, 98.8},  // measured 98.00 99.20 99.88
};
// clang-format on

// The least share of the characters of accuracy_test.cpp's crops of printed numbers that must be read. It stands at
// the share that printed numbers are asked to read, which the crops reach, rather than a point under the score that
// the test prints.
inline constexpr double kNumberCropFloor = 97.0;  // measured 97.39

inline const AccuracyFloor* find_accuracy_floor(std::string_view tag) {
    for (const AccuracyFloor& floor : kAccuracyFloors)
        if (floor.tag == tag) return &floor;
    return nullptr;
}

}  // namespace pg::test
