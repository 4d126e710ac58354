// Cutting at every joining stroke also takes apart the letters that have such strokes inside them.

#include "ocr/script/complex/arabic/segment/passes.h"

namespace pg::ocr::script::arabic {
namespace {

// Puts the larger size on top, so the answer is 1 or more whichever way round the two come; the
// factor 1.0 keeps the division out of integers, and 5 against 2 gives 2.5.
double ratio(int a, int b) {
    return 1.0 * std::max(a, b) / std::min(a, b);
}
double width_ratio(const GlyphNode& a, const GlyphNode& b) {
    return ratio(a.width(), b.width());
}
double height_ratio(const GlyphNode& a, const GlyphNode& b) {
    return ratio(a.height(), b.height());
}
// Negative when the two boxes overlap, which the upper limits that the callers set let through.
int distance(const GlyphNode& left, const GlyphNode& right) {
    return right.box.left - left.box.right;
}

// `link` chooses the direction, `next` for rightwards or `prev` for leftwards. A node that is no
// mark comes back as it is, and null comes back when the line runs out.
GlyphNode* skip_marks(GlyphNode* node, GlyphNode* GlyphNode::*link) {
    while (node && is_mark(*node)) node = node->*link;
    return node;
}

// The test for the second and third teeth. Marks above are allowed here, whereas `try_from` wants
// a first piece with no marks at all.
bool is_upright_body(const GlyphNode& piece) {
    const ComplexGlyphNode& glyph = traits(piece);
    return glyph.extent == Extent::Body && !glyph.has_flat_loop && piece.height() >= piece.width() &&
           !glyph.has_marks_below();
}

// Looks at up to three letters in a row. Each try answers the last letter that it has dealt with.
class ToothMerger {
public:
    explicit ToothMerger(ArabicLine& line) : line_(line) {}

    // The caller steps on from the node that is returned. Returning `first` means that the next
    // letter gets its own turn as a first piece; returning `second` passes over it.
    GlyphNode* try_from(GlyphNode& first) {
        const ComplexGlyphNode& glyph = traits(first);
        if (glyph.has_marks()) return &first;
        const GlyphNode* before = skip_marks(first.prev, &GlyphNode::prev);
        const bool is_bowl = glyph.descender == Descender::Bowl;
        // A tooth needs a neighbour on its left, since the gap to it is the `lead` that the other
        // gaps are compared with. This also guarantees that `before` is not null where it is
        // dereferenced below; a bowl may have none, and that branch does not touch it.
        const bool is_tooth = !is_missing_or_blank(before) && glyph.extent == Extent::Body && !glyph.rows_crossed &&
                              first.height() >= first.width();
        if (!is_bowl && !is_tooth) return &first;
        GlyphNode* second = joined_after(first);
        if (!second) return end_of_row(first);
        if (traits(*second).descends()) return second;
        return is_bowl ? try_from_bowl(first, *second) : try_from_tooth(first, *second, distance(*before, first));
    }

private:
    static GlyphNode* joined_after(const GlyphNode& letter) {
        GlyphNode* next = skip_marks(letter.next, &GlyphNode::next);
        return !is_missing_or_blank(next) && next->box.left >= letter.box.right ? next : nullptr;
    }

    // A letter that overlaps the last one of a row ends that row, and begins none of its own.
    static GlyphNode* end_of_row(GlyphNode& last) {
        // What is returned may be a blank, and the walk steps on from that just as well. With
        // nothing after it `last` itself is returned, so the walk never receives null.
        GlyphNode* next = skip_marks(last.next, &GlyphNode::next);
        return next ? next : &last;
    }

    bool is_loop_of_sad(const GlyphNode& piece) const {
        const ComplexGlyphNode& glyph = traits(piece);
        // The stroke is taken off the height before the comparison: with a stroke of 4 and a
        // height of 24, the width must be at least 26. One mark above is allowed, for the dot of
        // dad.
        return glyph.has_flat_loop && 10 * piece.width() >= 13 * (piece.height() - line_.measures.stroke) &&
               !glyph.has_marks_below() && glyph.mark_count <= 1;
    }

    bool make_sad(const GlyphNode& tooth, const GlyphNode& loop) const {
        // For a tooth 5 wide the loop must be 11 to 39 wide.
        return is_loop_of_sad(loop) && loop.height() >= tooth.height() && 2 * tooth.width() < loop.width() &&
               loop.width() < 8 * tooth.width();
    }

    // Returns the node that survives, because the absorbed ones have been given back to the line
    // and the walk cannot go on from them.
    GlyphNode* merged(GlyphNode& first, GlyphNode& last) {
        merge_letters(line_, first, last);
        return &first;
    }

    // The loop ends a seen that never was; the piece before it may still be the tooth of a sad.
    GlyphNode* try_sad(GlyphNode& first, GlyphNode& tooth, GlyphNode& loop) {
        // Only the tooth and the loop are joined, and `first` stays a letter of its own. The marks
        // of the tooth are checked here because `try_from` has checked only those of `first`. On
        // failure `first` is returned, so that the tooth is tried next as a first piece.
        return make_sad(tooth, loop) && !traits(tooth).has_marks() ? merged(tooth, loop) : &first;
    }

    // `lead` is the length of the joining stroke to the left of the first tooth.
    GlyphNode* try_from_tooth(GlyphNode& first, GlyphNode& second, int lead) {
        // Sad is tried first, then a second piece that holds two teeth, and last three separate
        // teeth.
        const ComplexGlyphNode& middle = traits(second);
        if (make_sad(first, second)) return merged(first, second);
        // Two teeth left uncut in one piece: some rows meet its ink twice, it is about as wide as
        // it is tall, and its width differs from that of the first by a factor of 1.5 or more,
        // such as 15 against 10.
        const bool is_two_teeth = !middle.columns_crossed && middle.rows_crossed &&
                                  second.width() >= second.height() - 1 && height_ratio(first, second) <= 1.6 &&
                                  width_ratio(first, second) >= 1.5;
        if (is_two_teeth) {
            merge_letters(line_, first, second);
            // merge_letters has counted the second piece once although it stands for two teeth, so
            // the count is set outright, and this has to come after the merge.
            traits(first).pieces = kSeenPieces;
            return &first;
        }
        if (!is_upright_body(second)) return &second;
        // Only a narrower second piece is turned away here: 8 after 15 fails at 1.875, while 8
        // after 14 just passes at 1.75.
        if (second.width() < first.width() && width_ratio(first, second) > 1.75) return &first;
        // The teeth must not stand much further apart than the stroke that leads to them: with a
        // `lead` of 6, a gap of 16 passes and one of 17 does not.
        if (height_ratio(first, second) > 1.5 || lead < distance(first, second) - 10) return &first;

        GlyphNode* third = joined_after(second);
        if (!third) return end_of_row(second);
        if (traits(*third).has_flat_loop) return try_sad(first, second, *third);
        // Narrow pieces get by on the plain difference of their widths: 4 and 9 have a ratio of
        // 2.25 but differ by only 5. The first and third are compared as well, since two small
        // steps in size could add up to a large one.
        const bool is_third_tooth =
            is_upright_body(*third) && traits(*third).mark_count <= 1 && lead >= distance(second, *third) - 4 &&
            height_ratio(second, *third) < 1.9 &&
            (width_ratio(second, *third) < 1.65 || std::abs(third->width() - second.width()) < 6) &&
            width_ratio(first, *third) <= 2 && 2 * first.height() < 3 * third->height();
        return is_third_tooth ? merged(first, *third) : &first;
    }

    GlyphNode* try_from_bowl(GlyphNode& bowl, GlyphNode& second) {
        // A bowl followed by a loop is a sad at the end of a word, provided that neither is 1.5
        // times as wide as the other.
        if (is_loop_of_sad(second) && width_ratio(bowl, second) < 1.5) return merged(bowl, second);
        if (!is_upright_body(second)) return &second;
        GlyphNode* third = joined_after(second);
        if (!third) return end_of_row(second);
        if (traits(*third).has_flat_loop) return try_sad(bowl, second, *third);
        // Here the third piece sets the scale: if it is 8 wide, the bowl must be at least 13 wide
        // and the gap after the bowl at most 15.
        const bool is_third_tooth = is_upright_body(*third) && width_ratio(second, *third) <= 1.9 &&
                                    height_ratio(second, *third) <= 1.8 && 2 * bowl.width() > 3 * third->width() &&
                                    distance(bowl, second) < 2 * third->width();
        return is_third_tooth ? merged(bowl, *third) : &bowl;
    }

    ArabicLine& line_;
};

bool is_bare_and_isolated(const GlyphNode* node) {
    return node && is_letter(*node) && traits(*node).position == Position::Isolated && !traits(*node).has_marks();
}

bool is_quote_stroke(const GlyphNode& node, const ArabicLineMeasures& measures) {
    // One and a half times the smaller measure, rounded down: a stroke of 5 and a mark height of 7
    // give 7, so the stroke's foot must be 8 or more above the baseline.
    const int clearance = 15 * std::min(measures.stroke, measures.mark_height) / 10;
    return node.height() < 4 * measures.mark_height && node.width() <= 2 * measures.mark_width &&
           node.box.bottom - traits(node).mean_baseline > clearance && node.height() > node.width();
}

bool are_halves_of_guillemet(const GlyphNode& left, const GlyphNode& right, const ArabicLineMeasures& measures) {
    // Only the left half is measured against the marks; the ratios of at most 1.2 below hold the
    // right half to nearly the same size.
    const bool is_small = left.width() <= left.height() && left.width() < 5 * measures.mark_width &&
                          left.height() < 5 * measures.mark_height;
    const bool are_level = std::abs(left.box.top - right.box.top) <= measures.stroke / 2 &&
                           std::abs(left.box.bottom - right.box.bottom) <= measures.stroke / 2;
    return distance(left, right) <= 1 && is_small && are_level && width_ratio(left, right) <= 1.2 &&
           height_ratio(left, right) <= 1.2 && !traits(left).rows_crossed && !traits(right).rows_crossed;
}

}  // namespace

void merge_letters(ArabicLine& line, GlyphNode& first, GlyphNode& last) {
    ComplexGlyphNode& glyph = traits(first);
    // `last` is the rightmost piece. If nothing joins it on the right, nothing joins the merged
    // letter there either, and only the join on the left of `first` is left to decide the
    // position.
    if (traits(last).position == Position::Initial)
        glyph.position = joins_left(glyph.position) ? Position::Initial : Position::Isolated;
    // Read from `last` before the loop gives that node back.
    glyph.has_flat_loop = traits(last).has_flat_loop;
    glyph.shape = Shape::Wide;

    // `end` is taken before anything is freed, since `last` is itself among the nodes that go.
    for (GlyphNode *node = first.next, *end = last.next; node != end; node = node->next) {
        // Marks stay in the line as nodes; only the pointers to them pass to `first`.
        if (is_mark(*node)) continue;
        if (!node->blank) {
            const ComplexGlyphNode& absorbed = traits(*node);
            first.box = united(first.box, node->box);
            ++glyph.pieces;
            // Must be asked before the counts and the list grow below. The first piece with marks
            // thus supplies both ends, and later pieces do not replace them.
            if (!glyph.has_marks()) {
                glyph.first_mark = absorbed.first_mark;
                glyph.last_mark = absorbed.last_mark;
            }
            glyph.marks_above += absorbed.marks_above;
            glyph.mark_count += absorbed.mark_count;
            glyph.marks.insert(glyph.marks.end(), absorbed.marks.begin(), absorbed.marks.end());
            // Ink is matched to a letter by its label, so the absorbed ink has to take the label
            // of `first` or it would no longer count as part of it.
            if (node->label != first.label) line.labels.relabel(node->box, node->label, first.label);
        }
        line.glyphs.freeChar(node);
    }
}

void merge_seen_teeth(ArabicLine& line) {
    ToothMerger merger(line);
    for (GlyphNode* node = line.glyphs.first(); node; node = node->next)
        if (is_letter(*node)) node = merger.try_from(*node);
}

void merge_quotes_and_pairs(ArabicLine& line) {
    const ArabicLineMeasures& measures = line.measures;
    for (GlyphNode& node : line.glyphs) {
        if (!is_bare_and_isolated(&node)) continue;
        // Looks past one blank at most, so two signs with a wider break in the list are not
        // paired.
        GlyphNode* next = node.next && node.next->blank ? node.next->next : node.next;
        if (!is_bare_and_isolated(next)) next = nullptr;

        if (is_quote_stroke(node, measures)) {
            // The strokes pair only if the gap is under twice the width of the first, which has to
            // be measured before the merge widens `node`.
            const bool is_double = next && is_quote_stroke(*next, measures) && distance(node, *next) < 2 * node.width();
            if (is_double) merge_letters(line, node, *next);
            traits(node).forced_reading = is_double ? u'"' : u'\'';
        } else if (next && are_halves_of_guillemet(node, *next, measures)) {
            merge_letters(line, node, *next);
        }
    }
}

}  // namespace pg::ocr::script::arabic
