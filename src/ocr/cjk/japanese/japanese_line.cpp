/*
 * Turns a measured line of Japanese into finished characters in three steps: a first cut and
 * reading, repairs of the cuts, then rules that choose between scripts. The steps share the line's
 * path and change it in place, so their order matters, and the result is copied from the path only
 * at the end. The overrides supply the judgement: link says whether a segment belongs with the one
 * before it, and classify gives a box its candidates and a score in which lower is better.
 */
#include "ocr/cjk/japanese/japanese_line.h"

#include <utility>

#include "ocr/cjk/japanese/japanese_stages.h"
#include "ocr/cjk/line/candidate_order.h"
#include "ocr/cjk/line/first_path.h"

namespace pg::ocr::cjk {
namespace {

// The distance of an ellipsis that a rule has put in place of what was read.
constexpr int kEllipsisDistance = 1000;

// Codes printed as a thin line, so a large and nearly square box cannot be one of them.
constexpr auto kThinCodes = sjis(u",-1Ilー一");
// Exempt from the penalty for narrow double-byte readings, since their print is narrow anyway.
constexpr auto kNarrowByNature = sjis(u"りイタトドヒミメリレ号卜「」");

void cut_and_read(JapaneseLine& line) {
    choose_first_path(line);
    const LineOrientation orientation = line.orientation();
    // The numerals of such a line lie on their side, so the ordinary reading is compared with one
    // limited to numerals. Turned brackets are left alone, being narrow for a reason of their own.
    const bool numerals_lie_flat = orientation.vertical && orientation.quarter_pass() && line.length() > 5;
    classify_path(line, [&](SegHypothesis& entry) {
        if (!numerals_lie_flat || is_turned_bracket(entry.code())) return;
        if (const Code numeral = line.better_numeral(entry).best()) line.place(entry, numeral);
    });
    JocrCheckPath(line);
}

// The order is part of the method. JocrRuleClassExtents has to come before the rules that measure
// against the kanji size, several of which do nothing while that width is 0.
void repair_cuts(JapaneseLine& line) {
    JocrRuleAddressRun(line);
    JocrRuleBrackets(line);
    JocrRuleClassExtents(line);
    JocrRuleResplitWide(line);
    JocrRuleTwoSegmentLetters(line);
    JocrRuleThreePieces(line);
    JocrRulePieceJoins(line);
    JocrRuleFragments(line);
    JocrRuleNarrowJoins(line);
    JocrRuleSplitTurnedPairs(line);
    JocrRuleMoveStroke(line);
    JocrRulePostalDigits(line);
    JocrRuleLastPair(line);
    JocrRuleTurnedNumbers(line);
    JocrRuleTurnedNumerals(line);
    JocrRuleDashes(line);
    JocrRuleWidthJoins(line);
    JocrRuleHalfJoins(line);
    JocrRuleVoicedMarks(line);
    JocrRuleRecutRuns(line);
    JocrRuleMarkRuns(line);
}

// Runs after the cuts are repaired, because these rules judge an entry by its neighbours, and a
// neighbour that is still half a character would mislead them.
void JocrScriptMixRules(JapaneseLine& line) {
    JocrCodeContextRules(line);
    JocrMarkShapeRules(line);
    JocrMergeEllipsis(line);
    JocrLookalikeRules(line);
    JocrSmallKanaRule(line);
}

}  // namespace

JapaneseLine::JapaneseLine(LineSource source, const BoxReader& reader)
    : CjkLineContext(std::move(source)), reader_(reader) {
    std::vector<int> width_values, height_values, gap_values;
    for (int index = 0; index < segment_count(); ++index) {
        width_values.push_back(segment(index).width());
        height_values.push_back(segment(index).height());
        if (index + 1 < segment_count()) gap_values.push_back(gap_after(index));
    }
    widths = plain_typical_size(width_values, kTinyJapaneseExtent);
    heights = plain_typical_size(height_values, kTinyJapaneseExtent);
    gaps = plain_typical_size(gap_values, 0);
}

SegmentLink JapaneseLine::link(int index, const SegmentLink& previous, const PitchGuess& guess) const {
    const SegHypothesis& piece = segment(index);
    const SegHypothesis* neighbour = neighbour_before(*this, index);
    // Y grows upwards. Beside a neighbour that reaches from 0 to 40, a piece stands high when its
    // bottom is above 30.
    const bool stands_high = neighbour && piece.bottom() > neighbour->top() - neighbour->height() / 4;
    const SegmentLink joined{stands_high || piece.is_needle() ? SegmentLink::Bound : SegmentLink::Joined};

    // A high piece under a third of the guessed size both ways stays with what precedes it,
    // whatever the gap. This has to be settled before the gap tests, which could cut it off.
    const bool is_voicing_mark = stands_high && piece.width() < static_cast<int>(guess.width / 3) &&
                                 piece.height() < static_cast<int>(guess.height / 3);
    if (is_voicing_mark) return joined;

    const int before = gap_after(index - 1);
    const int after = gap_after(index);
    if (guess.is_wide_gap(before)) return {SegmentLink::Cut, !guess.is_full_width(piece)};
    if (guess.is_narrow_gap(before)) return joined;
    if (guess.is_full_width(piece)) return {SegmentLink::Cut};
    // A part-width piece starts a new fragment unless the previous link has already opened one
    // that it could complete.
    if (!previous.opens_fragment) return {SegmentLink::Cut, true};
    if (index + 1 == segment_count() || guess.is_wide_gap(after)) return joined;
    // With ordinary gaps of 4 before and 3 after, and a next piece that is not full width, this
    // piece is cut off to go with the next. With 3 before and 4 after it is joined to the previous
    // one.
    const bool nearer_to_next =
        guess.is_narrow_gap(after) || (!guess.is_full_width(segment(index + 1)) && after <= before);
    return nearer_to_next ? SegmentLink{SegmentLink::Cut, true} : joined;
}

void JapaneseLine::classify(SegHypothesis& hypothesis, int character_size, Code previous) const {
    const auto [width, height] = upright_extent(hypothesis);
    ShapeFlags shape = ShapeFlags::of_proportions(width, height);
    shape.small = 2 * std::max(width, height) < character_size || std::max(width, height) < 10;
    hypothesis.candidates = reader_.read(hypothesis.box, shape, previous);
    hypothesis.classified = true;

    // At a character size of 40, the box must be more than 30 high, and a height of 36 needs a
    // width above 30.
    const bool fills_its_square = character_size > 20 && 3 * character_size < 4 * height && 10 * height < 12 * width;
    if (fills_its_square && contains(kThinCodes, hypothesis.code())) {
        const auto is_solid = [](Code code) { return !contains(kThinCodes, code) && code != '>'; };
        if (const Code solid = first_alternative(hypothesis.candidates, is_solid)) place(hypothesis, solid);
    }

    // Whatever lies beyond doubt counts twice.
    const int score = hypothesis.distance() + penalty(hypothesis);
    // A sum 100 past the limit scores 200 past it, while a sum below the limit is kept as it is.
    hypothesis.score = score + std::max(score - kDoubtfulDistance, 0);
}

int JapaneseLine::penalty(const SegHypothesis& hypothesis) const {
    const Code code = hypothesis.code();
    const auto [width, height] = upright_extent(hypothesis);
    // A box 10 wide and 20 high is charged twice kMisfitPenalty; one 14 wide and 20 high is
    // charged nothing. Multiplying before dividing keeps the fraction of the ratio.
    if (is_double_byte(code))
        return 10 * width >= 7 * height || contains(kNarrowByNature, code) ? 0 : kMisfitPenalty * height / width;
    if (code == '+') return kMisfitPenalty;
    const bool belongs_lower = code == '-' || (code == '.' && width + 2 >= height);
    // For a distance below the limit, this brings the sum to exactly 100 past it, so a dash or dot
    // that floats high is doubtful however well it matched.
    if (belongs_lower && orientation().pass_option == 0 && floats_high(hypothesis))
        return std::abs(hypothesis.distance() - kDoubtfulDistance) + 100;
    return 0;
}

void JapaneseLine::place(Glyph& glyph, Code code, int rank) const {
    lift_code(glyph.candidates, code, rank);
}

void JapaneseLine::force(SegHypothesis& hypothesis, Code code) {
    place(read(hypothesis.first, hypothesis.last), code);
    if (code == sjis(u'…')) hypothesis.candidates.distances[0] = hypothesis.score = kEllipsisDistance;
}

CjkCandidates JapaneseLine::read_as_one_of(const Glyph& glyph, std::span<const Code> codes) const {
    return reader_.read_as_one_of(glyph.box, codes);
}

CjkCandidates JapaneseLine::better_numeral(const Glyph& glyph) const {
    const int height = glyph.height();
    // At a pitch of 40, a box 12 wide qualifies from 24 to 35 high. An empty result means that the
    // present reading stands.
    if (static_cast<float>(2 * height) <= pitch || height < 2 * glyph.width() || height >= 3 * glyph.width()) return {};
    const CjkCandidates numerals = read_as_one_of(glyph, kNumerals);
    return numerals.best_distance() < glyph.distance() ? numerals : CjkCandidates{};
}

void JapaneseLine::recheck_numeral(Glyph& glyph) const {
    const CjkCandidates numerals = better_numeral(glyph);
    if (numerals.count == 0) return;
    place(glyph, numerals.best());
    // The numeral's distance goes to the front and the former best distance moves to second place,
    // in step with the codes after place has put the numeral first.
    glyph.candidates.distances[1] = std::exchange(glyph.candidates.distances[0], numerals.best_distance());
}

Code JapaneseLine::opener() const {
    if (!orientation().sideways()) return '(';
    return orientation().sideways_forward() ? kTurnedOpener : kTurnedCloser;
}

Code JapaneseLine::closer() const {
    if (!orientation().sideways()) return ')';
    return orientation().sideways_forward() ? kTurnedCloser : kTurnedOpener;
}

LineCharacters read_japanese_line(JapaneseLine& line) {
    cut_and_read(line);
    repair_cuts(line);
    JocrScriptMixRules(line);

    LineCharacters characters;
    // The characters are copies, so the changes below do not reach the path. The kanji zero
    // becomes an ASCII digit here, after the rules that still look for it as a kanji numeral.
    for (const SegHypothesis* entry : line.path) {
        characters.push_back(*entry);
        if (entry->code() == sjis(u'〇')) characters.back().candidates.codes[0] = '0';
    }
    if (!line.orientation().vertical) {
        JocrCheckVoicedMarks(line, characters);
        JocrFixKanaLookalikes(characters);
    }
    return characters;
}

}  // namespace pg::ocr::cjk
