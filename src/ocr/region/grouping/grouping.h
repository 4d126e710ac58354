#pragma once

#include "ocr/region/band.h"

namespace pg::ocr::region {

// What the caller knows of the text's direction.
struct Reading {
    bool from_the_right = false;    // it starts at the band's right end
    bool either_direction = false;  // it may start at either
};

// Groups the band's pieces into lines and keeps the one through its middle, cleaned and sorted by left edge.
// False when no line is left.
bool group(Band& band, Reading reading);

// Its passes, in their order. Each leaves lines that are gone in the band, for the caller to sweep.

// Removes outsize pieces at the band's right end by the rules of that script class. Answers the character height.
int filterEdgeComponents(Band& band, ScriptClass rules);
void mergeOverlappingComponents(Band& band);
// Parts the one line of all pieces into chains of neighbours.
void formLines(Band& band);
// One round; answers whether anything moved.
bool mergeLinePairs(Band& band);
void joinAcrossDash(Band& band);

void splitWideComponents(Band& band);
void splitWideComponentsDeva(Band& band);

bool attachSmallLines(Band& band);  // one round, likewise
void joinDevaWords(Band& band);
void mergeIntoWidestLine(Band& band);

// Leave one line, and answer its character height.
int chooseTargetLine(Band& band, Reading reading);
int chooseTargetLineArabic(Band& band);

void cleanTargetLine(Band& band, int char_height);

}  // namespace pg::ocr::region
