// Digits are set on one width in most faces, even in those whose letters take widths of their own, so that the
// figures of a table stand in columns. A run of digits that touch, as heavy print sets them, reads as one wide glyph
// ("3,340,000" as "3,340,M"), and is as wide as so many of the line's digits. Such a glyph, after a digit or after a
// point or comma that follows one, is cut at the thinnest column near each digit's edge, where every piece then reads
// as a digit, and better than the whole.

#include <algorithm>
#include <vector>

#include "ocr/script/glyph/ink_profiles.h"
#include "ocr/script/repair/split/glyph_splitter.h"
#include "ocr/script/repair/split/pieces.h"

namespace pg::ocr::script {
namespace {

constexpr int kMostDigitsInARun = 4;
constexpr int kWidthSlackPart = 3;  // a run may be a third of a digit wider or narrower than its digits
constexpr int kCutReachPart = 4;    // a cut is sought within a quarter of a digit's width of each edge
constexpr int kWorstPiece = 2600;   // what each piece must read better than
constexpr int kLeastDigitsMeasured = 2;

// A nought may still read as the letter it resembles.
bool reads_as_digit(const GlyphClass& cls) {
    return cls.is_digit() || cls.is_any(u"oO");
}

// The median width of the line's digits; a one is narrower than its cell, and is left out. 0 with too few digits.
int digit_width(const GlyphLine& line) {
    std::vector<int> widths;
    for (const GlyphNode& glyph : line)
        if (glyph.is_digit() && !glyph.reads(u'1')) widths.push_back(glyph.width());
    if (static_cast<int>(widths.size()) < kLeastDigitsMeasured) return 0;
    std::ranges::nth_element(widths, widths.begin() + static_cast<std::ptrdiff_t>(widths.size() / 2));
    return widths[widths.size() / 2];
}

bool follows_digit(const GlyphNode& glyph) {
    const GlyphNode* before = glyph.prev;
    if (before && !before->blank && before->reads_any(u".,")) before = before->prev;
    return before && !before->blank && reads_as_digit(before->best_class());
}

// How many digits wide the glyph is, or 0 where that is not two to kMostDigitsInARun.
int digits_in(const GlyphNode& glyph, int digit) {
    const int count = (glyph.width() + digit / 2) / digit;
    if (count < 2 || count > kMostDigitsInARun) return 0;
    return kWidthSlackPart * std::abs(glyph.width() - count * digit) <= digit ? count : 0;
}

// The thinnest column within reach of each edge between the glyph's digits, the first where several are as thin.
std::vector<int> cuts_of(const GlyphNode& glyph, int count, int digit) {
    const int last = glyph.bitmap.width() - 1;
    const InkProfile ink = column_ink_counts(glyph.bitmap);
    std::vector<int> cuts;
    for (int k = 1; k < count; ++k) {
        const int edge = k * glyph.bitmap.width() / count;
        const int from = std::max(1, edge - digit / kCutReachPart),
                  to = std::min(last - 1, edge + digit / kCutReachPart);
        int best = edge;
        for (int x = from; x <= to; ++x)
            if (ink[x] < ink[best]) best = x;
        cuts.push_back(best);
    }
    return cuts;
}

// False when a piece could not be classified.
bool cut_run(RecognizerContext& context, GlyphNode& glyph, int count, int digit) {
    std::vector<int> edges{0};
    for (const int cut : cuts_of(glyph, count, digit)) edges.push_back(cut);
    edges.push_back(glyph.bitmap.width() - 1);
    std::vector<Trial> pieces;
    long long total = 0;
    for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
        if (edges[k + 1] <= edges[k]) return true;
        auto piece = read_piece(context, glyph, edges[k], edges[k + 1]);
        if (!piece) return false;
        if (!reads_as_digit(piece->best_class()) || piece->distance >= kWorstPiece) return true;
        total += piece->distance;
        pieces.push_back(std::move(*piece));
    }
    if (total >= static_cast<long long>(fitting_distance(glyph)) * count) return true;
    for (std::size_t k = 0; k + 1 < pieces.size(); ++k) {
        if (insert_piece(context.line, glyph, std::move(pieces[k]))) continue;
        // The line is full: the glyph keeps what is not cut off yet.
        auto rest = read_piece(context, glyph, edges[k], edges.back());
        if (rest) adopt(glyph, std::move(*rest), FlagSource::Rebuilt);
        return rest.has_value();
    }
    adopt(glyph, std::move(pieces.back()), FlagSource::Rebuilt);
    return true;
}

}  // namespace

void cut_runs_of_touching_digits(RecognizerContext& context) {
    const int digit = digit_width(context.line);
    if (digit == 0) return;
    for (GlyphNode* glyph = context.line.first(); glyph; glyph = glyph->next) {
        if (glyph->blank || reads_as_digit(glyph->best_class()) || !follows_digit(*glyph)) continue;
        const int count = digits_in(*glyph, digit);
        if (count > 0 && !cut_run(context, *glyph, count, digit)) return;
    }
}

}  // namespace pg::ocr::script
