/*
 * Creates the folder under the system's temporary directory on construction and deletes the whole
 * tree on destruction, where errors are dropped.
 */
#include "tests/support/temp_dir.h"

#include <cerrno>
#include <cstdlib>

namespace pg::test {

TempDir::TempDir() {
    std::string name = std::filesystem::temp_directory_path() / "polyglossarium-XXXXXX";
    if (!::mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
    path_ = name;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace pg::test
