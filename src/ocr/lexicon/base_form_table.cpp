/*
 * Finds a word's line in the mapped, sorted file by binary search and decodes only that line.
 * fields_of serves both public queries, which share the lines out by their first field: one that
 * opens with a mark answers commoner_readings_of, any other answers base_forms_of.
 */
#include "ocr/lexicon/base_form_table.h"

#include "base/unicode.h"
#include "ocr/core/language_profile.h"

namespace pg::ocr {
namespace {

using Text = std::string_view;

// The line that holds the byte at `at`, without its line feed.
Text line_around(Text text, std::size_t at) {
    // The search starts one byte earlier, so a line feed belongs to the line it ends and not to
    // the next.
    const std::size_t start = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;  // npos + 1 is 0
    const std::size_t end = std::min(text.find('\n', at), text.size());
    return text.substr(start, end - start);
}

Text form_of(Text line) {
    return line.substr(0, std::min(line.find('\t'), line.size()));
}

constexpr char16_t kCommonerReadings[] = u"=";
constexpr char16_t kReadingsInSmallLetters[] = u"_";

bool is_reading_mark(const std::u16string& field) {
    return field == kCommonerReadings || field == kReadingsInSmallLetters;
}

}  // namespace

std::string BaseFormTable::file_name(Language language) {
    const LanguageProfile* info = language_info(language);
    return "baseforms_" + std::string(info ? info->tag : "none") + ".txt";
}

Result<BaseFormTable> BaseFormTable::load(const std::filesystem::path& data_directory, Language language) {
    const std::filesystem::path path = data_directory / file_name(language);
    std::error_code missing;
    // A failed check also reads as a missing file and gives the empty table, not an error.
    if (!std::filesystem::exists(path, missing)) return BaseFormTable();
    auto file = MapDataFile(path);
    if (!file) return fail(file.error());
    return BaseFormTable(std::move(*file));
}

std::vector<std::u16string> BaseFormTable::base_forms_of(std::u16string_view lowered) const {
    std::vector<std::u16string> fields = fields_of(lowered);
    if (!fields.empty() && is_reading_mark(fields.front())) return {};
    return fields;
}

std::vector<std::u16string> BaseFormTable::commoner_readings_of(std::u16string_view lowered,
                                                                bool in_small_letters) const {
    std::vector<std::u16string> fields = fields_of(lowered);
    if (fields.empty() || !is_reading_mark(fields.front())) return {};
    // "=" holds for either way of printing, "_" only for small letters. The mark itself is no word
    // and is dropped below.
    if (fields.front() == kReadingsInSmallLetters && !in_small_letters) return {};
    fields.erase(fields.begin());
    return fields;
}

std::vector<std::u16string> BaseFormTable::fields_of(std::u16string_view lowered) const {
    const ByteView bytes = file_.bytes();
    const Text text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::string wanted = to_utf8(lowered);
    // An empty word would otherwise match the empty form of a blank line.
    if (wanted.empty() || text.empty()) return {};

    // Halve a range of bytes, comparing the form of the line around its middle.
    std::size_t low = 0, high = text.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const Text line = line_around(text, middle);
        const std::size_t line_start = static_cast<std::size_t>(line.data() - text.data());
        // The comparison goes by bytes, as the file's order does. A tab sorts below every
        // printable character, so "ein" comes before "eine" whether forms or whole lines are
        // compared.
        const int order = form_of(line).compare(wanted);
        if (order == 0) {
            std::vector<std::u16string> bases;
            // A line without a tab leaves nothing to read, so a form listed without bases answers
            // like one that is not listed.
            Text rest = line.substr(std::min(line.find('\t'), line.size()));
            while (!rest.empty()) {
                rest.remove_prefix(1);
                const Text base = rest.substr(0, std::min(rest.find('\t'), rest.size()));
                if (!base.empty()) bases.push_back(to_utf16(base));
                rest.remove_prefix(base.size());
            }
            return bases;
        }
        if (order < 0) {
            // Both branches drop the whole line around the middle, so the range shrinks each time.
            // After a last line without a line feed, `low` passes the end by one, which also ends
            // the loop.
            low = line_start + line.size() + 1;
        } else {
            high = line_start;
        }
    }
    return {};
}

}  // namespace pg::ocr
