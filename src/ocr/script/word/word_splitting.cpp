#include "ocr/script/word/word_splitting.h"

#include <algorithm>
#include <numeric>

#include "ocr/core/language_profile.h"
#include "ocr/script/word/characters.h"
#include "ocr/script/word/text_runs.h"
#include "ocr/script/word/word_checks.h"

namespace pg::ocr::script {
namespace {

constexpr int kLongestTestedWord = 30;
constexpr int kShortestChain = 13;
constexpr int kMostSplitsOfChain = 10;

void insert_space_before(GlyphLine& line, GlyphNode& glyph) {
    if (GlyphNode* space = line.add_space_before(glyph)) space->box.left = std::min(space->box.left, space->box.right);
}

bool is_two_thirds_of_space(const RecognizerContext& context, int gap) {
    return 3 * gap >= 2 * context.typicalWordGap;
}

bool is_four_fifths_of_space(const RecognizerContext& context, int gap) {
    return 10 * gap >= 8 * context.typicalWordGap + 5;
}

// The ways of dividing one unknown word. Each `split_` rule says whether it has dealt with the word.
class JoinedWord {
public:
    JoinedWord(RecognizerContext& context, const TextRun& run) : context_(context), run_(run), gaps_(run.text.size()) {
        for (int place = 1; place < run.length(); ++place) {
            gaps_[place] = std::max(0, step_between(*run.glyphs[place - 1], *run.glyphs[place]));
            const bool elision = run.text[place] == u'\'' && is_one_of(run.text[place - 1], u"djln");
            if (elision && profile_of(context.language).apostrophe_inside_words) gaps_[place] /= 2;
        }
        mean_gap_ = std::accumulate(gaps_.begin(), gaps_.end(), 0) / (run.length() - 1);
    }

    // The script's ways of splitting, in their order, until one splits.
    bool split() {
        const ScriptTraits& traits = context_.profile.traits();
        return std::ranges::any_of(traits.splits,
                                   [&](WordSplit way) { return split(way, traits.longest_chain_piece); });
    }

private:
    bool split(WordSplit way, int longest_chain_piece) {
        switch (way) {
            case WordSplit::AfterIfOrOf: return split_after_if_or_of();
            case WordSplit::BeforeFinalI: return split_before_final_i();
            case WordSplit::AfterCommonestWord: return split_after_commonest_word();
            case WordSplit::EnglishPair: return split_english_pair();
            case WordSplit::AfterOneLetterWord: return split_after_one_letter_word();
            case WordSplit::EastEuropeanPair: return split_east_european_pair();
            case WordSplit::BeforeNorwegianI: return split_before_norwegian_i();
            case WordSplit::WestEuropeanPair: return split_west_european_pair();
            case WordSplit::RussianPair: return split_russian_pair();
            case WordSplit::Chain: return split_chain(longest_chain_piece);
        }
        return false;
    }

    int length() const { return run_.length(); }
    bool knows(std::u16string_view word) const { return is_word(context_, word); }
    bool knows_part(std::u16string_view part, int gap) const {
        if (!is_one_letter_word(context_, part)) return knows(part);
        return is_near_space(gap) || profile_of(context_.language).one_letter_parts_at_any_gap;
    }
    bool knows_both_parts(int place) const {
        return knows_part(run_.head(place), gaps_[place]) && knows_part(run_.from(place), gaps_[place]);
    }
    // Italic letters overhang, so their gaps say little.
    bool has_gap_before(int place) const { return context_.italic || gaps_[place] >= 2; }
    bool is_near_space(int gap) const { return 10 * gap > 8 * context_.typicalWordGap; }

    bool split_before(int place) {
        insert_space_before(context_.line, *run_.glyphs[place]);
        return true;
    }

    bool split_before_pronoun_i(int place) {
        run_.glyphs[place]->code = u'I';
        return split_before(place);
    }

    // The hook of an f reaches over the space after it. No word goes on with a capital after "if" or "of", so a name
    // after them, which the word list lacks, is parted too.
    bool split_after_if_or_of() {
        const bool english = context_.profile.traits().parts_capital_if_and_pronoun_i;
        const std::u16string_view start = run_.head(2);
        if ((start != u"if" && start != u"of" && !(english && start == u"If")) || !has_gap_before(2)) return false;
        if (knows(run_.from(2)) || (length() > 3 && is_ascii_capital(run_.text[2]))) return split_before(2);
        return english && run_.text[2] == u'l' && knows(u'I' + run_.text.substr(3)) && split_before_pronoun_i(2);
    }

    // Tightly set old print leaves little room after its commonest short words ("thesoldiers", "Ihave"). A known word
    // after one of them, across the widest gap of the run, was set apart from it, however narrow that gap.
    bool split_after_commonest_word() {
        constexpr std::u16string_view kCommonestWords[] = {u"the", u"The", u"and", u"to", u"in", u"a", u"I"};
        for (const std::u16string_view word : kCommonestWords) {
            const int place = static_cast<int>(word.size());
            if (length() < place + 3 || run_.head(place) != word || widest_gap() != place) continue;
            if (has_gap_before(place) && !run_.is_hyphenated() && is_listed_or_inflected(context_, run_.from(place)))
                return split_before(place);
        }
        return false;
    }

    bool split_before_final_i() {
        const int last = length() - 1;
        if (length() < 4 || run_.is_hyphenated() || run_.text[last] != u'l') return false;
        const bool set_apart = 5 * gaps_[last] > run_.glyphs[last]->height() && gaps_[last] > 2 * gaps_[last - 1];
        return set_apart && knows(run_.head(last)) && split_before_pronoun_i(last);
    }

    bool may_hold_norwegian_i() const {
        return profile_of(context_.language).parts_off_i && !run_.is_hyphenated() && length() >= 4;
    }

    std::u16string_view commonest_one_letter_words() const {
        const std::u16string_view commonest = profile_of(context_.language).commonest_one_letter_words;
        if (!commonest.empty()) return commonest;
        return may_hold_norwegian_i() ? u"i" : u"";
    }

    bool split_after_one_letter_word() {
        return is_one_of(run_.text.front(), commonest_one_letter_words()) && has_gap_before(1) && knows(run_.from(1)) &&
               split_before(1);
    }

    bool split_before_norwegian_i() {
        if (!may_hold_norwegian_i() || run_.text.back() != u'i') return false;
        if (knows(run_.head(length() - 1))) split_before(length() - 1);
        return true;
    }

    // The place after the widest gap, the first of equal ones.
    int widest_gap() const {
        return static_cast<int>(std::max_element(gaps_.begin() + 1, gaps_.end()) - gaps_.begin());
    }

    bool may_divide_at(int place, int longest_part) const {
        const bool open = gaps_[place] >= (context_.italic ? 1 : 2);
        return open && place <= longest_part && length() - place <= longest_part;
    }

    bool has_only_parts_up_to(int size, int place) const { return place <= size && length() - place <= size; }

    // Two scraps at an end of the line are more likely a word that the picture's edge has cut.
    bool leaves_scraps_at_edge(int place) const {
        return (run_.starts_line() || run_.ends_line()) && has_only_parts_up_to(2, place);
    }

    bool split_english_pair() {
        int place = 1;
        for (int other = 2; other < length(); ++other) {
            const bool before_i = other >= 3 && run_.text[other] == u'i';
            if (gaps_[other] > gaps_[place] || (before_i && gaps_[other] >= gaps_[place] - 1)) place = other;
        }
        return may_divide_at(place, 30) && !run_.is_hyphenated() && !leaves_scraps_at_edge(place) &&
               is_near_space(gaps_[place]) && knows_both_parts(place) && split_before(place);
    }

    bool split_east_european_pair() {
        const int place = widest_gap();
        if (run_.ends_line() || run_.is_hyphenated() || (run_.starts_line() && has_only_parts_up_to(3, place)))
            return false;
        return may_divide_at(place, 35) && is_near_space(gaps_[place]) && knows_both_parts(place) &&
               split_before(place);
    }

    // A name may be made of listed words, its widest gap no wider than those between its other letters: only a gap
    // near the width of a space parts it, as in the other scripts.
    bool split_russian_pair() {
        const int place = widest_gap();
        return may_divide_at(place, 29) && (context_.italic || is_near_space(gaps_[place])) &&
               knows_both_parts(place) && split_before(place);
    }

    // The place of a gap wider than the mean on one side of the first "di", or else of the first "il".
    std::optional<int> place_beside_di_or_il() const {
        for (const std::u16string_view particle : {u"di", u"il"}) {
            const auto found = run_.text.find(particle);
            if (found == std::u16string::npos) continue;
            const int start = static_cast<int>(found);
            const bool gap_before = start >= 2 && gaps_[start] > mean_gap_;
            const bool gap_after = start + 2 < length() && gaps_[start + 2] > mean_gap_;
            if (gap_before && (particle == u"di" || !gap_after)) return start;
            if (gap_after) return start + 2;
        }
        return std::nullopt;
    }

    std::optional<int> place_before_italic_f() const {
        const auto found = run_.text.find(u'f');
        if (!context_.italic || found == std::u16string::npos) return std::nullopt;
        const int place = static_cast<int>(found);
        return has_only_parts_up_to(39, place) && knows_both_parts(place) ? std::optional(place) : std::nullopt;
    }

    bool split_west_european_pair() {
        const int widest = widest_gap();
        if (!context_.italic && !is_near_space(gaps_[widest])) return false;
        const auto is_believable = [&](int place) { return !run_.is_hyphenated() && !leaves_scraps_at_edge(place); };
        const auto is_particle = [](std::u16string_view part) { return part == u"di" || part == u"il"; };

        const std::u16string_view left = run_.head(widest);
        const std::u16string_view right = run_.from(widest);
        if (may_divide_at(widest, 39) && knows_both_parts(widest))
            return (is_particle(left) || is_particle(right) || is_believable(widest)) && split_before(widest);
        if (const auto place = place_beside_di_or_il()) return split_before(*place);
        const auto place = place_before_italic_f();
        return place && is_believable(*place) && split_before(*place);
    }

    // Where the longest known word that ends at `end` begins.
    std::optional<int> start_of_last_piece(int end, int longest_piece) const {
        // Long compounds are strings of known words too, so where they are common only a real space parts them.
        const bool any_gap_will_do = context_.italic || context_.profile.traits().compounds_part_at_any_gap;
        for (int start = std::max(0, end - longest_piece); start <= end - 2; ++start) {
            const bool wide = gaps_[start] > mean_gap_ && has_gap_before(start);
            const bool set_apart = start == 0 || (wide && (any_gap_will_do || is_near_space(gaps_[start])));
            if (set_apart && knows(run_.head(end).substr(start))) return start;
        }
        return std::nullopt;
    }

    // Takes known words off the end of a long run.
    bool split_chain(int longest_piece) {
        if (length() < kShortestChain || knows(run_.text)) return false;
        std::vector<int> places;
        int short_pieces = 0;
        for (int end = length(); std::ssize(places) < kMostSplitsOfChain;) {
            const auto start = start_of_last_piece(end, longest_piece);
            if (!start) break;
            if (*start > 0) places.push_back(*start);
            if (end - *start < 3) ++short_pieces;
            end = *start;
        }
        if (places.size() < 2 || short_pieces > 1) return false;
        for (int place : places) split_before(place);
        return true;
    }

    RecognizerContext& context_;
    const TextRun& run_;
    std::vector<int> gaps_;  // before each glyph; 0 for the first
    int mean_gap_ = 0;
};

void split_syllable_run(RecognizerContext& context, const TextRun& run) {
    const auto gap_before = [&](int place) { return step_between(*run.glyphs[place - 1], *run.glyphs[place]); };
    const auto split_if = [&](bool wide_enough, int place) {
        if (wide_enough) insert_space_before(context.line, *run.glyphs[place]);
    };
    bool changes_case = false;
    for (int place = 1; place < run.length(); ++place) {
        const char16_t before = run.text[place - 1];
        if (to_upper(context, before) == before || to_lower(context, run.text[place]) == run.text[place]) continue;
        changes_case = true;
        split_if(is_four_fifths_of_space(context, gap_before(place)), place);
    }
    if (changes_case || is_word(context, run.text)) return;

    std::vector<int> places;
    for (int place = 2; place <= run.length() - 2; ++place)
        if (is_word(context, run.head(place)) && is_word(context, run.from(place))) places.push_back(place);
    if (places.empty() && is_one_of(run.text.front(), u"ỞởÝý") && is_word(context, run.from(1))) places.push_back(1);
    for (int place : places) split_if(3 * gap_before(place) > 2 * context.typicalWordGap, place);
}

// An apostrophe between two syllables is a speck in a space; any other sign lacks the space after it.
void part_syllables_at_sign(GlyphLine& line, GlyphNode& sign) {
    if (step_between(*sign.prev, sign) <= 0 || step_between(sign, *sign.next) <= 0) return;
    if (is_one_of(sign.code, u"'`"))
        make_unreadable(sign);
    else
        insert_space_before(line, *sign.next);
}

}  // namespace

// After a small letter, or after the apostrophe of a possessive that follows one ("Odysseus' Zelt").
bool ends_in_small_letter(const GlyphNode* glyph) {
    if (glyph && glyph->code == u'\'' && glyph->prev) glyph = glyph->prev;
    return glyph && is_ascii_small(glyph->code);
}

void split_at_case_change(RecognizerContext& context) {
    for (GlyphNode& glyph : context.line) {
        if (!ends_in_small_letter(glyph.prev) || !is_ascii_capital(glyph.code)) continue;
        const int gap = step_between(*glyph.prev, glyph);
        if (context.italic ? is_two_thirds_of_space(context, gap) : is_four_fifths_of_space(context, gap))
            context.line.add_space_before(glyph);
    }
}

bool is_parted_after_one_letter_word(const RecognizerContext& context, const TextRun& run) {
    if (run.length() < 2 || !is_one_letter_word(context, run.head(1))) return false;
    const std::u16string_view rest = run.from(1);
    if (!(rest.size() == 1 ? is_one_letter_word(context, rest) : is_word(context, rest))) return false;
    const int gap = step_between(*run.glyphs[0], *run.glyphs[1]);
    for (int place = 2; place < run.length(); ++place)
        if (step_between(*run.glyphs[place - 1], *run.glyphs[place]) > gap) return false;
    return 10 * gap > 8 * context.typicalWordGap;
}

void split_joined_words(RecognizerContext& context) {
    for (const TextRun& run : word_runs(context, CodeReadings())) {
        // Two one-letter words that have lost the space between them are no word either.
        const bool two_words =
            run.length() == 2 && is_one_letter_word(context, run.head(1)) && is_one_letter_word(context, run.from(1));
        const bool tested = run.length() >= 3 || two_words;
        const bool unknown = run.length() > kLongestTestedWord || (tested && !is_word(context, run.text));
        if (unknown) JoinedWord(context, run).split();
    }
}

void split_joined_syllables(RecognizerContext& context) {
    const std::vector<TextRun> runs = word_runs(context, CodeReadings());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const TextRun& run = runs[i];
        const bool sign_joins_next =
            i + 1 < runs.size() && runs[i + 1].glyphs.front()->prev == run.ender && !is_one_of(run.ending, u" -");
        if (!sign_joins_next || !is_word(context, run.text))
            split_syllable_run(context, run);
        else if (is_word(context, runs[i + 1].text))
            part_syllables_at_sign(context.line, *run.ender);
    }
}

}  // namespace pg::ocr::script
