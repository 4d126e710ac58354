#pragma once

#include "ocr/layout/cjk/cjk_page.h"

// Merges of short lines that lie on the course of a longer one.
namespace pg::ocr::layout {

// For those that lie within its box.
void mergeContainedLines(const CjkPage& page);

// For those that lie just before or behind it. Answers whether there were any.
bool chainAlignedLines(const CjkPage& page);

}  // namespace pg::ocr::layout
