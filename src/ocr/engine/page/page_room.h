#pragma once

#include <cstddef>
#include <span>

#include "ocr/engine/results.h"

namespace pg::ocr {

// The records that a page's answer may still take; a record is a block, a line or a character. A page is read whole
// or not at all, so a line that does not fit makes the page too large to read. A line that only reads again the ink of
// a line before it in its region is left out, and so takes no room, however little is left. One request's, on its
// thread.
class PageRoom {
public:
    enum class Verdict { Taken, ReadAgain, TooLarge };

    explicit PageRoom(std::size_t records) : left_(records) {}

    // Judges a line read after `earlier`, the lines taken before it in its region: the first line of a region also
    // takes the record of its block. A line taken takes its records.
    Verdict take(const PageLine& line, std::span<const PageLine> earlier);

    std::size_t left() const { return left_; }

private:
    std::size_t left_;
};

// A line that lies within a line read before it, each of its characters over one of that line's, is that line's ink
// read again: the dots of worn print that the layout strung into lines of their own, inside the digits that the first
// line's reading put together out of them.
bool is_read_again(const PageLine& line, std::span<const PageLine> earlier);

}  // namespace pg::ocr
