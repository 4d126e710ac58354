#include "base/install_paths.h"

namespace pg {

std::filesystem::path share_directory() {
    std::error_code unknown;  // then the path is relative, and whoever opens a file in it reports that
    const auto program = std::filesystem::read_symlink("/proc/self/exe", unknown);
    return program.parent_path().parent_path() / "share" / "polyglossarium";
}

std::filesystem::path ocr_data_directory() {
    return share_directory() / "ocr";
}

}  // namespace pg
