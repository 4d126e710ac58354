#pragma once

#include <optional>
#include <string_view>

#include "ocr/core/language.h"

namespace pg::ocr {

// The shape of a double-byte code table file: little-endian UTF-16 units, a row for each lead byte, no header.
// The Chinese files hold a second table, which gives each character in the other set (simplified or traditional).
struct CodeTableLayout {
    Language language;
    std::string_view file_name;
    int first_lead, last_lead;
    int first_trail, last_trail;
    bool skips_middle_trails;  // Big5 has no trail bytes from 0x7F to 0xA0
    int table_count;

    static constexpr int kFirstSkipped = 0x7F;
    static constexpr int kSkippedCount = 0xA1 - kFirstSkipped;

    constexpr int row_length() const {
        return last_trail - first_trail + 1 - (skips_middle_trails ? kSkippedCount : 0);
    }
    constexpr int cell_count() const { return (last_lead - first_lead + 1) * row_length(); }

    constexpr std::optional<int> cell_of(Code code) const {
        const int lead = lead_byte(code);
        int trail = trail_byte(code);
        if (lead < first_lead || lead > last_lead || trail < first_trail || trail > last_trail) return std::nullopt;
        if (skips_middle_trails && trail >= kFirstSkipped) {
            if (trail < kFirstSkipped + kSkippedCount) return std::nullopt;
            trail -= kSkippedCount;
        }
        return (lead - first_lead) * row_length() + trail - first_trail;
    }

    constexpr Code code_of(int cell) const {
        int trail = first_trail + cell % row_length();
        if (skips_middle_trails && trail >= kFirstSkipped) trail += kSkippedCount;
        return double_byte(first_lead + cell / row_length(), trail);
    }
};

inline constexpr CodeTableLayout kBig5Table{
    Language::ChineseTraditional, "tab_b5.dat", 0x89, 0xFE, 0x40, 0xFE, true, 2};
inline constexpr CodeTableLayout kGbTable{Language::ChineseSimplified, "tab_gb.dat", 0xA1, 0xF7, 0xA1, 0xFE, false, 2};
inline constexpr CodeTableLayout kSjisTable{Language::Japanese, "tab_jp.dat", 0x81, 0xEA, 0x40, 0xFC, false, 1};
inline constexpr CodeTableLayout kKscTable{Language::Korean, "tab_ks.dat", 0xB0, 0xFD, 0xA1, 0xFE, false, 1};

// Null for a language that needs no table.
constexpr const CodeTableLayout* code_table_layout(Language language) {
    for (const CodeTableLayout* layout : {&kBig5Table, &kGbTable, &kSjisTable, &kKscTable})
        if (layout->language == language) return layout;
    return nullptr;
}

}  // namespace pg::ocr
