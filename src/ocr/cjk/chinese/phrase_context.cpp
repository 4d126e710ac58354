/*
 * Uses the division of a line into phrases to bring forward words that the recogniser ranked just
 * behind its first choice. find_offers gathers such words together with their segment. Each of the
 * two promoting functions then accepts an offer only where the segments around it leave a gap that
 * the word fits, a connective between phrases or a measure word after a number.
 */
#include "ocr/cjk/chinese/chinese_stages.h"
#include "ocr/cjk/line/candidate_order.h"

namespace pg::ocr::cjk {
namespace {

constexpr auto kConnectives = big5(u"還和的其卻仍是既而");
constexpr auto kNumerals = big5(u"一二三四五六七八九十兩參肆伍百千萬億兆半");
constexpr auto kMeasureWords = big5(
    u"把倍包班本筆部排盤盆匹批篇片枚秒名發分封打刀滴疊點朵堆對隊段頓棟胎臺套頭攤堂趟帖挑條聽挺團類粒列連輛輪"
    u"個根股棵顆塊盒戶架屆角間件局具期群席箱項支枝隻株種場首束雙則組座次冊餐層艘所歲頁樣尾位元員辭門年季抹文");

// Rank 0 is the present reading, so ranks 1 to 3 are searched.
constexpr int kLowestRank = 3;
constexpr std::size_t kEnoughOffers = 4;

// A word that a character nearly reads as, with the character's place among the phrases and single characters.
struct Offer {
    // Points into the caller's characters, which must not be added to or erased while offers are
    // in use.
    Glyph* glyph;
    Code word;
    std::size_t segment;
};

// The first few offers of `words` by the characters whose position is `eligible`.
template <typename Predicate>
std::vector<Offer> find_offers(LineCharacters& characters, const PhraseResult& cuts, std::span<const Code> words,
                               Predicate eligible) {
    std::vector<Offer> offers;
    std::size_t segment = 0;
    // The limit is tested before each character, so the last one may carry the list past it with
    // several words.
    for (std::size_t i = 0; i < characters.size() && offers.size() < kEnoughOffers; ++i) {
        // The segments must follow one another from the first character and none may be empty,
        // because at most one is stepped over per character.
        if (i == cuts.segments[segment].start + cuts.segments[segment].length) ++segment;
        if (!eligible(static_cast<int>(i))) continue;
        const CjkCandidates& read = characters[i].candidates;
        for (int rank = 1; rank <= std::min(kLowestRank, read.count - 1); ++rank)
            if (contains(words, read.codes[rank])) offers.push_back({&characters[i], read.codes[rank], segment});
    }
    return offers;
}

bool stands_alone(const PhraseResult& cuts, std::size_t segment) {
    return cuts.segments[segment].length == 1;
}

}  // namespace

void promote_connectives(LineCharacters& characters, const PhraseResult& cuts) {
    for (const auto& [glyph, word, segment] : find_offers(characters, cuts, kConnectives, [](int) { return true; })) {
        // Keeps both neighbouring segments in range and also asks for two segments before the
        // word. With lengths 2, 2, 1, 2 the third segment qualifies.
        if (segment < 2 || segment + 1 == cuts.segments.size()) continue;
        if (stands_alone(cuts, segment) && !stands_alone(cuts, segment - 1) && !stands_alone(cuts, segment + 1))
            exchange_candidate(glyph->candidates, word);
    }
}

void promote_measure_words(LineCharacters& characters, const PhraseResult& cuts) {
    const auto ends_a_number_badly = [&](int i) {
        const Code code = characters[i].code();
        return contains(kNumerals, code_at(characters, i - 1)) && !contains(kNumerals, code) &&
               !contains(kMeasureWords, code);
    };
    // If 三 is followed by 固 with 個 in second place, and both stand alone, 個 is put first. A
    // character that stands alone after a numeral has a segment before it, so the first test must
    // come before the look back.
    for (const auto& [glyph, word, segment] : find_offers(characters, cuts, kMeasureWords, ends_a_number_badly))
        if (stands_alone(cuts, segment) && stands_alone(cuts, segment - 1)) exchange_candidate(glyph->candidates, word);
}

}  // namespace pg::ocr::cjk
