/*
 * Connects the Japanese line reader to the general post-processor: it loads the language data,
 * reads a line into characters, corrects them against the phrase dictionary and spaces the Latin
 * text among them. The recognizer keeps no state of a line between calls.
 */
#include "ocr/cjk/japanese/japanese_recognizer.h"

#include <utility>

#include "ocr/cjk/japanese/japanese_codes.h"
#include "ocr/cjk/japanese/japanese_line.h"
#include "ocr/cjk/line/latin_spacing.h"

namespace pg::ocr::cjk {

Result<std::unique_ptr<CjkLinePostProcessor>> JapaneseRecognizer::load(const std::filesystem::path& data_directory,
                                                                       PhraseDictionary phrases,
                                                                       CodePageTables tables) {
    auto data = LanguageData::load(data_directory, CharacterSet::Japanese, std::move(phrases), std::move(tables));
    if (!data) return fail(data.error());
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<CjkLinePostProcessor>(new JapaneseRecognizer(std::move(*data)));
}

LineCharacters JapaneseRecognizer::read_characters(LineSource source, const BoxReader& reader) const {
    // The line lives only for this call, which keeps it within the lifetime of the reader it
    // refers to.
    JapaneseLine line(std::move(source), reader);
    return read_japanese_line(line);
}

void JapaneseRecognizer::correct(LineCharacters& characters) const {
    correct_phrases(characters, data().phrases, data().tables);
}

void JapaneseRecognizer::finish(LineCharacters& characters) const {
    space_latin(characters, [](Code code) { return is_hiragana(code) || is_katakana(code) || is_kanji(code); });
}

}  // namespace pg::ocr::cjk
