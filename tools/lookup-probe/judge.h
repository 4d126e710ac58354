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
};

// Reads lines IDENTIFIER<TAB>WORD<TAB>SENSE|SENSE...[<TAB>anything else], skipping blank lines and those that begin
// with '#'. Nothing when the file cannot be read or a line has fewer than three fields.
std::optional<std::vector<JudgedWord>> readJudgedWords(const QString& path, QString* why);

// Whether a meaning that the bubble shows is one of the senses, compared as a reader compares them: without case,
// remarks in brackets (also one that the first meaning's comma cut short), the "to" of an English infinitive, an
// article before a noun ("the outside" is "outside") and the stops around them.
bool isAcceptedSense(const QString& meaning, const QStringList& accepts);

// For each language in the order of the file, and then for all of them, the words and the share whose first meaning
// is accepted. `firstMeaning` answers a word as the camera's bubble would. Each miss is handed to `missed`.
std::vector<QJsonObject> judge(
    const std::vector<JudgedWord>& words,
    const std::function<QString(const QString& identifier, const QString& word)>& firstMeaning,
    const std::function<void(const JudgedWord&, const QString& shown)>& missed);

}  // namespace pg
