#pragma once

#include "ocr/core/layout_node.h"

// From the order in which characters stand on the page to the order in which they are read. Each step works on the
// first candidate codes of a line's characters, which are in Unicode.
namespace pg::ocr::script::arabic {

void RtlReverseChars(LayoutNode& line);

// In right-to-left text an opening bracket is drawn like the closing one.
void RtlMirrorBrackets(LayoutNode& line);

// Reverses each Latin phrase and each number, with the signs inside it, so that they read from left to right once the
// whole line has been reversed.
void RtlRestoreLtrRuns(LayoutNode& line);

}  // namespace pg::ocr::script::arabic
