#pragma once

#include <filesystem>

namespace pg {

// The read-only files that come with the program: share/polyglossarium beside the running program's bin/, in a build
// folder as in an installation.
std::filesystem::path share_directory();

// The engine's glyph models, word lists and code tables.
std::filesystem::path ocr_data_directory();

}  // namespace pg
