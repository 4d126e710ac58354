#pragma once

#include <string>

#include "ocr/core/node_pool.h"

// Small edits and readings of the characters of a recognised line.
namespace pg::ocr {

// Puts a code at a position of a character's candidates: swapped there when it is one of them, otherwise inserted,
// which pushes the last of a full list out. Only codes move; the scores stay where they are.
void setCandidateCode(LayoutNode& node, Code code, int position = 0);

// Joins touching "v" "v" into "w" and "r" "n" into "m", on upright horizontal lines only.
void mergeLetterPairs(NodePool& pool, LayoutNode& line, int pass_option, bool vertical);

// One byte for each character: the low byte of its first candidate, in lower case by the Western rules.
std::string lineText(const LayoutNode& line);

}  // namespace pg::ocr
