/*
 * Builds the case tables of the code pages at compile time and picks one for a language. Each
 * table starts with every code as its own partner; chained builder calls then overwrite entries,
 * so a later call wins over an earlier one. Codes below 256 are answered from the arrays, and
 * higher ones go to the two wide functions, which change Vietnamese letters only.
 */
#include "ocr/lexicon/letter_case.h"

namespace pg::ocr {

// Stands outside the unnamed namespace because LetterCase names pg::ocr::LetterCaseBuilder as its
// friend; inside it, this would be another class without access to the tables.
class LetterCaseBuilder {
public:
    constexpr LetterCaseBuilder() {
        for (int code = 0; code < LetterCase::kPageSize; ++code) {
            // The arrays start as zeros, so without this a code that has no partner would turn
            // into 0 instead of staying as it is.
            table_.lower_[code] = table_.upper_[code] = static_cast<std::uint8_t>(code);
        }
        range('A', 'Z', 'a');
    }

    // Overwrites just the two entries it names; older entries and flags stay. Turkish relies on
    // this: the Latin page pairs 'I' with 'i' and 0xDD with 0xFD, and its two later pairs cross
    // them, so 'I' goes with 0xFD and 0xDD with 'i'.
    constexpr LetterCaseBuilder& pair(int capital, int small) {
        table_.lower_[capital] = static_cast<std::uint8_t>(small);
        table_.upper_[small] = static_cast<std::uint8_t>(capital);
        return count_as_upper(capital, capital).count_as_lower(small, small);
    }

    // Both ends are included. With 0xC0, 0xDE and 0xE0, the code 0xC1 gets 0xC1 - 0xC0 + 0xE0 =
    // 0xE1.
    constexpr LetterCaseBuilder& range(int first_capital, int last_capital, int first_small) {
        for (int code = first_capital; code <= last_capital; ++code) pair(code, code - first_capital + first_small);
        return *this;
    }

    // Sets flags only: a code can count as a capital while to_lower leaves it alone, as 0xDF does
    // in the Latin page.
    constexpr LetterCaseBuilder& count_as_upper(int first, int last) {
        for (int code = first; code <= last; ++code) table_.is_upper_[code] = true;
        return *this;
    }

    constexpr LetterCaseBuilder& count_as_lower(int first, int last) {
        for (int code = first; code <= last; ++code) table_.is_lower_[code] = true;
        return *this;
    }

    // Undoes the small-letter role that an earlier range gave a code. In the Central European
    // ranges 0xBC first becomes the small letter of 0xAC, then the capital of 0xBE; this keeps
    // to_upper from turning it into 0xAC. It must therefore follow that range.
    constexpr LetterCaseBuilder& capital_only(int code) {
        table_.upper_[code] = static_cast<std::uint8_t>(code);
        table_.is_lower_[code] = false;
        return *this;
    }

    // Changes one direction only. In Greek 0xF2 goes up to 0xD3, but 0xD3 still goes down to 0xF3.
    // It has to come after the range, which had paired 0xF2 with 0xD2.
    constexpr LetterCaseBuilder& second_small_form(int capital, int small) {
        table_.upper_[small] = static_cast<std::uint8_t>(capital);
        return *this;
    }

    constexpr LetterCaseBuilder& vietnamese_letters() {
        table_.has_vietnamese_letters_ = true;
        return *this;
    }

    constexpr LetterCase build() const { return table_; }

private:
    LetterCase table_;
};

namespace {

// Àà to Þþ and their places in the other Latin pages; the codes of ß and ÿ have no partner.
constexpr LetterCaseBuilder latin_page() {
    return LetterCaseBuilder().range(0xC0, 0xDE, 0xE0).count_as_upper(0xDF, 0xDF).count_as_lower(0xFF, 0xFF);
}

constexpr LetterCase kAscii = LetterCaseBuilder().build();
constexpr LetterCase kWestern = latin_page().build();
// Starts from the plain builder and stops at 0xDD, so 0xDE, 0xDF, 0xFE and 0xFF have neither a
// partner nor a case.
constexpr LetterCase kVietnamese = LetterCaseBuilder().range(0xC0, 0xDD, 0xE0).vietnamese_letters().build();

// Iı, İi
constexpr LetterCase kTurkish = latin_page().pair('I', 0xFD).pair(0xDD, 'i').build();

// Аа to Яя, Ёё
constexpr LetterCase kCyrillic = LetterCaseBuilder().range(0xC0, 0xDF, 0xE0).pair(0xA8, 0xB8).build();

// Šš to Źź, Łł, Ąą, Şş, Żż, Ľľ
constexpr LetterCase kCentralEuropeanLetters = latin_page()
                                                   .range(0x8A, 0x8F, 0x9A)
                                                   .pair(0xA3, 0xB3)
                                                   .pair(0xA5, 0xB9)
                                                   .pair(0xAA, 0xBA)
                                                   .pair(0xAF, 0xBF)
                                                   .pair(0xBC, 0xBE)
                                                   .build();

// Two whole rows pair with the rows below them, but for Ąą and Ľľ.
constexpr LetterCase kCentralEuropeanRanges = latin_page()
                                                  .range(0x80, 0x8F, 0x90)
                                                  .range(0xA0, 0xAF, 0xB0)
                                                  .pair(0xA5, 0xB9)
                                                  .pair(0xBC, 0xBE)
                                                  .capital_only(0xBC)
                                                  .build();

// Αα to Ϋϋ, Άά, Έέ to Ίί, Όό, Ύύ, Ώώ; the final sigma's capital is Σ.
constexpr LetterCase kGreek = LetterCaseBuilder()
                                  .range(0xC1, 0xDB, 0xE1)
                                  .pair(0xA2, 0xDC)
                                  .range(0xB8, 0xBA, 0xDD)
                                  .pair(0xBC, 0xFC)
                                  .range(0xBE, 0xBF, 0xFD)
                                  .second_small_form(0xD3, 0xF2)
                                  .count_as_upper(0xA0, 0xDF)
                                  .count_as_lower(0xDC, 0xFF)
                                  .build();

// Each of these is followed by its small letter.
bool is_vietnamese_capital(char16_t code) {
    constexpr std::u16string_view kOutsideToneBlock = u"ĂĐĨŨƠƯ";
    // In the tone block capitals have even codes: Ạ is U+1EA0 and ạ U+1EA1. The others are listed
    // one by one, since parity would miss Ư, which is U+01AF.
    return (code >= u'Ạ' && code <= u'Ỹ' && code % 2 == 0) || kOutsideToneBlock.find(code) != std::u16string_view::npos;
}

}  // namespace

// The tables last as long as the program, so callers may keep a pointer to the result.
const LetterCase& LetterCase::of_recognizer(Language language) {
    if (is_east_european(language)) return kCentralEuropeanLetters;
    if (is_west_european(language)) return kWestern;
    switch (language) {
        case Language::Turkish: return kTurkish;
        case Language::Russian: return kCyrillic;
        case Language::Greek: return kGreek;
        case Language::Vietnamese: return kVietnamese;
        default: return kAscii;
    }
}

const LetterCase& LetterCase::of_engine(Language language) {
    if (is_east_european(language)) return kCentralEuropeanRanges;
    switch (language) {
        case Language::Turkish: return kTurkish;
        case Language::Russian: return kCyrillic;
        case Language::Greek: return kGreek;
        case Language::Vietnamese: return kVietnamese;
        // A language without a case of its own gets the Western pairs here, but only A to Z from
        // of_recognizer.
        default: return kWestern;
    }
}

std::u16string LetterCase::to_lower(std::u16string_view word) const {
    std::u16string lowered(word);
    for (char16_t& code : lowered) code = to_lower(code);
    return lowered;
}

// Returning the code unchanged means that it is no capital; is_upper depends on that.
char16_t LetterCase::wide_to_lower(char16_t code) const {
    return has_vietnamese_letters_ && is_vietnamese_capital(code) ? static_cast<char16_t>(code + 1) : code;
}

char16_t LetterCase::wide_to_upper(char16_t code) const {
    // Steps back to the possible capital and tests that, so a capital passed in stays: Ả, U+1EA2,
    // gives U+1EA1, which is odd.
    const auto capital = static_cast<char16_t>(code - 1);
    return has_vietnamese_letters_ && is_vietnamese_capital(capital) ? capital : code;
}

}  // namespace pg::ocr
