#include "foundation/files.h"

#include <QDirIterator>
#include <filesystem>

#include "platform/home_folders.h"
#include "platform/qt_error.h"

namespace pg::files {
namespace {

namespace fs = std::filesystem;

constexpr QDir::Filters kEverything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

fs::path native(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

bool isTaken(const QString& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(native(path), ignored));
}

Status outcome(const std::error_code& error, const QString& path,
               std::source_location where = std::source_location::current()) {
    if (!error) return {};
    return failure("FileManager", error.value(), path + ": " + QString::fromStdString(error.message()), where);
}

}  // namespace

Status createDirectoryAtPath(const QString& path) {
    std::error_code error;
    fs::create_directories(native(path), error);
    return outcome(error, path);
}

Status copyItemAtPath(const QString& path, const QString& toPath) {
    if (isTaken(toPath)) return outcome(std::make_error_code(std::errc::file_exists), toPath);
    std::error_code error;
    fs::copy(native(path), native(toPath), fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (error) {
        std::error_code ignored;
        fs::remove_all(native(toPath), ignored);
    }
    return outcome(error, path);
}

Status moveItemAtPath(const QString& path, const QString& toPath) {
    if (isTaken(toPath)) return outcome(std::make_error_code(std::errc::file_exists), toPath);
    std::error_code error;
    fs::rename(native(path), native(toPath), error);
    if (error != std::errc::cross_device_link) return outcome(error, path);
    return copyItemAtPath(path, toPath).and_then([&] { return removeItemAtPath(path); });
}

Status removeItemAtPath(const QString& path) {
    if (!isTaken(path)) return outcome(std::make_error_code(std::errc::no_such_file_or_directory), path);
    std::error_code error;
    fs::remove_all(native(path), error);
    return outcome(error, path);
}

Status removeContentsAtPath(const QString& path) {
    std::error_code error;
    for (fs::directory_iterator item(native(path), error); !error && item != fs::end(item); item.increment(error)) {
        fs::remove_all(item->path(), error);
        if (error) break;
    }
    return outcome(error, path);
}

quint64 folderSize(const QString& path) {
    if (path.isEmpty()) return 0;
    quint64 size = 0;
    for (QDirIterator items(path, kEverything, QDirIterator::Subdirectories); items.hasNext();) {
        const QFileInfo item = items.nextFileInfo();
        if (item.isFile() && !item.isSymLink()) size += item.size();
    }
    return size;
}

quint64 diskFreeSizeWithPath(const QString& path) {
    std::error_code error;
    fs::path folder = native(QDir(path).absolutePath());
    while (!fs::is_directory(folder, error) && folder.has_relative_path()) folder = folder.parent_path();
    const fs::space_info space = fs::space(folder, error);
    return error ? 0 : space.available;
}

bool hasEnoughDiskSpaceWithSize(quint64 size) {
    return diskFreeSizeWithPath(home::documents()) >= size;
}

}  // namespace pg::files
