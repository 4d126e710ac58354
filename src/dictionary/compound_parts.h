#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace pg {

// The words that a compound is made of, for the languages that write compounds as one word and whose dictionaries
// list only some of them: Dutch, German, Swedish, Danish, Norwegian and Finnish. "bestandsnaam" is "bestand" and
// "naam", joined by a linking "s".
struct CompoundPart {
    QString headword;     // as the dictionary lists it
    QString translation;  // its whole translation
};

// What a dictionary has for one part, as it stands or, when `inflected` (only the last part may be), as one of its
// forms ("bestandsnamen" ends in "namen", of "naam"). Nothing for a miss.
using CompoundPartFinder = std::function<std::optional<CompoundPart>(const QString& part, bool inflected)>;

// Whether the language writes compounds as one word.
bool writesCompoundsAsOneWord(const QString& language);

// The two or three parts of a word, each of which `find` answers: two if it splits so, with the last part as long as
// it can be, and the linking letters of the language taken off or put back where a part before the last needs them.
// A prefix that makes verbs is no part, nor is an ending that makes adjectives or nouns the last. Nothing when the
// word does not split so, or the language is not one of those above. The word is in any case, and may stand between
// quotation marks or before a stop; a word with other signs in it ("E-Mail-Adresse") is not split.
std::vector<CompoundPart> compoundParts(const QString& printed, const QString& language,
                                        const CompoundPartFinder& find);

// The parts' first meanings, as the bubble shows a meaning: "configuration + file".
QString meaningOfParts(const std::vector<CompoundPart>& parts);
// The parts' headwords, in the same way: "configuratie + bestand".
QString headwordOfParts(const std::vector<CompoundPart>& parts);

}  // namespace pg
