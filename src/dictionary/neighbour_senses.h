#pragma once

#include <QString>

namespace pg {

// The senses of a word that the word after it in print chooses between, where the rule is plain. French, Spanish,
// Italian and Portuguese write the article and the object pronoun alike ("la", "le", "lo", "a"): before a verb the
// word is the pronoun ("il la mange", he eats it), before anything else the article ("la maison").

// Whether the word, in any case, is one that is both the article and the object pronoun in the language.
bool isArticleOrObjectPronoun(const QString& word, const QString& language);

// Whether a word that the lookup found under `headword` is a form of a verb: the headword is an infinitive of the
// language and not the word itself ("mange" under "manger"; "porte" found as itself is the noun).
bool isFormOfVerb(const QString& word, const QString& headword, const QString& language);

// The translation with the senses that are English object pronouns ("it", "her") first, the others after them in
// their order; as it was when it has none.
QString objectPronounSensesFirst(const QString& translation);

}  // namespace pg
