#pragma once

#include <filesystem>

#include "ocr/cjk/line/box_reader.h"
#include "ocr/cjk/line/line_context.h"
#include "ocr/cjk/line/phrase_correction.h"
#include "ocr/core/node_pool.h"
#include "ocr/core/requests.h"

namespace pg::ocr::cjk {

// The whole recogniser of a Chinese, Japanese or Korean line: it decides which of the layout's segments make
// characters, reads them, and corrects the readings by rules and by the phrase dictionary. Each language derives its
// own. Immutable, and safe to share between threads.
class CjkLinePostProcessor {
public:
    virtual ~CjkLinePostProcessor() = default;

    // Replaces the children of `line`, which must be sorted by their left edges, by its characters from left to right,
    // in the language's own codes. `page` is the 1-bit image that was laid out. Answers false, with nothing changed,
    // for a line of no segments or of more than 299.
    bool post_line(const DibImage& page, NodePool& pool, LayoutNode& line, const RecogParams& params) const;

protected:
    struct LanguageData {
        CjkCharClassifier classifier;
        PhraseTableFB followers;
        PhraseDictionary phrases;
        CodePageTables tables;

        static Result<LanguageData> load(const std::filesystem::path& data_directory, CharacterSet set,
                                         PhraseDictionary phrases, CodePageTables tables);
    };

    explicit CjkLinePostProcessor(LanguageData data) : data_(std::move(data)) {}

    const LanguageData& data() const { return data_; }

    // What a language does in its own way.
    virtual LineCharacters read_characters(LineSource source, const BoxReader& reader) const = 0;
    virtual void prepare(LineSource& /*source*/) const {}
    virtual void correct(LineCharacters& in_reading_order) const = 0;
    virtual void finish(LineCharacters& /*from_left_to_right*/) const {}

private:
    LanguageData data_;
};

}  // namespace pg::ocr::cjk
