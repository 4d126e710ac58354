#pragma once

// The stages of a Japanese line that follow the first reading of its path, in the order in which they run.

#include "ocr/cjk/japanese/japanese_codes.h"
#include "ocr/cjk/japanese/japanese_line.h"
#include "ocr/cjk/line/common_rules.h"

namespace pg::ocr::cjk {

// Widths and heights up to this are specks and strokes, and say nothing about the size of the print.
inline constexpr int kTinyJapaneseExtent = 5;

// Searches again around every entry that looks wrong beside its neighbours.
void check_path(JapaneseLine& line);

// Rules that change where the line is cut.

// Searches a run of Latin-like pieces again when the line is an address, which would not hold any.
void recut_latin_in_address(JapaneseLine& line);
// Frees the partner of a lone round bracket from the entry that it was joined to.
void pair_brackets(JapaneseLine& line);
// Sets the line's typical extents, on which most later rules depend.
void measure_class_extents(JapaneseLine& line);
void resplit_wide(JapaneseLine& line);
// Splits a kana or kanji that is two Latin letters.
void split_letter_pairs(JapaneseLine& line);
// Joins the three pieces of a character such as 川 or 小.
void join_three_pieces(JapaneseLine& line);
// Joins neighbours whose codes and places are known to be the pieces of one character.
void join_known_pieces(JapaneseLine& line);
// Joins narrow pieces that read better together than apart.
void join_narrow_pieces(JapaneseLine& line);
// Splits an entry of a sideways line that holds two flat numerals.
void split_turned_pairs(JapaneseLine& line);
// Hands a stroke over to the neighbour with which it makes a kana.
void move_strokes(JapaneseLine& line);
// Reads what follows a postal or telephone mark as digits.
void read_postal_digits(JapaneseLine& line);
void join_last_pair(JapaneseLine& line);
// Cuts the telephone and postal numbers of a sideways line anew.
void recut_turned_numbers(JapaneseLine& line);
// Sorts the upright strokes of a sideways line into 一, 二 and 三.
void regroup_turned_numerals(JapaneseLine& line);
void join_dashes(JapaneseLine& line);
void join_to_kanji_width(JapaneseLine& line);
// Joins two single-byte entries that read better as one.
void join_byte_pairs(JapaneseLine& line);
// Gives a kana back the voicing marks that were cut off it.
void join_voicing_marks(JapaneseLine& line);
void recut_ill_fitting_runs(JapaneseLine& line);
// Joins a run of narrow ASCII marks into one character.
void join_mark_runs(JapaneseLine& line);

// Rules that choose between the scripts: hiragana, katakana, kanji, Latin letters, digits and marks.

// By the codes of the neighbours.
void settle_by_context(JapaneseLine& line);
// By the size and place of the box.
void settle_by_shape(JapaneseLine& line);
void join_ellipses(JapaneseLine& line);
void settle_lookalikes(JapaneseLine& line);
void settle_small_kana(JapaneseLine& line);

// Checks of the finished characters of a horizontal line.

// Decides between plain, voiced and semi-voiced kana by the marks at their upper right.
void check_voicing_marks(const JapaneseLine& line, LineCharacters& characters);
// Gives a kana between two of the other syllabary its look-alike of theirs.
void fix_kana_lookalikes(LineCharacters& characters);

}  // namespace pg::ocr::cjk
