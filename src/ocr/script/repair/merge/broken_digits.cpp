// Worn print breaks digits as it breaks letters: the dots of a thermal head lose a row, the hairline of a nought
// fades, and a digit comes apart into two or three pieces that read as signs or letters ("437" as "43~/"). A number
// has no word list to vouch for a join, but it has a form of its own: runs of digits, parted by single points or
// commas. This pass reads each word that holds digits and signs where a number would hold digits as a whole: every
// run of two or three pieces that stand close is read as one glyph, doubtful pieces are also read as their other
// likely digits, and of the groupings that spell a number the one whose glyphs read best is taken.

#include <algorithm>
#include <vector>

#include "ocr/core/character_classes.h"
#include "ocr/script/repair/merge/glyph_pair.h"
#include "ocr/script/repair/merge/merge_passes.h"
#include "ocr/script/repair/merge/spelling_beam.h"
#include "ocr/script/word/number_lookalikes.h"

namespace pg::ocr::script {
namespace {

constexpr int kPiecesAtMost = 4;           // a digit broken into more is not worth the trials
constexpr std::size_t kGlyphsAtMost = 24;  // a longer run is no number, or too costly to search
constexpr int kWellRead = 1600;            // a piece read at least this well is a character in its own right
constexpr int kJoinedLimit = 3000;         // what a joined digit must read better than
constexpr int kWorstKeptDistance = 2300;   // above it, the splitting passes would cut the joined glyph again
constexpr int kReadingsOfAJoin = 5;        // the readings of a joined glyph that the search may spell with
constexpr int kRunnerUpMargin = 700;       // how much worse than the first a reading of a join may be
constexpr int kReadingsOfAPiece = 4;       // and of a doubtful piece that stays as it is
constexpr int kPieceRunnerUpMargin = 700;
constexpr std::size_t kBeamWidth = 32;  // the spellings kept at each glyph
constexpr std::size_t kKeptEnds = 2;    // signs or letters at either end of a number that may stay as they are

// A piece that may be a fragment: a sign, a stroke, or a glyph that the classifier barely recognised.
bool is_doubtful_piece(const GlyphNode& piece) {
    return !piece.is_letter() || piece.reads_any(kSticks) || piece.distance() > kWellRead;
}

using Word = std::vector<GlyphNode*>;

// Runs of digits, each after the first behind a single point or comma; one mark may end it, as a list's comma does.
bool spells_number(std::u16string_view text) {
    bool after_digit = false;
    for (const char16_t character : text) {
        const bool digit = is_digit(character);
        if (!digit && (!after_digit || (character != u'.' && character != u','))) return false;
        after_digit = digit;
    }
    return !text.empty() && is_digit(text.front());
}

// The character that the glyph's class stands for in a number: a digit's lookalike stands for the digit.
char16_t in_number(const GlyphClass& cls) {
    if (cls.is_any(kNoughtLookalikes)) return u'0';
    if (cls.is_any(kOneLookalikes)) return u'1';
    return cls.is_digit() || cls.is_any(kNumberSeparators) ? cls.character : 0;
}

// A word worth the search holds a digit, no more letters than digits and their lookalikes, and does not spell a
// number already. A letter read well stays as it is, so a word of letters keeps its letters.
bool may_be_broken_number(const Word& word) {
    if (word.empty() || word.size() > kGlyphsAtMost) return false;
    int digits = 0, lookalikes = 0, letters = 0;
    std::u16string text;
    for (const GlyphNode* glyph : word) {
        const char16_t character = glyph->blank ? 0 : in_number(glyph->best_class());
        digits += glyph->is_digit() ? 1 : 0;
        lookalikes += glyph->is_letter() && character ? 1 : 0;
        letters += glyph->is_letter() && !character ? 1 : 0;
        text += character ? character : glyph->character();
    }
    return digits > 0 && digits + lookalikes >= letters && !spells_number(text);
}

// A reading of the pieces from `first` to `last` as one digit.
struct Join {
    std::size_t first = 0;
    std::size_t last = 0;
    std::optional<Trial> trial;
};

struct Spelling {
    std::u16string text;
    int cost = 0;  // the distances of its glyphs, a join's counted once for each of its pieces
    std::vector<std::pair<std::size_t, int>> joins;    // which join, and which of its readings
    std::vector<std::pair<std::size_t, int>> rereads;  // which piece is read otherwise, and how
};

class BrokenNumberSearch {
public:
    BrokenNumberSearch(RecognizerContext& context, Word word) : context_(context), word_(std::move(word)) {}

    // False when a trial could not be classified.
    bool run() {
        if (!read_joins()) return false;
        if (const auto found = search_with_ends()) install_spelling(context_.line, word_, joins_, *found);
        return true;
    }

private:
    // The pieces of one digit stand close, and together are no wider than the line's glyphs are high; one of them
    // at least is doubtful, for two pieces that each read well are two characters.
    bool may_be_one_digit(std::size_t first, std::size_t last) const {
        const int width = word_[last]->box.right - word_[first]->box.left + 1;
        if (width <= 0 || width > context_.size.height) return false;
        bool any_doubtful = false;
        for (std::size_t i = first; i <= last; ++i) {
            any_doubtful = any_doubtful || is_doubtful_piece(*word_[i]);
            if (i == first) continue;
            const int apart = word_[i]->box.left - word_[i - 1]->box.right - 1;
            const int gap = apart < 0 ? 0 : pair_cut_profile(*word_[i - 1], *word_[i], context_.line.box.top).nearest;
            if (4 * gap > context_.size.height) return false;
        }
        return any_doubtful;
    }

    // A joined digit reads no more than half again worse than the worst of its pieces, and is not merely one of them
    // with the others swallowed.
    bool reading_stands(const Join& join, const Candidate& reading) const {
        if (reading.distance >= kJoinedLimit || !reading.cls.is_digit()) return false;
        int worst_piece = 0;
        for (std::size_t i = join.first; i <= join.last; ++i) {
            const GlyphNode& piece = *word_[i];
            worst_piece = std::max(worst_piece, piece.distance());
            if (piece.reads(reading.cls.character) && 4 * reading.distance > 5 * piece.distance()) return false;
        }
        return 2 * reading.distance <= 3 * worst_piece;
    }

    bool read_joins() {
        for (std::size_t first = 0; first + 1 < word_.size(); ++first) {
            for (std::size_t last = first + 1; last < word_.size() && last - first < kPiecesAtMost; ++last) {
                if (!may_be_one_digit(first, last)) continue;
                std::optional<Trial> trial = read_joined(context_, *word_[first], *word_[last]);
                if (!trial) return false;
                joins_.push_back({first, last, std::move(trial)});
            }
        }
        return true;
    }

    // A sign or a letter before or after a number may be what it reads as, such as a currency's sign or a bracket;
    // the number is sought with the fewest of them kept as they are, at most kKeptEnds at either end.
    std::optional<Spelling> search_with_ends() const {
        std::optional<Spelling> best;
        for (std::size_t kept = 0; kept <= 2 * kKeptEnds && kept < word_.size() && !best; ++kept) {
            for (std::size_t lead = 0; lead <= std::min(kept, kKeptEnds); ++lead) {
                const std::size_t trail = kept - lead;
                if (trail > kKeptEnds) continue;
                auto found = search(lead, word_.size() - trail);
                if (found && (!best || found->cost < best->cost)) best = std::move(found);
            }
        }
        return best;
    }

    // The groupings of the pieces from `begin` to `end` with their likeliest digits and marks, best first; the first
    // that spells a number.
    std::optional<Spelling> search(std::size_t begin, std::size_t end) const {
        std::vector<std::vector<Spelling>> at(word_.size() + 1);
        at[begin].push_back({});
        for (std::size_t place = begin; place < end; ++place) {
            keep_best_spellings(at[place], kBeamWidth);
            const GlyphNode& glyph = *word_[place];
            for (const Spelling& spelling : at[place]) {
                if (const char16_t character = in_number(glyph.best_class())) {
                    Spelling alone = spelling;
                    alone.text += character;
                    alone.cost += glyph.distance();
                    at[place + 1].push_back(std::move(alone));
                }
                for (int k = 1; is_doubtful_piece(glyph) && k < std::min(kReadingsOfAPiece, glyph.candidates.count());
                     ++k) {
                    const Candidate& reading = glyph.candidates[k];
                    if (!in_number(reading.cls) || reading.cls.is_letter() ||
                        reading.distance > glyph.distance() + kPieceRunnerUpMargin || reading.distance >= kJoinedLimit)
                        continue;
                    Spelling reread = spelling;
                    reread.text += reading.cls.character;
                    reread.cost += reading.distance;
                    reread.rereads.emplace_back(place, k);
                    at[place + 1].push_back(std::move(reread));
                }
                for (std::size_t j = 0; j < joins_.size(); ++j) {
                    const Join& join = joins_[j];
                    if (join.first != place || join.last >= end) continue;
                    const GlyphCandidates& readings = join.trial->candidates;
                    for (int k = 0; k < std::min(kReadingsOfAJoin, readings.count()); ++k) {
                        if (readings[k].distance > readings.best().distance + kRunnerUpMargin ||
                            !reading_stands(join, readings[k]))
                            continue;
                        Spelling joined = spelling;
                        joined.text += readings[k].cls.character;
                        joined.cost += static_cast<int>(join.last - join.first + 1) * readings[k].distance;
                        joined.joins.emplace_back(j, k);
                        at[join.last + 1].push_back(std::move(joined));
                    }
                }
            }
        }
        std::vector<Spelling>& whole = at[end];
        keep_best_spellings(whole, kBeamWidth);
        for (const Spelling& spelling : whole)
            if (spells_number(spelling.text)) return spelling;
        return std::nullopt;
    }

    RecognizerContext& context_;
    Word word_;
    std::vector<Join> joins_;
};

}  // namespace

void join_pieces_into_numbers(RecognizerContext& context) {
    for (Word& word : words_of(context.line))
        if (may_be_broken_number(word) && !BrokenNumberSearch(context, std::move(word)).run()) return;
}

}  // namespace pg::ocr::script
