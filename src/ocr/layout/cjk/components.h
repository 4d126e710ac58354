#pragma once

#include "ocr/core/dib_image.h"
#include "ocr/core/labelling_cache.h"
#include "ocr/layout/cjk/cjk_page.h"

// The raw material of the CJK layout: one line that holds every component of the page as a character.
namespace pg::ocr::layout {

// Adds the block and that line, without the specks, rules and blots. The characters are in the order of their
// bottom edges, each tagged with its pixel count.
LayoutNode& extractComponents(const DibImage& binary, NodePool& pool, bool rule_mode, LabellingCache* labellings);

// Frees the lines under 10 pixels, and the characters of one pixel, in either direction.
void dropTinyNodes(const CjkPage& page);

// Frees the characters that cover much of a large page.
void dropHugeComponents(const CjkPage& page, LayoutNode& line, bool vertical_frame);

// Makes one character of overlapping components of comparable size.
void mergeOverlappingChars(NodePool& pool, LayoutNode& line);

}  // namespace pg::ocr::layout
