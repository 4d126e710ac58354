// Dirt, and remnants of the lines above and below.

#include "ocr/script/complex/arabic/segment/passes.h"

namespace pg::ocr::script::arabic {
namespace {

// In tenths of a dot: how far from a tooth some faces set its dots, floated over the stroke that leaves it, and the
// farthest that they sink them under it, or float the only mark of a narrow tooth.
constexpr int kDotOverStroke = 20;
constexpr int kFarthestDotFromTooth = 22;
// In tenths of a dot: the largest that blur draws one.
constexpr int kBlurredDot = 14;

// The rows in which a letter and its marks are looked for, and the sizes that they may have.
class LetterZone {
public:
    LetterZone(const ArabicLine& line, const GlyphNode& letter)
        : letter_(letter),
          dot_(line.measures.mark_size()),
          letter_height_(line.measures.letter_height),
          bottom_(std::max(0, traits(letter).mean_baseline - 25 * dot_ / 10)),
          top_(std::min(line.glyphs.box.top,
                        traits(letter).mean_baseline + line.measures.letter_height - line.measures.stroke)) {}

    bool keeps_letter() const {
        const GlyphBox& box = letter_.box;
        if (is_speck(box)) return false;
        if (holds(box)) return true;
        if (std::max(box.width(), box.height()) > 3 * dot_ || 10 * box.height() < 15 * dot_) return false;
        return box.bottom <= top_ ? 10 * box.width() >= 15 * dot_ : 10 * box.height() >= 13 * box.width();
    }

    // `before` is the letter's last mark that was kept, and `after` its next one; either may be null.
    bool keeps_mark(const GlyphNode& mark, const GlyphNode* before, const GlyphNode* after) const {
        const GlyphBox& box = mark.box;
        if (!holds(box) && is_madda(box)) return true;
        if (is_speck(box) || (!holds(box) && 10 * std::max(box.width(), box.height()) > 25 * dot_)) return false;
        return traits(mark).side == MarkSide::Below ? keeps_mark_below(mark, before, after)
                                                    : keeps_mark_above(mark, before, after);
    }

private:
    bool holds(const GlyphBox& box) const { return box.bottom <= top_ && box.top >= bottom_; }

    static int columns_between(const GlyphBox& a, const GlyphBox& b) {
        return std::max({0, b.left - a.right - 1, a.left - b.right - 1});
    }

    bool is_speck(const GlyphBox& box) const {
        const int least = std::clamp(4 * dot_ / 10, 3, 7);
        return std::min(box.width(), box.height()) < least || std::max(box.width(), box.height()) <= least;
    }

    // No larger than the line's dots, with room for blur.
    bool is_one_dot(const GlyphBox& box) const {
        return 10 * std::max(box.width(), box.height()) <= kBlurredDot * dot_;
    }

    bool is_madda(const GlyphBox& box) const {
        const bool is_flat = 25 * box.height() < 10 * box.width() && box.width() / box.height() <= 3;
        return traits(letter_).extent == Extent::Rises && is_flat && box.bottom - letter_.box.top < box.height();
    }

    // As the two dots of a colon.
    bool is_letters_twin(const GlyphBox& box) const {
        return letter_.height() < 2 * dot_ && std::abs(box.width() - letter_.width()) <= 1 &&
               std::abs(box.height() - letter_.height()) <= 1;
    }

    // Two dots side by side on one side of the letter. Some faces set them a little more than a dot apart.
    bool are_pair(const GlyphNode* left, const GlyphNode* right, MarkSide side) const {
        if (!left || !right || traits(*left).side != side || traits(*right).side != side) return false;
        const int gap = right->box.left - left->box.right;
        return 10 * gap <= 5 * dot_ || (10 * gap <= 12 * dot_ && 2 * shared_rows(left->box, right->box) > dot_);
    }

    // Some faces sink the dots of a tooth well under it, though not so far as under a descender. A dot that size,
    // under the tooth or beside its twin, and within 2.2 dots of it, is the tooth's; remnants of the line below lie
    // farther off or are larger.
    bool is_sunken_dot(const GlyphNode& mark, const GlyphNode* before, const GlyphNode* after, int distance) const {
        const GlyphBox& box = mark.box;
        const bool is_under = shared_columns(box, letter_.box) >= box.width() ||
                              are_pair(before, &mark, MarkSide::Below) || are_pair(&mark, after, MarkSide::Below);
        return !traits(letter_).descends() && 10 * distance <= kFarthestDotFromTooth * dot_ && is_one_dot(box) &&
               is_under;
    }

    bool keeps_mark_below(const GlyphNode& mark, const GlyphNode* before, const GlyphNode* after) const {
        const GlyphBox& box = mark.box;
        const GlyphBox& body = letter_.box;
        const int distance = std::min(body.bottom, traits(letter_).mean_baseline) - box.top;
        if (10 * distance > 18 * dot_) return is_letters_twin(box) || is_sunken_dot(mark, before, after, distance);

        const int clearance = body.bottom - box.top;
        const int centre = (body.left + body.right) / 2;
        const bool is_off_centre = box.left > centre + 2 || box.right < centre - 2;
        const bool is_single = 10 * box.width() < 15 * box.height();
        // Under a descender dots come in pairs.
        if (traits(letter_).descends() && is_single && (10 * clearance > 7 * dot_ || (is_off_centre && clearance > 2)))
            return are_pair(before, &mark, MarkSide::Below) || are_pair(&mark, after, MarkSide::Below);
        // The cutter leaves a tooth no wider than its stroke, and the outer of its two dots may then lie beside it.
        const bool is_one_of_pair = are_pair(before, &mark, MarkSide::Below) || are_pair(&mark, after, MarkSide::Below);
        return 10 * distance <= 15 * dot_ || shared_columns(box, body) > 0 || is_one_of_pair;
    }

    bool keeps_mark_above(const GlyphNode& mark, const GlyphNode* before, const GlyphNode* after) const {
        const GlyphBox& box = mark.box;
        const int distance = box.bottom - letter_.box.top;
        const int over_before = before ? box.bottom - before->box.top : distance;
        // The cutter leaves a tooth no wider than its stroke, and a dot set over the joining stroke, or the outer of
        // two dots, then lies beside it.
        const bool is_beside = columns_between(box, letter_.box) <= dot_ / 2 ||
                               are_pair(before, &mark, MarkSide::Above) || are_pair(&mark, after, MarkSide::Above);
        if (10 * distance <= 18 * dot_)
            return 10 * distance <= 12 * dot_ || shared_columns(box, letter_.box) > 0 || over_before <= dot_ / 2 ||
                   is_beside;

        const bool tops_other_dots = before && traits(*before).side == MarkSide::Above && over_before < dot_;
        const GlyphNode* under = mark.prev;
        const bool tops_wider_mark = under && is_mark(*under) && under->box.left < box.left &&
                                     under->box.right > box.right && under->box.bottom < box.bottom;
        return tops_other_dots || tops_wider_mark || is_letters_twin(box) || is_floating_dot(box) ||
               is_dot_over_outgoing_stroke(box, distance);
    }

    // Two dots side by side that small print runs together: no taller than a dot, and no wider than two.
    bool is_two_dots(const GlyphBox& box) const {
        return 10 * box.height() <= kBlurredDot * dot_ && 10 * box.width() <= 2 * kBlurredDot * dot_;
    }

    // Some faces set a noon's dot, or a teh's two, over the joining stroke that leaves the tooth, up to a dot to its
    // left, and float them nearly two dots over the tooth. No larger than a dot and within two of them, it is the
    // tooth's, unless the tooth has its dots below and the dot is its neighbour's; so are two dots run together where
    // the tooth joins on to the left, as a reh never does. Over a tooth no wider than two dots, a mark that is its only
    // one above may float as far as others sink their dots; where there are more, the farther one is a vowel or a
    // shadda. Dropped, the dots would leave a bare tooth that is read as a lam, or that the seen beside it takes for
    // one of its own.
    bool is_dot_over_outgoing_stroke(const GlyphBox& box, int distance) const {
        const auto& marks = traits(letter_).marks;
        const auto is_below = [](const GlyphNode* m) { return traits(*m).side == MarkSide::Below; };
        const auto is_above = [](const GlyphNode* m) { return traits(*m).side == MarkSide::Above; };
        const bool has_dots_below = std::any_of(marks.begin(), marks.end(), is_below);
        const bool is_left_beside = box.right < letter_.box.right && letter_.box.left - box.right - 1 <= dot_;
        const bool is_dot = is_one_dot(box) || (joins_left(traits(letter_).position) && is_two_dots(box));
        const bool is_only_mark_of_narrow_tooth =
            letter_.width() <= 2 * dot_ && std::count_if(marks.begin(), marks.end(), is_above) <= 1;
        const int reach = is_only_mark_of_narrow_tooth ? kFarthestDotFromTooth : kDotOverStroke;
        return is_left_beside && !has_dots_below && 10 * distance <= reach * dot_ && is_dot;
    }

    // Some faces float their dots high over short teeth and low bowls, though never above an alef's top. Remnants of
    // the line above lie higher, are larger, or stand beside the letter rather than over it.
    bool is_floating_dot(const GlyphBox& box) const {
        return is_one_dot(box) && shared_columns(box, letter_.box) >= box.width() &&
               box.bottom <= traits(letter_).mean_baseline + letter_height_;
    }

    const GlyphNode& letter_;
    const int dot_;
    const int letter_height_;  // of an alef
    const int bottom_;
    const int top_;
};

void drop_stray_marks(ArabicLine& line, GlyphNode& letter, const LetterZone& zone) {
    ComplexGlyphNode& glyph = traits(letter);
    std::vector<GlyphNode*> kept;
    for (std::size_t i = 0; i < glyph.marks.size(); ++i) {
        GlyphNode* mark = glyph.marks[i];
        const GlyphNode* after = i + 1 < glyph.marks.size() ? glyph.marks[i + 1] : nullptr;
        if (zone.keeps_mark(*mark, kept.empty() ? nullptr : kept.back(), after))
            kept.push_back(mark);
        else
            line.glyphs.freeChar(mark);
    }
    glyph.mark_count = static_cast<int>(kept.size());
    glyph.marks = std::move(kept);
}

// Leaves one gap between its neighbours, which no longer join to it. A lone mark of the letter takes its place.
bool remove_letter(ArabicLine& line, GlyphNode& letter) {
    const ComplexGlyphNode& glyph = traits(letter);
    if (glyph.marks.size() == 1) traits(*glyph.marks[0]) = {.is_letter = true, .mean_baseline = glyph.mean_baseline};

    GlyphNode* left = previous_letter(letter);
    GlyphNode* right = next_letter(letter);
    if (left && glyph.position == Position::Initial) {
        Position& position = traits(*left).position;
        position = position == Position::Final ? Position::Isolated : Position::Initial;
    }
    if (right && glyph.position == Position::Final) {
        Position& position = traits(*right).position;
        position = position == Position::Initial ? Position::Isolated : Position::Final;
    }
    for (GlyphNode* node = left ? left->next : line.glyphs.first(); node != right; node = node->next)
        if (node->blank || node == &letter) line.glyphs.freeChar(node);

    const GlyphBox& rows = line.glyphs.box;
    return !left || !right ||
           line.insert_gap_before(*right, left->box.right, right->box.left, rows.top - 1, rows.bottom + 1);
}

}  // namespace

bool is_stray_letter(const ArabicLine& line, const GlyphNode& letter) {
    return !LetterZone(line, letter).keeps_letter();
}

bool drop_stray_glyphs(ArabicLine& line) {
    for (GlyphNode& letter : line.glyphs) {
        if (!is_letter(letter)) continue;
        const LetterZone zone(line, letter);
        if (zone.keeps_letter())
            drop_stray_marks(line, letter, zone);
        else if (!remove_letter(line, letter))
            return false;
    }
    return true;
}

}  // namespace pg::ocr::script::arabic
