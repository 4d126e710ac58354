/*
 * Turns an unknown word into a known one by undoing misreadings, with the lexicon as judge. The
 * search gathers the confusion rules that fit the word as read and pass the caller's test, tries
 * them by rising number of substitutions, and stops at the first result that is a word.
 * Substitutions are made in place and undone on the way back, while a structural rule works on a
 * copy. A few fixed misreadings need neither the rules nor the test.
 */
#include "ocr/script/word/correction/word_corrector.h"

#include <algorithm>
#include <string>

#include "ocr/core/language_profile.h"
#include "ocr/lexicon/word_lexicon.h"
#include "ocr/script/word/word_checks.h"

namespace pg::ocr::script {
namespace {

// Substitutions and structural rules are counted apart, and a rule that fails the test takes up no
// room.
constexpr int kMostRulesAtOnePlace = 19;
// Counted from the left; later places still offer their structural rules. Two substitutions then
// mean at most 120 pairs of places, each with up to 19 times 19 pairs of rules.
constexpr int kMostSubstitutablePlaces = 16;

// Tries the corrections of one unknown word, cheapest first, and stops at the first that is a word.
class CorrectionSearch {
public:
    CorrectionSearch(const RecognizerContext& context, std::u16string_view word, const ChangeTest& is_believable)
        : context_(context), word_(word) {
        for (int place = 0; place < length(); ++place) collect_rules_at(place, is_believable);
    }

    std::optional<Correction> generate_corrections() {
        // One substitution for every four characters, but at least one: 7 characters allow one,
        // and 8 allow two if the profile does. The profile's limit must not be below 1, as clamp
        // needs ordered bounds.
        const int most = std::clamp(length() / 4, 1, context_.profile.traits().most_substitutions);
        bool found = try_structural_rules();
        for (int count = 1; count <= most && !found; ++count) found = try_places(count, std::ssize(substitutions_));
        if (!found) return std::nullopt;
        // A structural rule was appended last, wherever it stands in the word, but a correction
        // runs from left to right.
        std::ranges::sort(changes_, {}, &CorrectionChange::place);
        return changes_;
    }

private:
    int length() const { return static_cast<int>(word_.size()); }

    void collect_rules_at(int place, const ChangeTest& is_believable) {
        Correction substitutions;
        Correction structural;
        for (const ConfusionRule& rule : confusion_rules(context_.script())) {
            if (!std::u16string_view(word_).substr(place).starts_with(rule.pattern)) continue;
            Correction& list = rule.is_substitution() ? substitutions : structural;
            if (std::ssize(list) < kMostRulesAtOnePlace && is_believable({place, rule})) list.push_back({place, rule});
        }
        structural_.insert(structural_.end(), structural.begin(), structural.end());
        if (!substitutions.empty() && std::ssize(substitutions_) < kMostSubstitutablePlaces)
            substitutions_.push_back(std::move(substitutions));
    }

    // Chooses `count` more of the places before `end`, the rightmost of them varying slowest.
    bool try_places(int count, int end) {
        if (count == 0) return try_substitutions_from(static_cast<int>(chosen_.size()) - 1);
        // Starts at count - 1 so that enough places remain to the left. Two out of three places
        // come as 0 and 1, 0 and 2, 1 and 2.
        for (int index = count - 1; index < end; ++index) {
            chosen_.push_back(index);
            if (try_places(count - 1, index)) return true;
            chosen_.pop_back();
        }
        return false;
    }

    // Every rule at each chosen place, from the leftmost, which was chosen last.
    bool try_substitutions_from(int choice) {
        if (choice < 0) return is_word(context_, word_) || try_structural_rules();
        for (const CorrectionChange& change : substitutions_[chosen_[choice]]) {
            changes_.push_back(change);
            word_[change.place] = change.rule.replacement.front();
            if (try_substitutions_from(choice - 1)) return true;
            // The rule matched at this place, so its pattern is the character as read.
            word_[change.place] = change.rule.pattern.front();
            changes_.pop_back();
        }
        return false;
    }

    bool try_structural_rules() {
        for (const CorrectionChange& change : structural_) {
            if (!may_join_substitutions(change)) continue;
            // `word_` has to keep its length, or the places of the other rules would no longer fit
            // it.
            trial_ = word_;
            trial_.replace(change.place, change.rule.pattern.size(), change.rule.replacement);
            if (!is_word(context_, trial_)) continue;
            changes_.push_back(change);
            return true;
        }
        return false;
    }

    // Half of the word has to stay as it was read.
    bool may_join_substitutions(const CorrectionChange& change) const {
        if (changes_.empty()) return true;
        const int covered = static_cast<int>(change.rule.pattern.size());
        // Five characters allow a rule over two of them beside one substitution (6 is not above
        // 6); four do not (6 is above 5).
        if (2 * (covered + std::ssize(changes_)) > length() + 1) return false;
        return std::ranges::none_of(changes_, [&](const CorrectionChange& other) {
            return other.place >= change.place && other.place < change.place + covered;
        });
    }

    const RecognizerContext& context_;
    std::u16string word_;  // with the substitutions of `changes_` made
    std::u16string trial_;
    std::vector<Correction> substitutions_;  // the rules of each place that has any
    Correction structural_;
    std::vector<int> chosen_;  // indices into `substitutions_`
    Correction changes_;
};

// A rule holds only views, so its texts must outlive the correction, as literals do.
std::optional<Correction> fix_known_misreading(Language language, std::u16string_view word) {
    if (language == Language::German && (word == u"fiir" || word == u"Fiir")) return Correction{{1, {u"ii", u"ü"}}};
    // "а/я" is a post office box.
    if (language == Language::Russian && word == u"аlя") return Correction{{1, {u"l", u"/"}}};
    if (language == Language::Russian && word == u"ог") return Correction{{1, {u"г", u"r"}}};
    return std::nullopt;
}

}  // namespace

std::optional<Correction> correct_word(const RecognizerContext& context, std::u16string_view word,
                                       const ChangeTest& is_believable) {
    if (!context.lexicon || !context.lexicon->is_loaded()) return std::nullopt;
    if (word.size() < 2 || std::ssize(word) > context.profile.traits().longest_corrected_word) return std::nullopt;
    const auto fixed = fix_known_misreading(context.language, word);
    if (fixed && profile_of(context.language).known_misreadings_first) return fixed;
    // An empty correction, unlike nullopt, tells the caller that the word is known, and so ends
    // the trial of a second alphabet.
    if (is_word(context, word)) return Correction{};
    if (fixed) return fixed;
    return CorrectionSearch(context, word, is_believable).generate_corrections();
}

}  // namespace pg::ocr::script
