#pragma once

#include <QString>
#include <vector>

#include "dictionary/offline/meridex/headword_files.h"

// Packs Meridex dictionaries.
namespace pg::test {

struct MeridexEntry {
    enum class Slot { Whole, WithoutPrefix, Indirect };

    QString headword;
    QString phonetic;
    QString body;
    Slot slot = Slot::Whole;
};

// Writes "ecdict.*" or "cedict.*".
void writeMeridexDictionary(const QString& package, meridex::Direction direction, std::vector<MeridexEntry> entries);

struct JapaneseEntry {
    struct Sense {
        QString explanation;
        std::vector<int> labels = {};  // 1 is "名", 2 "動" and 3 "b"
    };

    QString headword;
    QString reading;  // a Chinese headword has none
    std::vector<Sense> senses;
    int type = 0;
};

// Writes "jpdict.idx".
void writeMeridexJapanese(const QString& package, const std::vector<JapaneseEntry>& japanese,
                          const std::vector<JapaneseEntry>& chinese);

}  // namespace pg::test
