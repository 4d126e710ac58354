#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <vector>

#include "ocr/core/language.h"
#include "tools/render/random.h"

namespace pg::test {

// Words drawn from a language's own lexicon, as the build made it: its word list, or for Chinese, Japanese and
// Korean its phrase file. Only words of letters in lower case whose every character is printable are drawn, so that any
// line of them can be printed. The same seed gives the same words on every machine that built the same lists.
//
// Throws when the language's list is missing or holds no such word.
class LexiconText {
public:
    LexiconText(const std::filesystem::path& data_directory, ocr::Language language,
                const std::function<bool(char32_t)>& printable);

    QString word(render::Random& random) const;

    // Whether words run on without a space between them, as in Chinese, Japanese and Thai.
    bool unspaced() const { return unspaced_; }
    QString separator() const { return unspaced_ ? QString() : QStringLiteral(" "); }

private:
    std::vector<QString> words_;
    bool unspaced_ = false;
};

}  // namespace pg::test
