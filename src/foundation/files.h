#pragma once

#include <QString>

#include "base/result.h"

// Files and folders. An error names the path, and has the system's error number as its code. Links are never
// followed into: a link is copied, moved or removed as itself.
namespace pg::files {

// With any missing parents; a folder that exists is success.
Status createDirectoryAtPath(const QString& path);

// A file, or a folder with all that is in it. Both fail when something is at the destination already.
Status copyItemAtPath(const QString& path, const QString& toPath);
Status moveItemAtPath(const QString& path, const QString& toPath);

// Fails when there is nothing to remove.
Status removeItemAtPath(const QString& path);

// Empties a folder and keeps it; stops at the first item that cannot be removed.
Status removeContentsAtPath(const QString& path);

// The bytes of all files below a folder; 0 for a missing one.
quint64 folderSize(const QString& path);

// The free bytes of the volume that holds the path, or that would hold it.
quint64 diskFreeSizeWithPath(const QString& path);

// Whether that many bytes fit beside the Documents folder.
bool hasEnoughDiskSpaceWithSize(quint64 size);

}  // namespace pg::files
