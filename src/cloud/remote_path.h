#pragma once

#include <QStringList>

// Paths in a cloud space: "/Folder/name".
namespace pg::cloud {

inline QStringList pathComponents(const QString& path) {
    return path.split('/', Qt::SkipEmptyParts);
}

inline QString lastComponent(const QString& path) {
    return path.section('/', -1, -1, QString::SectionSkipEmpty);
}

inline QString parentPath(const QString& path) {
    const QStringList names = pathComponents(path);
    return '/' + names.mid(0, std::max<qsizetype>(names.size() - 1, 0)).join('/');
}

inline QString childPath(const QString& folder, const QString& name) {
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// Absolute, and never stepping out of a folder.
inline bool isValidPath(const QString& path) {
    const QStringList names = pathComponents(path);
    return path.startsWith('/') && !names.contains("..") && !names.contains(".") && !path.contains(QChar::Null);
}

// A valid path other than the root.
inline bool isItemPath(const QString& path) {
    return isValidPath(path) && !pathComponents(path).isEmpty();
}

}  // namespace pg::cloud
