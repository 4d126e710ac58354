#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "ocr/core/requests.h"

namespace pg::ocr {

// What a double-byte code without a character converts to.
inline constexpr char16_t kUnmapped = u'□';

// Converts between one language's own codes and Unicode. Immutable, and so safe to share between threads.
class CodePageTables {
public:
    // Without a table: enough for the alphabetic languages, while every double-byte code is kUnmapped.
    explicit CodePageTables(Language language = Language::English) : language_(language) {}

    // Reads the table of a CJK language from the engine's data directory; the other languages need none.
    // Fails when the file is missing or of the wrong size.
    static Result<CodePageTables> load(const std::filesystem::path& data_directory, Language language);

    Language language() const { return language_; }

    // Chinese is converted to the other set of characters when `output` asks for it. A Japanese backslash is a yen
    // sign.
    char16_t toUnicode(Code code, OutputCodeSet output = OutputCodeSet::None) const;
    std::u16string toUnicode(std::u16string_view codes, OutputCodeSet output = OutputCodeSet::None) const;

    // As phrase correction sees a code: ASCII is always itself, and only the commonest Korean symbols are known.
    char16_t to_phrase_unicode(Code code, OutputCodeSet output = OutputCodeSet::None) const;

    // CJK text is never converted back; like any character outside the code page, it comes back unchanged.
    Code fromUnicode(char16_t unicode) const { return from_unicode(unicode, code_page_of(language_)); }

private:
    char16_t double_byte_to_unicode(Code code, OutputCodeSet output) const;

    Language language_;
    std::vector<char16_t> cells_;
};

}  // namespace pg::ocr
