#pragma once

#include <filesystem>
#include <memory>
#include <span>

#include "base/result.h"
#include "ocr/cjk/classifier/candidates.h"
#include "ocr/cjk/classifier/char_bitmap.h"
#include "ocr/cjk/classifier/char_request.h"
#include "ocr/cjk/classifier/character_set.h"
#include "ocr/core/code.h"

namespace pg::ocr::cjk {

class CjkClassifierFile;

// Reads one isolated character of a Chinese, Japanese or Korean set against that set's model file.
// Immutable, cheap to copy and safe to share between threads; the file stays mapped while any copy lives.
class CjkCharClassifier {
public:
    // Maps the set's model from the engine's data directory. Fails when the file is missing or malformed.
    static Result<CjkCharClassifier> open(const std::filesystem::path& data_directory, CharacterSet set);

    CharacterSet character_set() const;
    const CjkClassifierFile& file() const { return *file_; }

    // The first 36 usable codes of `preferred` compete too, with their distances lowered by 5%. Japanese and Korean
    // always answer at least one code; Chinese answers none when the request admits no class.
    CjkCandidates recognize(const CjkCharBitmap& image, const CjkCharRequest& request,
                            std::span<const Code> preferred = {}) const;

    // Reads `image` as one of `codes`, without the shape rules. Codes that have no class are passed over.
    CjkCandidates recognize_in_list(const CjkCharBitmap& image, std::span<const Code> codes) const;

private:
    explicit CjkCharClassifier(std::shared_ptr<const CjkClassifierFile> file) : file_(std::move(file)) {}

    std::shared_ptr<const CjkClassifierFile> file_;
};

// The class of an ideograph, kana or Hangul syllable, or -1 for any other code.
int code_to_class(CharacterSet set, Code code);

}  // namespace pg::ocr::cjk
