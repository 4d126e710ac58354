/*
 * Measures a line of Chinese, scores the readings of its boxes, and runs the stages that turn
 * segments into characters. The constructor takes typical widths, heights and gaps from the
 * segments. The overrides link and classify then serve the cutting: one judges by gaps and widths
 * where a character ends, the other reads a box and adds a penalty for a place or shape that does
 * not suit the code, so a lower score is better. read_chinese_line passes the one line through the
 * stages, whose order matters.
 */
#include "ocr/cjk/chinese/chinese_line.h"

#include <utility>

#include "ocr/cjk/chinese/chinese_stages.h"

namespace pg::ocr::cjk {
namespace {

// What a reading that its place or proportions rule out pays on top of its distance.
constexpr int kRuledOut = 5000;
// What a reading that its place favours, such as a dash at mid-height or a sure address word, is spared.
constexpr int kFavour = 700;

// The simplified list has 20 characters, which is the capacity of HanziList; one more will not
// compile until that grows.
constexpr HanziList kAddressWords{u"號樓路街段話呼轉傳郵件統編機行動地址", u"楼路街段话呼转传邮件统编机行动地址信码住"};

// Heights count upwards here. Beside a neighbour with its top at 60 and a height of 60, the
// segment's bottom must lie above 60 - 20 = 40. Without a neighbour the answer is no.
bool lies_in_top_third_of(const Glyph& segment, const Glyph* neighbour) {
    return neighbour && segment.bottom() > neighbour->top() - neighbour->height() / 3;
}

}  // namespace

ChineseLine::ChineseLine(LineSource source, const BoxReader& reader, ChineseScript script)
    : CjkLineContext(std::move(source)), reader_(reader), script_(script) {
    measure_segments();
}

void ChineseLine::measure_segments() {
    std::vector<SizeSample> width_samples, height_samples, gap_samples;
    for (int index = 0; index < segment_count(); ++index) {
        const SegHypothesis& piece = segment(index);
        width_samples.push_back({piece.width(), piece.is_slim()});
        height_samples.push_back({piece.height(), 2 * piece.width() >= 3 * piece.height()});
        if (index + 1 < segment_count()) gap_samples.push_back({gap_after(index)});
    }
    widths = robust_typical_size(width_samples, kTinyChineseExtent);
    heights = robust_typical_size(height_samples, kTinyChineseExtent);
    gaps = robust_typical_size(gap_samples, 0);

    // In a few large characters set far apart, such as a name, the smaller values come from within the characters.
    if (gaps.second >= 25 && heights.typical >= 50 && segment_count() < 10) gaps = {gaps.second, 0};
    // Sees the gaps as the line above may have changed them: with gaps of 5 and 35 and heights of
    // 60, the typical gap is now 35, which passes the test for more than 30.
    if (segment_count() <= 6 && gaps.typical > 30 && widths.second > widths.typical && heights.second == 0)
        widths = {widths.second, 0};
}

// The first rule that applies decides, so the order is part of the result: high dots, then the gap
// before, then the segment's own width, and only then the gap after it and the next segment.
SegmentLink ChineseLine::link(int index, const SegmentLink& previous, const PitchGuess& guess) const {
    const SegHypothesis& piece = segment(index);
    const int before = gap_after(index - 1);
    const int after = gap_after(index);

    // The dot of a character such as 心 stands high, close to its body.
    if (lies_in_top_third_of(piece, neighbour_before(*this, index)) && before <= 2) return {SegmentLink::Joined};
    if (lies_in_top_third_of(piece, neighbour_after(*this, index)) && after <= 2) return {SegmentLink::Cut, true};

    if (guess.is_wide_gap(before)) return {SegmentLink::Cut, !guess.is_full_width(piece)};
    if (guess.is_narrow_gap(before)) return {SegmentLink::Joined};
    if (guess.is_full_width(piece)) return {SegmentLink::Cut};
    if (!previous.opens_fragment) return {SegmentLink::Cut, true};
    // Must come before the tests below, which look at the segment after this one.
    if (index + 1 == segment_count() || guess.is_wide_gap(after)) return {SegmentLink::Joined};
    if (guess.is_narrow_gap(after)) return {SegmentLink::Leans, true};
    if (guess.is_full_width(segment(index + 1))) return {SegmentLink::Joined};
    // Nothing is certain here, so the nearer side wins: with 6 before and 4 after, the segment
    // leans towards the next one.
    return {after < before ? SegmentLink::Leans : SegmentLink::Joined, true};
}

void ChineseLine::classify(SegHypothesis& hypothesis, int character_size, Code previous) const {
    const Extent upright = upright_extent(hypothesis);
    ShapeFlags shape = ShapeFlags::of_proportions(upright.width, upright.height);
    shape.small = is_small(hypothesis, character_size);
    hypothesis.candidates = reader_.read(hypothesis.box, shape, previous);
    hypothesis.classified = true;
    hypothesis.score =
        hypothesis.distance() + (is_double_byte(hypothesis.code()) ? double_byte_penalty(hypothesis, character_size)
                                                                   : single_byte_penalty(hypothesis));
}

// For a character size of 60, a longer side of 30 or more is not small and one below 24 is.
// Between the two, vertical text and slender boxes count as small, and the rest are judged by
// where they stand beside a tall neighbour.
bool ChineseLine::is_small(const SegHypothesis& hypothesis, int character_size) const {
    const auto [width, height] = upright_extent(hypothesis);
    const int longer = std::max(width, height);
    if (longer < 10) return true;
    if (character_size <= 2 * longer) return false;
    if (orientation().vertical || 10 * longer < 4 * character_size || 2 * width < height) return true;

    // A box of nearly half the pitch is a small letter, not a mark, when it stands where letters stand.
    const SegHypothesis* neighbour = full_height_neighbour(hypothesis, character_size);
    if (!neighbour) return false;
    // Beside a neighbour from 0 to 60, a mark has its bottom above 30 or its top below 24;
    // anything else reaches through the middle as a letter does.
    return 2 * hypothesis.bottom() > neighbour->top() + neighbour->bottom() ||
           hypothesis.top() < neighbour->bottom() + 4 * neighbour->height() / 10;
}

const SegHypothesis* ChineseLine::full_height_neighbour(const SegHypothesis& hypothesis, int character_size) const {
    const int first = hypothesis.first;
    const int last = hypothesis.last;
    // The order is the preference: the adjacent segments first, then those farther off. Indexes
    // start from the hypothesis's own ends, so its own segments are never chosen.
    for (const int index : {first - 1, last + 1, first - 2, first - 3, last + 2, last + 3, last + 4})
        if (index >= 0 && index < segment_count() && 2 * segment(index).height() > character_size)
            return &segment(index);
    return nullptr;
}

int ChineseLine::single_byte_penalty(const SegHypothesis& hypothesis) const {
    const Code code = hypothesis.code();
    if (code == '+') return kMisfitPenalty;
    if (is_one_of(code, "-.,") && !orientation().quarter_pass()) {
        if (floats_high(hypothesis)) return kRuledOut;
        return code == '-' ? -kFavour : 0;
    }
    const auto [width, height] = upright_extent(hypothesis);
    // A digit 10 wide and 30 high is ruled out; 1 is exempt because it is that slender by nature.
    return is_digit(code) && code != '1' && height >= 3 * width ? kRuledOut : 0;
}

int ChineseLine::double_byte_penalty(const SegHypothesis& hypothesis, int character_size) const {
    const Code code = hypothesis.code();
    if (is(code, {u"", u"《》"})) return 0;

    const auto [width, height] = upright_extent(hypothesis);
    int penalty = 0;
    // A box 20 wide and 26 high just qualifies and pays 1.3 times the misfit penalty. Multiplying
    // before dividing keeps the fraction in whole numbers.
    if (10 * height >= 13 * width)
        penalty = kMisfitPenalty * height / width;
    else if (12 * height < 10 * width && !hypothesis.single())
        penalty = kMisfitPenalty * width / height;

    const bool is_high_dot =
        2 * hypothesis.height() < character_size && hypothesis.top() >= box().top - box().height() / 4;
    if (is(code, {u"", u"、"}) && !orientation().quarter_pass() && is_high_dot) penalty += kRuledOut;
    if (hypothesis.confident() && is(code, kAddressWords)) penalty -= kFavour;
    return penalty;
}

// Brackets and the first check compare codes, so they follow classify_path. CocrRuleClassExtents
// must precede the rules that use the extents; CocrRuleHookSplit, for one, does nothing while the
// ideograph width is 0. The code fixes come once the cuts are settled, and from CocrSplitWideBoxes
// on the work is done on the characters, no longer on the path.
LineCharacters read_chinese_line(ChineseLine& line, const PhraseTableFB& leaders, const PhraseTableFB& followers) {
    choose_first_path(line);
    classify_path(line);
    CocrCheckPath(line);

    CocrRuleBrackets(line);
    CocrRuleClassExtents(line);
    CocrRuleNarrowHalves(line);
    CocrRuleResplitWide(line);
    CocrRuleStrokeRuns(line);
    CocrRuleFragments(line);
    CocrRuleNarrowJoins(line);
    CocrRulePairTable(line);
    CocrRuleDashes(line);
    CocrRuleWidthJoins(line);
    join_half_characters(line);
    CocrRuleWholeLine(line);
    CocrRuleRecutRuns(line);
    CocrRuleHookSplit(line);

    CocrFixCodes(line);
    if (!line.simplified()) CocrNeighbourCheck(line, leaders, followers);

    LineCharacters characters = CocrSplitWideBoxes(line);
    CocrFinishLine(line, characters);
    return characters;
}

}  // namespace pg::ocr::cjk
