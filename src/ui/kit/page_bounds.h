#pragma once

#include <QString>

namespace pg {

// How much of a page the rich-text view lays out within a second. Its layout slows with the text's length, with the
// count of elements and, steeply, with their nesting: thousands of nested tables overflow its stack.
struct PageBounds {
    qsizetype longest = 200'000;  // characters of markup and text
    int mostElements = 8'000;
    int deepest = 48;               // elements open at once
    int deepestTables = 8;          // tables open at once, which cost the layout far more than other elements
    qsizetype longestRun = 20'000;  // letters with no place between them to break a line, whose layout grows with
                                    // the square of their count
    qsizetype mostRead = 4 << 20;   // characters of the page read, whether kept or left out
};

struct BoundedPage {
    QString html;
    bool isCut = false;  // whether anything was left out
};

// The page as far as it keeps within `bounds`. A run of letters, digits and marks goes on across inline elements and
// ends at a space, a sign, a character of Chinese or Japanese, or an element that begins a block or a line. An element
// that would open too deep is left out with all that it holds but its text, and is not counted; at the first character,
// or the first element kept, past the others the page ends, its open elements closed. Nothing else of the markup
// changes. Any thread; time and memory grow with no more than `mostRead`.
BoundedPage boundedPage(const QString& html, const PageBounds& bounds = {});

}  // namespace pg
