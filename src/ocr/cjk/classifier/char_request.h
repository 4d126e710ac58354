#pragma once

namespace pg::ocr::cjk {

// What the proportions of a box already say about it. Any flag replaces the cluster search by a short fixed list.
struct ShapeFlags {
    bool wide = false;
    bool tall = false;
    bool small = false;    // against the line's pitch
    bool extreme = false;  // very wide, or very tall

    bool any() const { return wide || tall || small || extreme; }
    bool very_wide() const { return extreme && wide; }
    bool very_tall() const { return extreme && tall && !wide; }
    bool operator==(const ShapeFlags&) const = default;

    // Wide or tall from twice the other side, extreme from four times. `small` is the caller's to decide.
    static ShapeFlags of_proportions(int width, int height) {
        return {.wide = width >= 2 * height,
                .tall = height >= 2 * width,
                .extreme = width >= 4 * height || height >= 4 * width};
    }
};

// Which classes a box may be read as. The ASCII marks always may.
struct CjkCharRequest {
    bool native = true;  // the set's own ideographs, kana, Hangul and symbols ("the code set is given")
    bool letters = true;
    bool digits = true;
    bool second_level = false;       // the rarer ideographs; in Korean, the Hanja
    bool extension = false;          // the Hong Kong ideographs
    bool alphanumeric_only = false;  // a cluster offers nothing but letters, digits and marks
    ShapeFlags shape{};
};

}  // namespace pg::ocr::cjk
