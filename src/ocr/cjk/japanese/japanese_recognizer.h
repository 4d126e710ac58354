#pragma once

#include <memory>

#include "ocr/cjk/line/line_post_processor.h"

namespace pg::ocr::cjk {

// Reads Japanese into Shift-JIS codes.
class JapaneseRecognizer final : public CjkLinePostProcessor {
public:
    // Fails when the glyph model is missing, or a data file is damaged.
    static Result<std::unique_ptr<CjkLinePostProcessor>> load(const std::filesystem::path& data_directory,
                                                              PhraseDictionary phrases, CodePageTables tables);

private:
    explicit JapaneseRecognizer(LanguageData data) : CjkLinePostProcessor(std::move(data)) {}

    LineCharacters read_characters(LineSource source, const BoxReader& reader) const override;
    void correct(LineCharacters& characters) const override;
    void finish(LineCharacters& characters) const override;
};

}  // namespace pg::ocr::cjk
