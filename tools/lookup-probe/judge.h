#pragma once

#include <QHash>
#include <QJsonObject>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace pg {

// A word of the judged yardstick: drawn from running text, with the senses that a reader accepts where it stood.
struct JudgedWord {
    QString identifier;
    QString word;         // as it was printed
    QStringList accepts;  // each sense as a reader would put it, "value", "to be"
    QString sentence;     // the sentence it was printed in; empty where the file gives none
};

// Reads lines IDENTIFIER<TAB>WORD<TAB>SENSE|SENSE...[<TAB>SENTENCE[<TAB>anything else]], skipping blank lines and
// those that begin with '#'. Nothing when the file cannot be read or a line has fewer than three fields.
std::optional<std::vector<JudgedWord>> readJudgedWords(const QString& path, QString* why);

// Whether a meaning that the bubble shows is one of the senses, compared as a reader compares them: without case,
// remarks in brackets (also one that the first meaning's comma cut short; a sense that is nothing but a remark is
// what it says), the "to" of an English infinitive, an article before a noun ("the outside" is "outside") and the
// stops around them.
bool isAcceptedSense(const QString& meaning, const QStringList& accepts);

// The senses of a short translation in the order shown, as plain text: the pieces between its commas and
// semicolons. The first is the one the reader sees first.
QStringList sensesShown(const QString& translation);

// How many senses a reader takes in at a glance.
constexpr qsizetype kSensesAtAGlance = 3;

// What the bubble shows for a word: looked up alone, and looked up as read in its sentence.
struct Shown {
    QString alone;
    QString inLine;
};

// For each language in the order of the words, and then for all of them: the words, and the shares whose first
// sense shown is accepted ("right_first") and whose accepted sense is among the first three shown ("among_three"),
// for the word alone and in its line ("..._in_line"). `lookUp` gives the short translations of a word; each word
// that is not right first, alone or in its line, is handed to `missed`.
std::vector<QJsonObject> judge(const std::vector<JudgedWord>& words,
                               const std::function<Shown(const JudgedWord&)>& lookUp,
                               const std::function<void(const JudgedWord&, const Shown&)>& missed);

}  // namespace pg
