/*
 * Goes over the chosen path once and searches again where an entry's score, shape or neighbours
 * make it doubtful. An entry of several segments may hold more than one character, so it is
 * searched within; an entry of one segment cannot be divided and is searched together with its
 * neighbours. The new result replaces part of the same line that the loop is walking, so later
 * entries are judged against the corrected ones.
 */
#include "ocr/cjk/chinese/chinese_stages.h"
#include "ocr/cjk/line/best_path.h"

namespace pg::ocr::cjk {
namespace {

// Characters whose strokes leave a wide gap.
constexpr auto kGappedTraditional = big5(
    u"八小仆刈化孔心扎仙加北卯叩叫叱外扑札氾犯乩兆划刎刖圳朴牝佔伯冶別利即卵吧吶汨那佻刷呻呷帕所服沾泊"
    u"甽祁邶門非侶剎剃削剌則咽咱帥很挑洮洎訃郎倡個俳弱桃涓浥蚓訓釗釙鬥啡啗徘捫排淌眺釧創腓菲稞詣馴榨誹");
constexpr auto kGappedSimplified =
    gb(u"…“”Ⅱ叭八川儿仆引⑴⑵⑶⑷⑸⑹⑺⑻⑼扒拜北别舶补非啡诽讣刚化混即剿叫旧郎礼临卵卯门趴排徘扑朴祁帅孙"
       u"挑眺外卧削小心驯训丫眼姚扎兆脂");

enum class Verdict { Keep, SearchWithin, SearchAround };

// These follow a house or floor number, so what stands beside them is likely to be digits.
bool is_beside_address_suffix(const ChineseLine& line, int i) {
    constexpr HanziList kSuffixes{u"號樓", u"号楼"};
    return line.is(line.code(i - 1), kSuffixes) || line.is(line.code(i + 1), kSuffixes);
}

bool is_plain_ideograph(const ChineseLine& line, Code code) {
    // The excluded characters commonly stand beside numbers in addresses, so Latin neighbours cast
    // no doubt on them.
    return is_double_byte(code) && !line.is(code, {u"號樓轉", u"号楼转"});
}

bool has_a_gap_of_its_own(const ChineseLine& line, Code code) {
    return line.simplified() ? contains(kGappedSimplified, code) : contains(kGappedTraditional, code);
}

bool is_wide_by_nature(const ChineseLine& line, const Glyph& entry) {
    // In traditional text anything over three times as wide as high is believed only as 一, even if
    // it is on the list below.
    if (!line.simplified() && entry.width() > 3 * entry.height()) return entry.code() == big5(u'一');
    return line.is(entry.code(), u"一工二皿心");
}

bool looks_like_half_a_character(const ChineseLine& line, int i) {
    const SegHypothesis& entry = line[i];
    if (100 * entry.width() < 65 * entry.height() && line.is(line.code(i - 1), {u"台電", u"台电"})) return true;
    // At a height of 40, an ideograph 26 wide counts as half a character and one 27 wide does not.
    if (is_double_byte(entry.code())) return 3 * entry.width() < 2 * entry.height();
    const bool among_ideographs = !is_single_byte(line.code(i - 1)) && !is_single_byte(line.code(i + 1));
    // A narrow letter or digit with no Latin beside it may be part of an ideograph, except next to
    // 號 or 樓, where a digit is expected.
    return is_single_byte(entry.code()) && 10 * entry.width() < 8 * entry.height() && among_ideographs &&
           !is_beside_address_suffix(line, i);
}

bool looks_like_fused_characters(const ChineseLine& line, int i) {
    const SegHypothesis& entry = line[i];
    // A gap after the first segment of over an eighth of the width suggests two characters, so 6
    // is too much at a width of 40. Characters that are written with such a gap are exempt.
    if (entry.width() / 8 < line.gap_after(entry.first) && !has_a_gap_of_its_own(line, entry.code())) return true;
    if (!is_double_byte(entry.code())) return false;
    if (is_beside_address_suffix(line, i)) return true;
    const bool among_latin = is_single_byte(line.code(i - 1)) && !is_double_byte(line.code(i + 1));
    if (among_latin && is_plain_ideograph(line, entry.code())) return true;
    // Both measures must agree, over 1.4 times the height and over 1.2 times the pitch, so that
    // neither a low character nor a wide-set line is enough alone.
    const bool too_wide =
        14 * entry.height() < 10 * entry.width() && static_cast<float>(10 * entry.width()) > 12 * line.pitch;
    return too_wide && !is_wide_by_nature(line, entry);
}

bool is_latin_among_ideographs(const ChineseLine& line, int i) {
    const Code previous = line.code(i - 1);
    const Code next = line.code(i + 1);
    // At least one neighbour must be an ideograph. An entry with nothing on either side is not
    // suspected.
    return is_single_byte(line.code(i)) && !is_single_byte(previous) && !is_single_byte(next) &&
           (is_double_byte(previous) || is_double_byte(next));
}

Verdict judge(const ChineseLine& line, int i) {
    const SegHypothesis& entry = line[i];
    if (!entry.confident()) {
        // A score is a distance, so a lower one is better. An entry that is not confident but
        // below the limit is still kept.
        if (entry.score < kDoubtfulDistance) return Verdict::Keep;
        return entry.single() ? Verdict::SearchAround : Verdict::SearchWithin;
    }
    if (entry.single()) return looks_like_half_a_character(line, i) ? Verdict::SearchAround : Verdict::Keep;
    if (looks_like_fused_characters(line, i)) return Verdict::SearchWithin;
    return is_latin_among_ideographs(line, i) ? Verdict::SearchAround : Verdict::Keep;
}

// Once an entry has turned out to be Latin, a lone ideograph before it is probably Latin too.
bool casts_doubt_on_previous(const ChineseLine& line, int i) {
    // The previous entry must span several segments, or there would be nothing to divide, and no
    // ideograph may stand before it to support it.
    return is_single_byte(line.code(i)) && is_plain_ideograph(line, line.code(i - 1)) && !line[i - 1].single() &&
           !is_double_byte(line.code(i - 2));
}

}  // namespace

void CocrCheckPath(ChineseLine& line) {
    const Heading heading = find_heading(line);
    if (line.widths.second > line.pitch && 10 * line.widths.second < static_cast<float>(15 * line.box().height()))
        line.pitch = line.widths.second;

    for (int i = 0; i < line.length(); ++i) {
        const Verdict verdict = judge(line, i);
        if (verdict == Verdict::SearchAround) {
            // The window is cut off at the ends of the line, so the first and last entries have
            // one neighbour in it.
            const Range window{std::max(i - 1, 0), std::min(i + 1, line.length() - 1)};
            search_again(line, window, i, heading.size_at(line[i], line.character_size()));
        } else if (verdict == Verdict::SearchWithin) {
            // The previous entry is doubted only after this search has succeeded, since the test
            // looks at the new reading of `i`.
            if (search_again(line, {i, i}, i, line.character_size()) && casts_doubt_on_previous(line, i))
                search_within(line, i - 1);
        }
    }
}

}  // namespace pg::ocr::cjk
