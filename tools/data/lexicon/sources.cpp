/*
 * Reads the source files and supplies the text tools for taking them apart. Bytes come in through
 * read_source, become UTF-8 in recode, are cut by split and lines_of, and turn into UTF-16 words
 * that can be normalised or folded; write_output stores a finished list. The pieces are views, so
 * the string they were cut from must outlive them.
 */
#include "tools/data/lexicon/sources.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "base/files.h"
#include "base/unicode.h"

namespace pg::data {
namespace {

bool is_letter_or_mark(char16_t unit) {
    // Surrogates are neither letters nor marks, so a character beyond the 16-bit range ends a
    // word.
    return (U_GET_GC_MASK(unit) & (U_GC_L_MASK | U_GC_M_MASK)) != 0;
}

Word normalised(WordView word, const icu::Normalizer2* (*form)(UErrorCode&)) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = form(status);
    if (U_FAILURE(status)) throw std::runtime_error("ICU has no normalisation data");
    const auto text = normalizer->normalize(icu::UnicodeString(word.data(), static_cast<int>(word.size())), status);
    return {text.getBuffer(), static_cast<std::size_t>(text.length())};
}

}  // namespace

std::string read_source(const std::filesystem::path& path) {
    // Joining an absolute path replaces /usr/share altogether.
    const std::filesystem::path full = "/usr/share" / path;
    // zlib hands back a file that is not gzipped unchanged, so both kinds take this path. The
    // pointer closes the file when an error is thrown as well.
    const std::unique_ptr<gzFile_s, decltype(&gzclose)> file(gzopen(full.c_str(), "rb"), gzclose);
    if (!file) throw std::runtime_error(full.string() + " is missing; scripts/setup installs its package");

    std::string bytes;
    char block[1 << 16];
    while (const int count = gzread(file.get(), block, sizeof block)) {
        // A negative count is an error but still counts as true in the loop condition, so it has
        // to be caught before the append.
        if (count < 0) throw std::runtime_error(full.string() + " cannot be read");
        bytes.append(block, static_cast<std::size_t>(count));
    }
    return bytes;
}

std::string recode(std::string bytes, const std::string& encoding) {
    if (encoding == "UTF-8") return bytes;
    const icu::UnicodeString text(bytes.data(), static_cast<int>(bytes.size()), encoding.c_str());
    if (text.isBogus()) throw std::runtime_error("unknown encoding " + encoding);
    std::string utf8;
    return text.toUTF8String(utf8);
}

// separators is a set of single characters, not one string. After the last piece end is npos,
// which makes substr run to the end of the text and the next search stop the loop.
std::vector<std::string_view> split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = text.find_first_not_of(separators); start != std::string_view::npos;) {
        const std::size_t end = text.find_first_of(separators, start);
        pieces.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return pieces;
}

std::vector<std::string_view> lines_of(std::string_view text) {
    return split(text, "\r\n");
}

int number_in(std::string_view digits) {
    int number = 0;
    // Parsing stops at the first character that is no digit, so "12ab" gives 12. Text without a
    // leading number, or with one too large for int, leaves 0.
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

Word composed(WordView word) {
    return normalised(word, icu::Normalizer2::getNFCInstance);
}

Word decomposed(WordView word) {
    return normalised(word, icu::Normalizer2::getNFDInstance);
}

Word folded(WordView word, ocr::Language language) {
    Word result(word);
    for (char16_t& letter : result) {
        letter = letter == u'I' && language == ocr::Language::Turkish ? u'ı' : static_cast<char16_t>(u_tolower(letter));
        // Tested after lowering, so that the capital Ș ends up as ş too.
        if (letter == u'ș') letter = u'ş';
        if (letter == u'ț') letter = u'ţ';
    }
    return result;
}

bool has_capital(WordView word) {
    return std::ranges::any_of(word, [](char16_t letter) { return u_isupper(letter); });
}

bool is_all_letters(WordView word) {
    // True for an empty word, which lets affixes that add nothing through in Speller::read_affix.
    return std::ranges::all_of(word, is_letter_or_mark);
}

void for_each_word(std::string_view utf8, const std::function<void(WordView)>& visit) {
    const Word text = to_utf16(utf8);
    const auto is_in_word = [](char16_t unit) {
        // Zero-width joiners stay inside a word, while apostrophes, hyphens and digits end it:
        // l'eau gives l and eau. The views point into a local string, so a visitor must copy what
        // it keeps.
        return is_letter_or_mark(unit) || u_hasBinaryProperty(unit, UCHAR_JOIN_CONTROL);
    };
    for (auto end = text.begin(); end != text.end();) {
        const auto start = std::find_if(end, text.end(), is_in_word);
        end = std::find_if_not(start, text.end(), is_in_word);
        if (start != end) visit(WordView(start, end));
    }
}

void for_each_counted_word(std::string_view model_name, const std::function<void(WordView, int)>& visit) {
    const std::string model = read_source("onboard/models/" + std::string(model_name) + ".lm");
    for (const std::string_view line : lines_of(model)) {
        if (line == "\\2-grams:") break;
        const auto fields = split(line, " ");
        // Headings fail this test: "\1-grams:" is one field, and "ngram" gives the number 0.
        // Markers that begin with < are left out.
        if (fields.size() == 2 && number_in(fields[0]) > 0 && !fields[1].starts_with('<')) {
            visit(to_utf16(fields[1]), number_in(fields[0]));
        }
    }
}

void write_output(const std::filesystem::path& path, ByteView bytes, std::size_t entries) {
    if (const Status written = write_file(path, bytes); !written) throw std::runtime_error(written.error().reason);
    // The size is rounded down, so 1500 bytes are shown as 1 KiB.
    std::cout << path.filename().string() << ": " << entries << " entries, " << bytes.size() / 1024 << " KiB\n";
}

}  // namespace pg::data
