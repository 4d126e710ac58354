// Letters of one skeleton differ only in their dots, which the segmenter has counted.

#include "ocr/script/complex/arabic/forms/passes.h"
#include "ocr/script/complex/arabic/forms/readings.h"

namespace pg::ocr::script::arabic {
namespace {

constexpr int kDepth = 4;
constexpr int kAllCandidates = GlyphCandidates::kCapacity;

void decide_merged_letter(GlyphNode& letter) {
    const ComplexGlyphNode& glyph = traits(letter);
    const Forms sad_or_dad{kSad.isolated, kDad.medial()};
    if (glyph.pieces == kSadPieces && !glyph.has_marks()) {
        if (reads(letter, sad_or_dad) || promote(letter, kAllCandidates, sad_or_dad)) traits(letter).unsettled = false;
        return;
    }
    const Letter& shown = glyph.pieces == kSadPieces ? kDad : glyph.has_marks() ? kSheen : kSeen;
    if (!reads(letter, shown.all())) settle_as(letter, shown.in(glyph.position));
}

// Two marks, or one so wide that it is two run together: wider than the line's dots by half a dot. Blur can flatten
// a single dot until it is much wider than tall, but not until it is a fifth wider than the line's dots.
bool has_two_dots(const ComplexGlyphNode& glyph, int dot_width) {
    const GlyphBox& mark = glyph.first_mark;
    const bool is_pair = mark.width() - dot_width > std::max(3, dot_width / 2);
    const bool is_flat_pair =
        mark.width() - mark.height() > std::max(3, 3 * mark.height() / 10) && 10 * mark.width() > 12 * dot_width;
    return glyph.mark_count == 2 || (glyph.mark_count == 1 && (is_pair || is_flat_pair));
}

void decide_noon(GlyphNode& letter, const ArabicLineMeasures& measures) {
    const ComplexGlyphNode& glyph = traits(letter);
    const GlyphBox& mark = glyph.first_mark;
    const bool has_one_above = glyph.has_marks_above() && glyph.mark_count == 1;
    // A noon's dot is above; the same tooth with dots below is a beh, or a yeh when there are two.
    if (glyph.has_marks_below())
        settle_among(letter, kDepth, (has_two_dots(glyph, measures.mark_width) ? kYeh : kBeh).joining());
    else if (has_one_above && 10 * mark.width() > 14 * measures.mark_width)
        settle_among(letter, kDepth, (10 * mark.height() > 14 * measures.mark_height ? kYehHamza : kTeh).joining());
    else if (glyph.has_marks_above() && glyph.mark_count == 2)
        settle_among(letter, kDepth, kTeh.joining());
    else if (has_one_above && mark.left > glyph.own_box.left + 1 && 3 * mark.width() < letter.width())
        settle_among(letter, kDepth, kKhah.joining());
    else if (!glyph.has_marks() && glyph.shape == Shape::Stem && measures.letter_height < letter.height())
        settle_among(letter, kDepth, kLam.joining());
}

void decide_joining_letter(GlyphNode& letter, const ArabicLineMeasures& measures) {
    const ComplexGlyphNode& glyph = traits(letter);
    const int dot = measures.mark_width;
    const int mark_width = glyph.first_mark.width();
    const bool has_one = glyph.mark_count == 1;
    if (reads(letter, kNoon.joining())) {
        decide_noon(letter, measures);
    } else if (reads(letter, kTeh.joining(), kTheh.joining())) {
        // Their dots are above; the same tooth with its dots below is a beh, or a yeh when there are two.
        if (glyph.has_marks_below()) settle_among(letter, kDepth, (has_two_dots(glyph, dot) ? kYeh : kBeh).joining());
    } else if (reads(letter, kKhah.joining())) {
        // A khah has one dot. Some faces set the slanted stroke of a kaf apart over its flat body, and that stroke,
        // taken for a mark, is as wide as two dots and a half or wider.
        if (has_one && glyph.has_marks_above() && 10 * mark_width >= 25 * dot)
            settle_as(letter, kKaf.in(glyph.position));
    } else if (reads(letter, kQaf.joining())) {
        if (has_one && glyph.has_marks_above() && 10 * mark_width < 12 * dot && letter.distance() < 2300)
            settle_among(letter, kDepth, kFeh.joining());
    } else if (reads(letter, kFeh.joining())) {
        if (glyph.has_marks_above() && has_two_dots(glyph, dot)) settle_among(letter, kDepth, kQaf.joining());
    } else if (reads(letter, kMeem.joining())) {
        // A meem's loop is round; a loop half as wide again as it is tall, without a dot, is a sad's.
        const GlyphBox& own = glyph.own_box;
        if (!glyph.has_marks() && 10 * own.width() > 15 * own.height()) settle_among(letter, kDepth, kSad.joining());
    } else if (reads(letter, kHeh.medial())) {
        if (glyph.position == Position::Medial && !glyph.has_marks() && glyph.extent == Extent::Body)
            settle_among(letter, kDepth, kMeem.medial());
    } else if (reads(letter, kBeh.joining())) {
        if (glyph.has_marks_below() && has_two_dots(glyph, dot)) settle_among(letter, kDepth, kYeh.joining());
    } else if (reads(letter, kYeh.joining())) {
        if (has_one && glyph.has_marks_below() && 10 * mark_width < 11 * std::min(dot, glyph.own_box.width()))
            settle_among(letter, kDepth, kBeh.joining());
    }
}

void decide_ending_letter(GlyphNode& letter, const ArabicLineMeasures& measures) {
    const ComplexGlyphNode& glyph = traits(letter);
    const bool rises = glyph.extent == Extent::Rises;
    const bool descends = glyph.extent == Extent::Descends;
    const bool has_one_above = glyph.has_marks_above() && glyph.mark_count == 1;
    if (reads(letter, kAlefHamzaBelow.ending())) {
        const int drop = glyph.mean_baseline - measures.stroke - letter.box.bottom;
        if (!glyph.has_marks() && 10 * drop < 8 * measures.mark_height) settle_among(letter, kDepth, kAlef.ending());
    } else if (reads(letter, kAlefHamzaAbove.ending(), kLamAlefHamzaAbove.all())) {
        // A hamza is one mark. Two over the alef or lam-alef that ends a word are the strokes of a tanween or the teeth
        // of a shadda, which are no part of the letter.
        const bool ends_word = is_missing_or_blank(letter.prev);
        if (glyph.has_marks_above() && glyph.mark_count == 2 && ends_word)
            settle_as(letter, (reads(letter, kAlefHamzaAbove.ending()) ? kAlef : kLamAlef).in(glyph.position));
    } else if (reads(letter, kAlefMadda.ending())) {
        // A madda lies flat over its alef; a mark that is not half as wide again as it is tall is a hamza.
        const GlyphBox& mark = glyph.first_mark;
        if (has_one_above && 10 * mark.width() < 15 * mark.height())
            settle_among(letter, kDepth, kAlefHamzaAbove.ending());
    } else if (reads(letter, kComma)) {
        if (rises) settle_among(letter, kAllCandidates, kAlef.isolated);
    } else if (reads(letter, kDal.ending())) {
        if (glyph.shape != Shape::Ordinary || glyph.has_marks()) return;
        if (rises && glyph.rows_crossed) settle_among(letter, kDepth, kTah.final(), kTah.medial());
        if (descends) settle_among(letter, kDepth, kReh.ending());
    } else if (reads(letter, kThal.ending())) {
        if (glyph.shape == Shape::Ordinary && has_one_above && descends) settle_among(letter, kDepth, kZain.ending());
    } else if (reads(letter, kTeh.ending())) {
        // A teh has two dots; under a single dot its shape is that of the likeliest letter of one dot.
        if (has_one_above && !has_two_dots(glyph, measures.mark_width))
            settle_among(letter, kDepth, kThal.ending(), kNoon.ending(), kZain.ending());
        // A teh's bowl is open at the top, so that it crosses its rows twice or its columns, never both: a body that
        // crosses both is the closed loop of a teh marbuta, which wears the same two dots.
        else if (glyph.rows_crossed && glyph.columns_crossed)
            settle_among(letter, kDepth, kTehMarbuta.ending());
    } else if (reads(letter, kTheh.ending())) {
        if (rises && has_one_above) settle_among(letter, kDepth, kKaf.ending());
    } else if (reads(letter, kBeh.ending())) {
        // A beh has one dot below; two are a yeh's.
        if (glyph.has_marks_below() && glyph.mark_count == 2) settle_among(letter, kDepth, kYeh.ending());
    } else if (reads(letter, kReh.isolated)) {
        if (glyph.position == Position::Isolated && !glyph.has_marks() && rises)
            settle_among(letter, kDepth, kLam.isolated);
    } else if (reads(letter, kLam.ending())) {
        // A lam's stem rises to the tall strokes and its bowl drops below the baseline, so it stands taller than an
        // alef. A body that does neither, and is shorter, is a heavy dal whose angle the binarisation filled in; so
        // is one that rises without dropping, as some faces draw the dal's head, where it stands well short of an alef.
        const bool is_short_body = glyph.extent == Extent::Body && letter.height() < measures.letter_height;
        const bool is_short_riser = glyph.extent == Extent::Rises && 20 * letter.height() < 17 * measures.letter_height;
        if (!glyph.has_marks() && (is_short_body || is_short_riser)) settle_among(letter, kDepth, kDal.ending());
        // One that drops without rising at all has no stem: a reh, whose tail drops so.
        else if (!glyph.has_marks() && descends)
            settle_among(letter, kDepth, kReh.ending());
    } else if (reads(letter, kYehHamza.ending())) {
        // Over a final alef maksura, a short upright stroke is the small alef of classical print, not a hamza.
        const GlyphBox& mark = glyph.first_mark;
        if (has_one_above && mark.height() > 2 * mark.width()) settle_as(letter, kAlefMaksura.in(glyph.position));
    } else if (reads(letter, kIndicZero)) {
        if (glyph.mean_baseline >= (letter.box.top + letter.box.bottom) / 2) settle_among(letter, 9, u'.');
    }
}

}  // namespace

void decide_letters_by_marks(ArabicLine& line) {
    for (GlyphNode* letter : line.letters()) {
        const ComplexGlyphNode& glyph = traits(*letter);
        if (glyph.pieces == kSadPieces || glyph.pieces == kSeenPieces)
            decide_merged_letter(*letter);
        else if (joins_left(glyph.position))
            decide_joining_letter(*letter, line.measures);
        else
            decide_ending_letter(*letter, line.measures);
    }
}

}  // namespace pg::ocr::script::arabic
