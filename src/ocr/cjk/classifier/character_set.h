#pragma once

namespace pg::ocr::cjk {

// Each set has its own model file and its own code set.
enum class CharacterSet {
    Traditional,  // "cocr_trad", Big5
    Simplified,   // "cocr_sim", GB 2312
    Japanese,     // "jocr", Shift-JIS
    Korean,       // "kocr", KS X 1001
};

}  // namespace pg::ocr::cjk
