/*
 * Respells a word between Latin and Greek or Cyrillic through tables that replace one character by
 * one, so callers can match the result to their glyphs by index. The script's traits pick the
 * table. Only the way from Greek to Latin has a second step, which corrects the case of ambiguous
 * letters and needs the finished Latin text.
 */
#include "ocr/script/word/lookalikes/lookalikes.h"

#include "ocr/script/classify/script_traits.h"
#include "ocr/script/word/characters.h"

namespace pg::ocr::script {
namespace {

// Each character of `from` stands above what it becomes.
struct Transliteration {
    std::u16string_view from;
    std::u16string_view to;
};

// clang-format off
constexpr Transliteration kLatinToGreek{
    u"0ABEHIKMNOiPTUVXYZ^aexklnoprtuvwz",
    u"ΟΑΒΕΗΙΚΜΝΟίΡΤυνΧΥΖΛαθχκιηορΓιυνωΖ"};
// No inverse of the table above: 0 becomes Ο there, and Ο becomes O here.
constexpr Transliteration kGreekToLatin{
    u"ΆΑΔΈΕεΉΗΊΙΪΌΟΎΥγΒΓΖΘθΚΛΜΝΠηπΡΤτΧίϊαικμνουρχω",
    u"AAAEEEHHIIIOOYYYBrZeeK^MNnnnPTTXiialkuvoopxw"};
constexpr Transliteration kLatinToCyrillic{
    u"0O36ABCDEHKMPTmXabceknopruxy",
    u"ООЗбАВСДЕНКМРТТХаЬсекпоргИху"};
constexpr Transliteration kCyrillicToLatin{
    u"АВвДЕЗИиКМмНнОПпРСТтУуХЬьабгезкорсх",
    u"ABBDE3uuKMMHHOnnPCTTyyXbba6re3kopcx"};
// clang-format on

static_assert(kLatinToGreek.from.size() == kLatinToGreek.to.size());
static_assert(kGreekToLatin.from.size() == kGreekToLatin.to.size());
static_assert(kLatinToCyrillic.from.size() == kLatinToCyrillic.to.size());
static_assert(kCyrillicToLatin.from.size() == kCyrillicToLatin.to.size());

// Characters without an entry stay. The index found in `from` is used in `to`, hence the checks
// for equal lengths above.
std::u16string transliterated(std::u16string_view word, const Transliteration& map) {
    std::u16string result(word);
    for (char16_t& character : result)
        if (const auto index = map.from.find(character); index != map.from.npos) character = map.to[index];
    return result;
}

// Ι, Τ and Γ each resemble a Latin capital and a Latin small letter.
void agree_with_neighbours_case(std::u16string& word) {
    // Changes count for the next letter: "aII" becomes "alI" and then "all". "SrOP" becomes
    // "STOP". The first letter stays, and after the last one the terminating null is read.
    for (std::size_t i = 1; i < word.size(); ++i) {
        if (word[i] == u'I' && is_ascii_small(word[i - 1]))
            word[i] = u'l';
        else if (word[i] == u'T' && is_ascii_small(word[i - 1]))
            word[i] = u'r';
        else if (word[i] == u'r' && is_ascii_capital(word[i - 1]) && is_ascii_capital(word[i + 1]))
            word[i] = u'T';
    }
}

}  // namespace

std::u16string from_latin_lookalikes(Script script, std::u16string_view word) {
    return transliterated(
        word, script_traits(script).lookalikes == LatinLookalikes::Greek ? kLatinToGreek : kLatinToCyrillic);
}

std::u16string to_latin_lookalikes(Script script, std::u16string_view word) {
    if (script_traits(script).lookalikes != LatinLookalikes::Greek) return transliterated(word, kCyrillicToLatin);
    std::u16string latin = transliterated(word, kGreekToLatin);
    agree_with_neighbours_case(latin);
    return latin;
}

}  // namespace pg::ocr::script
