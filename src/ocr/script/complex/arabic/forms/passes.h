#pragma once

#include <string_view>

#include "ocr/script/classify/model_set.h"
#include "ocr/script/classify/recognizer_context.h"
#include "ocr/script/complex/arabic/arabic_line.h"

// The passes that correct the classifier's readings with what the segmenter knows, in the order in which they run.
// One that answers false has found the line full.
namespace pg::ocr::script::arabic {

// Reads a letter among the forms of its place and its marks.
void classify_letter(GlyphNode& letter, const GlyphSize& typical, const RecognizerContext& context);
// A shadda over a letter that ends a group, as a dal, a reh or a waw, is as wide as the two dots of a teh run together,
// but taller, and the classifier reads the two as a teh; over a yeh that joins on, with the yeh's own dots, as a teh or
// a qaf. The letter is read again without it, and the shadda, a vowel sign, is not written.
void read_past_shaddas(ArabicLine& line, const RecognizerContext& context);
// Where the bowl of a letter that ends a group dips before it rises to its joining stroke, the cutter may take the
// stroke's end for a letter of its own, and neither piece reads well. Joins the two where together they read clearly
// better than the letter alone, or, where the stroke is a bare tooth, not clearly worse. The upturned tip of a wide
// final teh, beh or noon, cut from the floor that keeps the dots, goes back to it and the dots tell the letter.
void rejoin_split_endings(ArabicLine& line, const RecognizerContext& context);
// The first tooth of a seen, where the joining stroke comes in, can hook round far enough to cross rows, and then the
// segmenter leaves the teeth apart; so it does where a face spaces the teeth so widely that each piece is wider than
// tall, and small print can part a final seen's first two teeth from its bowl. Joins three such pieces where together
// they read as a seen or a sheen, clearly better than apart or, when none has a dot, not clearly worse.
void rejoin_seen_teeth(ArabicLine& line, const RecognizerContext& context);
// Some faces draw the loop of a feh or a qaf so small that the cutter parts it into two teeth, the right one with the
// dots. Joins the two where together they read as feh or qaf, not clearly worse than apart; so too the small tooth that
// print parts from the loop of a sad or a dad.
void rejoin_loop_halves(ArabicLine& line, const RecognizerContext& context);
// Small print can part a letter across, as a final hah's head from its bowl, into two pieces one over the other in the
// same columns, or leave a speck under a letter that takes the letter's mark. Joins the two where together they read
// clearly better than apart, or, where one is a speck, not clearly worse.
void rejoin_stacked_pieces(ArabicLine& line, const RecognizerContext& context);
// The cutter can also make two pieces of a sheen's three teeth, each with some of the dots. Joins the two where
// together they read as a sheen, not clearly worse than apart.
void rejoin_sheen_halves(ArabicLine& line, const RecognizerContext& context);
// Small print can break a lam-alef so that the top of the lam's stem stands alone over the line. Joins it to the piece
// on its left where together they read as a lam-alef, not clearly worse than that piece alone.
void rejoin_lam_alef_pieces(ArabicLine& line, const RecognizerContext& context);
// Where the lam's stem stands whole, small print can break off the slanted alef beside it, and the foot of their loop
// from that. Joins such pieces to the stem where together they read as a lam-alef, not clearly worse than apart.
void rejoin_lam_alef_fragments(ArabicLine& line, const RecognizerContext& context);
// Frees the gaps that only part two groups of one word.
void keep_word_spaces(ArabicLine& line);
// Makes each word all Arabic, all Latin or all digits where its glyphs allow that.
void resolve_script_runs(ArabicLine& line);
// Tells dots, dashes and quotes apart by their place against the baseline, and a full stop from a comma by its size.
void fix_digit_zero(ArabicLine& line);
// Joins a lam-alef, a sheen or a dad that is still in two pieces.
void choose_lam_alef_forms(ArabicLine& line);
// Finds dots and hamzas that have run into their letters.
void fix_forms_by_height(ArabicLine& line);
void decide_letters_by_marks(ArabicLine& line);
// Reads a poorly matched letter as a ligature where that fits far better.
void post_classify_pass(ArabicLine& line, const ModelSet& ligature_model);
// Takes apart pairs of letters that were read as one and are no known ligature.
bool split_compound_letters(ArabicLine& line);
// Tells beh with reh from yeh with reh by the width of the mark.
void swap_two_code_glyph(ArabicLine& line);
bool split_ligatures(ArabicLine& line);
// Stores in each node the character to be written: the base letter of its form.
void classes_to_codes(ArabicLine& line);
// The words of two letters or more of a line, as the word list holds them or lacks them; none without a list.
struct ListedWords {
    int listed = 0;
    int unlisted = 0;

    int words() const { return listed + unlisted; }
};
// Of a word that the word list lacks, reads the one letter whose near runner-up makes a word that it holds. Counts
// the line's words as they then stand.
ListedWords prefer_listed_words(ArabicLine& line, const RecognizerContext& context);
// Whether the word list holds the word, in reading order, or a form of it that the affix rules take apart.
bool is_listed_word(const RecognizerContext& context, std::u16string_view word);

}  // namespace pg::ocr::script::arabic
