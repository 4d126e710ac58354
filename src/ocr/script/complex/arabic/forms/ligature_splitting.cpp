// From glyphs that hold two or three letters to one node a letter, and from forms to the characters written.

#include "ocr/script/complex/arabic/forms/passes.h"
#include "ocr/script/complex/arabic/forms/readings.h"
#include "ocr/script/complex/arabic/segment/passes.h"

namespace pg::ocr::script::arabic {
namespace {

bool is_clearly_better(int ligature_distance, int letter_distance) {
    const int gain = letter_distance - ligature_distance;
    return (gain > 700 && ligature_distance < 1800) || (gain > 1000 && ligature_distance < 2300);
}

void read_only_as(GlyphNode& letter, char16_t form, int distance) {
    letter.candidates.clear();
    letter.candidates.push_back({arabic_classes()[form], distance});
}

// The letter reads the first form, and a new letter with its box each of the others, leftward in reading order.
bool spell_out(ArabicLine& line, GlyphNode& letter, const std::u16string& forms) {
    const int distance = letter.distance();
    read_only_as(letter, forms.front(), distance);
    GlyphNode* leftmost = &letter;
    for (const char16_t form : forms.substr(1)) {
        leftmost = line.glyphs.addChar(leftmost->prev, letter.box);
        if (!leftmost) return false;
        traits(*leftmost) = {.is_letter = true, .unsettled = false};
        read_only_as(*leftmost, form, distance);
    }
    return true;
}

// A reading so poor that it tells nothing of the letter.
constexpr int kNoReading = 3000;

// A reh, a zain or a waw whose tail has run into the bowl of the letter after it; a wide letter's reading is trusted
// unless it tells nothing.
bool is_tail_in_bowl(const GlyphNode& letter, int letter_height) {
    const ComplexGlyphNode& glyph = traits(letter);
    const bool is_wide_itself = reads(letter, kSeen.ending(), kSheen.ending(), kSad.ending(), kDad.ending(),
                                      kNoon.ending(), kYeh.ending(), kAlefMaksura.ending(), kQaf.ending());
    return !joins_left(glyph.position) && letter.distance() > 2000 && glyph.descends() &&
           11 * letter_height < 10 * letter.width() && glyph.shape == Shape::Wide && glyph.rows_crossed &&
           glyph.columns_crossed && glyph.mark_count <= 1 && glyph.side == MarkSide::Above &&
           glyph.pieces == kOnePiece && (!is_wide_itself || letter.distance() > kNoReading);
}

bool split_tail_from_bowl(ArabicLine& line, GlyphNode& letter) {
    const ComplexGlyphNode& glyph = traits(letter);
    const int width = letter.width();
    GlyphBox left_half = letter.box;
    GlyphBox right_half = letter.box;
    left_half.right = right_half.left = (letter.box.left + letter.box.right) / 2;
    const auto crossed = [&](const GlyphBox& half, int runs) {
        return count_crossed_lines(line, letter, half, Direction::Columns, runs);
    };
    const bool is_left_dotted = glyph.has_marks() && glyph.first_mark.left < letter.box.left + width / 2;
    const bool is_right_dotted = glyph.has_marks() && !is_left_dotted;

    const bool has_open_head = 10 * crossed(left_half, 3) >= 6 * crossed(left_half, 2);
    Letter left = has_open_head ? (is_left_dotted ? kGhain : kAin) : (is_left_dotted ? kKhah : kHah);
    if (crossed(left_half, 2) < width / 4)
        left = is_left_dotted ? kZain : kReh;
    else if (is_left_dotted && glyph.mean_baseline >= glyph.first_mark.top)
        left = kJeem;

    const bool has_loop = width / 6 < crossed(right_half, 2);
    const Letter right = has_loop ? (is_right_dotted ? kWawHamza : kWaw) : (is_right_dotted ? kZain : kReh);
    if (10 * width <= 18 * line.measures.letter_height) return spell_out(line, letter, {right.final(), left.isolated});
    if (!spell_out(line, letter, {right.final(), kReh.isolated, left.isolated})) return false;
    letter.prev->box = right_half;
    return true;
}

// Two teeth side by side have three or four dots, and the right one has been given one of its neighbour's.
const Letter* owner_of_stolen_dot(const GlyphNode& letter) {
    const Letter* two_dotted = reads(letter, kNoon.medial()) ? &kTeh : reads(letter, kBeh.medial()) ? &kYeh : nullptr;
    if (!two_dotted || !letter.next || !reads(*letter.next, two_dotted->joining())) return nullptr;
    const ComplexGlyphNode& glyph = traits(letter);
    const ComplexGlyphNode& next = traits(*letter.next);
    const bool is_robbed = glyph.mark_count == 1 && next.mark_count == 2 && next.first_mark.left <= letter.box.right &&
                           15 * glyph.first_mark.width() < 10 * next.first_mark.width();
    return is_robbed ? two_dotted : nullptr;
}

// The dots of a final yeh lie under its bowl, in the left half of the letter. Dots under the right half of a poorly
// read final yeh are those of a beh's or a yeh's tooth, and the bowl is the tail of the reh after it.
bool is_tooth_and_reh(const GlyphNode& letter) {
    const ComplexGlyphNode& glyph = traits(letter);
    return reads(letter, kYeh.final()) && letter.distance() > kPoorMatch && glyph.has_marks_below() &&
           2 * glyph.first_mark.left >= letter.box.left + letter.box.right;
}

// A tooth run into a final bowl with dots on both sides: a yeh's tooth and a noon, whose dots below lie under the tooth
// on the right and whose dot above lies over the bowl; or a teh's or a noon's tooth and a final yeh, whose dots below
// lie under the bowl on the left of those above.
std::u16string tooth_and_bowl(const ComplexGlyphNode& glyph, const ArabicLineMeasures& measures) {
    const GlyphBox& above = glyph.first_mark;
    const GlyphBox& below = glyph.last_mark;
    if (below.left + below.right >= above.left + above.right) return {kYeh.medial(), kNoon.final()};
    // A teh's two dots may have run together into one mark as wide as two.
    const bool has_two_above = glyph.marks_above > 1 || 10 * above.width() > 14 * measures.mark_width;
    const Letter& tooth = has_two_above ? kTeh : kNoon;
    return {tooth.medial(), kYeh.final()};
}

bool split_compound_letter(ArabicLine& line, GlyphNode& letter) {
    const ComplexGlyphNode& glyph = traits(letter);
    // A zain has one dot and is narrower than an alef is tall. Two dots over one wider than that, apart or run
    // together, are a teh's, whose tooth the cutter gave to the reh after it.
    const bool has_two_dots = glyph.mark_count <= 2 && dot_count(glyph, line.measures) >= 2;
    // A qaf's head is a loop, which a teh and a reh do not make; read without one, the zain after it is the better.
    const bool is_loopless_qaf = reads(letter, kQaf.ending()) && !glyph.columns_crossed &&
                                 letter.candidates.count() > 1 &&
                                 is_among_forms(letter.candidates[1].cls.character, kZain.ending());
    if ((reads(letter, kZain.ending()) || is_loopless_qaf) && glyph.has_marks_above() && has_two_dots &&
        letter.width() > line.measures.letter_height) {
        const Position position = glyph.position == Position::Final ? Position::Medial : Position::Initial;
        return spell_out(line, letter, {kTeh.in(position), kReh.final()});
    }
    if (is_tooth_and_reh(letter)) {
        const Letter& tooth = dot_count(glyph, line.measures) > 1 ? kYeh : kBeh;
        return spell_out(line, letter, {tooth.medial(), kReh.final()});
    }
    if (glyph.lam_meem) return spell_out(line, letter, {kLam.initial(), kMeem.medial()});
    // A final noon has a dot above and none below, whatever the face makes of its bowl: dots below too are a tooth's.
    const bool is_bowl = glyph.descender == Descender::Bowl || reads(letter, kNoon.final());
    if (glyph.position == Position::Final && glyph.side == MarkSide::Both && is_bowl)
        return spell_out(line, letter, tooth_and_bowl(glyph, line.measures));
    if (is_tail_in_bowl(letter, line.measures.letter_height)) return split_tail_from_bowl(line, letter);
    if (const Letter* two_dotted = owner_of_stolen_dot(letter)) return spell_out(line, letter, {two_dotted->medial()});

    // The flag of a kaf has met the letter after it.
    if (reads(letter, kKaf.joining()) && letter.distance() > 2600 && glyph.rows_crossed_ratio > 0.3) {
        const Letter& after = glyph.shape == Shape::Wide ? kTeh : kLam;
        return glyph.shape == Shape::Stem || spell_out(line, letter, {letter.character(), after.medial()});
    }
    if (reads(letter, kLam.isolated) && letter.distance() > 2400 && glyph.rows_crossed_ratio > 0.2)
        return spell_out(line, letter, {kLam.initial(), kAlefMaksura.final()});
    return true;
}

std::u16string forms_of(const Ligature& ligature) {
    std::u16string forms;
    for (const char16_t base : ligature.letters) {
        Position position = Position::Medial;
        if (forms.empty() && ligature.position != Position::Final) position = Position::Initial;
        if (forms.size() + 1 == ligature.letters.size() && !joins_left(ligature.position)) position = Position::Final;
        forms += find_letter(base)->in(position);
    }
    return forms;
}

char16_t written_character(const GlyphNode& letter) {
    const bool is_below = traits(letter).side == MarkSide::Below;
    switch (const char16_t form = letter.character()) {
        case u'\uFE70': return is_below ? u'\u064D' : u'\u064B';  // kasratan, fathatan
        case u'\uFE72': return u'\u064C';                         // dammatan
        case u'\uFE76': return is_below ? u'\u0650' : u'\u064E';  // kasra, fatha
        case u'\uFE78': return u'\u064F';                         // damma
        case u'\uFE7C': return u'\u0651';                         // shadda
        case u'\uFE7E': return u'\u0652';                         // sukun
        default: return kPresentationForms.contains(form) ? find_letter(form)->base : form;
    }
}

}  // namespace

void post_classify_pass(ArabicLine& line, const ModelSet& ligature_model) {
    for (GlyphNode* letter : line.letters()) {
        ComplexGlyphNode& glyph = traits(*letter);
        if (!std::exchange(glyph.unsettled, false) || letter->distance() <= kPoorMatch) continue;
        const std::vector<ClassId> classes = candidate_ligatures(*letter);
        if (classes.empty()) continue;
        const std::vector<Match> matches = ligature_model.match(extract_features(letter->bitmap), classes);
        if (matches.empty() || !is_clearly_better(matches.front().distance, letter->distance())) continue;

        glyph.unsettled = true;
        letter->candidates.clear();
        for (const Match& match : matches) {
            const char16_t code = ligatures()[index_of(match.id)].code;
            letter->candidates.push_back({{.character = code, .kind = ClassKind::CaselessLetter}, match.distance});
        }
    }
}

bool split_compound_letters(ArabicLine& line) {
    return std::ranges::all_of(line.letters(), [&](GlyphNode* letter) {
        return traits(*letter).unsettled || split_compound_letter(line, *letter);
    });
}

void swap_two_code_glyph(ArabicLine& line) {
    constexpr char16_t kYehReh = u'\uFC91';
    constexpr char16_t kBehReh = u'\uFC6A';
    for (GlyphNode* letter : line.letters()) {
        const ComplexGlyphNode& glyph = traits(*letter);
        const bool has_one_dot =
            glyph.mark_count == 1 && 10 * glyph.first_mark.width() < 13 * glyph.first_mark.height();
        if (has_one_dot && letter->reads(kYehReh)) promote(*letter, 2, kBehReh);
        // And the other way: the two dots of a yeh below, apart or run into one wide mark, are no beh's.
        const bool has_two_dots_below =
            glyph.has_marks_below() &&
            (glyph.mark_count == 2 || 10 * glyph.first_mark.width() >= 13 * glyph.first_mark.height());
        if (has_two_dots_below && letter->reads(kBehReh)) promote(*letter, 2, kYehReh);
    }
}

bool split_ligatures(ArabicLine& line) {
    return std::ranges::all_of(line.letters(), [&](GlyphNode* letter) {
        if (const Letter* alef = alef_within(letter->character()))
            return spell_out(line, *letter, {kLam.initial(), alef->final()});
        const Ligature* ligature = find_ligature(letter->character());
        return !ligature || spell_out(line, *letter, forms_of(*ligature));
    });
}

void classes_to_codes(ArabicLine& line) {
    for (GlyphNode& node : line.glyphs) node.code = written_character(node);
}

}  // namespace pg::ocr::script::arabic
