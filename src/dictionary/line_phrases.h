#pragma once

#include <QStringList>
#include <vector>

namespace pg {

// The phrases that a word read in a line may belong to, which dictionaries list as headwords of their own: French
// "en même temps", Portuguese "por sua vez". Each is a list of the line's words, in order.
//
// They are the runs of two or three words that hold the word beginning at index `at` of `line`, longest first, and
// of one length first the run that begins with that word, then those that begin before it. A run never crosses a
// stop, a comma or a bracket, which end a phrase in print. Nothing when `at` is not the first letter of a word, or
// no other word stands beside it, as in a line of a script that sets no spaces between words.
std::vector<QStringList> phrasesAround(const QString& line, qsizetype at);

// The word after the one that begins at index `at`, where nothing that ends a phrase stands between them; empty
// when there is none.
QString wordAfter(const QString& line, qsizetype at);

// Where `word` stands in `line` as a whole word: the index of its first letter, or -1.
qsizetype indexOfWordInLine(const QString& word, const QString& line);

}  // namespace pg
