// Mending the letters that the cutter took in two: pieces that together read as one letter are joined again.

#include "ocr/script/complex/arabic/arabic_classes.h"
#include "ocr/script/complex/arabic/forms/passes.h"
#include "ocr/script/complex/arabic/forms/readings.h"
#include "ocr/script/complex/arabic/segment/passes.h"
#include "ocr/script/segment/line_measures.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace pg::ocr::script::arabic {
namespace {

// A reading of both together must beat the final letter's own by this much, or, where the stroke is bare, may fall
// short of it by as much.
constexpr int kClearGain = 500;

// A bare piece of joining stroke on the right of a letter that ends a group, narrower than it: no letter stands
// on the line as a tooth without dots, save the teeth of a seen, so it is the tip of the letter's bowl. A flat loop is
// no tip, but a sad's, as before a final reh.
bool is_bare_stroke_into(const GlyphNode& stroke, const GlyphNode& letter) {
    const ComplexGlyphNode& piece = traits(stroke);
    return is_letter(stroke) && joins_left(piece.position) && !piece.has_marks() && !piece.has_flat_loop &&
           piece.extent == Extent::Body && stroke.width() < letter.width();
}

// Of the ink of both, in the frame of their united boxes. Where the piece on the right is a bare tip, the cutter has
// taken the flat floor of the bowl between them for a joining stroke and left it out of both; it goes back in.
GlyphBitmap united_bitmap(const ArabicLine& line, const GlyphNode& left, const GlyphNode& right) {
    const GlyphBox box = united(left.box, right.box);
    GlyphBitmap both(box.width(), box.height());
    for (const GlyphNode* part : {&left, &right})
        both.add_ink(part->bitmap, part->box.left - box.left, part->box.bottom - box.bottom);
    if (!is_bare_stroke_into(right, left)) return both;
    for (int x = traits(left).own_box.right + 1; x < traits(right).own_box.left; ++x)
        for (int y = box.bottom; y <= box.top; ++y)
            if (line.has_ink(left, x, y) || line.has_ink(right, x, y)) both.set_ink(x - box.left, y - box.bottom);
    return both;
}

// A final lam with no stem rising from it, after a sad or a dad that joins on: the tail of the sad's bowl, which the
// cutter took from its loop.
bool is_tail_of_sad(const GlyphNode& letter, const GlyphNode& loop) {
    const Extent extent = traits(letter).extent;
    const bool rises = extent == Extent::Rises || extent == Extent::DescendsAndRises;
    return reads(letter, kLam.ending()) && !rises && reads(loop, kSad.joining(), kDad.joining());
}

// A bare stroke, the loop of such a sad, or a piece that reads poorly as a letter that joins on, as the rest of a bowl
// does whose tip was cut off.
bool is_stroke_into(const GlyphNode& stroke, const GlyphNode& letter) {
    return is_bare_stroke_into(stroke, letter) || is_tail_of_sad(letter, stroke) ||
           (is_letter(stroke) && joins_left(traits(stroke).position) && stroke.distance() > kPoorMatch);
}

// A tooth: a letter no wider than twice its height, and not much taller or shorter than `other`. Heights are those of
// the bodies, for the dots over the middle tooth of a sheen make its box much taller.
bool is_tooth_beside(const GlyphNode& piece, const GlyphNode& other) {
    const int height = traits(piece).own_box.height();
    const int taller = std::max(height, traits(other).own_box.height());
    const int shorter = std::min(height, traits(other).own_box.height());
    return is_letter(piece) && traits(piece).extent == Extent::Body && piece.width() <= 2 * height &&
           10 * taller <= 16 * shorter;
}

// The first of three pieces that may be the teeth of a seen or a sheen: one that hooks round far enough to cross rows,
// or, where the outer two are bare as the outer teeth of both letters are, a tooth like the next.
bool may_begin_seen(const GlyphNode& first, const GlyphNode& second, const GlyphNode& third) {
    if (!is_letter(first)) return false;
    const bool outer_bare = !traits(first).has_marks() && !traits(third).has_marks();
    return traits(first).rows_crossed || (outer_bare && is_tooth_beside(first, second));
}

// Two teeth side by side, each with dots over it, the right one joining on: a sheen whose three teeth the cutter made
// two pieces, and whose dots it shared between them. Some faces set all three dots over the left piece, and then the
// right one is a bare tooth, which may rise a little higher.
bool may_be_sheen_halves(const GlyphNode& first, const GlyphNode& second) {
    if (!is_tooth_beside(first, second) || !is_letter(second) || !joins_left(traits(second).position) ||
        !traits(first).has_marks_above())
        return false;
    if (traits(second).has_marks()) return is_tooth_beside(second, first) && traits(second).has_marks_above();
    return second.width() <= 2 * traits(second).own_box.height();
}

// Two bare teeth side by side, the right one joining on: no letter but a seen's teeth lacks dots, so they are a seen
// whose three teeth the cutter made two pieces, as it does in faces whose teeth stand close.
bool may_be_seen_halves(const GlyphNode& first, const GlyphNode& second) {
    return is_tooth_beside(first, second) && is_tooth_beside(second, first) && joins_left(traits(second).position) &&
           !traits(first).has_marks() && !traits(second).has_marks() &&
           first.width() <= 2 * traits(first).own_box.height() && second.width() <= 2 * traits(second).own_box.height();
}

// A lam's stem rises to the tall strokes; a piece read as a lam that joins on, and does not rise at all, is a tooth.
bool is_lam_without_stem(const GlyphNode& piece) {
    return reads(piece, kLam.joining()) && traits(piece).extent == Extent::Body;
}

// The second piece of a seen or a sheen: a tooth like the first, or, where the first is the bowl that ends a final
// seen with its last tooth, any tooth.
bool follows_first_tooth(const GlyphNode& second, const GlyphNode& first) {
    const bool is_final_bowl = traits(first).position == Position::Final && traits(first).descends();
    return is_tooth_beside(second, first) ||
           (is_final_bowl && is_letter(second) && traits(second).extent == Extent::Body);
}

// A sad or a dad ends in a small tooth on the left of its loop, which print can part from it; a dotless tooth is no
// letter outside a seen.
bool is_sad_tooth(const GlyphNode& tooth, const GlyphNode& loop) {
    if (!is_letter(tooth) || !is_letter(loop) || !reads(loop, kSad.joining(), kDad.joining())) return false;
    const ComplexGlyphNode& piece = traits(tooth);
    return piece.position == Position::Medial && !piece.has_marks() && piece.extent == Extent::Body &&
           2 * tooth.width() <= loop.width() && tooth.box.top <= loop.box.top;
}

// Two letters, one wholly over the other, that share two thirds of the narrower one's columns: small print can part a
// letter so across, as a final hah's head from its bowl.
bool are_stacked(const GlyphNode& first, const GlyphNode& second) {
    if (!is_letter(first) || !is_letter(second)) return false;
    const int shared = std::min(first.box.right, second.box.right) - std::max(first.box.left, second.box.left) + 1;
    const bool one_over_other = first.box.top < second.box.bottom || second.box.top < first.box.bottom;
    return one_over_other && 3 * shared >= 2 * std::min(first.width(), second.width());
}

bool is_speck(const GlyphNode& piece, const ArabicLineMeasures& measures) {
    const GlyphBox& own = traits(piece).own_box;
    return own.width() <= measures.mark_width && own.height() <= measures.mark_height;
}

// How high a letter's own ink rises over its baseline.
int rise_of(const GlyphNode& letter) {
    return traits(letter).own_box.top - traits(letter).mean_baseline;
}

// A final alef that stands well short of the alef's height and reads poorly, after a dotted piece that joins on to it
// and reads poorly too: the upturned tip of a wide final teh, beh or noon, whose floor and dots the cutter took for a
// letter of their own. A tip that curls over reads as a final heh or ain as often, with the alef next; and beside a
// floor that reads very poorly, a tip that reads only fairly well is no letter either. The loop of a final feh or qaf
// reads well on its own, as the letter that joins on. Some faces turn the tip up as high as the alef's height that the
// line measures from its letters, which such tips then pull down; it still rises less than three quarters as high as
// the tallest strokes of the line, which an alef never does.
bool is_tip_of_bowl(const GlyphNode& tip, const GlyphNode& floor, const ArabicLineMeasures& measures,
                    int tallest_rise) {
    if (!is_letter(tip) || !is_letter(floor)) return false;
    const bool is_curled_tip = reads(tip, kHeh.final(), kAin.final()) && tip.candidates.count() > 1 &&
                               tip.candidates[1].cls.character == kAlef.final();
    const bool reads_as_tip = reads(tip, kAlef.final()) || is_curled_tip;
    const bool reads_poorly = tip.distance() > kPoorMatch || floor.distance() > kPoorMatch + 2 * kClearGain;
    const bool is_loop = reads(floor, kFeh.joining(), kQaf.joining());
    const bool stands_short = 5 * tip.height() < 4 * measures.letter_height || 4 * rise_of(tip) < 3 * tallest_rise;
    return reads_as_tip && reads_poorly && stands_short && joins_left(traits(floor).position) &&
           traits(floor).has_marks() && (floor.distance() > kPoorMatch || is_loop);
}

// The forms of lam-alef, with and without a hamza or a madda, and how far down the joined pieces' candidates one may
// be.
constexpr Forms kLamAlefForms{kLamAlefMadda.isolated, kLamAlef.final()};
constexpr int kLamAlefRunnerUp = 2;
// The lam's stem and as many as two pieces of the rest.
constexpr int kMostLamAlefPieces = 3;

bool rises(const ComplexGlyphNode& glyph) {
    return glyph.extent == Extent::Rises || glyph.extent == Extent::DescendsAndRises;
}

// Small print can break a lam-alef into the lam's slanted partner with the foot of their loop, and the top of the
// lam's stem: a narrow piece with no marks below it, which stands wholly above the lower third of the alef's height, at
// the right edge of a piece that rises and joins nothing on its left. A hamza over the ligature may fall to either.
bool is_top_of_lam_stem(const GlyphNode& stem, const GlyphNode& body, const ArabicLineMeasures& measures) {
    if (!is_letter(stem) || !is_letter(body) || (traits(stem).has_marks() && !traits(stem).has_marks_above()))
        return false;
    const ComplexGlyphNode& glyph = traits(body);
    const GlyphBox& own = traits(stem).own_box;
    const bool stands_high = own.bottom >= glyph.mean_baseline + measures.letter_height / 3;
    const bool narrow = own.width() <= 2 * measures.stroke;
    const bool at_right_edge = stem.box.left - glyph.own_box.right <= measures.stroke;
    return rises(glyph) && !joins_left(glyph.position) && stands_high && narrow && at_right_edge;
}

// The letter of the tooth's skeleton that the dots of `floor` tell, in the form of `position`.
char16_t tooth_letter_by_dots(const ComplexGlyphNode& floor, const ArabicLineMeasures& measures, Position position) {
    if (floor.has_marks_below()) return kBeh.in(position);
    const int dots = dot_count(floor, measures);
    return (dots > 2 ? kTheh : dots == 2 ? kTeh : kNoon).in(position);
}

// The pieces from `first` to `last` as one letter in the form of `position`, read on its own.
GlyphNode joined_trial(const GlyphNode& first, const GlyphNode& last, Position position, const GlyphSize& typical,
                       const RecognizerContext& context) {
    GlyphNode trial = first;
    trial.box = united(first.box, last.box);
    trial.bitmap = GlyphBitmap(trial.width(), trial.height());
    for (const GlyphNode* part = &first; part != last.next; part = part->next)
        trial.bitmap.add_ink(part->bitmap, part->box.left - trial.box.left, part->box.bottom - trial.box.bottom);
    traits(trial).position = position;
    classify_letter(trial, typical, context);
    return trial;
}

GlyphNode trial_of(const GlyphNode& first, const GlyphNode& last, const GlyphSize& typical,
                   const RecognizerContext& context) {
    Position position = traits(first).position;
    if (traits(last).position == Position::Initial)
        position = joins_left(traits(first).position) ? Position::Initial : Position::Isolated;
    return joined_trial(first, last, position, typical, context);
}

// A single dot under a tooth that is ink of the letter on its right: the tail of a reh or a waw that runs under the
// tooth, which the segmenter gives to the tooth as its dot, as it must for a beh whose dot has run into such a tail.
bool has_borrowed_dot(const ArabicLine& line, const GlyphNode& tooth) {
    const ComplexGlyphNode& glyph = traits(tooth);
    const GlyphNode* right = next_letter(tooth);
    if (!right || glyph.mark_count != 1 || !glyph.has_marks_below()) return false;
    const GlyphBox& dot = glyph.first_mark;
    for (int y = dot.bottom; y <= dot.top; ++y)
        for (int x = dot.left; x <= dot.right; ++x)
            if (line.has_ink(*right, x, y)) return true;
    return false;
}

// Clears from the tooth the ink that it borrowed, and shrinks its box to what is left.
void give_back_dot(const ArabicLine& line, GlyphNode& tooth) {
    const GlyphNode& right = *next_letter(tooth);
    const GlyphBox& dot = traits(tooth).first_mark;
    for (int y = dot.bottom; y <= dot.top; ++y)
        for (int x = dot.left; x <= dot.right; ++x)
            if (line.has_ink(right, x, y)) tooth.bitmap.set_ink(x - tooth.box.left, y - tooth.box.bottom, false);
    const GlyphBox ink = tooth.bitmap.ink_bounds();
    tooth.bitmap = tooth.bitmap.cropped(ink);
    tooth.box = {tooth.box.left + ink.left, tooth.box.bottom + ink.top, tooth.box.left + ink.right,
                 tooth.box.bottom + ink.bottom};
    ComplexGlyphNode& glyph = traits(tooth);
    glyph.mark_count = 0;
    glyph.side = MarkSide::Above;
    glyph.first_mark = {};
}

// Puts the joined reading `trial` in place of the glyphs from `first` to `last`: one glyph of `pieces`, in the trial's
// place on the line, whose own ink spans that of the two ends.
void take_joined(ArabicLine& line, GlyphNode& first, GlyphNode& last, GlyphNode&& trial, int pieces) {
    const GlyphBox own_box = united(traits(first).own_box, traits(last).own_box);
    merge_letters(line, first, last);
    ComplexGlyphNode& glyph = traits(first);
    glyph.own_box = own_box;
    glyph.pieces = pieces;
    glyph.position = traits(trial).position;
    first.bitmap = std::move(trial.bitmap);
    first.candidates = std::move(trial.candidates);
}

// Where the lam's stem of a lam-alef stands whole, small print can still break off the slanted alef on its left, or
// break that alef and the foot of their loop apart. Such a piece joins nothing on its left, reads poorly, lies within
// a stroke of the piece on its right, and either floats over the lower quarter of the alef's height or is no larger
// than a dot.
bool is_lam_alef_fragment(const GlyphNode& piece, const GlyphNode& right, int baseline,
                          const ArabicLineMeasures& measures) {
    if (!is_letter(piece) || joins_left(traits(piece).position) || piece.distance() <= kPoorMatch) return false;
    const GlyphBox& own = traits(piece).own_box;
    const bool floats = 4 * (own.bottom - baseline) >= measures.letter_height;
    const bool dot_sized = piece.width() <= 2 * measures.mark_width && piece.height() <= 2 * measures.mark_height;
    // The upper part of a slanted alef whose foot stayed with the loop stands clear of the line and as high as the
    // stem.
    const bool upper_alef =
        2 * (own.bottom - baseline) >= measures.stroke && own.top + measures.stroke >= right.box.top;
    return right.box.left - piece.box.right <= measures.stroke && (floats || dot_sized || upper_alef);
}

}  // namespace

void rejoin_split_endings(ArabicLine& line, const RecognizerContext& context) {
    const GlyphSize typical = typical_glyph_size(line.glyphs);
    int tallest_rise = 0;
    for (const GlyphNode* letter : line.letters()) tallest_rise = std::max(tallest_rise, rise_of(*letter));
    for (GlyphNode* letter = line.glyphs.first(); letter; letter = letter->next) {
        GlyphNode* stroke = letter->next;
        if (stroke && is_tip_of_bowl(*letter, *stroke, line.measures, tallest_rise)) {
            const ComplexGlyphNode floor = traits(*stroke);
            // A final feh or qaf keeps its loop on the floor, and is that letter; other floors are told by their dots.
            const Letter* loop = reads(*stroke, kFeh.joining())   ? &kFeh
                                 : reads(*stroke, kQaf.joining()) ? &kQaf
                                                                  : nullptr;
            const Position position = floor.position == Position::Initial ? Position::Isolated : Position::Final;
            GlyphNode trial = *letter;
            traits(trial).position = position;
            trial.box = united(letter->box, stroke->box);
            trial.bitmap = united_bitmap(line, *letter, *stroke);
            classify_letter(trial, typical, context);
            const GlyphBox own_box = united(traits(*letter).own_box, floor.own_box);
            merge_letters(line, *letter, *stroke);
            ComplexGlyphNode& glyph = traits(*letter);
            glyph.pieces = kOnePiece;
            glyph.own_box = own_box;
            glyph.side = floor.side;
            glyph.first_mark = floor.first_mark;
            letter->bitmap = std::move(trial.bitmap);
            letter->candidates = trial.candidates;
            settle_as(*letter, loop ? loop->in(position) : tooth_letter_by_dots(floor, line.measures, position));
            continue;
        }
        if (!is_letter(*letter) || joins_left(traits(*letter).position) || letter->distance() <= kPoorMatch ||
            !stroke || !is_stroke_into(*stroke, *letter))
            continue;

        GlyphNode trial = *letter;
        if (traits(*stroke).position == Position::Initial) traits(trial).position = Position::Isolated;
        trial.box = united(letter->box, stroke->box);
        trial.bitmap = united_bitmap(line, *letter, *stroke);
        classify_letter(trial, typical, context);
        // Neither a bare tooth nor a lam without its stem is a letter, so then the two are one unless together they
        // read clearly worse, or, for the tail, as no sad.
        const bool is_whole_sad = is_tail_of_sad(*letter, *stroke) && reads(trial, kSad.ending(), kDad.ending());
        const int least_gain = is_bare_stroke_into(*stroke, *letter) || is_whole_sad ? -kClearGain : kClearGain;
        if (trial.distance() + least_gain > letter->distance()) continue;

        // One letter, not the pieces of a sad or a seen.
        const int pieces = traits(*letter).pieces;
        const GlyphBox own_box = united(traits(*letter).own_box, traits(*stroke).own_box);
        merge_letters(line, *letter, *stroke);
        traits(*letter).pieces = pieces;
        traits(*letter).own_box = own_box;
        letter->bitmap = std::move(trial.bitmap);
        letter->candidates = trial.candidates;
    }
}

void rejoin_seen_teeth(ArabicLine& line, const RecognizerContext& context) {
    const GlyphSize typical = typical_glyph_size(line.glyphs);
    for (GlyphNode* first = line.glyphs.first(); first; first = first->next) {
        GlyphNode* second = first->next;
        GlyphNode* third = second ? second->next : nullptr;
        if (!third || !is_letter(*third)) continue;
        // A seen's teeth have no dots below; the first may have taken the tail of a reh before it for one.
        std::optional<GlyphNode> lender;
        if (has_borrowed_dot(line, *third)) {
            lender = *third;
            give_back_dot(line, *third);
        }
        const auto restore = [&] {
            if (lender) *third = std::move(*lender);
        };
        if (!may_begin_seen(*first, *second, *third) || !follows_first_tooth(*second, *first) ||
            !is_tooth_beside(*third, *second) || !joins_left(traits(*third).position)) {
            restore();
            continue;
        }
        GlyphNode trial = trial_of(*first, *third, typical, context);
        const int pieces_distance = (first->distance() + second->distance() + third->distance()) / 3;
        // Three bare teeth in a row are a seen's, and bare outer teeth round a dotted one a sheen's, so then they are
        // one unless together they read clearly worse.
        const bool outer_bare = !traits(*first).has_marks() && !traits(*third).has_marks();
        const bool are_bare = outer_bare && !traits(*second).has_marks();
        const bool are_sheen = outer_bare && traits(*second).has_marks_above();
        const int least_gain = are_bare || are_sheen ? -kClearGain : kClearGain / 2;
        if (!reads(trial, kSeen.all(), kSheen.all()) || trial.distance() + least_gain > pieces_distance) {
            restore();
            continue;
        }
        take_joined(line, *first, *third, std::move(trial), kSeenPieces);
    }
}

void rejoin_lam_alef_pieces(ArabicLine& line, const RecognizerContext& context) {
    const GlyphSize typical = typical_glyph_size(line.glyphs);
    for (GlyphNode* body = line.glyphs.first(); body; body = body->next) {
        GlyphNode* stem = body->next;
        if (!stem || !is_top_of_lam_stem(*stem, *body, line.measures)) continue;
        // A narrow piece that floats high over the line is no letter, so the two are one unless together they read
        // clearly worse, or as no lam-alef.
        GlyphNode trial = trial_of(*body, *stem, typical, context);
        if (!reads(trial, kLamAlefForms) && !promote(trial, kLamAlefRunnerUp, kLamAlefForms)) continue;
        if (trial.distance() - kClearGain > body->distance()) continue;

        const GlyphBox own_box = united(traits(*body).own_box, traits(*stem).own_box);
        merge_letters(line, *body, *stem);
        traits(*body).pieces = kOnePiece;
        traits(*body).own_box = own_box;
        body->bitmap = std::move(trial.bitmap);
        body->candidates = trial.candidates;
        traits(*body).unsettled = false;
    }
}

void rejoin_lam_alef_fragments(ArabicLine& line, const RecognizerContext& context) {
    const GlyphSize typical = typical_glyph_size(line.glyphs);
    const ArabicLineMeasures& measures = line.measures;
    for (GlyphNode* stem = line.glyphs.first(); stem; stem = stem->next) {
        if (!is_letter(*stem) || joins_left(traits(*stem).position) || !rises(traits(*stem))) continue;
        const int baseline = traits(*stem).mean_baseline;
        GlyphNode* first = stem;
        for (int pieces = 1; pieces < kMostLamAlefPieces && first->prev; ++pieces) {
            if (!is_lam_alef_fragment(*first->prev, *first, baseline, measures)) break;
            first = first->prev;
        }
        if (first == stem || 2 * (stem->box.right - first->box.left + 1) > 3 * measures.letter_height) continue;

        GlyphNode trial = joined_trial(*first, *stem, traits(*stem).position, typical, context);
        int pieces_distance = 0;
        int pieces = 0;
        for (const GlyphNode* piece = first; piece != stem->next; piece = piece->next, ++pieces)
            pieces_distance += piece->distance();
        pieces_distance /= pieces;
        // Pieces that float or are no larger than dots are no letters, so they are one with the stem unless together
        // they read clearly worse, or as no lam-alef.
        if (!reads(trial, kLamAlefForms) && !promote(trial, kLamAlefRunnerUp, kLamAlefForms)) continue;
        if (trial.distance() - kClearGain > pieces_distance) continue;

        take_joined(line, *first, *stem, std::move(trial), kOnePiece);  // the trial stands in the stem's place
        traits(*first).unsettled = false;
        stem = first;
    }
}

void rejoin_sheen_halves(ArabicLine& line, const RecognizerContext& context) {
    const GlyphSize typical = typical_glyph_size(line.glyphs);
    for (GlyphNode* first = line.glyphs.first(); first; first = first->next) {
        GlyphNode* second = first->next;
        if (!second) continue;
        const bool are_bare = may_be_seen_halves(*first, *second);
        if (!are_bare && !may_be_sheen_halves(*first, *second)) continue;
        GlyphNode trial = trial_of(*first, *second, typical, context);
        const int pieces_distance = (first->distance() + second->distance()) / 2;
        // Halves of a sheen are one unless together they read somewhat worse, bare teeth unless clearly worse, as with
        // three of them. Teeth read as lams that do not rise are no lams, whatever they read as, and are one unless
        // together they read very poorly.
        const int least_gain = are_bare ? -kClearGain : -kClearGain / 2;
        const bool are_lams_without_stems = are_bare && is_lam_without_stem(*first) && is_lam_without_stem(*second);
        const bool is_close = are_lams_without_stems ? trial.distance() <= kPoorMatch + 3 * kClearGain
                                                     : trial.distance() + least_gain <= pieces_distance;
        if (!reads(trial, are_bare ? kSeen.all() : kSheen.all()) || !is_close) continue;
        take_joined(line, *first, *second, std::move(trial), kSeenPieces);
        traits(*first).side = MarkSide::Above;
    }
}

void rejoin_stacked_pieces(ArabicLine& line, const RecognizerContext& context) {
    const GlyphSize typical = typical_glyph_size(line.glyphs);
    for (GlyphNode* first = line.glyphs.first(); first; first = first->next) {
        GlyphNode* second = first->next;
        if (!second || !are_stacked(*first, *second)) continue;
        GlyphNode& upper = first->box.top > second->box.top ? *first : *second;
        GlyphNode trial = joined_trial(*first, *second, traits(upper).position, typical, context);
        const int pieces_distance = (first->distance() + second->distance()) / 2;
        // A piece whose own ink is no larger than a dot is no letter, but a speck that took a mark from the other; then
        // the two are one unless together they read clearly worse.
        const bool has_speck = is_speck(*first, line.measures) || is_speck(*second, line.measures);
        const int least_gain = has_speck ? -kClearGain / 2 : kClearGain / 2;
        if (trial.distance() + least_gain > pieces_distance) continue;
        take_joined(line, *first, *second, std::move(trial), kOnePiece);
    }
}

void rejoin_loop_halves(ArabicLine& line, const RecognizerContext& context) {
    const GlyphSize typical = typical_glyph_size(line.glyphs);
    for (GlyphNode* first = line.glyphs.first(); first; first = first->next) {
        GlyphNode* second = first->next;
        if (second && is_sad_tooth(*first, *second)) {
            GlyphNode trial = trial_of(*first, *second, typical, context);
            const int pieces_distance = (first->distance() + second->distance()) / 2;
            if (reads(trial, kSad.joining(), kDad.joining()) && trial.distance() - kClearGain <= pieces_distance)
                take_joined(line, *first, *second, std::move(trial), kSadPieces);
            continue;
        }
        if (!second || !is_letter(*first) || !is_letter(*second) || !joins_left(traits(*second).position) ||
            traits(*first).has_marks() || !traits(*second).has_marks_above() || traits(*first).extent != Extent::Body ||
            traits(*second).descends() || first->width() > second->width())
            continue;
        // A dotless tooth beside a dotted one is no letter outside a seen, so then they are one unless together
        // they read clearly worse.
        const GlyphNode trial = trial_of(*first, *second, typical, context);
        const int pieces_distance = (first->distance() + second->distance()) / 2;
        if (!reads(trial, kFeh.joining(), kQaf.joining()) || trial.distance() - kClearGain > pieces_distance) continue;

        merge_letters(line, *first, *second);
        traits(*first).pieces = kOnePiece;
        traits(*first).position = traits(trial).position;
        traits(*first).side = MarkSide::Above;
        first->bitmap = trial.bitmap;
        first->candidates = trial.candidates;
    }
}

}  // namespace pg::ocr::script::arabic
