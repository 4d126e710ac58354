/*
 * Cuts a line into stretches of one direction and one script, ordered from left to right as they
 * appear. ICU's bidirectional algorithm gives the runs of one direction, and each is then split by
 * script. Starts and lengths count characters of the line, not UTF-16 units.
 */
#include "tools/render/text_runs.h"

#include <unicode/ubidi.h>
#include <unicode/uscript.h>

#include <algorithm>

#include "base/unicode.h"

namespace pg::render {
namespace {

// Spaces, digits and marks stay with the script before them.
std::vector<TextRun> split_by_script(std::u32string_view line, const TextRun& whole) {
    std::vector<TextRun> runs{{whole.start, 0, whole.right_to_left}};
    // Common means that no script has been met yet, so leading spaces or brackets join the first
    // script: "(abc где" gives "(abc " and "где".
    UScriptCode current = USCRIPT_COMMON;
    for (int i = whole.start; i < whole.start + whole.length; ++i) {
        UErrorCode status = U_ZERO_ERROR;
        const UScriptCode script = uscript_getScript(static_cast<UChar32>(line[i]), &status);
        if (script != USCRIPT_COMMON && script != USCRIPT_INHERITED) {
            if (current != USCRIPT_COMMON && script != current) runs.push_back({i, 0, whole.right_to_left});
            current = script;
        }
        ++runs.back().length;
    }
    // The pieces were found in logical order; in a right-to-left run the last of them stands
    // leftmost.
    if (whole.right_to_left) std::ranges::reverse(runs);
    return runs;
}

}  // namespace

std::vector<TextRun> visual_runs(std::u32string_view line) {
    const std::u16string units = to_utf16(line);
    // ICU counts UTF-16 units, and a character beyond U+FFFF takes two: after one of those, unit 2
    // is character 1.
    const auto characters_before = [&](int unit) { return static_cast<int>(to_utf32(units.substr(0, unit)).size()); };

    UErrorCode status = U_ZERO_ERROR;
    const icu::LocalUBiDiPointer order(ubidi_open());
    // ICU keeps a pointer to the text, so `units` must outlive `order`. The first strongly
    // directed character sets the line's direction, left to right if there is none.
    ubidi_setPara(order.getAlias(), units.data(), static_cast<int>(units.size()), UBIDI_DEFAULT_LTR, nullptr, &status);

    std::vector<TextRun> runs;
    for (int i = 0; i < ubidi_countRuns(order.getAlias(), &status); ++i) {
        int first_unit = 0, unit_count = 0;
        const bool right_to_left = ubidi_getVisualRun(order.getAlias(), i, &first_unit, &unit_count) == UBIDI_RTL;
        const int start = characters_before(first_unit), end = characters_before(first_unit + unit_count);
        for (const TextRun& run : split_by_script(line, {start, end - start, right_to_left})) runs.push_back(run);
    }
    return runs;
}

}  // namespace pg::render
