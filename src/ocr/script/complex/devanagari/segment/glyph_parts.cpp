// Below the head line the letters of a word come apart: each stretch of connected ink there is a part.

#include <algorithm>

#include "ocr/script/complex/devanagari/segment/passes.h"
#include "ocr/script/complex/devanagari/segment/word_piece.h"

namespace pg::ocr::script::devanagari {
namespace {

using enum SegmentKind;

// This is compared with the area of the bounding box, not with a count of ink pixels.
constexpr int kLargestSpeck = 15;

// A few pixels of ink are dirt, unless they are round: in small print an anusvara or a nukta is no larger.
bool is_speck(const SegmentLine& line, const GlyphBox& box) {
    // The list form of std::minmax returns copies. The form with two arguments would return
    // references to temporaries.
    const auto [shorter, longer] = std::minmax({box.width(), box.height()});
    // A box of 3 by 4 is round, since 40 <= 42, and so is no speck. One of 3 by 5 gives 50 > 42
    // and counts as dirt unless it passes as a small print dot. One pixel row or column is not
    // round at any length.
    const bool is_round = shorter >= 2 && 10 * longer <= 14 * shorter;
    return box.area() <= kLargestSpeck && !is_round && !line.is_small_print_dot(box.width(), box.height());
}

// The rightmost part that has ink up to column `right`.
std::optional<GlyphBox> trace_part(WordPiece& word, int right, int top) {
    const GlyphBox& box = word.piece.box;
    // A part must have ink within four fifths of a body height under the bar. With a path middle
    // of 100, a body height of 40 and a box bottom of 50, the search stops at row 68, so ink found
    // only below that starts no part.
    const int lowest = std::max(word.piece.path_middle() - 4 * word.line.body_height / 5, box.bottom);
    for (int x = right; x >= box.left; --x)
        for (int y = top; y >= lowest; --y)
            if (word.holds(x, y))
                return word.line.flood_fill_extent(word.piece, {x, y, x, y}, {box.left, top, word.line.box.right, 0});
    return std::nullopt;
}

// Parts are found from right to left and pushed to the front, which leaves the list in reading
// order. Each search resumes left of the part just traced, even if that part was rejected, so the
// column falls every time and the loop ends.
void trace_parts(WordPiece& word) {
    const Segment& piece = word.piece;
    // Starting one thickness under the middle of the path keeps the bar out of the fill. With the
    // bar inside, it would connect the letters again.
    const int top = std::min(piece.box.top, piece.path_middle() - word.thickness());
    for (auto part = trace_part(word, piece.box.right, top); part; part = trace_part(word, part->left - 1, top)) {
        const bool is_large = std::max(span_x(*part), span_y(*part)) >= word.thickness() / 2 &&
                              span_y(*part) >= word.line.body_height / 4;
        // The fill may run on to the right edge of the line, so ink shared with the next piece
        // shows up as a part that passes this piece's edge. Such a part is left out.
        if (is_large && part->right <= piece.box.right) word.parts.push_front(word.new_part(*part, Plain));
    }
}

// The part reaches under `next`, which stands over its right side. The caller unites the boxes
// afterwards, so `part.box` still has its old sides and bottom here.
void take_as_lower_part(WordPiece& word, Segment& part, const Segment& next) {
    // The body ends where the right column of `next` meets ink again. If the part's bottom is 10,
    // that of `next` is 40 and there is ink at row 22, the body ends at 22 and the lower box is
    // sought in rows 21 to 10.
    int floor = next.box.bottom - 1;
    while (floor > part.box.bottom && !word.holds(next.box.right, floor)) --floor;
    const GlyphBox body{part.box.left, part.box.top, next.box.right, std::max(part.box.bottom, floor)};
    part.body_box = body;
    part.lower_box = word.line.ink_within(part, {part.box.left, body.bottom - 1, part.box.right, part.box.bottom})
                         .value_or(part.box);
    // If the piece rises at most two thicknesses over the path, its own top will do. Otherwise
    // something stands above the bar, and the top is taken over the body's columns alone.
    const bool reaches_top = word.piece.path_top() + 2 * word.thickness() >= word.piece.box.top;
    part.box.top = std::max(part.box.top, reaches_top ? word.piece.box.top : word.headline_top(body.left, body.right));
    // This kind makes split_word_piece pass over the part, so it is neither cut nor analysed
    // again.
    part.segment_kind = Joined;
}

// Each part is compared with its right neighbour and takes in one at most, because the loop then
// moves on to the part after the erased one.
void join_overlapping_parts(WordPiece& word) {
    const int height = word.line.body_height;
    for (SegmentAt part = word.parts.begin(); part != word.parts.end(); ++part) {
        const SegmentAt next = std::next(part);
        if (next == word.parts.end()) break;
        const GlyphBox a = part->box;
        const GlyphBox b = next->box;
        // The neighbour's middle column must lie left of this part's right edge. With a body
        // height of 40, a part over columns 10 to 40 and a neighbour over 20 to 38 pass: 29 < 40,
        // the span of 18 is under 20, and the offset of 10 is under 32.
        if (b.left + b.width() / 2 < a.right && span_y(b) > height / 3 && span_x(b) < height / 2 &&
            b.left - a.left < 4 * height / 5) {
            // With the bar added, this neighbour is as tall as a whole letter, so it stays a part
            // of its own.
            if (word.thickness() + b.height() >= height) continue;
            take_as_lower_part(word, *part, *next);
        } else if (span_x(a) / 2 >= a.right - b.left || span_y(a) <= 3 * height / 4 ||
                   b.width() <= 2 * word.thickness()) {
            continue;
        }
        part->box = united(part->box, b);
        word.parts.erase(next);
    }
}

// Puts the columns before `column` in front of the part, which keeps the others.
void cut_part(WordPiece& word, SegmentAt part, int column) {
    // The new left part goes in before `part`, where the caller's loop has already been. It is not
    // analysed, so its body box is set here.
    const Segment& piece = word.piece;
    GlyphBox left{part->box.left, part->box.top, column - 1, part->box.bottom};
    left.bottom = word.line.ink_within(piece, left).value_or(left).bottom;
    const int headline = std::max(piece.headline_row(left.left), piece.headline_row(left.right));
    // The outer maximum keeps the top from falling below the bottom.
    left.top = std::max(left.bottom, word.line.climb(piece, left.left, left.right, headline, piece.box.top));
    word.parts.insert(part, word.new_part(left, CutLeft))->body_box = left;
    part->box.left = column;
}

// If no part is found, the piece stays in the line whole, as Plain. Otherwise its parts take its
// place.
void split_word_piece(SegmentLine& line, SegmentAt piece) {
    piece->segment_kind = Plain;
    WordPiece word{line, *piece, line.find_big_predecessor(piece), {}};
    trace_parts(word);
    if (word.parts.empty()) return;

    join_overlapping_parts(word);
    for (SegmentAt part = word.parts.begin(); part != word.parts.end(); ++part) {
        if (part->is(Joined)) continue;
        // With a body height of 40, parts wider than 36 are cut. Each cut takes columns off the
        // left and the rest is measured again, so the loop relies on cuts that lie right of the
        // part's left edge.
        while (part->box.width() > 9 * line.body_height / 10) {
            const auto column = find_part_cut(word, part->box);
            if (!column) break;
            cut_part(word, part, *column);
        }
        analyse_part(word, part);
    }
    attach_upper_marks(word);
    tile_parts(word);
    settle_parts(word);
    // The parts go in before the piece, and only then is it erased, because its position marks
    // where they belong.
    line.segments.splice(piece, word.parts);
    line.segments.erase(piece);
}

// For a narrow node with a head line. True when it was a stem and has joined the letter before it.
bool join_stem(SegmentLine& line, SegmentAt node) {
    const GlyphBox box = node->box;
    const int height = line.body_height;
    const int thickness = node->headline_thickness;
    const GlyphBox under_bar{box.left, std::max(node->path_middle() - thickness, box.bottom), box.right, box.bottom};
    node->body_box = box;
    // Anything narrower than a quarter of the body height is a stem without further tests. A wider
    // node must be at least three fifths of the body height tall and straight under the bar.
    if (span_x(box) >= height / 4 &&
        (span_y(box) < 3 * height / 5 || !is_straight_stem(line, *node, under_bar, thickness))) {
        const bool above = box.top > node->path_top() + 2 * thickness;
        // With the path's top at 100, a thickness of 5 and a box from 40 to 120, the node rises
        // above the bar and its depth is 100 - 40 - 5 = 55. At a body height of 40 that exceeds
        // 45, so it counts as deep.
        const int depth = above ? node->path_top() - box.bottom - thickness : span_y(box);
        node->segment_kind = letter_kind(above, depth > thickness + height);
        return false;
    }
    node->segment_kind = Stem;
    Segment* letter = line.find_big_predecessor(node);
    // One blank column between the two is enough to keep the stem apart. It then stays in the list
    // as a Stem.
    if (!letter || letter->box.right + 1 < box.left) return false;
    line.absorb_component(*letter, *node);
    merge_sub_boxes(*letter, *node);
    letter->headline_thickness = thickness;
    letter->stem_width = node->stem_width;
    return true;
}

// For a node without a head line.
bool join_bare_stroke(SegmentLine& line, SegmentAt node) {
    const GlyphBox box = node->box;
    const int thickness = node->headline_thickness;
    // With a body height of 40 and a thickness of 5, the stroke must be at least 36 tall and at
    // most 20 wide.
    if (box.width() > 4 * thickness || box.height() + thickness <= line.body_height) return false;
    Segment* letter = line.find_big_predecessor(node);
    // The stroke must begin in the very next column. Unlike in join_stem, an overlap is refused
    // too.
    if (!letter || letter->box.right + 1 != box.left || !is_bare_stroke(line, *node)) return false;

    // A stroke taller than body and bar together raises the letter's topmost box, which is the
    // upper box if the letter reaches above the bar. The body box is widened in either case.
    auto& highest = reaches_above(letter->segment_kind) ? letter->upper_box : letter->body_box;
    if (highest && box.height() > thickness + line.body_height)
        highest = GlyphBox{highest->left, std::max(highest->top, box.top), box.right, highest->bottom};
    if (letter->body_box) letter->body_box->right = box.right;
    line.absorb_component(*letter, *node);
    return true;
}

}  // namespace

Segment WordPiece::new_part(const GlyphBox& box, SegmentKind kind) const {
    return {
        {.segment_kind = kind, .headline_thickness = thickness(), .stem_width = piece.stem_width}, box, piece.label};
}

// The climb starts from the higher of the two end rows and is bounded by two thicknesses above it.
// From row 100 with a thickness of 5 that is row 110, or the piece's top if lower.
int WordPiece::headline_top(int left, int right) const {
    const int row = std::max(piece.headline_row(left), piece.headline_row(right));
    return line.climb(piece, left, right, row, std::min(piece.box.top, row + 2 * thickness()));
}

void split_below_headline(SegmentLine& line) {
    // A nukta of small print that the binarisation widened is as small as a speck. It is told by where it hangs, under
    // a word piece that is still whole.
    std::vector<GlyphBox> nuktas;
    for (const Segment& node : line.segments)
        if (is_speck(line, node.box) && line.is_small_nukta_under_letter(node.box)) nuktas.push_back(node.box);
    const auto is_dirt = [&](const GlyphBox& box) {
        return is_speck(line, box) && std::ranges::find(nuktas, box) == nuktas.end();
    };
    // `next` moves on before the node is handled, because the node may be erased. Parts put in its
    // place land before `next` and are not visited again.
    for (SegmentAt next = line.segments.begin(); next != line.segments.end();) {
        const SegmentAt node = next++;
        if (node->is(Headline) && node->box.width() > line.body_height / 2 && node->has_path())
            split_word_piece(line, node);
        else if (is_dirt(node->box) || (node->has_path() ? join_stem : join_bare_stroke)(line, node))
            line.segments.erase(node);
    }
}

}  // namespace pg::ocr::script::devanagari
