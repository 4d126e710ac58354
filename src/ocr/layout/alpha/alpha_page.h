#pragma once

#include <deque>
#include <list>
#include <utility>
#include <vector>

#include "ocr/core/dib_image.h"
#include "ocr/core/labelling_cache.h"
#include "ocr/core/language.h"
#include "ocr/layout/layout_geometry.h"

// The working records of the alphabetic layout. Unlike the layout tree, they count rows from the top of the page.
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
    bool marks_stand_apart() const { return profile_of(language).marks_apart; }
    // In Arabic and Hindi a component is a word or most of one, with its marks standing loose.
    bool is_joined_script() const { return profile_of(language).joined_letters; }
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

}  // namespace pg::ocr::layout
