#pragma once

#include <memory>

#include "ocr/cjk/line/line_post_processor.h"

namespace pg::ocr::cjk {

// Reads traditional Chinese into Big5 codes, or simplified Chinese into GB 2312.
class ChineseRecognizer final : public CjkLinePostProcessor {
public:
    // The language is that of `tables`. Fails when its glyph model is missing, or a data file is damaged.
    static Result<std::unique_ptr<CjkLinePostProcessor>> load(const std::filesystem::path& data_directory,
                                                              PhraseDictionary phrases, CodePageTables tables);

private:
    ChineseRecognizer(LanguageData data, PhraseTableFB leaders);

    bool simplified() const;

    LineCharacters read_characters(LineSource source, const BoxReader& reader) const override;
    void correct(LineCharacters& characters) const override;
    void finish(LineCharacters& characters) const override;

    PhraseTableFB leaders_;
};

}  // namespace pg::ocr::cjk
