#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <vector>

namespace pg::fuzz {

// Where the outside bytes are many files, or too large to mutate whole, an input is a list of patches to sound ones.
// A patch has eight bytes: which piece, what to do, a place (three bytes) and a value (three bytes).
inline constexpr int kPatchSize = 8;

// The piece with the input's patches for it; `count` is the number of pieces.
QByteArray patched(QByteArray piece, int index, int count, const QByteArray& input);

// No patch at all, and one of each kind.
std::vector<QByteArray> patchSeeds();

// Remembers the files below a folder as they are now.
class PatchedFolder {
public:
    explicit PatchedFolder(const QString& folder);

    // Leaves the files as they were first, with this input's patches.
    void apply(const QByteArray& input);

private:
    struct File {
        QByteArray sound;
        bool isPatched = false;
    };

    std::map<QString, File> files_;
};

}  // namespace pg::fuzz
