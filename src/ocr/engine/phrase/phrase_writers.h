#pragma once

#include "ocr/engine/line/line_chooser.h"
#include "ocr/engine/line/line_recognizer.h"
#include "ocr/engine/phrase/phrase_text.h"

// Cut phrases out of the lines that a request is about. Points and boxes are those of the binarised image.
namespace pg::ocr {

struct PointTarget {
    Point point;
    PointWanted wanted = PointWanted::NearestWord;
    // The request's second x: where a range runs to. The word at the point keeps it as well, because a vertical
    // line's phrase is a range whenever it lies at or after the point's place down the line.
    int range_end = 0;

    // From the numbers of a request: a second x of -2 asks for the nearest word, one at or after the point's x for
    // the characters up to there, and any other for the word that holds the point.
    static PointTarget of_request(Point point, int second_x);
};

struct PointPhrases {
    std::vector<Phrase> phrases;  // never none; the best first
    LineBox first_word;
    // Of a word at a point on a line that parts its words: the line's text as it was read, and the index in it of
    // the first phrase's first letter. It tells a lookup the phrases that the words around the point make. Empty
    // otherwise.
    std::u16string line;
    std::size_t line_at = 0;
};

// The word at the target and then that word with the next; a word of one letter brings its successor along.
// A range gives one phrase. `line_span` is the height of the line less one.
EngineResult<PointPhrases> alpha_phrases(std::span<const CharResult> chars, Language language, int line_span,
                                         const PointTarget& target);

// A word that a hyphen parted at the end of the line goes on at the start of the next, in small letters. Each phrase
// that ends with the line's last word then ends with the whole word, without the hyphen. `next_line` is the line
// below. Near the picture's edges, at 0 and at `line_end`, nothing is joined: a band cut there may hold a hyphen
// inside a word that goes on beyond it, or the end of a word begun before it.
void join_word_parted_at_line_end(PointPhrases& found, std::span<const CharResult> line,
                                  std::span<const CharResult> next_line, Language language, int line_end);

// For the scripts that do not part their words: the readings of the phrase that begins at the target.
EngineResult<PointPhrases> script_phrase(const LineRecognizer& recognizer, const LayoutNode& line,
                                         const PointTarget& target);

// A phrase for each line, from the word at the first point to the word at the second. Unreadable lines are left out.
std::vector<Phrase> span_phrases(const LineRecognizer& recognizer, std::span<const LayoutNode* const> lines,
                                 Point first, Point second);

// Where a word stands relative to a place on its line, in the direction of reading.
struct WordPlace {
    WordPlace(std::span<const CharResult> chars, const Word& word, Language language, int x);

    // The word lies before the place, yet nearer to it than the next letter and not far away.
    bool is_just_behind(int line_span) const { return behind < to_next_letter && behind < 2 * line_span + 2; }

    int ahead;   // positive when the word starts after the place
    int behind;  // positive when it ends before the place
    int to_next_letter;
};

}  // namespace pg::ocr
