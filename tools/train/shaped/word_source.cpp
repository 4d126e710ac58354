/*
 * Copies the engine's word list for a language into memory, shortest words first, and fails rather
 * than return an empty list, since a random pick needs at least one word.
 */
#include "tools/train/shaped/word_source.h"

#include "base/install_paths.h"
#include "ocr/lexicon/word_lexicon.h"

namespace pg::train {

Result<WordSource> WordSource::load(ocr::Language language, std::size_t longest_word) {
    const auto lexicon = ocr::WordLexicon::load(ocr_data_directory(), language);
    if (!lexicon) return fail(lexicon.error());

    WordSource source;
    for (std::size_t length = 1; length <= longest_word; ++length) {
        const ocr::WordRun run = lexicon->words().run(length);
        for (std::size_t i = 0; i < run.size(); ++i) {
            const std::u16string word = run.word(i);
            // Widens unit by unit, so a surrogate pair would not be joined.
            source.words_.emplace_back(word.begin(), word.end());
        }
    }
    if (source.words_.empty()) return fail("WordSource", kOperationFailed, "The word list is empty");
    return source;
}

}  // namespace pg::train
