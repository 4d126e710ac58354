#include "dictionary/line_phrases.h"

#include <QRegularExpression>
#include <QSet>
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

// How many of a phrase's senses, from the first, must hold none of its words' senses to make it an expression of its
// own: those that the bubble shows at a glance.
constexpr qsizetype kSensesOfItsOwn = 3;

// The senses of a short translation, in their order.
QStringList sensesOf(const QString& translation) {
    static const QRegularExpression separator("\\s*[,;；，]\\s*");
    return translation.split(separator, Qt::SkipEmptyParts);
}

// A sense as plain words for comparing: small letters, without remarks in brackets or an English infinitive's "to"
// (the preposition before an article stays: "to the").
QString plainSense(const QString& sense) {
    static const QRegularExpression asides(R"(\([^()]*\)|\[[^\[\]]*\]|（[^（）]*）)");
    static const QRegularExpression infinitive(R"(^to (?!(?:the|a|an)(?: |$)))");
    return sense.toLower().remove(asides).simplified().remove(infinitive);
}

// Without spaces, hyphens and stops, so that "be used", "beused" and "be-used" compare alike, and senses in a
// script without spaces join as its words do (不 and 是 make 不是).
QString joinedLetters(const QString& sense) {
    QString letters;
    for (const QChar c : sense)
        if (c.isLetterOrNumber()) letters += c;
    return letters;
}

// Whether `text`, from `from` on, is made wholly of senses of distinct words, each from the words that `unused` has
// a bit for; the English articles, which a sense puts in or leaves out at will, go free. A plural "s" after a word's
// sense, or missing from its end, makes no difference ("synonym dictionary" of "synonyms").
bool isMadeOf(const QString& text, qsizetype from, unsigned unused, const std::vector<QStringList>& senses,
              bool usedAny) {
    if (from == text.size()) return usedAny;
    static const QStringList kArticles = {"the", "a", "an"};
    const auto follows = [&](const QString& piece) {
        return !piece.isEmpty() && QStringView(text).mid(from).startsWith(piece);
    };
    const auto rest = [&](qsizetype length, unsigned left, bool used) {
        if (isMadeOf(text, from + length, left, senses, used)) return true;
        return from + length < text.size() && text[from + length] == u's' &&
               isMadeOf(text, from + length + 1, left, senses, used);
    };
    for (const QString& article : kArticles)
        if (follows(article) && isMadeOf(text, from + article.size(), unused, senses, usedAny)) return true;
    for (std::size_t word = 0; word < senses.size(); ++word) {
        if (!(unused & (1u << word))) continue;
        for (const QString& sense : senses[word]) {
            const unsigned left = unused & ~(1u << word);
            if (follows(sense) && rest(sense.size(), left, true)) return true;
            // and a plural sense without its "s" ("synonym" of "synonyms")
            const QString singular = sense.endsWith(u's') ? sense.chopped(1) : QString();
            if (singular.size() > 1 && follows(singular) && rest(singular.size(), left, true)) return true;
        }
    }
    return false;
}

// Whether `sense` holds `part` as whole words; `part` empty holds nowhere.
bool holdsWords(const QString& sense, const QString& part) {
    if (part.isEmpty()) return false;
    const QStringList words = sense.split(u' ', Qt::SkipEmptyParts);
    const QStringList parts = part.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + parts.size() <= words.size(); ++i)
        if (words.mid(i, parts.size()) == parts) return true;
    return false;
}

}  // namespace

bool isLittleEnglishWord(const QString& text) {
    static const QSet<QString> kLittle = {
        // articles
        "the", "a", "an",
        // pronouns
        "i", "me", "my", "mine", "you", "your", "yours", "he", "him", "his", "she", "her", "hers", "it", "its", "we",
        "us", "our", "ours", "they", "them", "their", "theirs", "this", "that", "these", "those", "who", "whom",
        "whose", "which", "what", "myself", "yourself", "himself", "herself", "itself", "ourselves", "themselves",
        "oneself", "one", "there", "same",
        // prepositions
        "of", "in", "on", "at", "to", "for", "with", "from", "by", "about", "into", "onto", "upon", "over", "under",
        "above", "below", "between", "among", "through", "during", "before", "after", "against", "without", "within",
        "towards", "toward", "across", "along", "around", "behind", "beside", "near", "since", "until", "till", "via",
        "per", "off", "inside", "outside", "beyond", "despite", "except"};
    static const QSet<QString> kArticles = {"the", "a", "an"};
    const QStringList words = plainSense(text).split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty() || words.size() > 2 || !kLittle.contains(words.front())) return false;
    return words.size() == 1 || kArticles.contains(words.back());
}

bool isLittleWord(const PhraseWord& word, bool fromEnglish) {
    return isLittleEnglishWord(fromEnglish ? word.text : sensesOf(word.translation).value(0));
}

bool isPhraseOfItsOwn(const QString& translation, const std::vector<PhraseWord>& words, bool fromEnglish) {
    const QStringList senses = sensesOf(translation);
    if (senses.isEmpty() || words.empty()) return false;
    // Longer runs that a dictionary lists are names of things ("pomme de terre", "prix de consolation") even where
    // their senses are their words' ("consolation prize"), and so are two words of substance ("response time").
    if (words.size() != 2) return true;
    std::vector<QStringList> wordSenses;
    for (const PhraseWord& word : words) {
        QStringList plain;
        for (const QString& sense : sensesOf(word.translation)) plain.append(plainSense(sense));
        wordSenses.push_back(plain);
    }
    const auto firstSense = [&](std::size_t i) {
        return fromEnglish ? words[i].text.toLower() : wordSenses[i].value(0);
    };
    const bool little[] = {isLittleWord(words[0], fromEnglish), isLittleWord(words[1], fromEnglish)};
    const auto isLinking = [&](std::size_t i) {
        static const QSet<QString> kLinking = {"and", "or", "but", "if", "when", "as", "than", "not", "nor"};
        return little[i] || kLinking.contains(firstSense(i));
    };
    const auto isHelping = [&](std::size_t i) {
        static const QSet<QString> kHelping = {"be",  "is",    "are",  "was",   "were",  "been",   "become", "have",
                                               "has", "had",   "will", "would", "shall", "should", "can",    "could",
                                               "may", "might", "must", "do",    "does",  "did"};
        return isLinking(i) || kHelping.contains(firstSense(i));
    };
    if (!isHelping(0) && !isHelping(1)) return true;
    // The first sense, made of its words' senses.
    std::vector<QStringList> joined;
    for (const QStringList& plain : wordSenses) {
        QStringList letters;
        for (const QString& sense : plain) letters.append(joinedLetters(sense));
        joined.push_back(letters);
    }
    const QString first = plainSense(senses.front());
    if (isMadeOf(joinedLetters(first), 0, 0b11, joined, false)) return false;
    // Two little words, or one and a conjunction or "not".
    if (isLinking(0) && isLinking(1)) return false;
    if (!isLinking(0) && !isLinking(1)) return true;
    // A word with its article, where the sense keeps the article, is the word with its article: what a dictionary
    // files under "das Haus" is an English gloss of it turned round ("the indoors"), not an expression.
    for (std::size_t i = 0; i < words.size(); ++i) {
        static const QSet<QString> kArticles = {"the", "a", "an"};
        if (little[i] && kArticles.contains(firstSense(i)) && first.startsWith(firstSense(i) + ' ')) return false;
    }
    // The little word's own senses stand in many an expression ("at least" of "al menos"); the other word's say
    // that the phrase means what it does where one of the first senses is one of them ("na pewno" as "surely"), or
    // holds one in a gloss of three words or more ("die Zeit" as "the amount of time required..."); so do a
    // conjunction's ("aber auch" as "but then again" is "but"). An expression in two words may well hold one:
    // "avant tout" is "above all".
    constexpr qsizetype kWordsOfAGloss = 3;
    for (const QString& shown : senses.mid(0, kSensesOfItsOwn)) {
        const QString sense = plainSense(shown);
        const bool gloss = fromEnglish || sense.count(u' ') + 1 >= kWordsOfAGloss;
        for (std::size_t i = 0; i < words.size(); ++i)
            if (!little[i])
                for (const QString& part : wordSenses[i]) {
                    if (part.isEmpty()) continue;
                    if (sense == part) return false;
                    if (gloss && (fromEnglish ? sense.contains(part) : holdsWords(sense, part))) return false;
                }
    }
    return true;
}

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

QString wordAfterPhrase(const QString& line, qsizetype at, const QStringList& phrase) {
    const std::vector<Word> words = wordsOf(line);
    const auto point = std::ranges::find(words, at, &Word::start);
    if (point == words.end() || phrase.isEmpty()) return {};
    const qsizetype index = point - words.begin();
    for (qsizetype first = std::max<qsizetype>(0, index - phrase.size() + 1); first <= index; ++first) {
        const qsizetype end = first + phrase.size();
        if (end > std::ssize(words)) break;
        bool same = true;
        for (qsizetype i = 0; i < phrase.size() && same; ++i) same = words[first + i].text == phrase[i];
        if (!same) continue;
        if (end == std::ssize(words) || words[end].clause != words[end - 1].clause) return {};
        return words[end].text;
    }
    return {};
}

bool isAdjectiveOfTheNounAfter(const QString& last, const QString& next, const QString& language) {
    return language == QLatin1String("MLS_German") && !last.isEmpty() && last.front().isLower() && !next.isEmpty() &&
           next.front().isUpper();
}

qsizetype indexOfWordInLine(const QString& word, const QString& line) {
    for (const Word& candidate : wordsOf(line))
        if (candidate.text == word) return candidate.start;
    return -1;
}

}  // namespace pg
