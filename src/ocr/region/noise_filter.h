#pragma once

#include "ocr/region/band.h"

// Passes that remove what cannot be text: specks, rules, frames and pieces of pictures.
namespace pg::ocr::region {

// The first pass, on the one line of all components, in the manner that suits the band's script.
void removeNoise(Band& band);

// Removes ever larger specks until no more than `most` pieces are left.
void thin_out(Band& band, int most);

// Passes that the grouping runs between its own.
void cleanComponentsGeneral(Band& band);
void cleanComponentsDeva(Band& band);
void cleanArabicLines(Band& band);
void dropMarkLinesDeva(Band& band);
void dropCornerPiecesDeva(Band& band);
void dropSmallLines(Band& band);

}  // namespace pg::ocr::region
