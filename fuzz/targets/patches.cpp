/*
 * Applies fuzz input as small edits to sound bytes, in memory or in a folder's files. patchSeeds
 * writes the layout that patched reads, so the two must change together. PatchedFolder starts from
 * the remembered contents for each input, so edits never pile up.
 */
#include "fuzz/targets/patches.h"

#include <QDirIterator>

#include "tests/support/dictionary_files/imported_files.h"

namespace pg::fuzz {
namespace {

enum Action { kSetByte, kSetBytes, kSetLargest, kSetZeros, kRemove, kCut, kActionCount };

// Reads the highest byte first: 0, 1, 2 give 258.
qsizetype numberOf(const QByteArray& bytes) {
    qsizetype number = 0;
    for (const char byte : bytes) number = number << 8 | static_cast<uchar>(byte);
    return number;
}

void overwrite(QByteArray& piece, qsizetype place, const QByteArray& bytes) {
    // Bytes beyond the end are dropped, so the size stays: at place 8 of 10, two of four land.
    std::copy_n(bytes.begin(), std::min(bytes.size(), piece.size() - place), piece.begin() + place);
}

}  // namespace

QByteArray patched(QByteArray piece, int index, int count, const QByteArray& input) {
    // An incomplete patch at the end is ignored. An emptied piece ends the loop, since its size is
    // a divisor below.
    for (qsizetype at = 0; at + kPatchSize <= input.size() && !piece.isEmpty(); at += kPatchSize) {
        if (numberOf(input.mid(at, 1)) % count != index) continue;
        const qsizetype place = numberOf(input.mid(at + 2, 3)) % piece.size();
        const QByteArray value = input.mid(at + 5, 3);
        switch (numberOf(input.mid(at + 1, 1)) % kActionCount) {
            case kSetByte: overwrite(piece, place, value.first(1)); break;
            case kSetBytes: overwrite(piece, place, value); break;
            case kSetLargest: overwrite(piece, place, QByteArray(4, '\xFF')); break;
            case kSetZeros: overwrite(piece, place, QByteArray(4, '\0')); break;
            case kRemove: piece.remove(place, numberOf(value.first(1))); break;
            case kCut: piece.truncate(place); break;
        }
    }
    return piece;
}

std::vector<QByteArray> patchSeeds() {
    std::vector<QByteArray> seeds(1);
    for (char action = 0; action < kActionCount; ++action) {
        const char patch[kPatchSize] = {action, action, 0, 0, 12, 'x', 'y', 'z'};
        seeds.emplace_back(patch, kPatchSize);
    }
    return seeds;
}

PatchedFolder::PatchedFolder(const QString& folder) {
    for (QDirIterator walk(folder, QDir::Files, QDirIterator::Subdirectories); walk.hasNext();) {
        const QString path = walk.next();
        files_[path].sound = test::readBytes(path);
    }
}

void PatchedFolder::apply(const QByteArray& input) {
    int index = 0;
    for (auto& [path, file] : files_) {
        const QByteArray content = patched(file.sound, index++, static_cast<int>(files_.size()), input);
        // Content that no patch touched still shares its data with sound. A file patched last time
        // is rewritten even if this input spares it.
        const bool wasPatched = std::exchange(file.isPatched, !content.isSharedWith(file.sound));
        if (wasPatched || file.isPatched) test::writeBytes(path, content);
    }
}

}  // namespace pg::fuzz
