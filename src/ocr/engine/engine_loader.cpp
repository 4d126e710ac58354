/*
 * Reads a language's data from the data directory and keeps one language of it at a time.
 * read_language stops at the first part that fails and passes its error up, which load_language
 * turns into a NoLanguageData failure. load_words fills a cache of its own, so the two may hold
 * different languages.
 */
#include "ocr/engine/engine_loader.h"

#include "ocr/script/complex/arabic/arabic_morphology.h"

namespace pg::ocr {
namespace {

Failure not_available(const Error& cause) {
    return fail(engine_failure(EngineError::NoLanguageData, cause.reason).value().caused_by(cause));
}

Result<WordForm> read_words(const std::filesystem::path& directory, Language language) {
    return WordForm::load(directory, language, script::arabic::match_affix_rules);
}

Result<LanguageData> read_language(const std::filesystem::path& directory, Language language) {
    auto words = read_words(directory, language);
    if (!words) return fail(words.error());
    auto tables = CodePageTables::load(directory, language);
    if (!tables) return fail(tables.error());
    auto alphabetic = script::ScriptRecognizer::load(language, directory);
    if (!alphabetic) return fail(alphabetic.error());

    // The optional members start empty and are filled below only for the languages that need them.
    LanguageData data{std::move(*words), std::move(*tables), std::move(*alphabetic)};
    if (is_cjk(language)) {
        auto recognizer = cjk::CjkRecognizer::load(language, directory);
        if (!recognizer) return fail(recognizer.error());
        data.cjk = std::move(*recognizer);
    }
    // A right-to-left line reads its runs of Latin letters again, with the English recogniser.
    if (is_right_to_left(language)) {
        auto latin = script::ScriptRecognizer::load(Language::English, directory);
        if (!latin) return fail(latin.error());
        data.latin = std::move(*latin);
    }
    return data;
}

}  // namespace

Result<const LanguageData*> EngineLoader::load_language(Language language) {
    if (!language_data_ || language_data_->words.language() != language) {
        // The old language goes before the new one is read, so this cache does not hold both at
        // once. Pointers handed out earlier end here, even if the load then fails.
        language_data_.reset();
        auto data = read_language(data_directory_, language);
        if (!data) return not_available(data.error());
        language_data_ = std::move(*data);
    }
    return &*language_data_;
}

Result<const WordForm*> EngineLoader::load_words(Language language) {
    if (!words_ || words_->language() != language) {
        // Here the old words stay until the new ones are read, so a failure leaves them cached for
        // their own language.
        auto words = read_words(data_directory_, language);
        if (!words) return not_available(words.error());
        words_ = std::move(*words);
    }
    return &*words_;
}

Failure engine_failure(EngineError error, std::string reason, std::source_location where) {
    if (reason.empty()) reason = describe(error);
    return fail("OcrEngine", static_cast<int>(error), std::move(reason), where);
}

}  // namespace pg::ocr
