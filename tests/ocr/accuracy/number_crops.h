#pragma once

#include <QImage>
#include <QString>
#include <string_view>

#include "tests/support/print.h"
#include "tools/render/random.h"

// Pictures of printed numbers, each alone in a picture as a reader crops it out of a page, the same for the same seed.
// A number has one to seven digits and is written as its language prints it: thousands set apart by a space, a comma
// or a point, a decimal comma or point, round figures, and short lists of numbers after commas. The crop is tight or
// keeps a margin of paper, and the print is clean or worn as one of the kinds of real print.
namespace pg::test {

struct NumberCrop {
    QImage picture;
    QString text;
    const char* identifier = "";  // the language that it is read in, such as MLS_English
    const char* typeface = "";    // the name of its face, to tell the misses apart
    bool tight = false;
    std::string_view wear;  // the kind of print, as real_print.h names it
};

// The crop'th picture of the set; crops take the faces in turn.
NumberCrop generate_number_crop(int crop, render::Random& random);

}  // namespace pg::test
