// Worn old print loses its hairlines: the shoulder of an "n", the bowl of a "b" or the thin stroke of an "M" falls
// away, and one letter comes apart into two or three pieces. A word often holds several such letters, so that no
// single join makes a known word of it and the pair-by-pair passes leave it as it is. This pass reads each rejected
// word as a whole: every run of two or three touching pieces is read as one glyph, and the spelling of the word is
// searched for among the ways of grouping its pieces, the best-read first, until the word list knows one.

#include <algorithm>
#include <vector>

#include "ocr/script/repair/merge/glyph_pair.h"
#include "ocr/script/repair/merge/merge_passes.h"
#include "ocr/script/repair/merge/merge_words.h"
#include "ocr/script/repair/merge/spelling_beam.h"
#include "ocr/script/word/word_checks.h"

namespace pg::ocr::script {
namespace {

constexpr int kPiecesAtMost = 3;           // a letter broken into more is not worth the trials
constexpr std::size_t kGlyphsAtMost = 20;  // a longer run is no word, or too costly to search
constexpr std::size_t kShortestWord = 2;
constexpr int kJoinedLimit = 2600;       // what a joined glyph must read better than, as in the late merges
constexpr int kLooseJoinedLimit = 3000;  // and one that takes in a stray sign or a digit, or spells a long word
constexpr std::size_t kLongWord = 7;     // long enough that the word list seldom knows a misreading
constexpr int kReadingsOfAJoin = 5;      // the readings of a joined glyph that the search may spell with
constexpr int kRunnerUpMargin = 700;     // how much worse than the first a reading of a join may be
constexpr int kReadingsOfAPiece = 4;     // and of a doubtful piece that stays as it is
constexpr int kPieceRunnerUpMargin = 500;
constexpr int kWellRead = 1600;   // a piece read at least this well is a letter in its own right
constexpr int kClearJoin = 2400;  // a join read this well needs no word list, where its pieces read poorly
constexpr int kPoorPiece = 2300;
constexpr int kClearlyBetterTenths = 9;  // a join reads clearly better than its pieces below nine tenths of their mean
constexpr std::size_t kBeamWidth = 48;   // the spellings kept at each glyph
constexpr std::size_t kSpellingsAsked = 64;  // the best spellings put to the word list

// A reading of the pieces from `first` to `last` as one letter.
struct Join {
    std::size_t first = 0;
    std::size_t last = 0;
    std::optional<Trial> trial;
    bool takes_in_stray_sign = false;  // one of its pieces reads as a sign that has no place where it stands
    bool takes_in_digit = false;       // or as a digit, which a word of letters seldom holds

    int distance() const { return trial->candidates.best().distance; }
};

struct Spelling {
    std::u16string text;
    int cost = 0;                 // the distances of its letters, a join's counted once for each of its pieces
    bool ends_small = false;      // its last letter is a small one
    bool starts_capital = false;  // and its first a capital
    std::vector<std::pair<std::size_t, int>> joins;    // which join, and which of its readings
    bool needs_long_word = false;                      // a join in it reads only loosely as a letter
    std::vector<std::pair<std::size_t, int>> rereads;  // which doubtful piece is read otherwise, and how
};

// Signs that prose never sets between the letters of a word, though the pieces of worn letters are often read as them.
// Opening brackets may begin a word and closing ones end it. A bar is left out: it is a worn "l" more often than a
// piece of a wider letter.
constexpr std::u16string_view kSignsInsideNoWord = u"\\/:;";
constexpr std::u16string_view kOpeningBrackets = u"([{";
constexpr std::u16string_view kClosingBrackets = u")]}";

// A piece that may be a fragment: a stroke, a sign, or a glyph that the classifier barely recognised.
bool is_doubtful_piece(const GlyphNode& piece) {
    return !piece.is_letter() || piece.reads_any(kSticks) || fitting_distance(piece) > kWellRead;
}

// The pieces of one letter stand close, and together are no wider than a capital "M". A lost hairline leaves a gap as
// wide as the space between letters, so what decides is how the pieces read together.
bool may_be_one_letter(const RecognizerContext& context, const std::vector<GlyphNode*>& word, std::size_t first,
                       std::size_t last) {
    const int width = std::abs(word[last]->box.right - word[first]->box.left) + 1;
    if (width > 2 * context.size.height) return false;
    bool any_doubtful = false;
    for (std::size_t i = first; i <= last; ++i) {
        any_doubtful = any_doubtful || is_doubtful_piece(*word[i]);
        if (i == first) continue;
        const int gap = pair_cut_profile(*word[i - 1], *word[i], context.line.box.top).nearest;
        if (2 * gap > context.size.height) return false;
    }
    return any_doubtful;
}

// Russian has no letter of a bare stroke, so that an "I" or an "l" among Cyrillic letters is a piece of a wider one,
// as of a broken "Н".
bool is_stroke_among_cyrillic(const RecognizerContext& context, const std::vector<GlyphNode*>& word,
                              const GlyphNode& piece) {
    if (context.profile.traits().merges != MergeFamily::Russian || !piece.is_letter() || !piece.reads_any(kSticks))
        return false;
    return std::any_of(word.begin(), word.end(), [](const GlyphNode* glyph) {
        const char16_t letter = glyph->character();
        return glyph->is_letter() && ((letter >= u'А' && letter <= u'я') || letter == u'Ё' || letter == u'ё');
    });
}

// Whether the piece reads as a sign that prose never sets where it stands in the word.
bool is_stray_sign(const RecognizerContext& context, const std::vector<GlyphNode*>& word, std::size_t place) {
    const GlyphNode& piece = *word[place];
    if (piece.reads_any(kSignsInsideNoWord) || is_stroke_among_cyrillic(context, word, piece)) return true;
    if (piece.reads_any(kOpeningBrackets)) return place > 0;
    if (piece.reads_any(kClosingBrackets)) return place + 1 < word.size();
    return false;
}

// A join that takes the place of a stray sign or a digit may read worse than others: the sign is no reading at all,
// and a digit seldom stands in a word of letters. Only a stray sign makes a join clear without the word list, for
// digits do begin words such as "3rd".
int joined_limit(const Join& join) {
    return join.takes_in_stray_sign || join.takes_in_digit ? kLooseJoinedLimit : kJoinedLimit;
}

// Whether the joined glyph reads as a letter of its own and not merely as one of its pieces with the others swallowed,
// and no worse than pieces that come apart would. A reading between the usual limit and the loose one stands only in
// a long word, unless the join takes in a stray sign or a digit.
bool reading_stands(const RecognizerContext& context, const std::vector<GlyphNode*>& word, const Join& join,
                    const Candidate& reading) {
    if (reading.distance >= kLooseJoinedLimit) return false;
    const char16_t letter = fold_for_merging(context, reading.cls.character);
    int worst_piece = 0;
    for (std::size_t i = join.first; i <= join.last; ++i) {
        const GlyphNode& piece = *word[i];
        worst_piece = std::max(worst_piece, piece.distance());
        if (letter == letter_of(context, piece) && 4 * reading.distance > 5 * piece.distance()) return false;
    }
    return 2 * reading.distance <= 3 * worst_piece;
}

// Takes the stops, commas and quotation marks off the ends of a word, which the word list would not know it with.
void trim_marks(std::vector<GlyphNode*>& word, std::u16string& text) {
    constexpr std::u16string_view kTrailing = u".,;:'\"`!?";
    constexpr std::u16string_view kLeading = u"'\"`";
    while (!word.empty() && word.back()->reads_any(kTrailing)) {
        word.pop_back();
        text.pop_back();
    }
    // A tick whose box runs into that of a tall piece beside it, level with its top, is the broken arm of a "T"
    // rather than a quotation mark, which stands clear of its letter.
    const auto is_arm_of = [](const GlyphNode& tick, const GlyphNode& piece) {
        return piece.box.left <= tick.box.right && piece.height() > 2 * tick.height() &&
               10 * std::abs(tick.box.top - piece.box.top) <= piece.height();
    };
    std::size_t lead = 0;
    while (lead < word.size() && word[lead]->reads_any(kLeading) &&
           !(lead + 1 < word.size() && is_arm_of(*word[lead], *word[lead + 1])))
        ++lead;
    word.erase(word.begin(), word.begin() + lead);
    text.erase(0, lead);
}

class BrokenLetterSearch {
public:
    BrokenLetterSearch(RecognizerContext& context, std::vector<GlyphNode*> word)
        : context_(context), word_(std::move(word)) {}

    // False when a trial could not be classified.
    bool run() {
        if (!read_joins()) return false;
        if (joins_.empty()) return true;
        if (const auto found = search())
            install_spelling(context_.line, word_, joins_, *found);
        else if (const Spelling joined = clear_joins(); !reads_as_number() || spells_one_letter_word(joined))
            install_spelling(context_.line, word_, joins_, joined);
        return true;
    }

private:
    bool read_joins() {
        for (std::size_t first = 0; first + 1 < word_.size(); ++first) {
            for (std::size_t last = first + 1; last < word_.size() && last - first < kPiecesAtMost; ++last) {
                if (!may_be_one_letter(context_, word_, first, last)) continue;
                Join join{first, last, read_joined(context_, *word_[first], *word_[last])};
                if (!join.trial) return false;
                for (std::size_t i = first; i <= last; ++i)
                    join.takes_in_stray_sign = join.takes_in_stray_sign || is_stray_sign(context_, word_, i);
                for (std::size_t i = first; i <= last; ++i)
                    join.takes_in_digit = join.takes_in_digit || word_[i]->is_digit();
                if (reading_stands(context_, word_, join, join.trial->candidates.best()))
                    joins_.push_back(std::move(join));
            }
        }
        return true;
    }

    // The spellings of the word, each grouping of the pieces with its likeliest readings, best first; the first that
    // the word list knows. One that joins nothing says that the word needs no join, and is installed as nothing.
    std::optional<Spelling> search() const {
        std::vector<std::vector<Spelling>> at(word_.size() + 1);
        at[0].push_back({});
        for (std::size_t place = 0; place < word_.size(); ++place) {
            keep_best_spellings(at[place], kBeamWidth);
            for (const Spelling& spelling : at[place]) {
                Spelling alone = spelling;
                alone.text += letter_of(context_, *word_[place]);
                alone.cost += word_[place]->distance();
                alone.ends_small = word_[place]->is_small();
                alone.starts_capital = place == 0 ? word_[place]->is_capital() : spelling.starts_capital;
                at[place + 1].push_back(std::move(alone));
                const GlyphNode& glyph = *word_[place];
                for (int k = 1; is_doubtful_piece(glyph) && k < std::min(kReadingsOfAPiece, glyph.candidates.count());
                     ++k) {
                    const Candidate& reading = glyph.candidates[k];
                    const char16_t letter = fold_for_merging(context_, reading.cls.character);
                    if (reading.distance > glyph.distance() + kPieceRunnerUpMargin ||
                        reading.distance >= kJoinedLimit || letter == letter_of(context_, glyph) ||
                        is_capital_after_small(spelling, reading.cls))
                        continue;
                    Spelling reread = spelling;
                    reread.text += letter;
                    reread.cost += reading.distance;
                    reread.ends_small = reading.cls.is_small();
                    reread.starts_capital = place == 0 ? reading.cls.is_capital() : spelling.starts_capital;
                    reread.rereads.emplace_back(place, k);
                    at[place + 1].push_back(std::move(reread));
                }
                for (std::size_t j = 0; j < joins_.size(); ++j) {
                    const Join& join = joins_[j];
                    if (join.first != place) continue;
                    const GlyphCandidates& readings = join.trial->candidates;
                    for (int k = 0; k < std::min(kReadingsOfAJoin, readings.count()); ++k) {
                        if (readings[k].distance > readings.best().distance + kRunnerUpMargin ||
                            !reading_stands(context_, word_, join, readings[k]) ||
                            is_capital_after_small(spelling, readings[k].cls))
                            continue;
                        Spelling joined = spelling;
                        joined.text += fold_for_merging(context_, readings[k].cls.character);
                        joined.cost += static_cast<int>(join.last - join.first + 1) * readings[k].distance;
                        joined.needs_long_word = spelling.needs_long_word || readings[k].distance >= joined_limit(join);
                        joined.ends_small = readings[k].cls.is_small();
                        joined.starts_capital = place == 0 ? readings[k].cls.is_capital() : spelling.starts_capital;
                        joined.joins.emplace_back(j, k);
                        at[join.last + 1].push_back(std::move(joined));
                    }
                }
            }
        }
        std::vector<Spelling>& whole = at.back();
        keep_best_spellings(whole, kBeamWidth);
        std::size_t asked = 0;
        for (const Spelling& spelling : whole) {
            if (spelling.text.size() < kShortestWord) continue;
            if (spelling.needs_long_word && spelling.text.size() < kLongWord) continue;
            if (++asked > kSpellingsAsked) break;
            if (is_known(spelling)) return spelling.joins.empty() ? Spelling{} : spelling;
        }
        return std::nullopt;
    }

    // A number stays a number: with no word to spell, nothing tells a worn digit from a piece of a letter, unless all
    // its pieces join into a letter that the word list knows as a word of its own, as a broken "A" that reads "11".
    bool reads_as_number() const {
        return std::all_of(word_.begin(), word_.end(), [](const GlyphNode* piece) { return piece->is_digit(); });
    }

    bool spells_one_letter_word(const Spelling& spelling) const {
        if (spelling.joins.size() != 1) return false;
        const Join& join = joins_[spelling.joins.front().first];
        const std::u16string letter(1, join.trial->best_class().character);
        return join.first == 0 && join.last + 1 == word_.size() && is_listed_or_inflected(context_, letter);
    }

    // Where the word list knows no spelling, as of a name, the joins that read clearly as one letter, from the left;
    // of those that begin at one piece, the best read.
    Spelling clear_joins() const {
        Spelling spelling;
        std::size_t free_from = 0;
        for (std::size_t j = 0; j < joins_.size(); ++j) {
            if (joins_[j].first < free_from || !reads_clearly_as_one(joins_[j])) continue;
            std::size_t best = j;
            for (std::size_t other = j + 1; other < joins_.size() && joins_[other].first == joins_[j].first; ++other)
                if (joins_[other].distance() < joins_[best].distance() && reads_clearly_as_one(joins_[other]))
                    best = other;
            spelling.joins.emplace_back(best, 0);
            free_from = joins_[best].last + 1;
        }
        return spelling;
    }

    // A join reads clearly as one letter where it reads very well and far better than each of its pieces, or where it
    // reads as well as a join must and either clearly better than its pieces read on the whole, one of them poorly,
    // or in the place of a stray sign, or as the capital of an initial.
    bool reads_clearly_as_one(const Join& join) const {
        const int joined = join.distance();
        if (joined >= kJoinedLimit || !join.trial->best_class().is_letter()) return false;
        return (joined <= kClearJoin && outreads_each_piece(join)) || join.takes_in_stray_sign ||
               outreads_pieces_together(join) || is_broken_initial(join);
    }

    // The pieces of a word alone before a full stop, one of them read poorly, that join into a capital are an initial
    // whose capital broke ("R." read "lt."), as in names; the word list knows no initials.
    bool is_broken_initial(const Join& join) const {
        const GlyphNode* after = word_.back()->next;
        const bool is_whole_word = join.first == 0 && join.last + 1 == word_.size();
        const bool any_poor = std::any_of(word_.begin(), word_.end(),
                                          [](const GlyphNode* piece) { return piece->distance() >= kPoorPiece; });
        return is_whole_word && any_poor && join.trial->best_class().is_capital() && after && after->reads(u'.');
    }

    bool outreads_each_piece(const Join& join) const {
        for (std::size_t i = join.first; i <= join.last; ++i)
            if (word_[i]->distance() < kPoorPiece || 100 * join.distance() > 95 * word_[i]->distance()) return false;
        return true;
    }

    // The pieces' distances weighed by their ink, for the joined glyph's distance is a mean over all of it.
    bool outreads_pieces_together(const Join& join) const {
        long long weighed = 0;
        long long ink = 0;
        bool any_poor = false;
        for (std::size_t i = join.first; i <= join.last; ++i) {
            const int distance = word_[i]->distance();
            weighed += static_cast<long long>(distance) * word_[i]->pixelCount;
            ink += word_[i]->pixelCount;
            any_poor = any_poor || distance >= kPoorPiece;
        }
        return any_poor && ink > 0 && 10 * join.distance() * ink <= kClearlyBetterTenths * weighed;
    }

    // Names are listed with their capital, and the spelling is in small letters.
    bool is_known(const Spelling& spelling) const {
        if (is_listed_or_inflected(context_, spelling.text)) return true;
        if (!spelling.starts_capital) return false;
        std::u16string name = spelling.text;
        name.front() = to_upper(context_, name.front());
        return is_listed_or_inflected(context_, name);
    }

    // A capital that no small letter looks like does not follow a small letter inside a word.
    bool is_capital_after_small(const Spelling& spelling, const GlyphClass& cls) const {
        return spelling.ends_small && cls.is_capital() && !is_case_alike(context_.script(), cls);
    }

    RecognizerContext& context_;
    std::vector<GlyphNode*> word_;
    std::vector<Join> joins_;
};

}  // namespace

void join_pieces_into_known_words(RecognizerContext& context) {
    GlyphNode* glyph = context.line.first();
    while (glyph) {
        if (!is_in_word(glyph)) {
            glyph = glyph->next;
            continue;
        }
        std::vector<GlyphNode*> word;
        std::u16string text;
        for (; is_in_word(glyph); glyph = glyph->next) {
            word.push_back(glyph);
            text += letter_of(context, *glyph);
        }
        GlyphNode* after = glyph;
        trim_marks(word, text);
        // Two pieces read as digits may be a broken capital, as "11" is an "A" that lost its hairline.
        const bool worth_a_search = word.size() >= kShortestWord && word.size() <= kGlyphsAtMost &&
                                    (count_digits(text) <= 1 || word.size() == kShortestWord) &&
                                    !is_word(context, text);
        if (worth_a_search && !BrokenLetterSearch(context, std::move(word)).run()) return;
        glyph = after;
    }
}

}  // namespace pg::ocr::script
