#pragma once

#include <QString>
#include <vector>

#include "dictionary/offline/quillon/dict_files.h"

// Packs Quillon dictionaries, with a mark table and a style sheet of our own:
//
//     ~A headword        ~C part of speech    ~I ~H ~J definitions    ~E example    ~M ~N phonetics (KK, DJ)
//     ~O inflections     ~Y derivatives       ~* synonyms             ~B heading    ~T table row
//     ~b..~b emphasis    ~q..~q literal text  ~p..~p hidden           ~n..~n the number of a note
namespace pg::test {

struct QuillonEntry {
    static constexpr std::uint8_t kPlain = 0x7F;

    QString headword;
    QString body;             // lines that end with "\n"
    std::uint8_t family = 0;  // 0 and 2 are coded, each with its own trees
};

enum class QuillonTags { Version1, WithTables };

// Writes the index, the records, the trees, the tag file and the style sheet of one direction.
void writeQuillonDictionary(const QString& package, quillon::DictID id, std::vector<QuillonEntry> entries,
                            QuillonTags tags = QuillonTags::Version1);

}  // namespace pg::test
