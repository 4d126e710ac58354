#pragma once

#include <QFont>
#include <QStringList>

// Which installed faces draw the interface's text. Every script that the program reads or shows has a face that covers
// it and shapes it: the desktop's own choice for a script may be a face that holds its letters but cannot join them,
// or puts their marks on dotted circles. Chinese, Japanese and Korean each have a face of their own, since a character
// that they share takes a different form in each.
//
// A character is drawn in the first face of the list that has it; the desktop's fallbacks come only after all of
// these. A face that is not installed is passed over. For the main thread, as fonts are.
namespace pg::faces {

// The faces for text in these languages, given as tags such as "ja", "zh-TW" or "hi". The Han face of the first
// language that writes Han leads, and then draws the Latin letters too; else the interface's Latin face leads. A face
// for each other script follows, and then the other Han faces, that of the desktop's language first; a Han face that
// does not lead may be drawn in the forms of another, so text of no known language takes the desktop's forms at best.
QStringList familiesForLanguages(const QStringList& languageTags);

// The font with the faces of those languages; its size, weight and everything else stay as they are.
QFont inLanguages(QFont font, const QStringList& languageTags);

}  // namespace pg::faces
