#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace pg {

// What the distribution's Finnish morphology makes of a word: Finnish piles case endings, possessive suffixes and
// clitics onto its words and joins them into compounds far past what any table of forms could list.
struct FinnishReading {
    QString baseForm;   // the word in its dictionary form: "kirjoittaa" of "kirjoitti", "keinolempi" of "Keinolemmen"
    QStringList parts;  // the words of a compound, each as a dictionary lists it ("keino", "lempi"); one for a simple
                        // word, a derivation's suffix staying with the word it makes ("ehtoinen", not "ehto", "inen")
    QString verb;       // of a participle, which dictionaries list under its verb: "kuulla" of "kuullut"
};

// The readings of a word, those of the fewest parts first (the simple "vankila", prison, of "vankilasta" before the
// chance compound "vanki" + "lapsi"), each reading once. Nothing for a word that the morphology does not know, or
// where its data is not installed. Any thread may call it; the morphology is loaded on the first call.
std::vector<FinnishReading> finnishReadings(const QString& word);

}  // namespace pg
