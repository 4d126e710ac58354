#pragma once

#include <QDirIterator>
#include <functional>
#include <random>

#include "tests/support/dictionary_files/imported_files.h"

namespace pg::test {

// Runs `use` with each file below the folder cut short, and with some of its bytes changed, in many ways.
inline void withEachFileDamaged(const QString& folder, const std::function<void()>& use) {
    constexpr int kTrials = 40;
    std::mt19937 random(7);
    for (QDirIterator walk(folder, QDir::Files, QDirIterator::Subdirectories); walk.hasNext();) {
        const QString path = walk.next();
        const QByteArray sound = readBytes(path);
        for (int trial = 0; trial < kTrials; ++trial) {
            writeBytes(path, sound.first(sound.size() * trial / kTrials));
            use();

            // Headers are small, and matter most.
            const qsizetype span = trial % 2 ? sound.size() : std::min<qsizetype>(sound.size(), 140);
            QByteArray changed = sound;
            for (qsizetype count = 0; count <= span / 64; ++count)
                changed[random() % span] = static_cast<char>(random());
            writeBytes(path, changed);
            use();
        }
        writeBytes(path, sound);
    }
}

}  // namespace pg::test
