#pragma once

#include <memory>

#include "ocr/cjk/line/line_post_processor.h"

namespace pg::ocr::cjk {

// Reads Korean into KS X 1001 codes, with a space between words.
class KoreanRecognizer final : public CjkLinePostProcessor {
public:
    // Fails when the glyph model is missing, or a data file is damaged.
    static Result<std::unique_ptr<CjkLinePostProcessor>> load(const std::filesystem::path& data_directory,
                                                              PhraseDictionary phrases, CodePageTables tables);

private:
    explicit KoreanRecognizer(LanguageData data) : CjkLinePostProcessor(std::move(data)) {}

    void prepare(LineSource& source) const override;
    LineCharacters read_characters(LineSource source, const BoxReader& reader) const override;
    void correct(LineCharacters& characters) const override;
};

}  // namespace pg::ocr::cjk
