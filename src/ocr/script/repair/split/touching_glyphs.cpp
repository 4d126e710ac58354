// Cutting a glyph at the joints of its profile.

#include "ocr/script/glyph/ink_profiles.h"
#include "ocr/script/glyph/placed_ink.h"
#include "ocr/script/repair/split/cut_columns.h"
#include "ocr/script/repair/split/glyph_splitter.h"
#include "ocr/script/repair/split/pieces.h"
#include "ocr/script/word/characters.h"

namespace pg::ocr::script {
namespace {

constexpr int kClearLetter = 1600;  // a piece that reads better is taken for a whole letter

// Takes pieces off a glyph from the left.
class Cutting {
public:
    Cutting(RecognizerContext& context, GlyphNode& glyph, const std::vector<Joint>& joints)
        : context_(context),
          glyph_(glyph),
          joints_(joints),
          whole_(fitting_distance(glyph)),
          last_(glyph.bitmap.width() - 1) {}

    void cut_at_all(std::vector<int> cuts) {
        for (std::size_t i = 0; i < cuts.size(); ++i) {
            auto piece = read(start_, cuts[i]);
            if (!piece) continue;
            settle_after_capital(*piece, cuts[i], i + 1 < cuts.size() ? cuts[i + 1] : last_);
            take(std::move(*piece), cuts[i]);
        }
        keep_the_rest();
    }

    // Takes each piece alone, or with the next one when it is only part of a letter, or leaves it to grow.
    void cut_where_it_helps(std::vector<int> cuts) {
        for (std::size_t i = 0; i < cuts.size(); ++i) {
            auto piece = read(start_, cuts[i]);
            const int next_cut = i + 1 < cuts.size() ? cuts[i + 1] : last_;
            if (piece) settle_after_capital(*piece, cuts[i], next_cut);
            if (!piece || is_rejected(*piece, cuts[i], i == 0)) continue;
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

    // A capital's serif or bar may reach past the thinnest column of the bridge that joins it to the next letter, and
    // the tip that the cut leaves on the right spoils one of the two, or reads as the dot of an "i" ("Mr" as "Mi").
    // Where either reads poorly, the cut moves to the last thin column of the bridge, which gives the capital its tip
    // back, if the capital still reads as itself there, no more than a sixth worse, and the two pieces, up to `next`,
    // read better together. Small
    // letters keep the thinnest column: an "m" or an "n" cut elsewhere reads as "r" and a stroke, well.
    void settle_after_capital(Trial& piece, int& cut, int next) const {
        // Capitals begin words or follow capitals, such as the piece cut off in front of this one; a capital after a
        // small letter is too rare to look for.
        const bool may_be_capital = !is_small(glyph_.prev) || glyph_.prev->blank;
        if (!may_be_capital || !piece.best_class().is_capital()) return;
        const auto joint = std::ranges::find(joints_, cut, &Joint::column);
        if (joint == joints_.end() || joint->bridge_end == cut) return;
        const auto after = read(cut, next);
        if (!after || std::max(piece.distance, after->distance) < kClearLetter) return;
        // A scrap of a capital's bar, as dot print joins a "T" to the letter after it, is no letter that a serif
        // spoils.
        const bool is_letter_after = 4 * (after->box.bottom - glyph_.box.bottom) < glyph_.height();
        if (!is_letter_after) return;

        auto left = read(start_, joint->bridge_end);
        if (!left || left->best_class() != piece.best_class() || 6 * left->distance > 7 * piece.distance) return;
        const auto right = read(joint->bridge_end, next);
        if (!right || left->distance + right->distance >= piece.distance + after->distance) return;
        piece = std::move(*left);
        cut = joint->bridge_end;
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
        if (!context_.profile.traits().rejects_spoiling_cuts) return false;
        const bool spoils_good_glyph = whole_ < 1700 && piece.distance > whole_ && 3 * cut > 2 * typical_width;
        return spoils_good_glyph || (is_first && glyph_.reads_any(kW) && piece.reads_any(u"`\\"));
    }

    std::optional<Trial> better_with_next(const Trial& piece, int cut, int next_cut) const {
        const bool is_middling = piece.distance > 1400 && piece.distance < kPoorMatch;
        if (!is_middling && !is_fragment_class(piece.best_class(), context_.script())) return std::nullopt;
        if (next_cut - start_ >= 2 * context_.size.width) return std::nullopt;
        auto longer = read(start_, next_cut);
        if (!longer) return std::nullopt;

        const bool may_be_half_a_w = context_.profile.traits().v_may_be_half_a_w && piece.reads_any(kV) &&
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
    const std::vector<Joint>& joints_;
    int whole_;
    int last_;
    int start_ = 0;  // of what is not taken yet
};

bool is_much_wider(const GlyphNode& glyph, const GlyphNode& other) {
    return 2 * (glyph.width() - 1) > 3 * (other.width() - 1);
}

}  // namespace

// A capital whose hairline broke may leave its last stem joined to the letter after it, as when the right hairline of
// an "M" wears away and its stem touches an "A": the glyph before reads poorly, and the letter after the stem clearly.
// The stem then goes back to the glyph before it, where that and the letter read far better than the two glyphs did.
bool GlyphSplitter::gives_back_a_stem(GlyphNode& glyph, int cut) {
    GlyphNode* before = glyph.prev;
    const int typical_width = context_.size.width;
    if (is_missing_or_blank(before) || !before->is_letter() || fitting_distance(*before) < kPoorMatch) return false;
    if (cut >= typical_width || 4 * (glyph.box.left - before->box.right) > typical_width) return false;
    auto rest = read_piece(context_, glyph, cut, glyph.bitmap.width() - 1);
    if (!rest || !rest->best_class().is_letter() || rest->distance >= kClearLetter) return false;
    const auto stem = read_piece(context_, glyph, 0, cut);
    if (!stem || 4 * std::ranges::max(column_ink_counts(stem->bitmap)) < 3 * glyph.height()) return false;
    PlacedInk ink = merge_glyph_pair(before->box, stem->box, before->bitmap, stem->bitmap);
    auto joined = read_trial(context_, ink.box, std::move(ink.bitmap), {before->prev, &glyph, context_.italic});
    const int as_they_stand = fitting_distance(*before) + fitting_distance(glyph);
    if (!joined || !joined->best_class().is_letter() || 3 * (joined->distance + rest->distance) >= 2 * as_they_stand)
        return false;
    adopt(*before, std::move(*joined), FlagSource::Rebuilt);
    before->merged = true;
    adopt(glyph, std::move(*rest), FlagSource::Rebuilt);
    return true;
}

void GlyphSplitter::split_touching(GlyphNode& glyph, int stroke) {
    const int typical_width = context_.size.width;
    const auto joints = find_cut_columns(glyph.bitmap, typical_width, typical_width / (context_.wide_line ? 4 : 2));
    std::vector<int> proposals;
    for (const Joint& joint : joints) proposals.push_back(joint.column);
    if (proposals.size() > 2) return Cutting(context_, glyph, joints).cut_where_it_helps(proposals);
    if (const auto cuts = split_at_cut(context_, glyph, proposals); !cuts.empty())
        return Cutting(context_, glyph, joints).cut_at_all(cuts);

    if (!proposals.empty() && gives_back_a_stem(glyph, proposals.front())) return;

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
