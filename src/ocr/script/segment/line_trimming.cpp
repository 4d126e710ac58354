/*
 * Cleans up a classified line: cuts badly matched glyphs off both ends, then removes stray
 * apostrophes and spaces that print alone explains. Distances, context verdicts, position flags
 * and the context's `size` must be up to date, since the tests rest on them. Spaces are nodes of
 * the line too, so removing one makes its neighbours adjacent for whatever rule runs next.
 */
#include "ocr/script/segment/line_trimming.h"

#include "ocr/script/segment/number_gaps.h"

namespace pg::ocr::script {
namespace {

constexpr int kRejected = 3300;
constexpr int kSuspect = 2500;

// The context rules or the glyph's place on the line spoke against its reading.
bool is_doubted(const GlyphNode& glyph) {
    return !glyph.contextOk || glyph.flagSource == FlagSource::ReadingKept;
}

bool is_leading_noise(const GlyphNode& glyph) {
    // A middling distance needs a second witness: at 2600 a letter that nothing speaks against
    // stays, while a sign or a doubted letter goes.
    return glyph.blank || glyph.distance() > kRejected ||
           (glyph.distance() > kSuspect && (is_doubted(glyph) || glyph.is_sign()));
}

bool is_trailing_noise(const GlyphNode& glyph) {
    const bool is_loose_dash = glyph.reads(u'-') && is_missing_or_blank(glyph.prev);
    return is_leading_noise(glyph) || (glyph.distance() > 2300 && is_doubted(glyph)) ||
           (glyph.distance() > kPoorMatch && is_loose_dash);
}

int mean_node_width(const GlyphLine& line) {
    int sum = 0;
    for (const GlyphNode& node : line) sum += node.width();
    return line.empty() ? 0 : sum / line.size();
}

const GlyphNode* nearest_letter(const GlyphNode* node, GlyphNode* GlyphNode::*onward) {
    while (node && !node->is_letter()) node = node->*onward;
    return node;
}

bool is_stray_apostrophe(const GlyphNode& mark, int typical_height, int far) {
    if (is_missing_or_blank(mark.prev) && is_missing_or_blank(mark.next)) return true;
    const int slack = typical_height / 16;
    const int top = mark.box.top;
    for (const GlyphNode* neighbour : {mark.prev, mark.next}) {
        if (is_missing_or_blank(neighbour)) continue;
        const bool is_tall_letter = neighbour->positionFlags.has(position::Tall) && neighbour->is_letter();
        // An apostrophe must rise clearly above a neighbour that is not a tall letter. With a
        // typical height of 32 the slack is 2 rows, so beside an "o" with its top at row 40 the
        // mark's top must reach row 43. A second apostrophe is exempt, as two may form a quotation
        // mark.
        if (!is_tall_letter && top <= neighbour->box.top + slack && !neighbour->reads(u'\'')) return true;
    }
    if (mark.prev && top < mark.prev->box.top - slack) return true;
    if (!is_missing_or_blank(mark.next) && top < mark.next->box.top - slack && !mark.next->reads(u'a')) return true;

    const GlyphNode* left = nearest_letter(mark.prev, &GlyphNode::prev);
    const GlyphNode* right = nearest_letter(mark.next, &GlyphNode::next);
    // The last test asks for distance on both sides, so an apostrophe that closes or opens a word
    // stays near its letter.
    return left && right && mark.box.left - left->box.right > far && right->box.left - mark.box.right > far;
}

bool stands_between_nodes(const GlyphNode& node) {
    return node.blank && node.prev && node.next;
}

bool is_superfluous_space(const GlyphNode& space, const RecognizerContext& context) {
    if (!stands_between_nodes(space)) return false;
    const GlyphNode& left = *space.prev;
    const GlyphNode& right = *space.next;
    const bool is_narrow = 2 * space.width() < context.size.height;
    if (left.is_digit() && right.is_digit())
        return is_white_of_a_one(left, right, space.width(), context.size.height, false);

    const bool right_clings = context.profile.traits().narrow_space_before_any_sign_is_dropped
                                  ? right.is_sign() && !right.reads(u'(')
                                  : right.reads(u'(');
    // Between two signs a narrow space is dropped, unless it follows a full stop or comma and the
    // next sign is more than 2.3 times as high: after a stop 5 high, that means 12 or more. This
    // branch decides alone, so a wide space between such signs stays even before a dash.
    if (left.is_sign() && !left.reads(u')') && right_clings) {
        const bool ends_clause = left.reads_any(u".,") && 10 * right.height() > 23 * left.height();
        return is_narrow && !ends_clause;
    }
    return right.reads_any(u".,-") || left.reads(u'-');
}

}  // namespace

void trim_rejected_glyphs(RecognizerContext& context) {
    trim_rejected_glyphs(context, nullptr);
}

void trim_rejected_glyphs(RecognizerContext& context, bool (*is_needed)(const RecognizerContext&, const GlyphNode&)) {
    GlyphLine& line = context.line;
    while (!line.empty() && is_leading_noise(*line.first())) line.freeChar(line.first());
    // Trimming stops at the first glyph that `is_needed` claims, so whatever stands before it
    // stays as well.
    while (!line.empty() && is_trailing_noise(*line.last()) && !(is_needed && is_needed(context, *line.last())))
        line.freeChar(line.last());

    // Taken after the ends are trimmed, so that noise there does not stretch or shrink the
    // distance that counts as far.
    const int far = mean_node_width(line);
    line.free_if([&](const GlyphNode& node) {
        // The loops above leave no space at the front, so this applies where an apostrophe before
        // the space has just gone.
        if (node.blank) return node.prev == nullptr;
        return node.reads(u'\'') && is_stray_apostrophe(node, context.size.height, far);
    });
    neighbour_category_rule(context);
}

void neighbour_category_rule(RecognizerContext& context) {
    context.line.free_if([&](const GlyphNode& node) { return is_superfluous_space(node, context); });
}

void mean_width_rule(RecognizerContext& context) {
    // Fixed before the loop, so dashes turned into spaces do not shift the limit. With a mean of
    // 18, a dash 5 wide is too short and one 6 wide stays.
    const int mean_width = mean_node_width(context.line);
    for (GlyphNode& glyph : context.line) {
        if (!glyph.reads(u'-') || 3 * glyph.width() >= mean_width) continue;
        // At the front or after a space the dash is simply removed, as turning it into a space
        // would put two side by side.
        if (is_missing_or_blank(glyph.prev)) {
            context.line.freeChar(&glyph);
            continue;
        }
        // The new space fills the whole gap between its neighbours, because later rules judge
        // spaces by their width.
        glyph.box.left = glyph.prev->box.right + 1;
        if (glyph.next) glyph.box.right = glyph.next->box.left - 1;
        glyph.candidates.clear();
        glyph.blank = true;
    }
}

void drop_narrow_spaces_in_numbers(RecognizerContext& context) {
    const int height = context.size.height;
    context.line.free_if([&](const GlyphNode& space) {
        if (!stands_between_nodes(space)) return false;
        if (is_white_of_a_one(*space.prev, *space.next, space.width(), height, true)) return true;
        // Beside a dash, a space narrower than the full glyph height goes, and a wider one stays
        // as a real separation.
        return space.width() < height && (space.prev->reads(u'-') || space.next->reads(u'-'));
    });
}

}  // namespace pg::ocr::script
