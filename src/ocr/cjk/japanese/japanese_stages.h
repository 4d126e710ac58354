#pragma once

// The stages of a Japanese line that follow the first reading of its path, in the order in which they run.

#include "ocr/cjk/japanese/japanese_codes.h"
#include "ocr/cjk/japanese/japanese_line.h"
#include "ocr/cjk/line/path_repairs.h"

namespace pg::ocr::cjk {

// Widths and heights up to this are specks and strokes, and say nothing about the size of the print.
inline constexpr int kTinyJapaneseExtent = 5;

// Searches again around every entry that looks wrong beside its neighbours.
void JocrCheckPath(JapaneseLine& line);

// Rules that change where the line is cut.

// Searches a run of Latin-like pieces again when the line is an address, which would not hold any.
void JocrRuleAddressRun(JapaneseLine& line);
// Frees the partner of a lone round bracket from the entry that it was joined to.
void JocrRuleBrackets(JapaneseLine& line);
// Sets the line's typical extents, on which most later rules depend.
void JocrRuleClassExtents(JapaneseLine& line);
void JocrRuleResplitWide(JapaneseLine& line);
// Splits a kana or kanji that is two Latin letters.
void JocrRuleTwoSegmentLetters(JapaneseLine& line);
// Joins the three pieces of a character such as 川 or 小.
void JocrRuleThreePieces(JapaneseLine& line);
// Joins neighbours whose codes and places are known to be the pieces of one character.
void JocrRulePieceJoins(JapaneseLine& line);
void JocrRuleFragments(JapaneseLine& line);
// Joins narrow pieces that read better together than apart.
void JocrRuleNarrowJoins(JapaneseLine& line);
// Splits an entry of a sideways line that holds two flat numerals.
void JocrRuleSplitTurnedPairs(JapaneseLine& line);
// Hands a stroke over to the neighbour with which it makes a kana.
void JocrRuleMoveStroke(JapaneseLine& line);
// Reads what follows a postal or telephone mark as digits.
void JocrRulePostalDigits(JapaneseLine& line);
void JocrRuleLastPair(JapaneseLine& line);
// Cuts the telephone and postal numbers of a sideways line anew.
void JocrRuleTurnedNumbers(JapaneseLine& line);
// Sorts the upright strokes of a sideways line into 一, 二 and 三.
void JocrRuleTurnedNumerals(JapaneseLine& line);
void JocrRuleDashes(JapaneseLine& line);
void JocrRuleWidthJoins(JapaneseLine& line);
// Joins a half-width piece with the kanji that it completes, and two single-byte entries that read better as one.
void JocrRuleHalfJoins(JapaneseLine& line);
// Gives a kana back the voicing marks that were cut off it.
void JocrRuleVoicedMarks(JapaneseLine& line);
void JocrRuleRecutRuns(JapaneseLine& line);
// Joins a run of narrow ASCII marks into one character.
void JocrRuleMarkRuns(JapaneseLine& line);

// Rules that choose between the scripts: hiragana, katakana, kanji, Latin letters, digits and marks.

// By the codes of the neighbours.
void JocrCodeContextRules(JapaneseLine& line);
// By the size and place of the box.
void JocrMarkShapeRules(JapaneseLine& line);
void JocrMergeEllipsis(JapaneseLine& line);
void JocrLookalikeRules(JapaneseLine& line);
void JocrSmallKanaRule(JapaneseLine& line);

// Checks of the finished characters of a horizontal line.

// Decides between plain, voiced and semi-voiced kana by the marks at their upper right.
void JocrCheckVoicedMarks(const JapaneseLine& line, LineCharacters& characters);
// Gives a kana between two of the other syllabary its look-alike of theirs.
void JocrFixKanaLookalikes(LineCharacters& characters);

}  // namespace pg::ocr::cjk
