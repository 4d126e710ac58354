/*
 * Checks byte reading and writing, file mapping and Unicode conversion against small literal
 * inputs. The reader tests show that a failure sticks and names its source. The file tests write
 * into a temporary folder, then map or read back what is there.
 */
#include <gmock/gmock.h>

#include "base/byte_writer.h"
#include "base/files.h"
#include "base/mapped_file.h"
#include "base/unicode.h"
#include "tests/support/temp_dir.h"

namespace pg {
namespace {

using testing::HasSubstr;

TEST(ByteReader, ReadsBothByteOrders) {
    const Bytes bytes{1, 2, 1, 2, 3, 4, 'h', 'i', 0};
    EXPECT_EQ(ByteWriter().u16le(0x0201).u32be(0x01020304).text("hi").pad_to(9).bytes(), bytes);

    ByteReader reader(bytes, "sample.dat");
    EXPECT_EQ(reader.u16le(), 0x0201);
    EXPECT_EQ(reader.u32be(), 0x01020304u);
    EXPECT_EQ(reader.terminated_text(), "hi");
    EXPECT_TRUE(reader.ok() && reader.at_end());
}

TEST(ByteReader, FailsForGoodOnAnyReadOutOfBounds) {
    // With a 64-bit size_t, 2^63 records of 2 bytes multiply to 2^64, which wraps to 0, so a
    // bounds check on the plain product would let the last overrun through.
    void (*const overruns[])(ByteReader&) = {
        [](ByteReader& reader) { reader.u32le(); },
        [](ByteReader& reader) { reader.seek(4); },
        [](ByteReader& reader) { reader.terminated_text(); },
        [](ByteReader& reader) { reader.records(std::size_t{1} << 63, 2); },
    };
    for (const auto overrun : overruns) {
        ByteReader reader(bytes_of("abc"), "sample.dat");
        overrun(reader);
        // A reader that recovered after the seek would return 'a' here.
        EXPECT_EQ(reader.seek(0).u8(), 0);
        ASSERT_FALSE(reader.status());
        EXPECT_THAT(reader.status().error().reason, HasSubstr("sample.dat"));
    }
}

TEST(Files, AMappingOutlivesTheFileBeingReplaced) {
    const test::TempDir folder;
    ASSERT_TRUE(write_file(folder / "list", "old"));
    const auto mapped = MapDataFile(folder / "list");
    ASSERT_TRUE(write_file(folder / "list", "newer"));

    EXPECT_EQ(text_of(mapped.value().bytes()), "old");
    EXPECT_EQ(read_file(folder / "list").value(), "newer");
}

TEST(Files, FailuresNameTheFile) {
    const test::TempDir folder;
    ASSERT_TRUE(write_file(folder / "empty", ""));
    // An empty file counts as a failure to map, just as an absent one does.
    for (const char* name : {"empty", "absent"})
        EXPECT_THAT(MapDataFile(folder / name).error().reason, HasSubstr(name));
    EXPECT_THAT(write_file(folder / "absent/file", "text").error().reason, HasSubstr("absent/file"));
}

TEST(Unicode, ConvertsEveryLengthAndReplacesWhatIsMalformed) {
    EXPECT_EQ(to_utf16("aé書𠀋"), u"aé書𠀋");
    EXPECT_EQ(to_utf8(u"aé書𠀋"), "aé書𠀋");
    // A lone continuation byte, an overlong form, a cut sequence and an encoded surrogate: each
    // must collapse into a single replacement character.
    for (const char* malformed : {"\x80", "\xC0\xAF", "\xE6\x9B", "\xED\xA0\x80"})
        EXPECT_EQ(to_utf32(malformed), U"\uFFFD");
}

}  // namespace
}  // namespace pg
