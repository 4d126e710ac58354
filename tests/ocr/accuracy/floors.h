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
    {"ar", 73.0, 89.9, 79.0},  // measured 74.00 90.97 80.06
    {"zh-Hans", 96.0, 98.2, 97.5},  // measured 97.00 99.24 98.50
    {"zh-Hant", 98.0, 98.6, 97.9},  // measured 99.00 99.62 98.99
    {"hr", 99.0, 98.9, 98.9},  // measured 100.00 100.00 100.00
    {"cs", 98.0, 98.9, 98.9},  // measured 99.00 100.00 100.00
    {"da", 99.0, 98.9, 98.7},  // measured 100.00 100.00 99.82
    {"nl", 99.0, 98.8, 98.9},  // measured 100.00 99.89 100.00
    {"en", 99.0, 98.9, 98.9},  // measured 100.00 99.95 100.00
    {"fi", 99.0, 98.7, 98.9},  // measured 100.00 99.79 100.00
    {"fr", 99.0, 98.8, 98.9},  // measured 100.00 99.84 100.00
    {"de", 99.0, 98.8, 98.9},  // measured 100.00 99.83 100.00
    {"el", 99.0, 98.8, 98.9},  // measured 100.00 99.88 100.00
    {"hi", 94.0, 90.5, 97.5},  // measured 95.00 91.61 98.59
    {"hu", 98.0, 98.9, 98.9},  // measured 99.00 100.00 100.00
    {"id", 99.0, 98.9, 98.9},  // measured 100.00 100.00 100.00
    {"it", 99.0, 98.8, 98.9},  // measured 100.00 99.84 100.00
    {"ja", 98.0, 98.9, 98.7},  // measured 99.00 100.00 99.88
    {"ko", 99.0, 98.5, 98.8},  // measured 100.00 99.59 99.90
    {"ms", 99.0, 98.9, 98.9},  // measured 100.00 100.00 100.00
    {"no", 97.0, 98.8, 98.9},  // measured 98.00 99.89 100.00
    {"pl", 99.0, 98.9, 98.9},  // measured 100.00 100.00 100.00
    {"pt", 99.0, 98.9, 98.9},  // measured 100.00 100.00 100.00
    {"ro", 99.0, 98.9, 98.9},  // measured 100.00 100.00 100.00
    {"ru", 99.0, 98.9, 98.9},  // measured 100.00 100.00 100.00
    {"sk", 99.0, 98.9, 98.9},  // measured 100.00 100.00 100.00
    {"sl", 97.0, 98.9, 98.9},  // measured 98.00 99.94 100.00
    {"es", 99.0, 98.9, 98.9},  // measured 100.00 100.00 100.00
    {"sv", 99.0, 98.9, 98.8},  // measured 100.00 100.00 99.88
    {"th", 99.0, 98.8, 97.3},  // measured 100.00 99.89 98.41
    {"tr", 98.0, 96.7, 98.9},  // measured 99.00 97.82 100.00
    {"vi", 98.0, 98.4, 98.7},  // measured 99.00 99.47 99.77
};
// clang-format on

inline const AccuracyFloor* find_accuracy_floor(std::string_view tag) {
    for (const AccuracyFloor& floor : kAccuracyFloors)
        if (floor.tag == tag) return &floor;
    return nullptr;
}

}  // namespace pg::test
