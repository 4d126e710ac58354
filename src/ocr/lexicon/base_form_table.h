#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/mapped_file.h"
#include "base/result.h"
#include "ocr/core/language.h"

namespace pg::ocr {

// The listed forms of inflected words, which the build makes from the spelling dictionaries: "kulturellen" has
// "kulturell", "дискриминации" has "дискриминация". It serves the dictionaries where the suffix rules give nothing
// that they list.
//
// The file "baseforms_TAG.txt" is UTF-8 lines "form TAB base [TAB base...]", sorted by their bytes, forms in lower
// case. A form that dictionaries list as a word of its own but that is mostly another word's form has "=" before its
// bases: "einen" is mostly "ein" (a), and seldom "einen" (to unite). One that is another word's form where it is
// printed in small letters has "_" there: German "mache" is of "machen", and only "Mache" is the noun. A language
// without the file has an empty table. Immutable once loaded, so any thread may use it.
class BaseFormTable {
public:
    BaseFormTable() = default;

    // Fails, naming the file, only when it is there but cannot be mapped.
    static Result<BaseFormTable> load(const std::filesystem::path& data_directory, Language language);
    static std::string file_name(Language language);

    // The bases of a form given in lower case, commonest first; none when it is not an inflected form.
    std::vector<std::u16string> base_forms_of(std::u16string_view lowered) const;
    // The words of which a listed word is mostly a form, printed as it was: in small letters, or not.
    std::vector<std::u16string> commoner_readings_of(std::u16string_view lowered, bool in_small_letters = true) const;

private:
    explicit BaseFormTable(MappedFile file) : file_(std::move(file)) {}

    // The fields after the form on its line; empty when it has no line.
    std::vector<std::u16string> fields_of(std::u16string_view lowered) const;

    MappedFile file_;
};

}  // namespace pg::ocr
