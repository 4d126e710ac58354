#pragma once

#include <filesystem>
#include <optional>

#include "ocr/cjk/cjk_recognizer.h"
#include "ocr/core/code_page_tables.h"
#include "ocr/core/engine_result.h"
#include "ocr/lexicon/word_form.h"
#include "ocr/script/recognizer/script_recognizer.h"

namespace pg::ocr {

// Everything that reading one language needs. Immutable.
struct LanguageData {
    WordForm words;
    CodePageTables tables;
    script::ScriptRecognizer alphabetic;  // the English one for Chinese, Japanese and Korean
    std::optional<cjk::CjkRecognizer> cjk;
    std::optional<script::ScriptRecognizer> latin;  // for the English words in Arabic lines
};

// Loads a language's data when a request first needs it, and keeps it until another language is asked for.
// Not for several threads at once.
class EngineLoader {
public:
    explicit EngineLoader(std::filesystem::path data_directory) : data_directory_(std::move(data_directory)) {}

    // The answers stay valid until the next call of the same function. A failure has the code of
    // EngineError::NoLanguageData, names the file, and leaves nothing half loaded.
    Result<const LanguageData*> load_language(Language language);
    Result<const WordForm*> load_words(Language language);

private:
    std::filesystem::path data_directory_;
    std::optional<LanguageData> language_data_;
    std::optional<WordForm> words_;
};

// An engine result as an error with that code.
Failure engine_failure(EngineError error, std::string reason = {},
                       std::source_location where = std::source_location::current());

}  // namespace pg::ocr
