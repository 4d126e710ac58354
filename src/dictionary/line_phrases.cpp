#include "dictionary/line_phrases.h"

#include <algorithm>

namespace pg {
namespace {

constexpr qsizetype kLongestPhrase = 3;  // words; longer headwords are rare, and each length more costs lookups

// Letters, and the apostrophes and hyphens inside words ("l'homme", "e-mail").
bool isPartOfWord(const QString& line, qsizetype i) {
    const QChar c = line[i];
    if (c.isLetterOrNumber() || c.isMark()) return true;
    const bool joins = c == u'\'' || c == u'’' || c == u'-';
    return joins && i > 0 && i + 1 < line.size() && line[i - 1].isLetter() && line[i + 1].isLetter();
}

// What ends a phrase between two words: anything but spaces and quotation marks.
bool endsPhrase(QChar c) {
    return !c.isSpace() && c != u'"' && c != u'\'' && c != u'«' && c != u'»' && c != u'“' && c != u'”' && c != u'„';
}

struct Word {
    qsizetype start;
    QString text;
    int clause;  // words of one clause share the number
};

std::vector<Word> wordsOf(const QString& line) {
    std::vector<Word> words;
    int clause = 0;
    for (qsizetype i = 0; i < line.size();) {
        if (!isPartOfWord(line, i)) {
            if (endsPhrase(line[i])) ++clause;
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < line.size() && isPartOfWord(line, i)) ++i;
        words.push_back({start, line.mid(start, i - start), clause});
    }
    return words;
}

}  // namespace

std::vector<QStringList> phrasesAround(const QString& line, qsizetype at) {
    const std::vector<Word> words = wordsOf(line);
    const auto point = std::ranges::find(words, at, &Word::start);
    if (point == words.end()) return {};
    const qsizetype index = point - words.begin();
    std::vector<QStringList> phrases;
    for (qsizetype length = kLongestPhrase; length >= 2; --length)
        for (qsizetype first = index; first > index - length && first >= 0; --first) {
            const qsizetype end = first + length;
            if (end > std::ssize(words) || words[first].clause != words[end - 1].clause) continue;
            QStringList phrase;
            for (qsizetype i = first; i < end; ++i) phrase.append(words[i].text);
            phrases.push_back(phrase);
        }
    return phrases;
}

QString wordAfter(const QString& line, qsizetype at) {
    const std::vector<Word> words = wordsOf(line);
    const auto point = std::ranges::find(words, at, &Word::start);
    if (point == words.end() || point + 1 == words.end() || (point + 1)->clause != point->clause) return {};
    return (point + 1)->text;
}

qsizetype indexOfWordInLine(const QString& word, const QString& line) {
    for (const Word& candidate : wordsOf(line))
        if (candidate.text == word) return candidate.start;
    return -1;
}

}  // namespace pg
