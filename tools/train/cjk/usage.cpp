/*
 * Turns word lists into character ranks, with 0 for the commonest. Each list of the requested set
 * is reduced to shares that sum to one, the shares of several lists are added, and sorting the
 * totals gives the ranks. A list that cannot be read fails the whole call.
 */
#include "tools/train/cjk/usage.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

#include "base/files.h"

namespace pg::train::cjk {
namespace {

using ocr::cjk::CharacterSet;

struct WordList {
    CharacterSet set;
    const char* path;
    const char* encoding;
    double (*weight_of)(const std::string& line);
};

// The added 1 lets a word with a count of 0 still weigh something: "word 250 n" weighs 251.
double by_count(const std::string& line) {
    const std::size_t digits = line.find_first_of("0123456789");
    return digits == line.npos ? 1 : 1 + std::atof(line.c_str() + digits);
}
double by_common_mark(const std::string& line) {
    return line.find("/(P)/") == line.npos ? 1 : 30;
}
double evenly(const std::string&) {
    return 1;
}

constexpr WordList kWordLists[] = {
    {CharacterSet::Traditional, "/usr/share/rime-data/essay.txt", "UTF-8", by_count},
    {CharacterSet::Simplified, "/usr/lib/python3/dist-packages/jieba/dict.txt", "UTF-8", by_count},
    {CharacterSet::Japanese, "/usr/share/edict/edict", "EUC-JP", by_common_mark},
    {CharacterSet::Korean, "/usr/share/hunspell/ko.dic", "UTF-8", evenly},
    {CharacterSet::Korean, "/usr/share/hunspell/ko.aff", "UTF-8", evenly},
};

// Pairs of the form that the traditional list prefers and the form that Taiwan prints.
constexpr std::u32string_view kTaiwanForms = U"爲為裏裡衆眾着著綫線峯峰羣群啓啟僞偽牀床麪麵污汙泄洩喫吃脣唇祕秘鉢缽";

// Covers Han characters and Hangul syllables but not kana; stopping below 0xD800 leaves out the
// halves of surrogate pairs.
bool is_ranked(char32_t character) {
    return character >= 0x4E00 && character < 0xD800;
}

// Adds each character's share of the list.
Status add_shares(const WordList& list, std::map<char32_t, double>& shares) {
    const auto text = read_file(list.path);
    if (!text) return fail(text.error());
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* composer = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return fail("UsageRanks", kOperationFailed, "Unicode's composition tables are missing");

    std::vector<double> counts(0x10000);
    double total = 0;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        const double weight = list.weight_of(line);
        // Composing matters for Korean: separate jamo lie below 0x4E00 and would be skipped, while
        // the syllable they form is counted.
        const icu::UnicodeString units = composer->normalize(icu::UnicodeString(line.c_str(), list.encoding), status);
        for (int i = 0; i < units.length(); ++i) {
            if (!is_ranked(units[i])) continue;
            counts[units[i]] += weight;
            total += weight;
        }
    }
    // Dividing by the list's own total lets a short list weigh as much as a long one. A positive
    // count also means that the total is not zero.
    for (char32_t character = 0; character < counts.size(); ++character)
        if (counts[character] > 0) shares[character] += counts[character] / total;
    return {};
}

}  // namespace

Result<UsageRanks> UsageRanks::read(CharacterSet set) {
    std::map<char32_t, double> shares;
    for (const WordList& list : kWordLists) {
        if (list.set != set) continue;
        if (const Status added = add_shares(list, shares); !added) return fail(added.error());
    }
    // With 爲 at 0.002 and 為 at 0.001, 為 rises to 0.003 and 爲 keeps its 0.002.
    if (set == CharacterSet::Traditional)
        for (std::size_t i = 0; i < kTaiwanForms.size(); i += 2) shares[kTaiwanForms[i + 1]] += shares[kTaiwanForms[i]];

    std::vector<std::pair<char32_t, double>> order(shares.begin(), shares.end());
    // The map yields characters by code point and the sort is stable, so equal shares rank by code
    // point, the same on every run.
    std::ranges::stable_sort(order, std::greater(), &std::pair<char32_t, double>::second);
    UsageRanks usage;
    for (const auto& [character, share] : order) usage.ranks_.emplace(character, static_cast<int>(usage.ranks_.size()));
    return usage;
}

}  // namespace pg::train::cjk
