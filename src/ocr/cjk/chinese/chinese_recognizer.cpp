#include "ocr/cjk/chinese/chinese_recognizer.h"

#include <utility>

#include "ocr/cjk/chinese/chinese_stages.h"

namespace pg::ocr::cjk {

Result<std::unique_ptr<CjkLinePostProcessor>> ChineseRecognizer::load(const std::filesystem::path& data_directory,
                                                                      PhraseDictionary phrases, CodePageTables tables) {
    const CharacterSet set =
        tables.language() == Language::ChineseSimplified ? CharacterSet::Simplified : CharacterSet::Traditional;
    auto data = LanguageData::load(data_directory, set, std::move(phrases), std::move(tables));
    if (!data) return fail(data.error());
    auto leaders = PhraseTableFB::load(data_directory, set, PhraseTableFB::Side::Front);
    if (!leaders) return fail(leaders.error());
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

void ChineseRecognizer::after_phrases(LineCharacters& characters, const PhraseResult& cuts) const {
    promote_connectives(characters, cuts);
    if (!simplified()) promote_measure_words(characters, cuts);
}

bool ChineseRecognizer::is_native(Code code) const {
    return simplified() ? class_gb_hanzi(code) || class_gb_symbol(code)
                        : class_big5_hanzi(code) || class_big5_symbol(code);
}

}  // namespace pg::ocr::cjk
