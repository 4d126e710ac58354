/*
 * Writes small gettext catalogues into the temporary folder and checks which of their translations
 * catalogue_sentences() keeps for a script, and that it fails when there is nothing to keep.
 */
#include "tools/unseen-samples/text/running_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "base/unicode.h"

namespace pg::unseen {
namespace {

// A little-endian catalogue of these translations, each under an original of its own.
std::filesystem::path catalogue_of(const std::vector<std::string>& translations) {
    std::string bytes(28, '\0');
    // Looks up the start of the buffer on each call, because the buffer moves as it grows.
    const auto put = [&](std::size_t at, std::uint32_t value) { std::memcpy(bytes.data() + at, &value, 4); };
    const auto count = static_cast<std::uint32_t>(translations.size());
    // The magic number by which a gettext catalogue is known.
    put(0, 0x950412de);
    put(8, count);
    // The table of originals follows the 28 bytes of header, and the table of translations follows
    // that, each with 8 bytes an entry for length and offset. With two entries they start at 28
    // and 44, and the texts at 60.
    put(12, 28);
    put(16, 28 + 8 * count);
    bytes.resize(28 + 16 * count);
    for (std::uint32_t i = 0; i < count; ++i) {
        put(12 + 16 + 8 * i, 0);  // empty originals, which the reader never looks at
        put(28 + 8 * count + 8 * i, static_cast<std::uint32_t>(translations[i].size()));
        // The text will start at the present end of the buffer, so its offset is noted before it
        // is appended.
        put(28 + 8 * count + 8 * i + 4, static_cast<std::uint32_t>(bytes.size()));
        bytes += translations[i] + '\0';
    }
    // The name is fixed, so each call replaces the catalogue of the call before.
    const auto path = std::filesystem::temp_directory_path() / "unseen_samples_text_test.mo";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is read.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(CatalogueSentences, KeepOnlyThoseOfTheScriptAlone) {
    const auto path = catalogue_of({"نافذة جديدة", "اسم %s", "ملف GTK", "النافذة ١٢", "عرض الخلية.", "نافذة جديدة",
                                    "अगला पृष्ठ", "फ़ाइल _खोलें", "ب", "Błąd: zły plik?", "Plik %s", "Żółw ma 5 nóg"});
    const auto arabic = catalogue_sentences(path, Script::Arabic);
    ASSERT_TRUE(arabic);
    std::vector<std::string> kept;
    for (const std::u32string& sentence : *arabic) kept.push_back(to_utf8(sentence));
    // Gone are the texts with a placeholder, Latin letters or digits, the single letter, and the
    // second copy of the first sentence.
    EXPECT_EQ(kept, (std::vector<std::string>{"نافذة جديدة", "عرض الخلية."}));

    const auto hindi = catalogue_sentences(path, Script::Devanagari);
    ASSERT_TRUE(hindi);
    ASSERT_EQ(hindi->size(), 1);
    EXPECT_EQ(to_utf8(hindi->front()), "अगला पृष्ठ");

    const auto polish = catalogue_sentences(path, Script::Latin);
    ASSERT_TRUE(polish);
    ASSERT_EQ(polish->size(), 1);
    EXPECT_EQ(to_utf8(polish->front()), "Błąd: zły plik?");
}

TEST(CatalogueSentences, FailForAFileThatIsNoCatalogue) {
    const auto path = std::filesystem::temp_directory_path() / "unseen_samples_text_test.txt";
    std::ofstream(path) << "not a catalogue";
    EXPECT_FALSE(catalogue_sentences(path, Script::Arabic));
    // A well-formed catalogue without one sentence of the script fails as well, rather than giving
    // an empty list.
    EXPECT_FALSE(catalogue_sentences(catalogue_of({"hello"}), Script::Arabic));
}

}  // namespace
}  // namespace pg::unseen
