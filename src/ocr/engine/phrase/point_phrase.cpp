/*
 * Turns one line's characters into the phrases at a target. For a range, alpha_phrases gathers the
 * letters by their boxes alone; otherwise it collects the words, lets word_at_target choose one
 * and builds the phrases from there on. join_word_parted_at_line_end may afterwards lengthen those
 * phrases with the start of the next line. script_phrase takes another way, through phraseAtPoint
 * on a copy of the line. Both ways report NothingRecognised rather than return an answer without
 * phrases.
 */
#include <algorithm>
#include <climits>
#include <tuple>
#include <utility>

#include "ocr/engine/code_lists.h"
#include "ocr/engine/phrase/phrase_writers.h"
#include "ocr/lexicon/letter_case.h"
#include "ocr/lexicon/phrase_at_point.h"

namespace pg::ocr {
namespace {

// Walks the words in reading order and takes the first that fits. The walk ends at a word that
// starts too far ahead: by more than `line_span` for the nearest word, by anything at all for the
// word that holds the point. Only the latter also compares the point's height with the word's box.
std::optional<std::size_t> word_at_target(std::span<const CharResult> chars, const std::vector<Word>& words,
                                          Language language, int line_span, const PointTarget& target) {
    const bool nearest = target.wanted == PointWanted::NearestWord;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const WordPlace place(chars, words[i], language, target.point.x);
        if (place.ahead > (nearest ? line_span : 0)) break;
        const bool level_with_point = target.point.y >= words[i].box.top && target.point.y <= words[i].box.bottom;
        // With the point at 50 and `line_span` 20, a word ending at 44 is 6 behind. If the next
        // letter starts at 60, 10 ahead, the word is taken; if it starts at 54, the word is passed
        // over and the next one, 4 ahead, is chosen.
        if (nearest ? place.behind <= 0 || place.is_just_behind(line_span) : place.behind <= 0 && level_with_point)
            return i;
    }
    return std::nullopt;
}

Phrase joined(std::span<const Word> words) {
    Phrase phrase{box_around(words), words.front().text};
    for (const Word& word : words.subspan(1)) phrase.text += u' ' + word.text;
    return phrase;
}

// `words` starts with the chosen one.
std::vector<Phrase> word_and_continuation(std::span<const Word> words) {
    const auto is_one_letter = [&](std::size_t i) { return i < words.size() && words[i].text.size() == 1; };
    // `cat sat` gives `cat` and `cat sat`; `a cat sat` gives `a cat` and `a cat sat`; `cat a dog`
    // gives `cat` and `cat a dog`. At the end of the line both counts shrink to what is left, and
    // then only one phrase is made.
    const std::size_t first = std::min<std::size_t>(is_one_letter(0) ? 2 : 1, words.size());
    const std::size_t second = std::min<std::size_t>(is_one_letter(0) || is_one_letter(1) ? 3 : 2, words.size());
    std::vector<Phrase> phrases{joined(words.first(first))};
    if (second > first) phrases.push_back(joined(words.first(second)));
    return phrases;
}

// The characters of the line as they were read, and where the word begins among them.
std::pair<std::u16string, std::size_t> line_text(std::span<const CharResult> chars, const Word& word) {
    std::u16string text;
    std::size_t at = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // Taken from the text's length and not from `i`, because characters with code 0 are
        // dropped and the two may differ.
        if (static_cast<int>(i) == word.first) at = text.size();
        if (chars[i].code() != u'\0') text += chars[i].code();
    }
    return {text, at};
}

// The letters that lie mostly inside the range, with the spaces and hyphens between them.
std::optional<Phrase> letters_in_range(std::span<const CharResult> chars, Language language, int from, int to) {
    const auto counts = [&](const CharResult& one) {
        const int overlap = std::min(to, one.box.right) - std::max(from, one.box.left);
        // More than half of the letter, or of the range if that is narrower, must be covered. Of a
        // letter from 10 to 19, a range starting at 14 covers 6 pixels of 10 and takes it; one
        // starting at 15 covers 5 and does not.
        return 2 * (overlap + 1) > std::min(to - from, one.box.right - one.box.left) + 1;
    };
    const auto is_letter = [&](const CharResult& one) { return is_word_letter(one.code(), language); };
    const auto first = std::ranges::find_if(chars, counts);
    // The counted characters are treated as one unbroken run, so their number gives its end. When
    // none counts, both iterators are the end of the line and the loop does nothing.
    const auto end = first + std::count_if(first, chars.end(), counts);

    Phrase phrase;
    for (auto one = first; one != end; ++one) {
        // A space or hyphen needs a letter before it in the phrase and another still to come in
        // the run, so a phrase neither begins nor ends with one.
        const bool links_letters =
            is_any_of(one->code(), u"- ") && !phrase.text.empty() && std::any_of(one, end, is_letter);
        if (!is_letter(*one) && !links_letters) continue;
        if (one->code() != u' ') phrase.box = phrase.text.empty() ? one->box : united(phrase.box, one->box);
        phrase.text += one->code();
    }
    if (phrase.text.size() < 2) return std::nullopt;
    return phrase;
}

}  // namespace

PointTarget PointTarget::of_request(Point point, int second_x) {
    constexpr int kNearestWord = -2;
    // Tested before the comparison below, where -2 would pass as a range for a point further left
    // than that.
    if (second_x == kNearestWord) return {point};
    if (second_x >= point.x) return {point, PointWanted::Range, second_x};
    return {point, PointWanted::WordAtPoint, second_x};
}

// Distances follow the reading direction. For x = 50 and a word from 20 to 40, `ahead` is -30 and
// `behind` 10 from left to right; from right to left they are 10 and -30.
WordPlace::WordPlace(std::span<const CharResult> chars, const Word& word, Language language, int x) {
    const bool right_to_left = is_right_to_left(language);
    const auto distance_ahead = [&](const LineBox& box) { return right_to_left ? x - box.right : box.left - x; };
    const auto next_letter = std::find_if(chars.begin() + word.last + 1, chars.end(),
                                          [&](const CharResult& one) { return is_word_letter(one.code(), language); });
    ahead = distance_ahead(word.box);
    behind = right_to_left ? word.box.left - x : x - word.box.right;
    // After the line's last letter nothing competes with the word, and is_just_behind rests on its
    // distance limit alone.
    to_next_letter = next_letter == chars.end() ? INT_MAX : distance_ahead(next_letter->box);
}

EngineResult<PointPhrases> alpha_phrases(std::span<const CharResult> chars, Language language, int line_span,
                                         const PointTarget& target) {
    PointPhrases answer;
    if (target.wanted == PointWanted::Range) {
        if (auto phrase = letters_in_range(chars, language, target.point.x, target.range_end))
            answer.phrases = {*phrase};
    } else {
        const std::vector<Word> words = collect_words(chars, language);
        if (const auto chosen = word_at_target(chars, words, language, line_span, target)) {
            answer.phrases = word_and_continuation(std::span(words).subspan(*chosen));
            std::tie(answer.line, answer.line_at) = line_text(chars, words[*chosen]);
        }
    }
    if (answer.phrases.empty()) return failure(EngineError::NothingRecognised);
    // This is the box of the whole first phrase: for a range all its letters, for a one-letter
    // word its successor too.
    answer.first_word = answer.phrases.front().box;
    return answer;
}

void join_word_parted_at_line_end(PointPhrases& found, std::span<const CharResult> line,
                                  std::span<const CharResult> next_line, Language language, int line_end) {
    const auto is_space = [](const CharResult& one) { return one.code() == u' '; };
    const auto last = std::find_if_not(line.rbegin(), line.rend(), is_space);
    const auto next_start = std::ranges::find_if_not(next_line, is_space);
    if (last == line.rend() || last->code() != u'-' || next_start == next_line.end()) return;
    const std::vector<Word> words = collect_words(line, language);
    const std::vector<Word> next_words = collect_words(next_line, language);
    // base() of a reverse iterator points one past its character, hence the 1 taken off. In
    // `exam-` the hyphen is at 4 and the word's last letter at 3, so they touch; in `exam -` they
    // do not.
    const auto hyphen = static_cast<int>(std::distance(line.begin(), last.base()) - 1);
    if (words.empty() || words.back().last + 1 != hyphen || next_words.empty()) return;
    // The picture's edges cut the lines of a band: there the word may go on beyond the hyphen, and the next line's
    // first letters may be those of a word begun further left.
    const int margin = words.back().box.height() / 2;
    // A word 20 high gives a margin of 10: with `line_end` 400 the hyphen must end before 390, and
    // the next line must start beyond 10.
    if (last->box.right + margin >= line_end || next_start->box.left <= margin) return;
    const Word& rest = next_words.front();
    const char16_t first = rest.text.front();
    // The rest must open its line, so a quotation mark or bracket before it prevents the join.
    if (rest.first != std::distance(next_line.begin(), next_start) || !is_word_letter(first, language) ||
        !LetterCase::of_engine(language).is_lower(from_unicode(first, code_page_of(language))))
        return;

    const Word& parted = words.back();
    // The box is compared as well as the text, since a phrase from earlier in the line may end in
    // the same letters. Only the text grows; the box stays on the first line.
    for (Phrase& phrase : found.phrases)
        if (phrase.text.ends_with(parted.text) && phrase.box.right >= parted.box.right) phrase.text += rest.text;
}

EngineResult<PointPhrases> script_phrase(const LineRecognizer& recognizer, const LayoutNode& line,
                                         const PointTarget& target) {
    // Reading, post-processing and the phrase search all work on this one copy, in that order, so
    // it must outlive the search.
    const LineCopy copy(recognizer.pool(), line);
    if (!recognizer.read_in_place(copy.line())) return failure(EngineError::NothingRecognised);
    recognizer.post_process(copy.line());

    const std::vector<PointedPhrase> readings = phraseAtPoint(
        recognizer.pool(), copy.line(),
        PhraseTarget::of_request(copy.line(), target.point.x, target.point.y, target.wanted, target.range_end),
        {.words = recognizer.data().words,
         .tables = recognizer.data().tables,
         .output = recognizer.output_code_set(),
         .page_height = recognizer.image().height()});
    if (readings.empty()) return failure(EngineError::NothingRecognised);

    // The word's box comes from the best reading's target and may differ from the box of its
    // phrase.
    PointPhrases answer{.first_word = readings.front().target_box};
    for (const PointedPhrase& reading : readings) answer.phrases.push_back({reading.box, reading.text});
    return answer;
}

}  // namespace pg::ocr
