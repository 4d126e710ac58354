// Makes the tables of each character's usual neighbours from the phrase files and code tables in the same folder.
//
//     make-neighbours DIRECTORY

#include <algorithm>
#include <iostream>
#include <map>
#include <unordered_map>

#include "base/files.h"
#include "ocr/cjk/line/phrase_table_fb.h"
#include "ocr/core/code_page_tables.h"
#include "ocr/core/code_table_layout.h"
#include "ocr/lexicon/phrase_dictionary.h"

namespace pg::data {
namespace {

using ocr::Code;
using ocr::Language;
using ocr::cjk::CharacterSet;
using ocr::cjk::PhraseTableFB;

// Names the language whose phrases are read, the character set that its tables are filed under,
// and whether the table of leaders is written besides that of followers.
struct Recipe {
    Language language;
    CharacterSet set;
    bool has_front_table;
};

constexpr Recipe kRecipes[] = {{Language::ChineseTraditional, CharacterSet::Traditional, true},
                               {Language::ChineseSimplified, CharacterSet::Simplified, true},
                               {Language::Japanese, CharacterSet::Japanese, false},
                               {Language::Korean, CharacterSet::Korean, false}};

// For each character, how much evidence there is for each of its neighbours.
using Weights = std::map<Code, std::map<Code, double>>;

// Both hold the same pairs, keyed from either side. For the pair AB, followers has B under A, and
// leaders has A under B.
struct Neighbours {
    Weights leaders;
    Weights followers;
};

// Inverts the code table. If several cells hold the same character, emplace keeps the code of the
// first. The language must have a code table layout, as the pointer is followed unchecked.
std::unordered_map<char16_t, Code> codes_by_character(const ocr::CodePageTables& tables) {
    const ocr::CodeTableLayout& layout = *ocr::code_table_layout(tables.language());
    std::unordered_map<char16_t, Code> codes;
    for (int cell = 0; cell < layout.cell_count(); ++cell)
        codes.emplace(tables.toUnicode(layout.code_of(cell)), layout.code_of(cell));
    return codes;
}

// The phrase files hold no counts. But the phrases that begin with one character are listed commonest first, and a
// character that begins many is itself common, so Zipf's law gives a fair estimate.
Neighbours weigh_neighbours(const ocr::PhraseDictFile& file, const std::unordered_map<char16_t, Code>& codes) {
    Neighbours found;
    // The range runs from the first kana through the ideographs to the last Hangul syllable. A
    // character that begins no phrase leaves the list empty and adds nothing.
    for (char16_t first = u'ぁ'; first <= u'힣'; ++first) {
        std::vector<std::u16string> phrases;
        file.for_each_phrase(first, [&](const ocr::PhraseEntry& phrase) { phrases.push_back(phrase.text()); });
        for (std::size_t rank = 0; rank < phrases.size(); ++rank) {
            // With 6 phrases under one character, the first weighs 6/1 = 6 and the third 6/3 = 2.
            const double weight = static_cast<double>(phrases.size()) / static_cast<double>(rank + 1);
            // Every adjacent pair gets the phrase's full weight, so ABC supports both AB and BC. A
            // character without a code drops the pairs it belongs to, but the rest of the phrase
            // still counts.
            for (std::size_t i = 1; i < phrases[rank].size(); ++i) {
                const auto leader = codes.find(phrases[rank][i - 1]);
                const auto follower = codes.find(phrases[rank][i]);
                if (leader == codes.end() || follower == codes.end()) continue;
                found.followers[leader->second][follower->second] += weight;
                found.leaders[follower->second][leader->second] += weight;
            }
        }
    }
    return found;
}

PhraseTableFB::Lists commonest_first(const Weights& weights) {
    PhraseTableFB::Lists lists;
    for (const auto& [code, neighbours] : weights) {
        std::vector<std::pair<Code, double>> ranked(neighbours.begin(), neighbours.end());
        // Neighbours arrive in order of code, and the stable sort keeps that order among equal
        // weights, so the same input gives the same table.
        std::ranges::stable_sort(ranked, std::greater(), &std::pair<Code, double>::second);
        for (const auto& neighbour : ranked) lists[code].push_back(neighbour.first);
    }
    return lists;
}

// Both files must load before anything is written. The first failure is returned as it is.
Status make_tables(const std::filesystem::path& directory, const Recipe& recipe) {
    const auto tables = ocr::CodePageTables::load(directory, recipe.language);
    if (!tables) return fail(tables.error());
    const auto dictionary = ocr::PhraseDictionary::load(directory, recipe.language);
    if (!dictionary) return fail(dictionary.error());

    const Neighbours neighbours = weigh_neighbours(dictionary->phrases(), codes_by_character(*tables));
    const auto write = [&](PhraseTableFB::Side side, const Weights& weights) {
        return write_file(directory / PhraseTableFB::file_name(recipe.set, side),
                          PhraseTableFB::encode(recipe.set, commonest_first(weights)));
    };
    // The back table holds what follows a character, the front table what leads up to it. If the
    // back table cannot be written, the front one is not attempted.
    const Status written = write(PhraseTableFB::Side::Back, neighbours.followers);
    return written && recipe.has_front_table ? write(PhraseTableFB::Side::Front, neighbours.leaders) : written;
}

}  // namespace
}  // namespace pg::data

// Exits with 2 for wrong usage and 1 at the first language that fails. Later languages are then
// not tried, while tables already written stay in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-neighbours DIRECTORY\n";
        return 2;
    }
    for (const auto& recipe : pg::data::kRecipes) {
        if (const pg::Status made = pg::data::make_tables(argv[1], recipe); !made) {
            std::cerr << "make-neighbours: " << made.error().reason << '\n';
            return 1;
        }
    }
}
