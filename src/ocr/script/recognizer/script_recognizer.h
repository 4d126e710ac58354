#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "base/result.h"
#include "ocr/core/dib_image.h"
#include "ocr/script/classify/script_profile.h"

namespace pg::ocr::script {

// Reads single lines of one language that is not Chinese, Japanese or Korean. Loading maps the language's model and
// word list; they are released with the last copy. Reading changes nothing, so threads may share a recogniser.
class ScriptRecognizer {
public:
    // Fails, naming the file, when the model or the word list is missing or damaged. For the CJK languages it loads
    // the English recogniser, which reads the Latin text among them.
    static Result<ScriptRecognizer> load(Language language, const std::filesystem::path& data_directory);
    // The same with a profile of the caller's, which must outlive the recogniser.
    static Result<ScriptRecognizer> load(Language language, const std::filesystem::path& data_directory,
                                         const ScriptProfile& profile);

    Language language() const;

    // The characters and word spaces of a 1-bit image that holds one line; nothing when it cannot be read as text.
    // `scale` is the line's size for its print's: 2 where the picture was doubled.
    std::optional<ScriptLineResult> recognize(const DibImage& line, CharacterSets mode = CharacterSets::All,
                                              int scale = 1) const;

private:
    struct Data;
    explicit ScriptRecognizer(std::shared_ptr<const Data> data) : data_(std::move(data)) {}

    std::shared_ptr<const Data> data_;
};

// Told after each pass of every line's reading, with the pass, its place in its profile's list (from 0) and the line
// as it reads then, word spaces included; for finding the pass that goes wrong. Not told after a pass that rejects
// the line. One for the whole program, and called on the reading's own thread. Null, as at the start, tells nothing.
using PassTrace = void (*)(std::size_t place, const LinePass& pass, std::u16string_view reading);
void trace_passes(PassTrace trace);

// The characters of the records, in their order.
std::u16string text_of(const ScriptLineResult& records);

}  // namespace pg::ocr::script
