/*
 * Scores dictionary lookups against a file of words with their accepted senses. readJudgedWords
 * loads the file, and judge looks up each word alone and in its line, splits both answers into
 * senses and compares these in a simplified form. The results are tallied by identifier and
 * returned as one JSON object for each, then one for all words together.
 */
#include "judge.h"

#include <QFile>
#include <QRegularExpression>
#include <array>

namespace pg {
namespace {

// Reduces a sense to its bare words, so that wording and punctuation do not decide a match.
// "(informal) To run!" loses its aside, then the exclamation mark, then "to ", and leaves "run".
// The ends are trimmed before the prefixes, because "to " and the article are matched at the very
// start.
QString plainSense(const QString& sense) {
    static const QRegularExpression asides(R"(\([^()]*\)|\[[^\[\]]*\]|（[^（）]*）)");
    static const QRegularExpression unclosed(R"(\([^)]*$)");  // an aside that a comma inside it cut short
    static const QRegularExpression article(R"(^(?:a|an|the) (?=\S))");
    static const QRegularExpression ends(R"(^[\s.,;:!?"'“”«»]+|[\s.,;:!?"'“”«»]+$)");
    QString plain = sense.toLower();
    plain.remove(asides).remove(unclosed);
    plain = plain.simplified().remove(ends);
    // A sense that is nothing but a remark is what the remark says: "(possessive particle)".
    if (plain.isEmpty())
        plain = sense.toLower().remove(QRegularExpression(R"([()\[\]（）])")).simplified().remove(ends);
    if (plain.startsWith("to ")) plain.remove(0, 3);
    plain.remove(article);
    return plain;
}

// Right first, and among the first three, of one way of looking the word up.
std::pair<bool, bool> grade(const QString& translation, const QStringList& accepts) {
    const QStringList senses = sensesShown(translation);
    const bool first = !senses.isEmpty() && isAcceptedSense(senses.front(), accepts);
    const bool amongThree = std::ranges::any_of(senses.mid(0, kSensesAtAGlance),
                                                [&](const QString& sense) { return isAcceptedSense(sense, accepts); });
    return {first, amongThree};
}

// The order is shared with the array that judge fills for each word: alone first, then in line. A
// change here needs the same change there.
constexpr std::array<const char*, 4> kShares = {"right_first", "among_three", "right_first_in_line",
                                                "among_three_in_line"};

struct Tally {
    int words = 0;
    std::array<int, kShares.size()> right{};

    void add(const Tally& other) {
        words += other.words;
        for (std::size_t i = 0; i < right.size(); ++i) right[i] += other.right[i];
    }

    QJsonObject line(const QString& language) const {
        QJsonObject line{{"language", language}, {"words", words}};
        // Without any words the shares are 0, which avoids dividing by zero.
        for (std::size_t i = 0; i < kShares.size(); ++i)
            line.insert(kShares[i], words ? double(right[i]) / words : 0.0);
        return line;
    }
};

}  // namespace

// One bad row refuses the whole file, with the reason in why, which must not be null.
std::optional<std::vector<JudgedWord>> readJudgedWords(const QString& path, QString* why) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = QString("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    std::vector<JudgedWord> words;
    int number = 0;
    for (const QByteArray& row : file.readAll().split('\n')) {
        // Blank lines and remarks are numbered too, so that the number in a message matches the
        // line in the file.
        ++number;
        const QString line = QString::fromUtf8(row).trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList fields = line.split('\t');
        if (fields.size() < 3 || fields[1].isEmpty() || fields[2].isEmpty()) {
            *why = QString("%1:%2: expected IDENTIFIER, WORD and SENSES").arg(path).arg(number);
            return std::nullopt;
        }
        // A third field of "run|jog" gives two accepted senses. The fourth field is optional, and
        // value() answers an empty string when it is absent.
        words.push_back({fields[0], fields[1], fields[2].split('|', Qt::SkipEmptyParts), fields.value(3).trimmed()});
    }
    return words;
}

bool isAcceptedSense(const QString& meaning, const QStringList& accepts) {
    const QString shown = plainSense(meaning);
    // A sense that reduces to nothing is refused; otherwise it would match an accepted sense that
    // also reduces to nothing.
    return !shown.isEmpty() && std::ranges::any_of(accepts, [&](const QString& s) { return plainSense(s) == shown; });
}

QStringList sensesShown(const QString& translation) {
    static const QRegularExpression separator("[,;；，]");
    QStringList senses;
    // Empty pieces are dropped, so "run, ; jog" gives two senses and a stray separator does not
    // use up one of the first places.
    for (const QString& piece : translation.split(separator))
        if (const QString sense = piece.trimmed(); !sense.isEmpty()) senses.append(sense);
    return senses;
}

std::vector<QJsonObject> judge(const std::vector<JudgedWord>& words,
                               const std::function<Shown(const JudgedWord&)>& lookUp,
                               const std::function<void(const JudgedWord&, const Shown&)>& missed) {
    QStringList languages;
    QHash<QString, Tally> tally;
    for (const JudgedWord& word : words) {
        // This test must precede the tally[...] below, which creates the entry. The separate list
        // keeps the languages in order of first appearance, which the hash does not.
        if (!tally.contains(word.identifier)) languages.append(word.identifier);
        const Shown shown = lookUp(word);
        const auto [first, amongThree] = grade(shown.alone, word.accepts);
        const auto [firstInLine, amongThreeInLine] = grade(shown.inLine, word.accepts);
        // A word is reported when either lookup fails to put a right sense first, even if one
        // follows among the next.
        if (!first || !firstInLine) missed(word, shown);
        Tally& language = tally[word.identifier];
        language.add({1, {first, amongThree, firstInLine, amongThreeInLine}});
    }
    std::vector<QJsonObject> lines;
    Tally all;
    for (const QString& language : languages) {
        // Sums the counts rather than averaging the shares, so a language with more words weighs
        // more in the last line.
        all.add(tally[language]);
        lines.push_back(tally[language].line(language));
    }
    lines.push_back(all.line("all"));
    return lines;
}

}  // namespace pg
