#pragma once

#include <string>
#include <vector>

#include "ocr/core/code_page_tables.h"
#include "ocr/core/node_pool.h"
#include "ocr/core/requests.h"

namespace pg::ocr {

class StarDictIndex;
class WordForm;

// Where on a recognised line the user pointed. Coordinates run along the line, in the frame of its nodes.
struct PhraseTarget {
    enum class Form {
        Point,  // `from` must lie on a character.
        Line,   // In a gap or just past an end, the nearer character is taken.
        Range,  // The characters between `from` and `to` are read as one phrase.
    };

    Form form = Form::Point;
    int from = 0;
    int to = 0;

    // From a point request: its point, what it wants there, and its second x. Unless the nearest word is wanted, a
    // second x at or after the point's place along the line (its y on a vertical line) asks for the range up to it.
    static PhraseTarget of_request(const LayoutNode& line, int x1, int y1, PointWanted wanted, int range_end = 0);
};

// What the phrases are sought in and how they are answered.
struct PhraseSearch {
    const WordForm& words;
    const CodePageTables& tables;
    const StarDictIndex* headwords = nullptr;  // Takes the place of the language's own phrases.
    OutputCodeSet output = OutputCodeSet::None;
    int page_height = 0;
    bool page_is_doubled = false;  // The page was binarised at twice its size, so boxes are halved.
};

struct PointedPhrase {
    std::u16string text;
    LineBox box;  // Top-down, in the picture.
    // What the user is shown as pointed at: the first character, or in Korean the whole word.
    LineBox target_box;
};

// Up to five readings, best first, of the Chinese, Japanese, Korean or Thai phrase that begins at the target; none
// when no character is there. Sorts a vertical line's characters, and folds Thai marks into their letters.
std::vector<PointedPhrase> phraseAtPoint(NodePool& pool, LayoutNode& line, const PhraseTarget& target,
                                         const PhraseSearch& search);

}  // namespace pg::ocr
