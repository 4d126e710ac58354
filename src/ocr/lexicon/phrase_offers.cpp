/*
 * Ranks the phrases that can start at the first recognised character, or the readings of the whole
 * window when it is taken as one phrase. offer_phrases has a PhraseFinder score spans against the
 * phrase dictionary, or against the headwords when given, and cut the positions into segments. It
 * then edits the lattice's result list in place: Korean words are added, segmentations joined, or
 * a name or a longer phrase inserted. The name and extension steps look at later positions by
 * running smaller lattices through the same finder. They need a list that is not empty, which
 * offer_phrases checks first.
 */
#include "ocr/lexicon/phrase_offers.h"

#include <algorithm>

#include "ocr/lexicon/japanese_base_form.h"
#include "ocr/lexicon/phrase_window.h"
#include "ocr/lexicon/span_scoring.h"
#include "ocr/lexicon/surnames.h"
#include "ocr/lexicon/word_form.h"

namespace pg::ocr {
namespace {

using Positions = std::span<const LatticePosition>;

char16_t first_code(const LatticePosition& position) {
    return position.candidates.front().code;
}

// The two lengths together must stay within SpanReading::kLongestSpan, the size of the ranks
// array. The start of `next` is not looked at, so segments must be appended in reading order.
void append(PhraseSegment& phrase, const PhraseSegment& next) {
    std::copy_n(next.ranks.begin(), next.length, phrase.ranks.begin() + phrase.length);
    phrase.length += next.length;
}

// One or two kanji and then hiragana, at the start of a run of kanji.
bool begins_inflected_word(Positions positions, std::size_t start, std::size_t length) {
    // The length must be at least 2, since the second position is read whatever the length; the
    // third is read only from length 3.
    const auto code = [&](std::size_t offset) { return first_code(positions[start + offset]); };
    if ((start > 0 && is_kanji(first_code(positions[start - 1]))) || !is_kanji(code(0))) return false;
    return is_hiragana(code(1)) || (length >= 3 && is_kanji(code(1)) && is_hiragana(code(2)));
}

// Runs lattices with the scoring of one language.
class PhraseFinder {
public:
    // Keeps a reference and a pointer, so both sources must outlive the finder. Without
    // `headwords`, the phrases and words of `words` are used.
    PhraseFinder(const WordForm& words, const StarDictIndex* headwords) : words_(words), headwords_(headwords) {}

    PhraseLattice run(std::vector<LatticePosition> positions, bool every_start) const {
        const Language language = words_.language();
        // The bonus grows with the square of the length: 3 characters earn 10 * 9 = 90 in Thai and
        // 30 * 9 = 270 elsewhere.
        PhraseLattice lattice(std::move(positions), {.longest_span = longest_phrase(language),
                                                     .bonus_factor = language == Language::Thai ? 10 : 30,
                                                     .first_start_only = !every_start,
                                                     .results_per_path = 3});
        lattice.run([this](const PhraseLattice& self, std::size_t start, std::size_t length, PhraseCell& cell) {
            score(self, start, length, cell);
        });
        return lattice;
    }

    PhraseLattice run_over(Positions positions) const { return run({positions.begin(), positions.end()}, false); }

    // The best phrase or single character at a later position of the lattice.
    std::optional<PhraseSegment> best_at(const PhraseLattice& lattice, std::size_t start) const {
        // `start` may equal the size, which leaves no positions and gives nullopt, but it must not
        // exceed it, as the subtraction is unsigned.
        const std::size_t count = std::min(lattice.size() - start, lattice.options().longest_span);
        const PhraseLattice rest = run_over(lattice.positions().subspan(start, count));
        if (rest.results().empty()) return std::nullopt;
        PhraseSegment best = rest.results().front().segments.front();
        // The smaller lattice counts from 0; offer_extension uses the start as an index into the
        // outer one.
        best.start = start;
        return best;
    }

private:
    void score(const PhraseLattice& lattice, std::size_t start, std::size_t length, PhraseCell& cell) const {
        const Positions span = lattice.positions().subspan(start, length);
        // Outside the CJK languages only Thai without headwords gets a reading; otherwise the cell
        // is left as it came.
        if (!is_cjk(words_.language())) {
            if (words_.language() == Language::Thai && !headwords_ && is_thai_word(span)) {
                // The ranks stay 0 because the candidates of a Thai position are parts of one
                // letter, not alternatives to choose from.
                cell.insert({{}, lattice.mean_cost({start, length, {}})});
            }
            return;
        }

        headwords_ ? lookupPhrase(*headwords_, span, cell) : lookupPhrase(words_.phrases().phrases(), span, cell);
        if (words_.language() == Language::Japanese && begins_inflected_word(lattice.positions(), start, length)) {
            const PhraseCell forms = inflected_forms(lattice, {start, length, {}}, cell);
            // Spans are scored in ascending length, so the two-character cell at this start is
            // already filled when a longer one asks for it.
            const auto pairs = length >= 3 ? lattice.cell(start, 2).readings() : std::span<const SpanReading>();
            for (const SpanReading& form : likeliest_forms(forms.readings(), pairs)) cell.insert(form);
        }
    }

    bool is_thai_word(Positions span) const {
        std::u16string word;
        for (const LatticePosition& position : span) {
            for (const LatticePosition::Candidate& stacked : position.candidates) word += stacked.code;
        }
        return words_.lexicon().lookup_utf16(word) == Lookup::Found;
    }

    // Tries combinations of candidates, beginning with the ranks in `segment`, and collects those
    // that have a base form and are not in `listed`, so that the caller adds no reading twice.
    PhraseCell inflected_forms(const PhraseLattice& lattice, PhraseSegment segment, const PhraseCell& listed) const {
        constexpr std::size_t kCandidatesTried = 3;
        const Positions span = lattice.positions().subspan(segment.start, segment.length);
        PhraseCell forms;
        std::size_t wheel = 0;
        do {
            const JapaneseBaseForm answer = japaneseBaseForm(lattice.text(segment), words_.phrases(), headwords_);
            // Nothing more can be learnt by changing a candidate, and a prefix of 0 would make the
            // subtraction below wrap.
            if (!answer.form && answer.hopeless_prefix == 0) break;
            if (answer.form && !listed.contains(segment.ranks))
                forms.insert({segment.ranks, lattice.mean_cost(segment)});
            // The position to change next. After a form it is the last one; otherwise it is the
            // last of the hopeless prefix, as changing anything behind that cannot help. In a span
            // of 5, a hopeless prefix of 2 gives position 1.
            wheel = (answer.form ? segment.length : std::min(answer.hopeless_prefix, segment.length)) - 1;
        } while (next_combination(span, kCandidatesTried, wheel, segment.ranks));
        return forms;
    }

    // The kana rules accept any kanji, so of several forms those are kept that begin like a two-character reading.
    static std::vector<SpanReading> likeliest_forms(std::span<const SpanReading> forms,
                                                    std::span<const SpanReading> pairs) {
        if (forms.size() <= 1) return {forms.begin(), forms.end()};
        std::vector<SpanReading> kept;
        std::ranges::copy_if(forms, std::back_inserter(kept), [&](const SpanReading& form) {
            return std::ranges::any_of(pairs, [&](const SpanReading& pair) {
                return pair.ranks[0] == form.ranks[0] && pair.ranks[1] == form.ranks[1];
            });
        });
        // When no form agrees with a pair, the cheapest form survives only if no pair is made of
        // top-three candidates. A span of two characters has no pairs, so there just the cheapest
        // of several forms is kept.
        const bool has_likely_pair = std::ranges::any_of(
            pairs, [](const SpanReading& pair) { return pair.ranks[0] <= 2 && pair.ranks[1] <= 2; });
        if (kept.empty() && !has_likely_pair) kept.push_back(forms.front());
        return kept;
    }

    const WordForm& words_;
    const StarDictIndex* headwords_;
};

// phrase_cost is per character while a result's cost is for all of them: 40 each over 3 characters
// makes 120.
PhraseResult result_of(const PhraseLattice& lattice, const PhraseSegment& phrase) {
    return {lattice.phrase_cost(phrase) * static_cast<int>(phrase.length), {phrase}};
}

void insert_result(PhraseLattice& lattice, std::size_t place, const PhraseSegment& phrase) {
    std::vector<PhraseResult>& results = lattice.results();
    results.insert(results.begin() + static_cast<std::ptrdiff_t>(place), result_of(lattice, phrase));
    if (results.size() > PhraseLattice::kMostResults) results.pop_back();
}

// Turns every segmentation into one reading of the whole window, dropping those that read the same.
void join_segments(PhraseLattice& lattice) {
    // The window must be no longer than `longest_span`, as a cell exists only for spans up to that
    // length.
    PhraseCell& whole = lattice.cell(0, lattice.size());
    std::vector<PhraseResult>& results = lattice.results();
    for (auto result = results.begin(); result != results.end();) {
        if (result->segments.size() == 1) {
            ++result;
            continue;
        }
        // Starts from length 0, not the default 1, because the first append must write at rank 0.
        PhraseSegment joined{0, 0, {}};
        for (const PhraseSegment& segment : result->segments) append(joined, segment);
        if (whole.contains(joined.ranks)) {
            result = results.erase(result);
            continue;
        }
        if (whole.is_full()) return;
        // Recording the reading in the cell is what makes a later segmentation with the same ranks
        // count as a repeat.
        whole.append({joined.ranks, lattice.phrase_cost(joined)});
        *result++ = result_of(lattice, joined);
        if (whole.is_full()) return;
    }
}

std::size_t given_name_length(const PhraseLattice& lattice, const PhraseFinder& finder) {
    // A phrase of three or more right after the surname is stronger evidence than a name. There is
    // a best segment to read because offer_name has made sure of at least two positions.
    if (finder.best_at(lattice, 1)->length >= 3) return 0;
    // Up to three positions, all that follow the surname may belong to the name. With more, the
    // second one is left out if a longer phrase begins there: six positions with a two-character
    // phrase at position 2 give 1.
    const std::size_t longest = lattice.size() <= 3                       ? lattice.size() - 1
                                : finder.best_at(lattice, 2)->length == 1 ? 2
                                                                          : 1;
    std::size_t length = 0;
    while (length < longest && !PhraseDictionary::isOutsidePhraseScripts(first_code(lattice.positions()[1 + length]))) {
        ++length;
    }
    return length;
}

// A surname that begins no phrase is offered first with the one or two characters after it.
bool offer_name(PhraseLattice& lattice, Language language, const PhraseFinder& finder) {
    if (!is_chinese(language) || lattice.size() < 2 || lattice.results().front().segments.front().length > 1)
        return false;
    const auto surnames = language == Language::ChineseTraditional ? kTraditionalSurnames : kSimplifiedSurnames;
    if (surnames.find(first_code(lattice.positions()[0])) == std::u16string_view::npos) return false;
    const std::size_t length = given_name_length(lattice, finder);
    if (length == 0) return false;

    const PhraseLattice given_name = finder.run_over(lattice.positions().subspan(1, length));
    std::size_t place = 0;
    for (const PhraseResult& reading : given_name.results()) {
        // A default segment already has length 1 and rank 0, which stands for the surname's best
        // candidate; the given name goes after it.
        PhraseSegment name;
        for (const PhraseSegment& segment : reading.segments) append(name, segment);
        insert_result(lattice, place++, name);
    }
    return true;
}

// A short best phrase may be only the beginning of an unlisted one: it is offered second with what follows it.
void offer_extension(PhraseLattice& lattice, const PhraseFinder& finder) {
    const auto can_join = [&](const std::optional<PhraseSegment>& segment) {
        return segment && (segment->length > 1 ||
                           !PhraseDictionary::isOutsidePhraseScripts(first_code(lattice.positions()[segment->start])));
    };
    PhraseSegment phrase = lattice.results().front().segments.front();
    // Only a first phrase of up to three characters is extended, and a lone character must be of a
    // phrase script.
    if (phrase.length > 3 || !can_join(phrase)) return;

    const auto second = finder.best_at(lattice, phrase.length);
    if (!can_join(second)) return;
    const bool are_single_characters = phrase.length == 1 && second->length == 1;
    // Two single characters make a weak pair, so a third segment is tried: lengths 1, 1 and 2 give
    // a phrase of 4.
    const auto third = are_single_characters ? finder.best_at(lattice, 2) : std::nullopt;
    const std::size_t third_length = can_join(third) ? third->length : 0;
    if (phrase.length + second->length + third_length > lattice.options().longest_span) return;

    append(phrase, *second);
    if (third_length > 0) append(phrase, *third);
    // The best phrase keeps the first place; a list that was already full loses its last result.
    insert_result(lattice, 1, phrase);
}

}  // namespace

std::vector<PhraseSegment> offer_phrases(std::vector<LatticePosition> positions, bool is_one_phrase,
                                         const WordForm& words, const StarDictIndex* headwords) {
    const PhraseFinder finder(words, headwords);
    PhraseLattice lattice = finder.run(std::move(positions), is_one_phrase);
    if (lattice.results().empty()) return {};

    const bool is_korean = words.language() == Language::Korean;
    if (is_korean) lattice.addKoreanWords(words.phrases(), PhraseLattice::UnrankedWords::Forget);
    if (is_one_phrase) {
        join_segments(lattice);
    } else if (!is_korean && !offer_name(lattice, words.language(), finder)) {
        offer_extension(lattice, finder);
    }

    std::vector<PhraseSegment> offers;
    // A joined, inserted or one-word result has a single segment; of the others only the beginning
    // is offered.
    for (const PhraseResult& result : lattice.results()) offers.push_back(result.segments.front());
    return offers;
}

}  // namespace pg::ocr
