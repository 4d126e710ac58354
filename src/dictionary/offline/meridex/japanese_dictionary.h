#pragma once

#include <QString>
#include <array>

#include "base/mapped_file.h"
#include "dictionary/offline/meridex/result_mask.h"

namespace pg::meridex {

inline constexpr std::uint32_t kJapaneseTag = 0x20100724;
// The header holds the two key words masked with these.
inline constexpr std::array<std::uint32_t, 2> kJapaneseKeyMasks = {0x6A09E667, 0x3C6EF372};

// "jpdict.idx": Japanese to simplified Chinese and back, in scrambled UTF-16. Headwords are found by their first
// character, and readings by their first two kana. Never changes once open.
class JapaneseDictionary {
public:
    enum class Direction { JapaneseToChinese, ChineseToJapanese };

    // The `code` of the errors of `iInitDictJC`.
    enum OpenError { kNoFile = -2, kWrongFile = -4 };

    static Result<JapaneseDictionary> iInitDictJC(const QString& folder);

    // At most ten entries; katakana and hiragana are the same to it. Empty for none; damage is an error.
    Result<QString> lookupJapanese(const ResultMask& mask, Direction direction, const QString& word) const;

private:
    class Lookup;

    struct Header {
        std::uint32_t firstCharacterCount = 0;
        std::uint32_t mostMatches = 0;
        std::uint32_t longestText = 0;
        std::array<std::uint32_t, 2> keyWords{};
        std::uint32_t kanaIndexLength = 0;
        std::uint32_t firstChineseSense = 0;
        std::uint32_t mostSenses = 0;
        // Offsets.
        std::uint32_t headwordTexts = 0;
        std::uint32_t readingTexts = 0;
        std::uint32_t explanationTexts = 0;
        std::uint32_t senses = 0;
        std::uint32_t characterMatches = 0;
        std::uint32_t kanaMatches = 0;
        std::uint32_t characterTables = 0;
        std::uint32_t kanaIndex = 0;
    };

    MappedFile file_;
    Header header_;
};

}  // namespace pg::meridex
