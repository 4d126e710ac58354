/*
 * Builds each folder's path on the answer of the function for its parent, so one call to caches()
 * makes the root, "Library" and "Caches" in turn. Nothing is remembered between calls: the
 * environment and the disk are consulted each time.
 */
#include "platform/home_folders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace pg::home {
namespace {

constexpr char kHomeVariable[] = "POLYGLOSSARIUM_HOME";

// The outcome of the creation is dropped: the caller gets the path even when the folder could not
// be made.
QString privateFolder(const QString& path) {
    makePrivateFolder(path);
    return path;
}

}  // namespace

bool makePrivateFolder(const QString& path) {
    const QFileInfo folder(path);
    if (folder.exists()) return folder.isDir();
    const QString parent = folder.absolutePath();
    if (parent != folder.absoluteFilePath() && !makePrivateFolder(parent)) return false;
    // mkdir also fails when another thread or process made the folder since the check above. A new
    // QFileInfo looks at the disk again, as `folder` may hold the earlier answer.
    return QDir().mkdir(folder.absoluteFilePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) ||
           QFileInfo(path).isDir();
}

bool isRelocated() {
    return !qEnvironmentVariableIsEmpty(kHomeVariable);
}

QString root() {
    // A relative value is resolved against the current directory: from /srv, "data/../pg" becomes
    // /srv/pg.
    if (isRelocated()) return privateFolder(QDir::cleanPath(QDir(qEnvironmentVariable(kHomeVariable)).absolutePath()));
    return privateFolder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/polyglossarium");
}

QString documents() {
    return privateFolder(root() + "/Documents");
}

QString library() {
    return privateFolder(root() + "/Library");
}

QString preferences() {
    return privateFolder(library() + "/Preferences");
}

QString caches() {
    return privateFolder(library() + "/Caches");
}

QString temporary() {
    return privateFolder(root() + "/tmp");
}

QString pictures() {
    return privateFolder(isRelocated() ? root() + "/Pictures"
                                       : QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

QString userDocuments() {
    return privateFolder(isRelocated() ? root() + "/Home/Documents"
                                       : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

}  // namespace pg::home
