#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "base/byte_reader.h"

namespace pg {

// A whole file, mapped read-only. Copies share the mapping, which is released with the last of them; views of the
// bytes stay valid until then. Safe to read from any thread.
class MappedFile {
public:
    MappedFile() = default;  // no bytes

    ByteView bytes() const { return {base_.get(), base_ ? size_ : 0}; }
    std::size_t size() const { return bytes().size(); }
    const std::string& name() const { return name_; }  // without its folder
    ByteReader reader() const { return {bytes(), name_}; }

private:
    friend Result<MappedFile> MapDataFile(const std::filesystem::path& path);

    std::shared_ptr<const std::uint8_t> base_;
    std::size_t size_ = 0;
    std::string name_;
};

// Fails, naming the file, when it is missing, unreadable, empty, or 2 GiB or larger.
Result<MappedFile> MapDataFile(const std::filesystem::path& path);

}  // namespace pg
