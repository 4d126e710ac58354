/*
 * Loads the phrases and code tables for a language, moves them into that language's own
 * recogniser, and hides the recogniser behind one callable, so that callers need not know which of
 * the three they hold.
 */
#include "ocr/cjk/cjk_recognizer.h"

#include <memory>
#include <utility>

#include "ocr/cjk/chinese/chinese_recognizer.h"
#include "ocr/cjk/japanese/japanese_recognizer.h"
#include "ocr/cjk/korean/korean_recognizer.h"

namespace pg::ocr::cjk {

Result<CjkRecognizer> CjkRecognizer::load(Language language, const std::filesystem::path& data_directory) {
    auto phrases = PhraseDictionary::load(data_directory, language);
    if (!phrases) return fail(phrases.error());
    auto tables = CodePageTables::load(data_directory, language);
    if (!tables) return fail(tables.error());

    // std::function requires a copyable callable, so the recogniser is put under shared ownership;
    // copies of CjkRecognizer then use the same one.
    const auto adopt = [](auto owned) {
        return CjkRecognizer(
            [shared = std::shared_ptr(std::move(owned))](auto&&... line) { return shared->post_line(line...); });
    };
    switch (language) {
        case Language::ChineseTraditional:
        case Language::ChineseSimplified:
            return ChineseRecognizer::load(data_directory, std::move(*phrases), std::move(*tables)).map(adopt);
        case Language::Japanese:
            return JapaneseRecognizer::load(data_directory, std::move(*phrases), std::move(*tables)).map(adopt);
        case Language::Korean:
            return KoreanRecognizer::load(data_directory, std::move(*phrases), std::move(*tables)).map(adopt);
        // Reached only once the phrases and tables have loaded, so an unsupported language may
        // report a loading error instead.
        default: return fail("CjkRecognizer", kParameterInvalidity, "there is no line recogniser for this language");
    }
}

}  // namespace pg::ocr::cjk
