#pragma once

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QRandomGenerator>
#include <map>

namespace pg::test {

// The content of every file below a folder, by relative path.
using FileTree = std::map<std::string, std::string>;

inline void writeTree(const QString& folder, const FileTree& tree) {
    for (const auto& [name, content] : tree) {
        QFile file(folder + '/' + QString::fromStdString(name));
        QDir().mkpath(QFileInfo(file).path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(content));
    }
}

inline FileTree readTree(const QString& folder) {
    FileTree tree;
    for (QDirIterator items(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); items.hasNext();) {
        QFile file(items.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        tree[QDir(folder).relativeFilePath(file.fileName()).toStdString()] = file.readAll().toStdString();
    }
    return tree;
}

// Bytes that neither compress nor repeat.
inline std::string noise(std::size_t size) {
    QRandomGenerator generator(1);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(generator());
    return bytes;
}

}  // namespace pg::test
