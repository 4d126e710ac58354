/*
 * Builds a pool of up to 4000 printable words from a language's phrase file or word list, from
 * which word() then draws. Both sources are narrowed by length to a numbered set of candidates,
 * and pick_words samples that set by index. The sampling has a fixed seed of its own, so the pool
 * does not depend on the caller's generator, but it does depend on the order of the candidates. An
 * empty pool throws in the constructor, so word() has something to draw from.
 */
#include "tests/ocr/accuracy/lexicon_text.h"

#include <QList>
#include <stdexcept>
#include <string>

#include "ocr/core/code_page.h"
#include "ocr/lexicon/phrase_dictionary.h"
#include "ocr/lexicon/phrase_file.h"
#include "ocr/lexicon/word_list_catalogue.h"

namespace pg::test {
namespace {

using Printable = std::function<bool(char32_t)>;

// Words are drawn from a few thousand that are picked from the whole list once, with a seed of their own.
constexpr std::size_t kKeptWords = 4000;
// Caps the picking at 4000 * 100 = 400,000 draws, so that a list with few or no printable words
// still comes to an end.
constexpr std::size_t kDrawsPerKeptWord = 100;
constexpr std::uint64_t kPickingSeed = 2718;

struct Lengths {
    std::size_t shortest;
    std::size_t longest;
};

// Letters for alphabets, characters for the others; short words make many of them, long ones wrap badly.
Lengths lengths_of(ocr::Language language) {
    if (ocr::is_cjk(language)) return {2, 4};
    if (ocr::uses_unicode(language)) return {2, 12};
    return {3, 12};
}

// Marks count beside letters because scripts such as Devanagari and Thai write vowels with them.
// Just upper and title case are turned away, so letters of scripts without case pass. An empty
// word fails.
bool is_printable_word(const QString& word, const Printable& printable) {
    for (const char32_t character : word.toUcs4()) {
        const QChar::Category category = QChar::category(character);
        const bool letter_or_mark = QChar::isLetter(character) || QChar::isMark(character);
        if (!letter_or_mark || category == QChar::Letter_Uppercase || category == QChar::Letter_Titlecase) return false;
        if (!printable(character)) return false;
    }
    return !word.isEmpty();
}

// Every phrase of the file, grouped by first character in the order of the characters.
std::vector<std::u16string> all_phrases(const ocr::PhraseDictFile& file) {
    std::vector<std::u16string> phrases;
    for (char32_t first = u'\u3041'; first <= u'\uD7A3'; ++first) {
        const auto code = static_cast<char16_t>(first);
        if (!ocr::PhraseDictFile::charClass(code)) continue;
        file.for_each_phrase(code, [&](const ocr::PhraseEntry& phrase) { phrases.push_back(phrase.text()); });
    }
    return phrases;
}

// Draws from `count` candidates until enough of them pass, in the order drawn.
template <typename Candidate>
std::vector<QString> pick_words(std::size_t count, Candidate candidate, const Printable& printable) {
    // Draws may repeat an index, so a word can be kept more than once, above all from a short
    // list.
    std::vector<QString> kept;
    if (count == 0) return kept;
    render::Random random({kPickingSeed});
    for (std::size_t draw = 0; draw < kKeptWords * kDrawsPerKeptWord && kept.size() < kKeptWords; ++draw) {
        QString word = candidate(random.below(count));
        if (is_printable_word(word, printable)) kept.push_back(std::move(word));
    }
    return kept;
}

std::vector<QString> phrase_file_words(const std::filesystem::path& data, ocr::Language language,
                                       const Printable& printable) {
    auto file = ocr::PhraseDictFile::open(data / ocr::PhraseDictionary::phrase_file_name(language));
    if (!file) throw std::runtime_error(file.error().reason);
    const Lengths lengths = lengths_of(language);
    std::vector<std::u16string> phrases = all_phrases(*file);
    // Done before the count is taken, so that no draw is spent on a phrase of the wrong length.
    std::erase_if(phrases, [&](const std::u16string& phrase) {
        return phrase.size() < lengths.shortest || phrase.size() > lengths.longest;
    });
    return pick_words(
        phrases.size(), [&](std::size_t index) { return QString::fromStdU16String(phrases[index]); }, printable);
}

std::vector<QString> word_list_words(const std::filesystem::path& data, ocr::Language language,
                                     const Printable& printable) {
    auto lists = ocr::open_word_lists(data, language);
    if (!lists) throw std::runtime_error(lists.error().reason);
    const ocr::WordListFile& list = lists->words;
    // Lists in any format but Utf16 hold codes of the language's code page, which the candidate
    // below turns into Unicode before the word is checked.
    const bool in_code_page = ocr::word_list_info(language).format != ocr::WordListFormat::Utf16;
    const ocr::CodePage page = ocr::code_page_of(language);

    const Lengths lengths = lengths_of(language);
    std::vector<std::pair<std::size_t, std::size_t>> runs;  // length, and the count of words before this run
    std::size_t count = 0;
    for (std::size_t length = lengths.shortest; length <= lengths.longest; ++length) {
        runs.emplace_back(length, count);
        count += list.run(length).size();
    }
    const auto candidate = [&](std::size_t index) {
        // Finds the last run that starts at or before the index. If lengths 3, 4 and 5 start at 0,
        // 10 and 15, index 12 is word 2 of length 4. An empty run shares its start with the next
        // one and is passed over.
        auto run = runs.begin();
        while (run + 1 != runs.end() && (run + 1)->second <= index) ++run;
        std::u16string word = list.run(run->first).word(index - run->second);
        if (in_code_page)
            for (char16_t& code : word) code = ocr::to_unicode(code, page);
        return QString::fromStdU16String(word);
    };
    return pick_words(count, candidate, printable);
}

}  // namespace

LexiconText::LexiconText(const std::filesystem::path& data_directory, ocr::Language language,
                         const Printable& printable)
    : words_(ocr::is_cjk(language) ? phrase_file_words(data_directory, language, printable)
                                   : word_list_words(data_directory, language, printable)),
      unspaced_(ocr::is_chinese(language) || language == ocr::Language::Japanese || language == ocr::Language::Thai) {
    if (words_.empty()) throw std::runtime_error("No printable words in the lexicon of a language");
}

QString LexiconText::word(render::Random& random) const {
    return words_[random.below(words_.size())];
}

}  // namespace pg::test
