// An f in old print leans over the letter after it, and the two are cast as one piece of type: "fi", "fl", "ff",
// "ft", and "ffi" of three; worn type joins an f to any letter its arm or hook touches. Such a piece is one blot of
// ink, so no joint shows where to cut it, and the classifier reads it, poorly, as some other letter or even a sign
// ("M", "h", "E", "K", "@"). Only a piece that can hold an f at all is tried: one read with doubt, as wide as a
// letter, standing on the baseline and rising over the small letters where the f's stem and hook stand. It is cut
// into an f and the letter, or the two letters, after it, at each column where the f reads; the f's hook hangs over
// the next letter, so the rest is read both with and without the hook's ink. The cut is kept when the word list
// then knows the word, and in a word that it knew as read only when the pieces read far better than the whole. Few
// pieces pass the first test, so the pass costs next to nothing where print reads well.

#include "ocr/script/repair/split/ligatures.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ocr/script/glyph/placed_ink.h"
#include "ocr/script/repair/merge/merge_words.h"
#include "ocr/script/repair/split/pieces.h"
#include "ocr/script/word/word_checks.h"

namespace pg::ocr::script {
namespace {

constexpr std::size_t kShortestWord = 3;
constexpr std::size_t kGlyphsAtMost = 20;
constexpr int kDoubtfulPiece = 2500;   // no letter the models know reads this badly where it stands whole
constexpr int kFReadAtMost = 2500;     // how well the f must read, as the piece's best reading or its runner-up
constexpr int kRestReadAtMost = 2300;  // and each letter after it
constexpr int kReadingsOfTheRest = 3;  // the readings of each letter after the f that are tried
constexpr int kFColumnsTried = 3;      // the cuts, of those where the f reads best, after which the rest is read
constexpr int kPoorLetter = 1800;      // a letter of the word read this badly may be worn
constexpr std::size_t kLettersInFrontTried = 3;

// One way to read a piece: as an f and the letters after it, perhaps with a letter in front.
struct LigatureReading {
    std::vector<Trial> pieces;  // from the left, each with the reading that is meant as its best
    std::u16string letters;
    int cost = 0;
};

// Rows of the line, counted upward: the highest row of the small letters, with a little slack for their serifs.
int small_letter_top(const LineMetrics& metrics) {
    return metrics.meanRow + std::max(1, metrics.x_height() / 8);
}

// Whether the glyph holds ink well above the small letters left of its last third, as an f's stem and hook do, also
// where a letter touches the f in front of it.
bool rises_at_left(const GlyphNode& glyph, const LineMetrics& metrics) {
    const int rise = std::max(metrics.upper_zone() / 2, metrics.x_height() / 3);
    const int first_row = metrics.meanRow + rise - glyph.box.bottom;
    for (int y = std::max(0, first_row); y < glyph.bitmap.height(); ++y)
        for (int x = 0; x < 2 * glyph.bitmap.width() / 3; ++x)
            if (glyph.bitmap.is_ink(x, y)) return true;
    return false;
}

bool may_hold_an_f(const RecognizerContext& context, const GlyphNode& glyph) {
    const LineMetrics& metrics = context.metrics;
    if (glyph.blank || glyph.merged || glyph.distance() < kDoubtfulPiece || metrics.x_height() <= 0) return false;
    const bool letter_wide = 4 * glyph.width() >= 3 * context.size.width && glyph.bitmap.width() >= 4;
    const bool on_baseline = 4 * std::abs(glyph.box.bottom - metrics.baseRow) <= metrics.x_height();
    return letter_wide && on_baseline && rises_at_left(glyph, metrics);
}

// A narrow piece of a small letter that an earlier cut took off the ligature's right side ("R)" for "fo").
bool is_cut_off_piece(const RecognizerContext& context, const GlyphNode& ligature, const GlyphNode* next) {
    if (is_missing_or_blank(next) || next->merged || !is_in_word(next)) return false;
    const bool touches = next->box.left - ligature.box.right <= 2;
    const bool narrow = 4 * next->width() <= 3 * context.size.width;
    return touches && narrow && next->box.top <= small_letter_top(context.metrics);
}

GlyphNode scratch_of(const Trial& trial) {
    GlyphNode node;
    adopt(node, trial, FlagSource::Rebuilt);
    return node;
}

// The glyph and the piece cut off it, as one.
GlyphNode joined_with_next(const GlyphNode& glyph) {
    PlacedInk ink = merge_glyph_pair(glyph.box, glyph.next->box, glyph.bitmap, glyph.next->bitmap);
    GlyphNode node;
    node.box = ink.box;
    node.bitmap = std::move(ink.bitmap);
    node.prev = glyph.prev;
    node.next = glyph.next->next;
    return node;
}

// The place among the first two readings of a piece at which it reads as an f, well enough.
std::optional<int> f_reading(const Trial& piece) {
    const auto place = piece.candidates.find(u'f');
    if (!place || *place > 1 || piece.candidates[*place].distance > kFReadAtMost) return std::nullopt;
    return place;
}

// The columns right of `column` whose ink above the small letters is the f's hook hanging over the next letter:
// those that follow on from the cut without a gap. Their last one, or -1 where nothing hangs over.
int end_of_overhang(const GlyphNode& glyph, int column, int top_row) {
    const auto has_high_ink = [&](int x) {
        for (int y = std::max(0, top_row); y < glyph.bitmap.height(); ++y)
            if (glyph.bitmap.is_ink(x, y)) return true;
        return false;
    };
    int last = -1;
    for (int x = column; x < glyph.bitmap.width() && has_high_ink(x); ++x) last = x;
    return last;
}

class LigatureReader {
public:
    explicit LigatureReader(const RecognizerContext& context) : context_(context) {}

    // The readings of `glyph` as an f and the letters after it.
    void read(const GlyphNode& glyph, const LigatureReading& before, std::vector<LigatureReading>& found) const {
        const int width = glyph.bitmap.width();
        std::vector<std::pair<int, Trial>> fs_found;
        for (int column = std::max(1, width / 5); column <= width * 4 / 5; ++column) {
            auto f = read_piece(context_, glyph, 0, column);
            if (!f) continue;
            const auto place = f_reading(*f);
            if (!place) continue;
            f->candidates.promote_candidate(*place);
            f->distance = f->candidates.best().distance;
            fs_found.emplace_back(column, std::move(*f));
        }
        std::stable_sort(fs_found.begin(), fs_found.end(),
                         [](const auto& a, const auto& b) { return a.second.distance < b.second.distance; });
        if (fs_found.size() > kFColumnsTried) fs_found.resize(kFColumnsTried);
        for (auto& [column, f] : fs_found) {
            read_after_f(glyph, column, f, before, found);
            read_with_hook(glyph, column, before, found);
        }
    }

    // A piece as wide as two letters may hold a letter that touches the ligature in front of it ("afi" of "loafing").
    void read_after_a_letter(const GlyphNode& glyph, std::vector<LigatureReading>& found) const {
        if (2 * glyph.width() < 3 * context_.size.width) return;
        const int width = glyph.bitmap.width();
        std::vector<std::pair<int, Trial>> letters;
        for (int column = std::max(1, width / 5); column <= width * 3 / 5; ++column) {
            auto letter = read_piece(context_, glyph, 0, column);
            if (letter && letter->best_class().is_letter() && !letter->reads(u'f') &&
                letter->distance <= kRestReadAtMost)
                letters.emplace_back(column, std::move(*letter));
        }
        std::stable_sort(letters.begin(), letters.end(),
                         [](const auto& a, const auto& b) { return a.second.distance < b.second.distance; });
        if (letters.size() > kLettersInFrontTried) letters.resize(kLettersInFrontTried);
        for (auto& [column, letter] : letters) {
            const auto rest = read_piece(context_, glyph, column, width - 1);
            if (!rest || rest->bitmap.width() < 4) continue;
            const char16_t character = letter.best_class().character;
            read(scratch_of(*rest), with({}, std::move(letter), character), found);
        }
    }

private:
    // The f cut at the column, and the rest as it lies.
    void read_after_f(const GlyphNode& glyph, int column, const Trial& f, const LigatureReading& before,
                      std::vector<LigatureReading>& found) const {
        auto rest = read_piece(context_, glyph, column, glyph.bitmap.width() - 1);
        if (!rest) return;
        read_rest(*rest, with(before, f, u'f'), found);
    }

    // The f with its hook, which hangs over the rest above the small letters, and the rest without it.
    void read_with_hook(const GlyphNode& glyph, int column, const LigatureReading& before,
                        std::vector<LigatureReading>& found) const {
        const int top_row = small_letter_top(context_.metrics) + 1 - glyph.box.bottom;
        const int last_hung = end_of_overhang(glyph, column, top_row);
        if (last_hung < 0 || last_hung + 1 >= glyph.bitmap.width()) return;
        GlyphNode f_part = glyph;
        GlyphNode rest_part = glyph;
        for (int y = 0; y < glyph.bitmap.height(); ++y)
            for (int x = column; x < glyph.bitmap.width(); ++x) {
                const bool hangs = y >= top_row && x <= last_hung;
                if (hangs)
                    rest_part.bitmap.set_ink(x, y, false);
                else
                    f_part.bitmap.set_ink(x, y, false);
            }
        auto f = read_piece(context_, f_part, 0, last_hung);
        auto rest = read_piece(context_, rest_part, column, glyph.bitmap.width() - 1);
        if (!f || !rest) return;
        const auto place = f_reading(*f);
        if (!place) return;
        f->candidates.promote_candidate(*place);
        f->distance = f->candidates.best().distance;
        // The pieces do not overlap in the line: the f ends where the rest begins.
        f->box.right = std::min(f->box.right, rest->box.left - 1);
        read_rest(*rest, with(before, *f, u'f'), found);
    }

    // The rest as one letter, or as two where it is as wide as a letter.
    void read_rest(const Trial& rest, const LigatureReading& head, std::vector<LigatureReading>& found) const {
        add_letters(rest, head, found);
        if (rest.bitmap.width() >= context_.size.width) read_two_letters(scratch_of(rest), head, found);
    }

    // The second f and the "i" of "ffi", or the "in" of "fin" in "finished", where the ligature touches the letter
    // after it.
    void read_two_letters(const GlyphNode& rest, const LigatureReading& head,
                          std::vector<LigatureReading>& found) const {
        const int width = rest.bitmap.width();
        for (int column = std::max(2, width / 4); column <= width * 3 / 4; ++column) {
            auto left = read_piece(context_, rest, 0, column);
            if (!left || !left->best_class().is_letter() || left->distance > kRestReadAtMost) continue;
            auto right = read_piece(context_, rest, column, width - 1);
            if (!right) continue;
            add_letters(*right, with(head, *left, left->best_class().character), found);
        }
    }

    void add_letters(const Trial& piece, const LigatureReading& head, std::vector<LigatureReading>& found) const {
        for (int k = 0; k < std::min(kReadingsOfTheRest, piece.candidates.count()); ++k) {
            const Candidate& reading = piece.candidates[k];
            // A capital after the f would be read as one once it stands in the word.
            if (reading.distance > kRestReadAtMost || !reading.cls.is_letter() || reading.cls.is_capital()) continue;
            Trial letter = piece;
            letter.candidates.promote_candidate(k);
            letter.distance = letter.candidates.best().distance;
            found.push_back(with(head, std::move(letter), reading.cls.character));
        }
    }

    LigatureReading with(const LigatureReading& before, Trial piece, char16_t letter) const {
        LigatureReading reading = before;
        reading.letters += to_lower(context_, letter);
        reading.cost += piece.distance;
        reading.pieces.push_back(std::move(piece));
        return reading;
    }

    const RecognizerContext& context_;
};

// The letters on both sides of a glyph, up to the nearest glyph that is no letter, with the glyph among them
// whatever it reads as, for a ligature may be read as a sign ("su@ciently"), and so with a piece cut off it.
std::vector<GlyphNode*> word_around(const RecognizerContext& context, GlyphNode& glyph) {
    const auto is_letter_glyph = [](const GlyphNode* node) { return !is_missing_or_blank(node) && node->is_letter(); };
    const auto belongs = [&](const GlyphNode* node) {
        return node == &glyph || is_letter_glyph(node) ||
               (node && node->prev == &glyph && is_cut_off_piece(context, glyph, node));
    };
    GlyphNode* first = &glyph;
    while (is_letter_glyph(first->prev)) first = first->prev;
    std::vector<GlyphNode*> word;
    for (GlyphNode* node = first; belongs(node); node = node->next) word.push_back(node);
    return word;
}

class LigatureSearch {
public:
    LigatureSearch(RecognizerContext& context, std::vector<GlyphNode*> word)
        : context_(context), word_(std::move(word)) {}

    bool fits() const { return word_.size() + 1 >= kShortestWord && word_.size() <= kGlyphsAtMost; }

    // Tries the glyph at `place`, which may hold an f; true when it cut it. A word that is listed as read ("Rat" for
    // "flat", "ire" for "fire") gives way only to pieces that each read far better than the glyph did whole.
    bool run(std::size_t place) {
        std::u16string text;
        for (const GlyphNode* glyph : word_) text += to_lower(context_, letter_of(context_, *glyph));
        listed_ = is_word(context_, text);
        const LigatureReader reader(context_);
        GlyphNode& glyph = *word_[place];
        std::vector<LigatureReading> found;
        reader.read(glyph, {}, found);
        reader.read_after_a_letter(glyph, found);
        if (take_best(place, 1, found)) return true;
        if (place + 1 >= word_.size() || !is_cut_off_piece(context_, glyph, glyph.next)) return false;
        found.clear();
        reader.read(joined_with_next(glyph), {}, found);
        return take_best(place, 2, found);
    }

private:
    // Installs the cheapest reading that makes a listed word of the glyphs from `place` on, `count` of them, read as
    // its letters; failing that, the cheapest that does so once one doubtful letter elsewhere in the word is read as
    // its runner-up, for worn type that joins an f to its neighbour wears the letters near it too.
    bool take_best(std::size_t place, std::size_t count, std::vector<LigatureReading>& found) {
        if (listed_)
            std::erase_if(found,
                          [&](const LigatureReading& reading) { return !outreads_the_whole(reading, *word_[place]); });
        std::stable_sort(found.begin(), found.end(),
                         [](const LigatureReading& a, const LigatureReading& b) { return a.cost < b.cost; });
        for (LigatureReading& reading : found)
            if (is_word(context_, spelled_with(place, count, reading.letters)))
                return install(place, count, std::move(reading));
        if (listed_) return false;
        for (LigatureReading& reading : found)
            for (std::size_t other = 0; other < word_.size(); ++other) {
                if (other >= place && other < place + count) continue;
                const std::optional<char16_t> runner_up = close_runner_up(*word_[other]);
                if (!runner_up) continue;
                std::u16string text = spelled_with(place, count, reading.letters);
                text[other < place ? other : other + reading.letters.size() - count] = *runner_up;
                if (!is_word(context_, text)) continue;
                if (!install(place, count, std::move(reading))) return false;
                word_[other]->candidates.promote_candidate(1);
                return true;
            }
        return false;
    }

    static bool outreads_the_whole(const LigatureReading& reading, const GlyphNode& whole) {
        return std::ranges::all_of(reading.pieces,
                                   [&](const Trial& piece) { return 3 * piece.distance <= 2 * whole.distance(); });
    }

    // The letter of a glyph's runner-up, where the glyph reads poorly and the runner-up nearly as well.
    std::optional<char16_t> close_runner_up(const GlyphNode& glyph) const {
        if (!glyph.is_letter() || glyph.candidates.count() < 2 || glyph.distance() < kPoorLetter) return std::nullopt;
        const Candidate& second = glyph.candidates[1];
        if (!second.cls.is_letter() || 10 * second.distance > 11 * glyph.distance()) return std::nullopt;
        return to_lower(context_, second.cls.character);
    }

    std::u16string spelled_with(std::size_t place, std::size_t count, std::u16string_view letters) const {
        std::u16string text;
        for (std::size_t i = 0; i < word_.size(); ++i) {
            if (i == place) text += letters;
            if (i < place || i >= place + count) text += to_lower(context_, letter_of(context_, *word_[i]));
        }
        return text;
    }

    // False, with the line as it was, where the line has no room for the pieces.
    bool install(std::size_t place, std::size_t count, LigatureReading reading) {
        GlyphNode& glyph = *word_[place];
        Trial last = std::move(reading.pieces.back());
        reading.pieces.pop_back();
        std::vector<GlyphNode*> inserted;
        for (Trial& piece : reading.pieces) {
            GlyphNode* node = insert_piece(context_.line, glyph, std::move(piece));
            if (!node) {
                for (GlyphNode* added : inserted) context_.line.freeChar(added);
                return false;
            }
            inserted.push_back(node);
        }
        if (count == 2) context_.line.freeChar(glyph.next);
        adopt(glyph, std::move(last), FlagSource::Rebuilt);
        return true;
    }

    RecognizerContext& context_;
    std::vector<GlyphNode*> word_;
    bool listed_ = false;
};

}  // namespace

void cut_f_ligatures(RecognizerContext& context) {
    for (GlyphNode* glyph = context.line.first(); glyph; glyph = glyph->next) {
        if (!may_hold_an_f(context, *glyph)) continue;
        std::vector<GlyphNode*> word = word_around(context, *glyph);
        const std::size_t place = std::size_t(std::ranges::find(word, glyph) - word.begin());
        LigatureSearch search(context, std::move(word));
        if (search.fits()) search.run(place);
    }
}

}  // namespace pg::ocr::script
