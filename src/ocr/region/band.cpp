/*
 * Maintains the lines of a band: fits their boxes, joins them, and merges pieces that stand over
 * each other. Joining and merging both leave the pieces sorted by left edge. mergeColumnRunsInLine
 * counts columns from the box, so the box must enclose every piece before it runs.
 */
#include "ocr/region/band.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "ocr/core/language_profile.h"

namespace pg::ocr::region {

void Line::fit_box() {
    // A line without pieces keeps its old box.
    if (gone()) return;
    box = pieces.front();
    for (const Piece& piece : pieces) box = united(box, piece);
}

void Line::sort() {
    std::ranges::stable_sort(pieces, {}, [](const Piece& piece) { return std::pair(piece.left, piece.right); });
}

void Line::take(Line& other) {
    pieces.insert(pieces.end(), other.pieces.begin(), other.pieces.end());
    other.pieces.clear();
    fit_box();
    sort();
}

void Line::mergeColumnRunsInLine() {
    // The edges of wider pieces do not count, so that neighbours which merely lean over each other stay apart.
    std::vector<bool> covered(box.width() + 1);
    for (const Piece& piece : pieces) {
        // Pieces at columns 0 to 10 and 9 to 20 cover only 2 to 7 and 11 to 17, so they form two
        // runs.
        const int inset = piece.width() >= 6 ? 2 : 0;
        for (int x = piece.left + inset; x < piece.right - inset; ++x) covered[x - box.left] = true;
    }

    for (int first = 0, end = 0; first < box.width(); first = end + 1) {
        // The extra last column of `covered` is never set, which stops this search at the right
        // edge.
        for (end = first; covered[end];) ++end;
        if (end == first) continue;
        std::optional<LayoutRect> joined;
        // A piece belongs to the run that holds its centre, even if its edges reach into the next
        // one.
        std::erase_if(pieces, [&](const Piece& piece) {
            const int centre = centre_x(piece) - box.left;
            if (centre < first || centre > end) return false;
            joined = united(joined.value_or(piece), piece);
            return true;
        });
        if (joined) pieces.insert(pieces.begin(), *joined);
    }
    sort();
}

ScriptClass script_class(Language language) {
    // The scripts whose bands are grouped by rules of their own.
    constexpr std::pair<Script, ScriptClass> kOwnRules[] = {
        {Script::Japanese, ScriptClass::Japanese},     {Script::Korean, ScriptClass::Korean},
        {Script::Arabic, ScriptClass::Arabic},         {Script::Thai, ScriptClass::Thai},
        {Script::Devanagari, ScriptClass::Devanagari},
    };
    const Script script = profile_of(language).script;
    for (const auto& [own, rules] : kOwnRules)
        if (own == script) return rules;
    return ScriptClass::General;
}

bool Band::sweep() {
    std::erase_if(lines, [](const Line& line) { return line.gone(); });
    return !lines.empty();
}

}  // namespace pg::ocr::region
