/*
 * Runs the grouping passes in a fixed order: clean the pieces, merge overlapping ones, form lines,
 * split wide pieces into characters, complete the lines, then choose one and clean it. The band
 * itself carries all state from step to step. Passes only empty lines, and the sweeps between them
 * remove these; a stage that is left with no line answers false, which ends the grouping.
 */
#include "ocr/region/grouping/grouping.h"

#include <algorithm>

#include "ocr/region/band.h"
#include "ocr/region/grouping/measures.h"

namespace pg::ocr::region {
namespace {

using enum ScriptClass;

// Text settles in a few rounds, but in noise a partial merge can hand the same pieces back and forth.
void repeat_while_it_moves(Band& band, bool (*pass)(Band&)) {
    for (int round = 0; round < 50 && pass(band); ++round) band.sweep();
}

void mergeColumnRuns(Band& band) {
    for (Line& line : band.lines) line.mergeColumnRunsInLine();
}

bool clean_components(Band& band) {
    if (band.is(Devanagari))
        cleanComponentsDeva(band);
    else if (band.is(Arabic))
        cleanArabicLines(band);
    else
        cleanComponentsGeneral(band);
    if (!band.sweep()) return false;

    // An Arabic band is filtered twice, the second time by the rules chosen below. Scripts without
    // stacked marks, Korean aside, get the General rules here, and meet their own only in
    // formLines.
    if (band.is(Arabic)) filterEdgeComponents(band, Arabic);
    filterEdgeComponents(band, band.has_stacked_marks() || band.is(Korean) ? band.script : General);
    return band.sweep();
}

bool buildLines(Band& band) {
    formLines(band);
    if (!band.sweep()) return false;
    if (band.has_stacked_marks())
        std::ranges::stable_sort(band.lines, std::greater(), [](const Line& line) { return line.box.width(); });

    if (!band.has_joined_letters()) {
        repeat_while_it_moves(band, mergeLinePairs);
        joinAcrossDash(band);
        mergeColumnRuns(band);
    }
    if (band.is(Devanagari)) dropMarkLinesDeva(band);
    return band.sweep();
}

bool split_into_characters(Band& band) {
    if (!band.is(Devanagari)) {
        splitWideComponents(band);
        return true;
    }
    splitWideComponentsDeva(band);
    band.char_height = headline_height(band);
    // A low headline height is checked against an estimate and the larger wins: 18 and 26 give 26,
    // while 25 stands unchecked.
    if (band.char_height <= 24)
        band.char_height = std::max(band.char_height, estimate_char_height(band, kDevanagariWords));
    dropCornerPiecesDeva(band);
    return band.sweep();
}

// Joined letters are merged into lines only now that their words have been cut into characters.
bool complete_lines(Band& band) {
    if (band.has_joined_letters()) {
        repeat_while_it_moves(band, mergeLinePairs);
        if (band.is(Arabic)) repeat_while_it_moves(band, attachSmallLines);
        mergeColumnRuns(band);
        if (band.is(Devanagari)) joinDevaWords(band);
    }
    if (band.is(Arabic))
        cleanArabicLines(band);
    else
        dropSmallLines(band);
    // If the cleaning leaves no line, the merge is skipped and the last sweep answers false.
    if (band.is(Arabic) && band.sweep()) mergeIntoWidestLine(band);
    return band.sweep();
}

}  // namespace

bool group(Band& band, Reading reading) {
    if (!clean_components(band)) return false;
    mergeOverlappingComponents(band);
    if (!buildLines(band) || !split_into_characters(band) || !complete_lines(band)) return false;

    const int char_height = band.is(Arabic) ? chooseTargetLineArabic(band) : chooseTargetLine(band, reading);
    // The choice only empties the other lines. This sweep brings the chosen one to the front,
    // where the box is fitted below.
    if (!band.sweep()) return false;
    cleanTargetLine(band, char_height);
    band.lines.front().fit_box();
    return band.sweep();
}

}  // namespace pg::ocr::region
