// An f in old print leans over the letter after it, and the two are cast as one piece of type: "fi", "fl", "ff",
// "fu", and "ffi" of three. Such a piece is one blot of ink, so no joint shows where to cut it, and the classifier
// reads it as some wide letter ("M", "W", "h", "@"). In a word that the word list does not know, a wide glyph is
// tried as an f, cut at each column, and the rest as the letter (or the f and letter) after it; the cut is kept
// when the word list then knows the word.

#include "ocr/script/repair/split/ligatures.h"

#include <algorithm>
#include <vector>

#include "ocr/script/repair/merge/merge_words.h"
#include "ocr/script/repair/split/pieces.h"
#include "ocr/script/word/word_checks.h"

namespace pg::ocr::script {
namespace {

constexpr std::size_t kShortestWord = 3;
constexpr std::size_t kGlyphsAtMost = 20;
constexpr int kFReadAtMost = 2300;     // how well the hook must read as an f
constexpr int kRestReadAtMost = 2300;  // and the letter after it
constexpr int kReadingsOfTheRest = 3;  // the readings of the rest that are tried
constexpr int kFsAtMost = 2;           // "ffi" is the longest such piece
constexpr std::size_t kLettersInFrontTried = 3;
constexpr std::u16string_view kAfterF = u"filtu";

// One way to read a glyph as f, perhaps a second f, and a letter.
struct LigatureReading {
    std::vector<Trial> pieces;  // from the left; the last one is the letter after the f
    int reading_of_last = 0;    // which of its readings is the letter
    std::u16string letters;
    int cost = 0;
};

bool may_be_ligature(const RecognizerContext& context, const GlyphNode& glyph) {
    return !glyph.blank && !glyph.merged && glyph.bitmap.width() >= 4 && 4 * glyph.width() >= 3 * context.size.width &&
           10 * glyph.height() >= 9 * context.size.height && !glyph.reads_any(u"fi");
}

GlyphNode scratch_of(const Trial& trial) {
    GlyphNode node;
    adopt(node, trial, FlagSource::Rebuilt);
    return node;
}

// The readings of `glyph` as up to `fs` f's and a letter after them, each at its best cut.
void read_as_ligature(const RecognizerContext& context, const GlyphNode& glyph, int fs, const LigatureReading& before,
                      std::vector<LigatureReading>& found) {
    const int width = glyph.bitmap.width();
    for (int column = std::max(1, width / 5); column <= width * 4 / 5; ++column) {
        auto f = read_piece(context, glyph, 0, column);
        if (!f || !f->reads(u'f') || f->distance > kFReadAtMost) continue;
        auto rest = read_piece(context, glyph, column, width - 1);
        if (!rest) continue;
        LigatureReading head = before;
        head.letters += u'f';
        head.cost += f->distance;
        head.pieces.push_back(std::move(*f));
        for (int k = 0; k < std::min(kReadingsOfTheRest, rest->candidates.count()); ++k) {
            const Candidate& reading = rest->candidates[k];
            const char16_t letter = to_lower(context, reading.cls.character);
            if (reading.distance > kRestReadAtMost || kAfterF.find(letter) == std::u16string_view::npos) continue;
            LigatureReading whole = head;
            whole.letters += letter;
            whole.cost += reading.distance;
            whole.reading_of_last = k;
            whole.pieces.push_back(*rest);
            found.push_back(std::move(whole));
        }
        if (fs > 1 && rest->bitmap.width() >= 4) read_as_ligature(context, scratch_of(*rest), fs - 1, head, found);
    }
}

class LigatureSearch {
public:
    LigatureSearch(RecognizerContext& context, std::vector<GlyphNode*> word)
        : context_(context), word_(std::move(word)) {}

    void run() {
        for (std::size_t place = 0; place < word_.size(); ++place) {
            if (!may_be_ligature(context_, *word_[place])) continue;
            std::vector<LigatureReading> found;
            read_as_ligature(context_, *word_[place], kFsAtMost, {}, found);
            read_after_a_letter(*word_[place], found);
            std::stable_sort(found.begin(), found.end(),
                             [](const LigatureReading& a, const LigatureReading& b) { return a.cost < b.cost; });
            for (LigatureReading& reading : found) {
                if (!is_word(context_, spelled_with(place, reading.letters))) continue;
                install(*word_[place], std::move(reading));
                return;
            }
        }
    }

private:
    // A piece as wide as two letters may hold a letter that touches the ligature in front of it.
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
            LigatureReading before;
            before.letters += to_lower(context_, letter.best_class().character);
            before.cost = letter.distance;
            before.pieces.push_back(letter);
            read_as_ligature(context_, scratch_of(*rest), kFsAtMost, before, found);
        }
    }

    std::u16string spelled_with(std::size_t place, std::u16string_view letters) const {
        std::u16string text;
        for (std::size_t i = 0; i < word_.size(); ++i)
            text += i == place ? std::u16string(letters)
                               : std::u16string(1, to_lower(context_, letter_of(context_, *word_[i])));
        return text;
    }

    void install(GlyphNode& glyph, LigatureReading reading) {
        Trial last = std::move(reading.pieces.back());
        reading.pieces.pop_back();
        for (Trial& piece : reading.pieces)
            if (!insert_piece(context_.line, glyph, std::move(piece))) return;
        last.candidates.promote_candidate(reading.reading_of_last);
        last.distance = last.candidates.best().distance;
        adopt(glyph, std::move(last), FlagSource::Rebuilt);
    }

    RecognizerContext& context_;
    std::vector<GlyphNode*> word_;
};

}  // namespace

void cut_f_ligatures(RecognizerContext& context) {
    search_line_words(context, [&](LineWord word) {
        if (word.glyphs.size() + 1 >= kShortestWord && word.glyphs.size() <= kGlyphsAtMost &&
            count_digits(word.text) == 0 && !is_word(context, word.text))
            LigatureSearch(context, std::move(word.glyphs)).run();
        return true;
    });
}

}  // namespace pg::ocr::script
