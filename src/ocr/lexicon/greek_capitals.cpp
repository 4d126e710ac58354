/*
 * Lowers a word of capitals and looks it up without a tonos, then with the tonos on one vowel
 * after another until a form is listed.
 */
#include "ocr/lexicon/greek_capitals.h"

#include <algorithm>
#include <string>
#include <utility>

#include "ocr/lexicon/letter_case.h"

namespace pg::ocr {
namespace {

constexpr char16_t kSigma = 0xF3;
constexpr char16_t kFinalSigma = 0xF2;

// αά εέ ηή ιί οό υύ ωώ ϊΐ ϋΰ
constexpr std::pair<char16_t, char16_t> kVowelsWithTonos[] = {{0xE1, 0xDC}, {0xE5, 0xDD}, {0xE7, 0xDE},
                                                              {0xE9, 0xDF}, {0xEF, 0xFC}, {0xF5, 0xFD},
                                                              {0xF9, 0xFE}, {0xFA, 0xC0}, {0xFB, 0xE0}};

// Α to Ϋ
bool is_capital_without_tonos(char16_t code) {
    // Capitals that carry a tonos lie outside this range, so a word that shows one is refused.
    return code >= 0xC1 && code <= 0xDB;
}

}  // namespace

bool is_listed_greek_in_capitals(const WordListFile& words, std::u16string_view word) {
    if (word.empty() || !std::ranges::all_of(word, is_capital_without_tonos)) return false;
    std::u16string form = LetterCase::of_engine(Language::Greek).to_lower(word);
    if (form.back() == kSigma) form.back() = kFinalSigma;
    if (words.lookup(form) == Lookup::Found) return true;

    for (char16_t& letter : form) {
        for (const auto& [plain, stressed] : kVowelsWithTonos) {
            if (letter != plain) continue;
            letter = stressed;
            if (words.lookup(form) == Lookup::Found) return true;
            // The plain vowel goes back before the next is tried, so no form has two accents:
            // ΚΑΛΟΣ is looked up as καλος, κάλος and καλός.
            letter = plain;
        }
    }
    return false;
}

}  // namespace pg::ocr
