// Cutting a glyph in two by trying every thin column, where its profile shows no joint that holds.

#include <functional>
#include <limits>

#include "ocr/script/classify/script_traits.h"
#include "ocr/script/glyph/ink_profiles.h"
#include "ocr/script/repair/split/cut_columns.h"
#include "ocr/script/repair/split/false_splits.h"
#include "ocr/script/repair/split/glyph_splitter.h"
#include "ocr/script/repair/split/pieces.h"
#include "ocr/script/repair/split/split_shapes.h"
#include "ocr/script/segment/position_tests.h"
#include "ocr/script/word/characters.h"
#include "ocr/script/word/word_checks.h"

namespace pg::ocr::script {
namespace {

using namespace position;

constexpr int kGoodPiece = 1600;
constexpr int kFairPiece = 2100;

struct PiecePair {
    int column = 0;
    Trial left;
    Trial right;
    bool confirmed = false;  // by the word list, which has lowered both distances

    int better() const { return std::min(left.distance, right.distance); }
    int worse() const { return std::max(left.distance, right.distance); }
};

bool is_word_glyph(const GlyphNode* glyph) {
    return !is_missing_or_blank(glyph) && !glyph->is_sign();
}

bool is_wide_letter_between_digits(const GlyphNode& glyph) {
    return glyph.reads_any(u"MWmw") && glyph.prev && glyph.prev->is_digit() && glyph.next && glyph.next->is_digit();
}

bool is_crumb(const Trial& piece) {
    return piece.reads(u'.') || (piece.reads(u'-') && piece.box.area() <= 12);
}

// The reading that a piece will have once it stands in the line.
GlyphClass installed_reading(const RecognizerContext& context, const Trial& piece) {
    GlyphNode scratch;
    adopt(scratch, piece, FlagSource::Rebuilt);
    apply_shape_mask(context, scratch);
    return scratch.best_class();
}

// The reading by which a cut is judged: the English line judges a piece as it was classified.
GlyphClass masked_reading(const RecognizerContext& context, const Trial& piece) {
    return context.profile.traits().judges_pieces_as_classified ? piece.best_class()
                                                                : installed_reading(context, piece);
}

class ColumnSearch {
public:
    ColumnSearch(const RecognizerContext& context, PieceWordCheck piece_check, const GlyphNode& glyph, int distance,
                 SplitMode mode)
        : context_(context), piece_check_(piece_check), glyph_(glyph), distance_(distance), mode_(mode) {}

    std::vector<int> columns() const {
        const int margin = mode_ == SplitMode::WideGlyph ? context_.size.width / 3 : glyph_.width() / 4;
        return thin_columns(glyph_.bitmap, context_.size.width, std::max(2, glyph_.joined ? margin / 2 : margin));
    }

    // A pair for which `is_evident` holds is taken whatever its distances. Where `may_be_evident` says that no pair cut
    // at a column can be, the right piece is not read once the left one shows the pair cannot be taken.
    std::optional<PiecePair> best_pair(const std::vector<int>& at,
                                       const std::function<bool(const PiecePair&)>& is_evident,
                                       const std::function<bool(int column)>& may_be_evident = nullptr) const {
        std::optional<PiecePair> best;
        for (int column : at) {
            const int better = best ? best->better() : first_allowance();
            const int worse = best ? best->worse() : distance_;
            const bool needs_readable = may_be_evident && !may_be_evident(column);
            auto pair = read_pair(column, worse, needs_readable ? better + 2 * worse : kNoBound);
            if (!pair) continue;
            const bool improves = pair->better() + 2 * pair->worse() < better + 2 * worse;
            if (!is_evident(*pair) && !(improves && is_readable(*pair))) continue;
            best = std::move(pair);
            if (best->worse() < kGoodPiece) break;
        }
        return best;
    }

private:
    int first_allowance() const {
        if (mode_ == SplitMode::WideGlyph || mode_ == SplitMode::UnknownAscender) return distance_ * 15 / 16;
        return distance_ * (mode_ == SplitMode::Ampersand ? 10 : 11) / 16;
    }

    static constexpr int kNoBound = std::numeric_limits<int>::max();

    // `to_improve` is the sum, better plus twice worse, that a pair must beat to be taken when it is not evident.
    std::optional<PiecePair> read_pair(int column, int worse_of_best, int to_improve) const {
        auto left = read_piece(context_, glyph_, 0, column);
        if (!left || left->distance > distance_ || 2 * left->distance > 3 * worse_of_best) return std::nullopt;
        if (left->flags.has(SmallMark) && !left->flags.has(MiddleMark)) return std::nullopt;
        if (to_improve != kNoBound && cannot_be_taken(*left, to_improve)) return std::nullopt;
        auto right = read_piece(context_, glyph_, column, glyph_.bitmap.width() - 1);
        if (!right || only_sheds_a_crumb(*left, *right) || only_sheds_a_crumb(*right, *left)) return std::nullopt;

        PiecePair pair{column, std::move(*left), std::move(*right)};
        pair.confirmed = piece_check_(context_, glyph_, pair.left.best_class(), pair.right.best_class());
        if (pair.confirmed)
            for (Trial* piece : {&pair.left, &pair.right}) piece->distance = 5 * piece->distance / 6;
        return pair;
    }

    bool only_sheds_a_crumb(const Trial& body, const Trial& other) const {
        return context_.profile.traits().refuses_crumb_cuts && body.best_class() == glyph_.best_class() &&
               is_crumb(other);
    }

    bool is_readable(const PiecePair& pair) const {
        if (pair.worse() >= distance_ || pair.left.reads(u':') || pair.right.reads(u':')) return false;
        if (has_wide_letter_limit()) return pair.worse() < 2700;
        return pair.better() < kFairPiece && pair.worse() < (mode_ == SplitMode::WideGlyph ? 2500 : kFairPiece);
    }

    bool has_wide_letter_limit() const {
        return measures_strokes(context_.script()) && is_wide_letter_between_digits(glyph_);
    }

    // Whether no right piece at all could make a pair with this left one that is readable and improves on
    // `to_improve`. Reading the pieces has no side effects, so leaving the right one unread changes nothing. The
    // word list may lower the left distance to five sixths, no less; every limit of `is_readable` holds for the worse
    // piece and so for either, and with a right distance of 0 or more, better plus twice worse is at least twice the
    // left distance.
    bool cannot_be_taken(const Trial& left, int to_improve) const {
        const int lowest = 5 * left.distance / 6;
        const int limit = has_wide_letter_limit() ? 2700 : mode_ == SplitMode::WideGlyph ? 2500 : kFairPiece;
        return lowest >= distance_ || lowest >= limit || 2 * lowest >= to_improve;
    }

    const RecognizerContext& context_;
    PieceWordCheck piece_check_;
    const GlyphNode& glyph_;
    int distance_;
    SplitMode mode_;
};

bool install_pair(RecognizerContext& context, GlyphNode& glyph, PiecePair pair) {
    const bool keeps_bonus = pair.confirmed && pair.worse() < kGoodPiece;
    GlyphNode* left = context.line.addChar(glyph.prev, pair.left.box);
    if (!left) return false;
    const auto install = [&](GlyphNode& node, Trial& piece) {
        const int distance = piece.distance;
        adopt(node, std::move(piece), FlagSource::Rebuilt);
        apply_shape_mask(context, node);
        if (keeps_bonus) node.candidates.best().distance = distance;
    };
    install(*left, pair.left);
    install(glyph, pair.right);
    return true;
}

const Candidate* among_first_three(const GlyphCandidates& candidates, std::u16string_view characters) {
    const auto place = candidates.find_any(characters);
    return place && *place < 3 ? &candidates[*place] : nullptr;
}

bool begins_an_m(const RecognizerContext& context, const GlyphNode& glyph) {
    const int half = glyph.bitmap.width() / 2;
    if (!glyph.next || glyph.next->width() <= half) return false;
    GlyphBitmap widened(glyph.bitmap.width() + half, glyph.bitmap.height());
    widened.add_ink(glyph.bitmap, 0, 0);
    widened.add_ink(glyph.next->bitmap, glyph.bitmap.width(), 0);
    GlyphBox box = glyph.box;
    box.right += half;
    const auto candidates = context.classify_box(widened, box);
    const Candidate* m = candidates ? among_first_three(*candidates, u"m") : nullptr;
    return m && m->distance <= kFairPiece;
}

// Touching "tt" and "rr" are read as "h" and "n", and have no thin column between them.
std::optional<PiecePair> doubled_letter(const RecognizerContext& context, const GlyphNode& glyph) {
    const auto period = glyph.reads_any(u"hn") ? find_repeat_period(glyph.bitmap) : std::nullopt;
    if (!period || begins_an_m(context, glyph)) return std::nullopt;
    auto left = read_piece(context, glyph, 0, *period);
    auto right = read_piece(context, glyph, *period, std::min(2 * *period, glyph.bitmap.width() - 1));
    if (!left || !right || !among_first_three(right->candidates, u"tr")) return std::nullopt;
    return PiecePair{*period, std::move(*left), std::move(*right), true};
}

bool is_unlikely_piece(Script script, const GlyphClass& piece) {
    constexpr std::u16string_view kMarks = u"[{]};:'\"<,>.?/\\|";
    const std::u16string_view own = script_traits(script).unlikely_split_pieces;
    return !own.empty() && (piece.is_any(kMarks) || piece.is_any(own));
}

bool is_unlikely_pair(Script script, const GlyphClass& left, const GlyphClass& right) {
    const bool is_r_after_thai =
        script_traits(script).r_after_own_letter_is_unlikely && left.character >= u'ก' && right.is(u'r');
    return is_r_after_thai || is_unlikely_piece(script, left) || is_unlikely_piece(script, right);
}

}  // namespace

bool check_piece_word(const RecognizerContext& context, const GlyphNode& glyph, const GlyphClass& left,
                      const GlyphClass& right) {
    if (!is_word_glyph(&glyph) || !left.is_letter() || !right.is_letter()) return false;
    const GlyphNode* letter = &glyph;
    while (is_word_glyph(letter->prev)) letter = letter->prev;
    std::u16string word;
    for (; is_word_glyph(letter); letter = letter->next) {
        if (letter == &glyph) word += to_lower(context, left.character);
        word += to_lower(context, letter == &glyph ? right.character : letter->character());
    }
    return word.size() > 2 && count_digits(word) == 0 && is_word(context, word);
}

bool wedges_mark_between_letters(const GlyphNode& glyph, const GlyphClass& left, const GlyphClass& right) {
    const GlyphNode* before = glyph.prev;
    const GlyphNode* after = glyph.next;
    const auto is_misplaced = [](const GlyphClass& mark, bool letter_before_stands_alone) {
        return mark.is(u',') || (mark.is(u'.') && !letter_before_stands_alone);
    };
    if (left.is_letter() && is_letter(after) && is_misplaced(right, !is_letter(before))) return true;
    return right.is_letter() && is_letter(before) && is_misplaced(left, !is_letter(before->prev));
}

bool GlyphSplitter::split_with_lexicon(GlyphNode& glyph, int distance, SplitMode mode, int stroke) {
    const ColumnSearch search(context_, piece_check_, glyph, distance, mode);
    std::vector<int> columns = search.columns();
    if (context_.profile.traits().drops_last_split_column && !columns.empty()) columns.pop_back();
    const InkProfile ink = column_ink_counts(glyph.bitmap);
    const bool is_bold = stroke >= 3;
    const auto is_thin_at = [&](int column) { return is_bold && ink[column] <= (stroke + 1) / 2; };
    auto pair = search.best_pair(
        columns, [&](const PiecePair& tried) { return is_thin_at(tried.column); }, is_thin_at);
    if (!pair) return false;

    const SplitDoubt doubt = doubt_about_split(context_.script(), glyph, distance, masked_reading(context_, pair->left),
                                               masked_reading(context_, pair->right));
    const int thinnest_nearby = std::ranges::min(std::span(ink).subspan(pair->column - 2, 5));
    const bool has_neck = is_bold && thinnest_nearby <= (stroke + 2) / 2;
    if (doubt == SplitDoubt::False || (doubt == SplitDoubt::NeedsEvidence && !has_neck)) return false;
    if (wedges_mark_between_letters(glyph, installed_reading(context_, pair->left),
                                    installed_reading(context_, pair->right)))
        return false;
    return install_pair(context_, glyph, std::move(*pair));
}

bool GlyphSplitter::split_with_lexicon_by_letters(GlyphNode& glyph, int distance, SplitMode mode) {
    const ColumnSearch search(context_, piece_check_, glyph, distance, mode);
    const std::vector<int> columns = search.columns();
    if (columns.empty()) return false;
    const bool has_broken_stem = glyph.reads(u'd') && right_stem_gap(glyph.bitmap);
    // Only an italic "p" or "y", or a "d" with a broken stem, can be cut where its pieces read poorly; for any other
    // glyph no pair is evident, so the right piece need not be read where the left one rules the pair out.
    const bool may_be_evident = context_.italic ? glyph.reads_any(u"py") : has_broken_stem;
    auto pair = search.best_pair(
        columns,
        [&](const PiecePair& tried) {
            if (context_.italic) return glyph.reads_any(u"py") && tried.left.reads(u'9');
            return has_broken_stem && tried.left.reads(u'c') && tried.right.reads(u'i');
        },
        [&](int) { return may_be_evident; });
    if (!pair) pair = doubled_letter(context_, glyph);
    if (!pair) return false;

    const GlyphClass left = masked_reading(context_, pair->left);
    const GlyphClass right = masked_reading(context_, pair->right);
    const bool is_f_in_known_word = mode == SplitMode::Doubtful && distance < 2500 && glyph.reads(u'F') &&
                                    left.is_any(u"Il") && right.is_any(u":=");
    if (is_f_in_known_word || is_unlikely_pair(context_.script(), left, right) ||
        wedges_mark_between_letters(glyph, left, right))
        return false;
    if (doubt_about_split(context_.script(), glyph, distance, left, right) != SplitDoubt::None &&
        !(glyph.reads_any(kW) && lower_run_wide(glyph.bitmap, pair->column)))
        return false;

    const bool was_pho_samphao = glyph.reads(u'ภ');  // which is what "รา" looks like when it touches
    if (!install_pair(context_, glyph, std::move(*pair))) return false;
    if (was_pho_samphao && glyph.prev->reads(u'ร')) glyph.candidates.promote(u'า');
    return true;
}

}  // namespace pg::ocr::script
