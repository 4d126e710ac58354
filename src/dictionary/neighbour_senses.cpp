/*
 * Holds small rules about articles, object pronouns and infinitives for four Romance languages,
 * found by language identifier. For any other language both word tests answer false. Reordering a
 * translation's senses is separate: it looks at the English senses and needs no language.
 */
#include "dictionary/neighbour_senses.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace pg {
namespace {

struct Grammar {
    const char* language;
    QStringList articlesAndPronouns;
    QStringList infinitiveEndings;
};

const Grammar* grammarOf(const QString& language) {
    static const Grammar kGrammars[] = {
        {"MLS_French", {"le", "la", "les"}, {"er", "ir", "re"}},
        {"MLS_Spanish", {"la", "lo", "las", "los"}, {"ar", "er", "ir"}},
        {"MLS_Italian", {"la", "lo", "le", "li"}, {"are", "ere", "ire"}},
        {"MLS_Portuguese", {"a", "o", "as", "os"}, {"ar", "er", "ir"}},
    };
    // The pointer stays valid because the array is static; null means that the language has no
    // rules here.
    for (const Grammar& grammar : kGrammars)
        if (language == QLatin1String(grammar.language)) return &grammar;
    return nullptr;
}

bool isObjectPronoun(const QString& sense) {
    static const QStringList kPronouns = {"it", "him", "her", "them"};
    return kPronouns.contains(sense, Qt::CaseInsensitive);
}

}  // namespace

bool isArticleOrObjectPronoun(const QString& word, const QString& language) {
    const Grammar* grammar = grammarOf(language);
    return grammar && grammar->articlesAndPronouns.contains(word, Qt::CaseInsensitive);
}

// Judges the headword, not how the two words relate: it must differ from `word` and look like an
// infinitive.
bool isFormOfVerb(const QString& word, const QString& headword, const QString& language) {
    const Grammar* grammar = grammarOf(language);
    if (!grammar || headword.compare(word, Qt::CaseInsensitive) == 0) return false;
    return std::ranges::any_of(grammar->infinitiveEndings, [&](const QString& ending) {
        // At least two letters must stand before the ending: French "mer" fails for "er" (3 > 3),
        // "aimer" passes (5 > 3).
        return headword.size() > ending.size() + 1 && headword.endsWith(ending, Qt::CaseInsensitive);
    });
}

// Keeps the order within both groups: "the; it, her" becomes "it, her, the".
QString objectPronounSensesFirst(const QString& translation) {
    static const QRegularExpression separator("\\s*[,;]\\s*");
    const QStringList senses = translation.split(separator, Qt::SkipEmptyParts);
    QStringList pronouns, others;
    for (const QString& sense : senses) (isObjectPronoun(sense) ? pronouns : others).append(sense);
    if (pronouns.isEmpty()) return translation;
    return (pronouns + others).join(", ");
}

}  // namespace pg
