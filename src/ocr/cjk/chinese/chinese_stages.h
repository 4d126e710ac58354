#pragma once

// The stages of a Chinese line that follow the first reading of its path, in the order in which they run.

#include "ocr/cjk/chinese/chinese_line.h"
#include "ocr/cjk/line/path_repairs.h"
#include "ocr/lexicon/phrase_lattice.h"

namespace pg::ocr::cjk {

// Widths and heights up to this are specks and strokes, and say nothing about the size of the print.
inline constexpr int kTinyChineseExtent = 10;

// Searches again around every entry that looks wrong beside its neighbours.
void CocrCheckPath(ChineseLine& line);

// Frees the partner of a lone bracket from the entry that it was joined to.
void CocrRuleBrackets(ChineseLine& line);
// Sets the line's typical extents, on which most later rules depend.
void CocrRuleClassExtents(ChineseLine& line);
// Joins a tall half with the neighbour of its height, when the two make a square.
void CocrRuleNarrowHalves(ChineseLine& line);
void CocrRuleResplitWide(ChineseLine& line);
// Joins the separate strokes of 圳, 州, 洲 and 小.
void CocrRuleStrokeRuns(ChineseLine& line);
void CocrRuleFragments(ChineseLine& line);
// Joins narrow pieces that read better together than apart.
void CocrRuleNarrowJoins(ChineseLine& line);
// Joins neighbours whose codes are known to be the two halves of one character.
void CocrRulePairTable(ChineseLine& line);
void CocrRuleDashes(ChineseLine& line);
void CocrRuleWidthJoins(ChineseLine& line);
void CocrRuleWholeLine(ChineseLine& line);
void CocrRuleRecutRuns(ChineseLine& line);
// Splits a 勺 or 丫 that is a closing bracket beside a comma or a full stop.
void CocrRuleHookSplit(ChineseLine& line);

// Replaces typical misreadings, going by the neighbours and the proportions of the box.
void CocrFixCodes(ChineseLine& line);
// Promotes a close candidate that is known to lead the next character.
void CocrNeighbourCheck(ChineseLine& line, const PhraseTableFB& leaders, const PhraseTableFB& followers);

// The characters of the path, with those as wide as several ideographs cut into equal pieces and read again.
LineCharacters CocrSplitWideBoxes(const ChineseLine& line);
// Mends the punctuation and stroke characters of turned text, and settles Latin look-alikes.
void CocrFinishLine(const ChineseLine& line, LineCharacters& characters);
// Chooses between letters, digits and marks of like shape. The characters are in reading order.
void CocrLatinContext(const ChineseLine& line, LineCharacters& characters);

// After phrase correction, for the characters that no phrase has claimed.

// Prefers a near reading such as 的 or 和 between two phrases. The words are known by their Big5 codes only.
void promote_connectives(LineCharacters& characters, const PhraseResult& cuts);
// Prefers a near reading such as 個 after a numeral, in traditional Chinese.
void promote_measure_words(LineCharacters& characters, const PhraseResult& cuts);

}  // namespace pg::ocr::cjk
