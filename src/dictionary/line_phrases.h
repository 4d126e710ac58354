#pragma once

#include <QString>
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

// The word after the run of words `phrase` that holds the word beginning at index `at`, where nothing that ends a
// phrase stands between them; empty when there is none.
QString wordAfterPhrase(const QString& line, qsizetype at, const QStringList& phrase);

// Whether, in a language that writes its nouns with a capital, the last word of a phrase, in small letters, belongs to
// the noun after it rather than to the phrase: "Am nächsten Tag" (on the next day) holds no "am nächsten" (nearest).
bool isAdjectiveOfTheNounAfter(const QString& last, const QString& next, const QString& language);

// Where `word` stands in `line` as a whole word: the index of its first letter, or -1.
qsizetype indexOfWordInLine(const QString& word, const QString& line);

// A word of a phrase, with the short translation that it finds alone (empty where it finds none).
struct PhraseWord {
    QString text;
    QString translation;
};

// Whether a phrase that a dictionary lists, found in a line, is shown for the words that the line holds: where it
// means more than its words. Longer runs, and two words of substance, name a thing even where they are their words
// ("prix de consolation", "response time"); a run of two words of which one is a little word (`isLittleWord`), a
// conjunction, "not" or a helping verb is weighed:
// - its first sense is not one of its words' senses, nor their senses side by side in either order: "van de" as "of
//   the", "is not" as 不是, "a sinistra" as "left", "gebruikt worden" as "beused" are their words;
// - two little words, or one and a conjunction or "not", are no phrase: what such a pair means as an expression
//   ("на этом", after that; "if not", otherwise) a line seldom means by it;
// - with an article, the sense does not keep the article: "das Haus" as "the indoors" is the word with its article;
// - none of its first three senses is a sense of the other word, nor holds one in a gloss of three words or more,
//   nor, beside a conjunction, one of the conjunction's: "am nächsten" as "nearest", "na pewno" as "surely", "die
//   Zeit" as "the amount of time required..." and "aber auch" as "but then again" are no expressions of their own,
//   "al menos" as "at least" and "avant tout" as "above all" are.
// `fromEnglish` says that the words are English, whose senses are in another language.
bool isPhraseOfItsOwn(const QString& translation, const std::vector<PhraseWord>& words, bool fromEnglish);

// Whether the word is an article, a pronoun or a preposition: in English itself, in any other language by its first
// sense ("die" is "the", "al" "to the", "tym" "this").
bool isLittleWord(const PhraseWord& word, bool fromEnglish);

// Whether an English word or a sense is an article, a pronoun or a preposition, alone or before an article: "the",
// "it", "of", "at the".
bool isLittleEnglishWord(const QString& text);

}  // namespace pg
