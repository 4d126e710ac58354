#pragma once

#include <string>
#include <vector>

#include "base/result.h"
#include "ocr/core/language.h"
#include "tools/render/random.h"

namespace pg::train {

// The words of the engine's own list for a language that is spelt in Unicode: Arabic, Hindi, Thai or Vietnamese.
class WordSource {
public:
    // Fails when the build has not made the list.
    static Result<WordSource> load(ocr::Language language, std::size_t longest_word = 10);

    const std::vector<std::u32string>& words() const { return words_; }
    const std::u32string& any(render::Random& random) const { return words_[random.below(words_.size())]; }

private:
    std::vector<std::u32string> words_;
};

}  // namespace pg::train
