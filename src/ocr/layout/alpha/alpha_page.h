#pragma once

#include <array>
#include <deque>
#include <list>
#include <utility>
#include <vector>

#include "ocr/core/dib_image.h"
#include "ocr/core/labelling_cache.h"
#include "ocr/core/language.h"
#include "ocr/layout/layout_geometry.h"

// The alphabetic layout, for its own sources; others call run_alpha_layout (alpha_layout.h).
//
// The page's components that could be text are listed, and those inside pictures dropped. Each free component then
// seeds a line, which grows to the right through a window beside its end, carrying the body band (the rows between
// ascenders and descenders) from one component to the next so that it follows sloping print. Later passes join the
// parts of a line that gaps, slopes or pieces of another size kept apart, merge accents, dots and broken pieces into
// their lines, cut lines that span a gutter, and drop lines that are no text. Arabic and Hindi, whose words vary much
// in height and carry loose marks, take passes of their own.
//
// The working records count rows from the top of the page, unlike the layout tree. The two classes that passes use
// inside are in candidate_walk.h and line_attacher.h.
namespace pg::ocr::layout {

struct AlphaLine;

// The rows between ascenders and descenders.
struct BodyBand {
    int top = 0;
    int bottom = 0;

    int span() const { return bottom - top; }
};

// How much ink a component holds, and in how many runs of a row.
struct InkMass {
    int pixels = 0;
    int runs = 0;
};

struct AlphaComponent {
    LineBox box;
    BodyBand body;              // starts as the box's rows, and is corrected as the line is followed
    AlphaLine* line = nullptr;  // null until a line takes it
    InkMass ink;                // as labelled; empty for a component joined from pieces
    bool dot = false;           // a speck kept only as the dot of a letter, which tells nothing of the print's size

    explicit AlphaComponent(const LineBox& bounds) : box(bounds), body{bounds.top, bounds.bottom} {}

    int width() const { return box.width(); }
    int height() const { return box.height(); }
    int centreX() const { return box.left + box.width() / 2; }
};

enum class LineMark {
    Ordinary,
    SmallSeed,  // a mark beside taller text, which was not grown into a line
    Oversized,  // its tallest member is more than twice its core height
};

struct AlphaLine {
    LineBox box;
    std::vector<AlphaComponent*> members;  // by left edge; never empty while the line is listed
    LineMark mark = LineMark::Ordinary;
    int coreHeight = 0;  // of the characters' bodies; while the line is built, of its tallest member
    int ascent = 0;
    int descent = 0;
    AlphaLine* prev = nullptr;
    AlphaLine* next = nullptr;

    int width() const { return box.width(); }
    int height() const { return box.height(); }
    int count() const { return static_cast<int>(members.size()); }
    int size() const { return coreHeight + ascent + descent; }
    AlphaComponent& first() const { return *members.front(); }
    AlphaComponent& last() const { return *members.back(); }
    // The first of the members that reach furthest right.
    AlphaComponent& rightmost() const;

    // Appends the members of `other` and leaves it empty. Neither sorts nor widens the box.
    void take_members_of(AlphaLine& other);
    void resort();
};

// A list of lines in which a removed line stays readable, so that a pass may remove lines as it walks.
class AlphaLines {
public:
    AlphaLine* first() const { return first_; }
    int count() const { return count_; }
    std::vector<AlphaLine*> all() const;

    AlphaLine& append(AlphaComponent& seed);
    void remove(AlphaLine& line);
    void move_before(AlphaLine& line, AlphaLine& place);
    void sortLinesByTop();

private:
    void link(AlphaLine& line, AlphaLine* prev, AlphaLine* next);

    std::deque<AlphaLine> store_;
    AlphaLine* first_ = nullptr;
    AlphaLine* last_ = nullptr;
    int count_ = 0;
};

struct AlphaPage {
    Language language = Language::English;
    bool ruleMode = false;
    bool cuts_at_gutters = false;
    DibImage ink;                          // of the components that were kept
    LabellingCache* labellings = nullptr;  // of the request, if it keeps them
    std::list<AlphaComponent> components;  // by top edge
    // Shapes dropped for being as large as a good part of the page: borders, frames and large pictures.
    std::vector<std::pair<LineBox, InkMass>> oversized;
    AlphaLines lines;
    int charWidth = 0;
    int charHeight = 0;

    int width() const { return ink.width(); }
    int height() const { return ink.height(); }
    int last_row() const { return ink.height() - 1; }
    bool marks_stand_apart() const;
    // In Arabic and Hindi a component is a word or most of one, with its marks standing loose.
    bool is_joined_script() const;
};

void sort_by_left(std::vector<AlphaComponent*>& components);

// In whole degrees, cut towards zero.
int angle_of(int dy, int dx);
double radians(int degrees);

// Print is followed up or down a slope of this many degrees.
inline constexpr int kLevelAngle = 10;

constexpr bool is_level(int angle, int limit = kLevelAngle) {
    return angle >= -limit && angle <= limit;
}

// From 0.8 to 1.2 times `reference`.
constexpr bool is_about(int value, int reference) {
    return 10 * value >= 8 * reference && 10 * value <= 12 * reference;
}

// As gapX and gapY, but -1 for any two boxes that intersect.
constexpr int horizontal_gap(const LineBox& a, const LineBox& b) {
    return intersects(a, b) ? -1 : gapX(a, b);
}
constexpr int vertical_gap(const LineBox& a, const LineBox& b) {
    return intersects(a, b) ? -1 : gapY(a, b);
}

// Whether the shared rows are at least `percent` of both heights.
constexpr bool share_rows_of_both(const LineBox& a, const LineBox& b, int percent) {
    return overlap_class(shared_rows(a, b), std::max(a.height(), b.height()), percent) == Overlap::Covered;
}

// ---- The page's components

// Lists the components of `page.ink` that could be text, and erases the others from it.
void labelComponents(AlphaPage& page);

// Whether the page has few enough components to be laid out as they are: at most 12,000, or one to every 200 of its
// pixels where that is more.
bool is_workable(const AlphaPage& page);

// Drops the smallest components until the page is workable.
void limitComponents(AlphaPage& page);

// Sets charWidth and charHeight to the commonest sizes; false when every component is far too large.
bool estimateCharSize(AlphaPage& page);

// Arabic and Hindi: joins dots and marks to the component that they stand over or under.
void joinPieces(AlphaPage& page);

// A photograph or an engraving in a page is a large mass of ink with many loose pieces about and inside it, which
// would otherwise be read as rows of letters. Drops every component that lies within such a picture, the picture's
// own included, and within a frame drawn round one. `binary` is the picture the page was labelled from, and
// `letter_height` the page's commonest component height. Answers whether anything was dropped.
bool drop_pictures(AlphaPage& page, const DibImage& binary, int letter_height);

// ---- Lines grown from the components, and their measures

// Chains the components into lines. Each free component seeds a line, which grows to the right through a window
// beside its end, carrying the body band from one component to the next so that it follows sloping print.
// Arabic and Hindi lines first look to both sides of the seed, and measure slopes between facing edges.
void groupLines(AlphaPage& page);

// Heights are counted in bins of three pixels.
inline constexpr int kHeightBins = 100;
// A letter taller than this is huge: a line that holds more of them than of its commonest body height is not measured
// by its bodies. Print is laid out at its best up to this size.
inline constexpr int kHugeLetter = 100;  // pixels
using HeightHistogram = std::array<int, kHeightBins>;

enum class BodyBands { Keep, Correct };

// Sets coreHeight, ascent and descent from the members' body bands, and marks the line if it is oversized.
void measureLine(AlphaLine& line, int last_row, BodyBands bands);

// Measures every line, and takes the page's charHeight from the lines of at least five members.
void measure_lines(AlphaPage& page);

// Moves the members of `from` into `into`, measures that again, and removes `from`. The list stays in top-edge order.
void mergeLines(AlphaPage& page, AlphaLine& into, AlphaLine& from);

// ---- Joining the parts of a line

// Joins the parts of a text line that a gap, a slope or a piece of another size has kept apart.
void joinRowLines(AlphaPage& page);

// For the rule remover: joins the lines that meet at a long, flat component, such as an underlined word.
void splitRuleLines(AlphaPage& page);

// Line building leaves accents, dots, punctuation and broken pieces as small lines of their own. These passes merge
// them into the line whose nearest member has room for them in its band.

// Merges the small lines into their hosts. Thai takes two rounds, since its tone marks stand on vowel marks.
void attachSmallLines(AlphaPage& page);

// The same for lower lines, of any length, that lie within the rows of a taller one.
void absorbStackedLines(AlphaPage& page);

// Joins the two rows into which worn print that broke across each of its characters was chained: rows that span the
// same columns, touch or overlap, and match piece for piece.
void join_halves_of_broken_lines(AlphaPage& page);

// Joins the pieces of a row that wide word gaps left apart, in the languages whose print stretches them
// (`LanguageProfile::wide_word_gaps`): a piece joins the nearest piece of its row on its left, across a gap of up to
// three of the taller one's heights, where both stand on one baseline and the gap is no gutter between columns.
void join_across_word_gaps(AlphaPage& page);

// Where columns stand close and their lines share baselines, a line of one and a line of the next may have been taken
// for one line across the gutter. A gutter is a strip of paper that runs down beside many lines; a line that spans one
// is cut there in two.
void split_lines_at_gutters(AlphaPage& page);

// ---- Arabic and Hindi

// Arabic and Hindi: whether two lines that share rows are pieces of one. `earlier` comes first in the line list.
bool are_pieces_of_one_line(const AlphaLine& earlier, const AlphaLine& later, int char_height);

// The last passes over an Arabic or Hindi page, whose words vary so much in height that many are still loose.

// Joins lines that share rows and stand side by side or overlap.
void joinRtlPieces(AlphaPage& page);

// Joins dots and marks to the line just above or below them, and any line to a far larger one around it.
void joinRtlLines(AlphaPage& page);

// Removes the lines of a few marks that stand over or under a line at least four times as tall, and beside none.
void drop_loose_marks(AlphaPage& page);

// ---- The lines that are kept

// Removes the lines that are too low, too narrow or too lonely to be text. A page's only line always stays, and so
// does a lone letter that a wide space cut from the line it stands on.
void filterLines(AlphaPage& page);

}  // namespace pg::ocr::layout
