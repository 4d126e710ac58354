#include "platform/home_folders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace pg::home {
namespace {

constexpr char kHomeVariable[] = "POLYGLOSSARIUM_HOME";

QString privateFolder(const QString& path) {
    if (!QFileInfo::exists(path) && QDir().mkpath(path))
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

}  // namespace

bool isRelocated() {
    return !qEnvironmentVariableIsEmpty(kHomeVariable);
}

QString root() {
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

}  // namespace pg::home
