/*
 * Ties the Chinese line reader to the common post-processor: load gathers the data for one code
 * set, read_characters cuts and reads a line, correct applies the phrases, and finish spaces the
 * Latin text. The code set follows from the tables at loading and is later asked of the
 * classifier, so one class serves both scripts.
 */
#include "ocr/cjk/chinese/chinese_recognizer.h"

#include <utility>

#include "ocr/cjk/chinese/chinese_stages.h"
#include "ocr/cjk/line/latin_spacing.h"

namespace pg::ocr::cjk {

Result<std::unique_ptr<CjkLinePostProcessor>> ChineseRecognizer::load(const std::filesystem::path& data_directory,
                                                                      PhraseDictionary phrases, CodePageTables tables) {
    // Settled before the tables are moved away below. Every language but simplified Chinese counts
    // as traditional.
    const CharacterSet set =
        tables.language() == Language::ChineseSimplified ? CharacterSet::Simplified : CharacterSet::Traditional;
    auto data = LanguageData::load(data_directory, set, std::move(phrases), std::move(tables));
    if (!data) return fail(data.error());
    auto leaders = PhraseTableFB::load(data_directory, set, PhraseTableFB::Side::Front);
    if (!leaders) return fail(leaders.error());
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<CjkLinePostProcessor>(new ChineseRecognizer(std::move(*data), std::move(*leaders)));
}

ChineseRecognizer::ChineseRecognizer(LanguageData data, PhraseTableFB leaders)
    : CjkLinePostProcessor(std::move(data)), leaders_(std::move(leaders)) {}

bool ChineseRecognizer::simplified() const {
    return data().classifier.character_set() == CharacterSet::Simplified;
}

LineCharacters ChineseRecognizer::read_characters(LineSource source, const BoxReader& reader) const {
    ChineseLine line(std::move(source), reader, {simplified()});
    return read_chinese_line(line, leaders_, data().followers);
}

void ChineseRecognizer::correct(LineCharacters& characters) const {
    const std::optional<PhraseResult> cuts = correct_phrases(characters, data().phrases, data().tables);
    // Without a phrase result there are no cuts to go by, and the characters stay as they were
    // read.
    if (!cuts) return;
    promote_connectives(characters, *cuts);
    if (!simplified()) promote_measure_words(characters, *cuts);
}

void ChineseRecognizer::finish(LineCharacters& characters) const {
    space_latin(characters, [this](Code code) {
        return simplified() ? class_gb_hanzi(code) || class_gb_symbol(code)
                            : class_big5_hanzi(code) || class_big5_symbol(code);
    });
}

}  // namespace pg::ocr::cjk
