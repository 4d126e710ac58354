#pragma once

#include "ocr/core/dib_image.h"
#include "ocr/core/language.h"
#include "ocr/layout/analysis/layout_cells.h"

namespace pg::ocr::layout {

// Leaves in the page's list the headlines that belong to no column, and then one region for each column: the
// horizontal ones in reading order, and then the vertical ones.
void GetLayout(Page& page, Language language);

// Drops the lines of horizontal regions that lie within a photograph, whose grain binarises into specks that chance
// strings into lines, and the regions that are left without any. `image` is the page.
void drop_lines_in_pictures(Page& page, const DibImage& image);

// Chinese and Japanese: their characters are all of one size, and their text may be vertical.
bool is_set_in_squares(Language language);

// What a pass that makes new cells has done.
enum class Cutting { Nothing, Cut, TableFull };

// The passes, in their order.

void buildColumns(Cells& cells, Language language);
void absorbNeighbourColumns(Cells& cells, int reference_size, bool vertical_only);
// Parts the regions that stand side by side in the columns of a horizontal section, up to the column `stop`.
Cutting splitColumns(Cells& cells, Section& section, const Column* stop = nullptr);

void joinSectionsByColumns(Cells& cells);

Cutting splitSectionAtHeadline(Cells& cells, Section& section);
Cutting splitVerticalTiers(Cells& cells, Section& first);
Cutting splitVerticalSectionAtGutter(Cells& cells, Section& section);
Cutting splitColumnAtSideBySide(Cells& cells, Section& section);

bool attachLooseRegions(Cells& cells);  // whether any was attached

void joinSideBySideSections(Cells& cells);
void orderCells(Cells& cells);

void dropNoise(Cells& cells, Language language);
void joinLooseRegions(Cells& cells);

void absorbContainedSections(Cells& cells);
void stackSections(Cells& cells);
bool attachLooseToSections(Cells& cells);  // whether any was attached

}  // namespace pg::ocr::layout
