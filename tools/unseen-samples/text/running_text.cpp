/*
 * Reads a compiled gettext catalogue whole into memory and walks its table of translations,
 * keeping the messages made up wholly of one script's characters. Each message is cut at its first
 * zero byte, decoded, trimmed and then tested with the two character predicates. Survivors stay in
 * catalogue order, so a seeded draw by index repeats for the same catalogue.
 */
#include "tools/unseen-samples/text/running_text.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

#include "base/unicode.h"

namespace pg::unseen {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;

// Reads in the host's byte order. Past the end it gives 0, so an empty file fails the magic test
// and a table entry cut short reads as length 0 and is skipped.
std::uint32_t word_at(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    if (offset + 4 <= bytes.size()) std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

std::u32string trimmed(std::u32string text) {
    const auto space = [](char32_t c) { return c == U' '; };
    while (!text.empty() && space(text.back())) text.pop_back();
    const auto first = std::ranges::find_if_not(text, space);
    return {first, text.end()};
}

}  // namespace

bool is_letter(char32_t c, Script script) {
    // The gap between the ranges leaves out the tatweel, U+0640, so a word stretched with it is
    // refused.
    if (script == Script::Arabic) return (c >= 0x0621 && c <= 0x063A) || (c >= 0x0641 && c <= 0x0652);
    if (script == Script::Latin)
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
               std::u32string_view(U"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ").find(c) != std::u32string_view::npos;
    return c >= 0x0900 && c <= 0x0963 && c != 0x0964;
}

bool belongs(char32_t c, Script script) {
    if (c == U' ' || c == U'.') return true;
    if (script == Script::Arabic) return is_letter(c, script) || c == U'،' || c == U'؟' || c == U'؛';
    if (script == Script::Latin) return is_letter(c, script) || c == U',' || c == U'?' || c == U':';
    return is_letter(c, script) || c == U'।' || c == U',' || c == U'?';
}

Result<std::vector<std::u32string>> catalogue_sentences(const std::filesystem::path& catalogue, Script script) {
    std::ifstream file(catalogue, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    if (!file.good() && !file.eof()) return fail("Catalogue", kOperationFailed, "Cannot read " + catalogue.string());
    if (word_at(bytes, 0) != kMagic)
        return fail("Catalogue", kOperationFailed, catalogue.string() + " is not a little-endian gettext catalogue");

    // Each table entry is eight bytes, length then offset: with the table at 100, entry 3 has its
    // length at 124 and its offset at 128.
    const std::uint32_t count = word_at(bytes, 8), translations = word_at(bytes, 16);
    std::vector<std::u32string> sentences;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t length = word_at(bytes, translations + 8 * i),
                            offset = word_at(bytes, translations + 8 * i + 4);
        if (length == 0 || offset + length > bytes.size()) continue;
        // Plural forms follow the first after a zero byte.
        const std::string first(bytes.c_str() + offset);
        std::u32string text = trimmed(to_utf32(first));
        // A line break belongs to no script, so multi-line messages drop out here, the catalogue's
        // own header entry among them.
        const bool clean = std::ranges::all_of(text, [&](char32_t c) { return belongs(c, script); });
        const auto letters = std::ranges::count_if(text, [&](char32_t c) { return is_letter(c, script); });
        if (clean && letters >= 2 && std::ranges::find(sentences, text) == sentences.end())
            sentences.push_back(std::move(text));
    }
    // WordStream draws an index below the number of sentences, so an empty list is reported as an
    // error.
    if (sentences.empty()) return fail("Catalogue", kOperationFailed, catalogue.string() + " has no usable sentence");
    return sentences;
}

}  // namespace pg::unseen
