#include "judge.h"

#include <QFile>
#include <QRegularExpression>

namespace pg {
namespace {

QString plainSense(const QString& sense) {
    static const QRegularExpression asides(R"(\([^()]*\)|\[[^\[\]]*\]|（[^（）]*）)");
    static const QRegularExpression unclosed(R"(\([^)]*$)");  // an aside that a comma inside it cut short
    static const QRegularExpression article(R"(^(?:a|an|the) (?=\S))");
    static const QRegularExpression ends(R"(^[\s.,;:!?"'“”«»]+|[\s.,;:!?"'“”«»]+$)");
    QString plain = sense.toLower();
    plain.remove(asides).remove(unclosed);
    plain = plain.simplified().remove(ends);
    if (plain.startsWith("to ")) plain.remove(0, 3);
    plain.remove(article);
    return plain;
}

}  // namespace

std::optional<std::vector<JudgedWord>> readJudgedWords(const QString& path, QString* why) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = QString("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    std::vector<JudgedWord> words;
    int number = 0;
    for (const QByteArray& row : file.readAll().split('\n')) {
        ++number;
        const QString line = QString::fromUtf8(row).trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList fields = line.split('\t');
        if (fields.size() < 3 || fields[1].isEmpty() || fields[2].isEmpty()) {
            *why = QString("%1:%2: expected IDENTIFIER, WORD and SENSES").arg(path).arg(number);
            return std::nullopt;
        }
        words.push_back({fields[0], fields[1], fields[2].split('|', Qt::SkipEmptyParts)});
    }
    return words;
}

bool isAcceptedSense(const QString& meaning, const QStringList& accepts) {
    const QString shown = plainSense(meaning);
    return !shown.isEmpty() && std::ranges::any_of(accepts, [&](const QString& s) { return plainSense(s) == shown; });
}

std::vector<QJsonObject> judge(const std::vector<JudgedWord>& words,
                               const std::function<QString(const QString&, const QString&)>& firstMeaning,
                               const std::function<void(const JudgedWord&, const QString&)>& missed) {
    QStringList languages;
    QHash<QString, std::pair<int, int>> tally;  // words, right first
    for (const JudgedWord& word : words) {
        if (!tally.contains(word.identifier)) languages.append(word.identifier);
        const QString shown = firstMeaning(word.identifier, word.word);
        const bool right = isAcceptedSense(shown, word.accepts);
        if (!right) missed(word, shown);
        auto& [count, found] = tally[word.identifier];
        ++count;
        found += right;
    }
    std::vector<QJsonObject> lines;
    int all = 0, allRight = 0;
    for (const QString& language : languages) {
        const auto [count, right] = tally[language];
        all += count;
        allRight += right;
        lines.push_back({{"language", language}, {"words", count}, {"right_first", double(right) / count}});
    }
    lines.push_back({{"language", "all"}, {"words", all}, {"right_first", all ? double(allRight) / all : 0.0}});
    return lines;
}

}  // namespace pg
