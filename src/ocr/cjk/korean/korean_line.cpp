/*
 * Cuts a line of Korean into characters and reads them. A KoreanLine measures its segments on
 * construction, tells from sizes and gaps whether a segment belongs to the one before it, and
 * scores what boxes of ink read as through the reader. The driver at the end settles the line's
 * path of hypotheses first, then copies it into a list of characters, which the later stages edit.
 */
#include "ocr/cjk/korean/korean_line.h"

#include <utility>

#include "ocr/cjk/classifier/classifier_file.h"
#include "ocr/cjk/korean/korean_stages.h"
#include "ocr/cjk/korean/verifier/hangul_verifier.h"
#include "ocr/cjk/line/first_path.h"
#include "ocr/core/cjk_literals.h"

namespace pg::ocr::cjk {
namespace {

// Widths and heights up to this are specks and strokes, and say nothing about the size of the print.
constexpr int kTinyExtent = 5;
// What a reading as ':' is spared of its distance.
constexpr int kColonFavour = 700;

// The bound is a width of seven tenths of the height. A box of 14 by 20 costs nothing; one of 10
// by 20 costs kMisfitPenalty * 20 / 10, so the penalty grows as the box narrows. The single curly
// quotes are exempt because they are double-byte codes that are narrow by nature.
int narrow_syllable_penalty(Code code, const Extent& upright) {
    const bool expects_square = is_double_byte(code) && code != ksc(u'‘') && code != ksc(u'’');
    return expects_square && 10 * upright.width < 7 * upright.height ? kMisfitPenalty * upright.height / upright.width
                                                                     : 0;
}

}  // namespace

KoreanLine::KoreanLine(LineSource source, const BoxReader& reader)
    : CjkLineContext(std::move(source)), reader_(reader) {
    std::vector<int> all_widths, all_heights, all_gaps;
    for (int index = 0; index < segment_count(); ++index) {
        all_widths.push_back(segment(index).width());
        all_heights.push_back(segment(index).height());
        if (index + 1 < segment_count()) all_gaps.push_back(gap_after(index));
    }
    widths = plain_typical_size(all_widths, kTinyExtent, TinyValues::Deducted);
    heights = plain_typical_size(all_heights, kTinyExtent, TinyValues::Deducted);
    gaps = plain_typical_size(all_gaps, 0, TinyValues::Deducted);
}

KoreanLine KoreanLine::over(std::vector<LayoutRect> pieces) const {
    return KoreanLine(*this, std::move(pieces));
}

KoreanLine::KoreanLine(const KoreanLine& whole, std::vector<LayoutRect> pieces)
    : CjkLineContext({.image = whole.image(), .box = whole.box(), .segments = std::move(pieces)}),
      reader_(whole.reader_) {
    // The pieces of one stretch say little about the print, so the pitch of the whole line stands.
    // The typical widths, heights and gaps are not measured here.
    pitch = whole.pitch;
}

Glyph KoreanLine::read_box(const LayoutRect& box) const {
    SegHypothesis hypothesis;
    hypothesis.box = box;
    classify(hypothesis, character_size(), kNoCode);
    return hypothesis;
}

bool KoreanLine::lies_like_a_tick(int index) const {
    const SegHypothesis* neighbour = neighbour_before(*this, index);
    return neighbour && lies_in_middle_half(segment(index), *neighbour);
}

// Needs an index of at least 1, as it reads the segment and the gap before it. Slim pieces and
// ticks are settled first. For the rest a wide gap cuts and a narrow one joins; widths and the
// previous link decide only in between.
SegmentLink KoreanLine::link(int index, const SegmentLink& previous, const PitchGuess& guess) const {
    const SegHypothesis& piece = segment(index);
    const int before = gap_after(index - 1);
    const int after = gap_after(index);

    // For a stem 30 high with its bottom at 0, the piece before must end at 4 or higher (15 * 30 /
    // 100), and the guessed height may be 37.5 at most.
    if (piece.is_slim() || lies_like_a_tick(index)) {
        // A vowel's stem reaches well below the consonant beside it; a tick is small.
        const bool is_vowel_part = piece.is_slim()
                                       ? static_cast<float>(10 * piece.height()) >= 8 * guess.height &&
                                             segment(index - 1).bottom() >= piece.bottom() + 15 * piece.height() / 100
                                       : piece.width() < static_cast<int>(guess.width / 2) &&
                                             piece.height() < static_cast<int>(guess.height / 3);
        const bool joins = is_vowel_part || guess.is_narrow_gap(before) || before <= 1 || previous.opens_fragment;
        return {joins ? SegmentLink::Bound : SegmentLink::Cut};
    }

    if (guess.is_wide_gap(before)) return {SegmentLink::Cut, !guess.is_full_width(piece)};
    if (guess.is_narrow_gap(before)) return {SegmentLink::Joined};
    if (guess.is_full_width(piece)) return {SegmentLink::Cut};
    if (!previous.opens_fragment) return {SegmentLink::Cut, true};
    // The previous segment is a fragment still waiting for its other half. This test must come
    // before the next one, which reads the segment at index + 1.
    if (index + 1 == segment_count() || guess.is_wide_gap(after)) return {SegmentLink::Joined};
    // With gaps of 6 before and 4 after, and a next segment short of full width, the piece is cut
    // off and opens a fragment of its own. With 3 before and 5 after, neither of them narrow, it
    // completes the open fragment.
    const bool belongs_with_next =
        guess.is_narrow_gap(after) || (!guess.is_full_width(segment(index + 1)) && before >= after);
    return {belongs_with_next ? SegmentLink::Cut : SegmentLink::Joined, belongs_with_next};
}

std::optional<int> KoreanLine::smallest_flat_character() const {
    return source().in_vertical_text ? 20 : CjkLineContext::smallest_flat_character();
}

void KoreanLine::classify(SegHypothesis& hypothesis, int character_size, Code previous, TallBox tall) const {
    const Extent upright = upright_extent(hypothesis);
    const int longer = std::max(upright.width, upright.height);
    ShapeFlags shape = ShapeFlags::of_proportions(upright.width, upright.height);
    shape.small = 2 * longer < character_size || longer <= 9;
    // The flags must be tall and nothing else: a box that is small as well keeps its restriction.
    if (tall == TallBox::MayBeSyllable && shape == ShapeFlags{.tall = true}) shape = {};
    hypothesis.candidates = reader_.read(hypothesis.box, shape, previous);
    hypothesis.classified = true;

    const Code code = hypothesis.code();
    // Penalties and favours go into the score alone. The distance stays free of them, and that is
    // what reads_well tests.
    int score = hypothesis.distance() + narrow_syllable_penalty(code, upright);
    if (is_one_of(code, "',") && 2 * upright.height > character_size) place(hypothesis, '1');
    if (code == '+') score += kMisfitPenalty;
    if (code == ':') score -= kColonFavour;
    // What exceeds 1850 counts twice: 1800 stays 1800, but 2000 becomes 2150.
    hypothesis.score = score + std::max(score - kDoubtfulKoreanDistance, 0);
}

// Being made of several segments is not enough here; the character before must be double-byte too.
// A proposal has no known predecessor, so classify_proposal goes by the segments alone.
void KoreanLine::classify(SegHypothesis& hypothesis, int character_size, Code previous) const {
    const bool continues_a_word = !hypothesis.single() && is_double_byte(previous);
    classify(hypothesis, character_size, previous,
             continues_a_word ? TallBox::MayBeSyllable : TallBox::IsNarrowCharacter);
}

void KoreanLine::classify_proposal(SegHypothesis& hypothesis, int character_size) const {
    classify(hypothesis, character_size, kNoCode,
             hypothesis.single() ? TallBox::IsNarrowCharacter : TallBox::MayBeSyllable);
}

LineCharacters read_korean_line(KoreanLine& line, const CjkClassifierFile& model) {
    choose_first_path(line);
    classify_path(line);
    refine_path(line);
    apply_path_rules(line);

    LineCharacters characters;
    // From here on the list is what counts: changes to these copies do not reach line.path.
    for (const SegHypothesis* entry : line.path) characters.push_back(*entry);
    // Cutting anew needs a measured syllable size, which apply_path_rules leaves in the extents; a
    // width of 0 means that there is none.
    if (!line.orientation().quarter_pass() && line.extents.ideograph.width != 0) {
        recut_doubtful_runs(line, characters);
        recut_touching_pairs(line, model, characters);
        reattach_strays(line, characters);
    }
    fix_quote_marks(characters, line.pitch);
    insert_spaces(characters, line.orientation(), model);
    for (Glyph& character : characters)
        if (model.jamo_record(character.code()))
            verify_syllable(line.image().upright_crop(character.box), model, character.candidates);
    return characters;
}

}  // namespace pg::ocr::cjk
