#include "dictionary/offline/stardict/headword_variants.h"

#include <QFile>
#include <string_view>

#include "base/byte_reader.h"
#include "base/files.h"
#include "base/mapped_file.h"

namespace pg::stardict {
namespace {

// The offset and size of a definition, as the file writes them.
constexpr std::size_t kPlaceBytes = 8;

// The spellings of a headword, without the blanks around them; none when it lists only one. A headword whose parts
// are not single words is a phrase that holds a comma ("well, then what"), and lists nothing.
std::vector<std::string_view> spellingsOf(std::string_view headword) {
    std::vector<std::string_view> spellings;
    if (headword.find(',') == std::string_view::npos) return spellings;
    while (!headword.empty()) {
        const std::size_t comma = headword.find(',');
        std::string_view part = headword.substr(0, comma);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        if (part.find(' ') != std::string_view::npos) return {};
        if (!part.empty()) spellings.push_back(part);
        if (comma == std::string_view::npos) break;
        headword.remove_prefix(comma + 1);
    }
    if (spellings.size() < 2) spellings.clear();
    return spellings;
}

}  // namespace

Result<qint64> writeIndexWithVariants(const QString& source, const QString& target) {
    const Result<MappedFile> file = MapDataFile(QFile::encodeName(source).toStdString());
    if (!file) return fail(file.error());
    ByteReader reader = file->reader();
    std::string added;
    qint64 count = 0;
    while (!reader.at_end()) {
        const std::string_view headword = reader.terminated_text();
        const ByteView place = reader.bytes(kPlaceBytes);
        if (!reader.ok()) break;
        for (const std::string_view spelling : spellingsOf(headword)) {
            added.append(spelling).push_back('\0');
            added.append(reinterpret_cast<const char*>(place.data()), place.size());
            ++count;
        }
    }
    if (count == 0) return count;
    const ByteView whole = file->bytes();
    std::string copy(reinterpret_cast<const char*>(whole.data()), whole.size());
    return write_file(QFile::encodeName(target).toStdString(), copy + added).map([count] { return count; });
}

}  // namespace pg::stardict
