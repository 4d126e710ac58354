/*
 * Decides by distances, lower being better, whether a glyph reads better in two or three pieces
 * than whole, and reads or inserts such pieces. split_at_cut changes nothing: a CutJudge reads
 * trial pieces and returns the cuts worth making, or none. The caller then reads the pieces again
 * and passes them to insert_piece from left to right. Columns count from the left of the glyph's
 * bitmap, and a cut column belongs to the pieces on both sides.
 */
#include "ocr/script/repair/split/pieces.h"

namespace pg::ocr::script {
namespace {

// The distance given to a piece that yields no trial. No pair passes with it: a wide glyph needs a
// sum below 5000, a narrow one pieces below 2500.
constexpr int kUnreadable = 65535;

class CutJudge {
public:
    CutJudge(const RecognizerContext& context, const GlyphNode& glyph)
        : context_(context),
          glyph_(glyph),
          last_(glyph.bitmap.width() - 1),
          whole_(fitting_distance(glyph)),
          is_wide_(glyph.width() > 2 * context.size.height),
          piece_limit_(is_wide_ ? whole_ : std::min(whole_, 2500)),
          mean_limit_(is_wide_ ? 2500 : kPoorMatch) {}

    // The left piece must beat the whole by about a tenth, while the right need only not be weak.
    // Their mean may reach 95% of the whole: with the whole at 2000 and the left at 1818, a right
    // of 1980 meets that test (3798 against 3800) and 1990 does not.
    bool accepts(int cut) const {
        const auto left = read_piece(context_, glyph_, 0, cut);
        if (!left || is_weak(left->distance) || !is_clearly_better(left->distance)) return false;
        const auto right = read_piece(context_, glyph_, cut, last_);
        if (!right || is_weak(right->distance)) return false;
        const int sum = left->distance + right->distance;
        // Two "v" side by side are what a "w" cut in half gives, so that pair is refused however
        // well it reads.
        return sum <= 2 * mean_limit_ && 100 * sum <= 190 * whole_ &&
               std::min(left->distance, right->distance) <= 2100 && !(left->reads_any(kV) && right->reads_any(kV));
    }

    std::vector<int> choose(int early, int late) const {
        const int head = distance(0, early);
        const int tail = distance(late, last_);
        const int before_tail = is_weak(tail) ? kUnreadable : distance(0, late);
        if (is_weak(head)) return late_cut(late, before_tail, tail);
        const int after_head = distance(early, last_);
        if (is_weak(tail)) return early_cut(early, head, after_head);

        const int middle = distance(early, late);
        const int sum = head + middle + tail;
        const int mean_of_late = (before_tail + tail) / 2;
        const int mean_of_early = (head + after_head) / 2;
        // Three pieces must average no worse than the better pair. Otherwise one cut is tried, the
        // early one on a tie.
        if (is_weak(middle) || sum / 3 > std::min(mean_of_late, mean_of_early))
            return mean_of_late >= mean_of_early ? early_cut(early, head, after_head)
                                                 : late_cut(late, before_tail, tail);
        // When this fails the glyph stays whole; no single cut is tried instead.
        const bool all_hold =
            sum <= 3 * mean_limit_ && 100 * sum <= 290 * whole_ && is_clearly_better(std::max(head, middle));
        return all_hold ? std::vector{early, late} : std::vector<int>{};
    }

private:
    int distance(int first, int last) const {
        const auto piece = read_piece(context_, glyph_, first, last);
        return piece ? piece->distance : kUnreadable;
    }
    bool is_weak(int piece) const { return piece > piece_limit_; }
    bool is_clearly_better(int piece) const { return 110 * piece <= 100 * whole_; }
    bool is_good_pair(int left, int right) const {
        return left + right < 2 * mean_limit_ && 100 * (left + right) < 190 * whole_;
    }

    std::vector<int> late_cut(int cut, int left, int right) const {
        return is_good_pair(left, right) && std::max(left, right) < piece_limit_ ? std::vector{cut}
                                                                                 : std::vector<int>{};
    }

    // Made only when the rest reads about as badly as the whole, and so is still more than one letter.
    std::vector<int> early_cut(int cut, int left, int rest) const {
        // In a wide glyph at 2000, a head of 1500 with a rest of 1900 holds, but a rest of 1800 is
        // clearly better than the whole and does not.
        const bool holds = is_good_pair(left, rest) && std::max(left, rest) < (is_wide_ ? whole_ : 2500) &&
                           110 * left < 100 * whole_ && !is_clearly_better(rest);
        return holds ? std::vector{cut} : std::vector<int>{};
    }

    const RecognizerContext& context_;
    const GlyphNode& glyph_;
    int last_;
    int whole_;
    bool is_wide_;
    // Computed from whole_ and is_wide_, so it must stay declared after them: members are
    // initialised in this order.
    int piece_limit_;
    int mean_limit_;
};

}  // namespace

std::optional<Trial> read_piece(const RecognizerContext& context, const GlyphNode& glyph, int first, int last) {
    GlyphBox box{glyph.box.left + first, glyph.box.top, glyph.box.left + last, glyph.box.bottom};
    GlyphBitmap bitmap = crop_glyph(glyph.bitmap, box, first, last);
    return read_trial(context, box, std::move(bitmap), {glyph.prev, glyph.next});
}

GlyphNode* insert_piece(GlyphLine& line, GlyphNode& glyph, Trial piece) {
    GlyphNode* node = line.addChar(glyph.prev, piece.box);
    if (node) adopt(*node, std::move(piece), FlagSource::Rebuilt);
    return node;
}

std::vector<int> split_at_cut(const RecognizerContext& context, const GlyphNode& glyph, const std::vector<int>& cuts) {
    const CutJudge judge(context, glyph);
    if (cuts.size() == 2) return judge.choose(cuts[0], cuts[1]);
    return cuts.size() == 1 && judge.accepts(cuts[0]) ? cuts : std::vector<int>{};
}

}  // namespace pg::ocr::script
