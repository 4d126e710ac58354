// Cutting a glyph at the joints of its profile.

#include "ocr/script/repair/split/cut_columns.h"
#include "ocr/script/repair/split/glyph_splitter.h"
#include "ocr/script/repair/split/pieces.h"

namespace pg::ocr::script {
namespace {

// Takes pieces off a glyph from the left.
class Cutting {
public:
    Cutting(RecognizerContext& context, GlyphNode& glyph)
        : context_(context), glyph_(glyph), whole_(fitting_distance(glyph)), last_(glyph.bitmap.width() - 1) {}

    void cut_at_all(const std::vector<int>& cuts) {
        for (int cut : cuts)
            if (auto piece = read(start_, cut)) take(std::move(*piece), cut);
        keep_the_rest();
    }

    // Takes each piece alone, or with the next one when it is only part of a letter, or leaves it to grow.
    void cut_where_it_helps(const std::vector<int>& cuts) {
        for (std::size_t i = 0; i < cuts.size(); ++i) {
            auto piece = read(start_, cuts[i]);
            if (!piece || is_rejected(*piece, cuts[i], i == 0)) continue;
            const int next_cut = i + 1 < cuts.size() ? cuts[i + 1] : last_;
            auto longer = better_with_next(*piece, cuts[i], next_cut);
            if (!longer) {
                take(std::move(*piece), cuts[i]);
            } else if (++i < cuts.size()) {
                take(std::move(*longer), next_cut);
            } else {
                adopt(glyph_, std::move(*longer), FlagSource::Rebuilt);
                return;
            }
        }
        keep_the_rest();
    }

private:
    std::optional<Trial> read(int first, int last) const { return read_piece(context_, glyph_, first, last); }

    void take(Trial piece, int cut) {
        if (insert_piece(context_.line, glyph_, std::move(piece))) start_ = cut;
    }

    void keep_the_rest() {
        if (start_ == 0) return;
        if (auto rest = read(start_, last_))
            adopt(glyph_, std::move(*rest), FlagSource::Rebuilt);
        else
            make_unreadable(glyph_);
    }

    bool is_rejected(const Trial& piece, int cut, bool is_first) const {
        const int typical_width = context_.size.width;
        if (piece.distance > std::min(kPoorMatch, whole_) && 2 * (cut - start_) < 3 * typical_width) return true;
        if (context_.script() != Script::English) return false;
        const bool spoils_good_glyph = whole_ < 1700 && piece.distance > whole_ && 3 * cut > 2 * typical_width;
        return spoils_good_glyph || (is_first && glyph_.reads_any(kW) && piece.reads_any(u"`\\"));
    }

    std::optional<Trial> better_with_next(const Trial& piece, int cut, int next_cut) const {
        const bool is_middling = piece.distance > 1400 && piece.distance < kPoorMatch;
        if (!is_middling && !is_fragment_class(piece.best_class(), context_.script())) return std::nullopt;
        if (next_cut - start_ >= 2 * context_.size.width) return std::nullopt;
        auto longer = read(start_, next_cut);
        if (!longer) return std::nullopt;

        const bool may_be_half_a_w = context_.script() != Script::English && piece.reads_any(kV) &&
                                     longer->reads_any(kW) && longer->distance < 2100;
        if (!may_be_half_a_w && longer->distance < piece.distance) return longer;
        if (!may_be_half_a_w && 10 * longer->distance >= 12 * piece.distance) return std::nullopt;
        const auto next = read(cut, next_cut);
        const bool is_one_letter =
            !next || piece.distance + next->distance > 2 * longer->distance || (may_be_half_a_w && next->reads_any(kV));
        return is_one_letter ? std::move(longer) : std::nullopt;
    }

    RecognizerContext& context_;
    GlyphNode& glyph_;
    int whole_;
    int last_;
    int start_ = 0;  // of what is not taken yet
};

bool is_much_wider(const GlyphNode& glyph, const GlyphNode& other) {
    return 2 * (glyph.width() - 1) > 3 * (other.width() - 1);
}

}  // namespace

void GlyphSplitter::split_touching(GlyphNode& glyph, int stroke) {
    const int typical_width = context_.size.width;
    const auto proposals = find_cut_columns(glyph.bitmap, typical_width, typical_width / (context_.wide_line ? 4 : 2));
    if (proposals.size() > 2) return Cutting(context_, glyph).cut_where_it_helps(proposals);
    if (const auto cuts = split_at_cut(context_, glyph, proposals); !cuts.empty())
        return Cutting(context_, glyph).cut_at_all(cuts);

    const int distance = fitting_distance(glyph);
    if (!split_with_lexicon(glyph, distance, SplitMode::WideGlyph, stroke)) return;
    if (!measures_strokes(context_.script()) || proposals.size() != 2) return;
    // Two joints suggest three letters.
    if (is_much_wider(*glyph.prev, glyph))
        split_with_lexicon(*glyph.prev, distance, SplitMode::WideGlyph, stroke);
    else if (is_much_wider(glyph, *glyph.prev))
        split_with_lexicon(glyph, distance, SplitMode::WideGlyph, stroke);
}

}  // namespace pg::ocr::script
