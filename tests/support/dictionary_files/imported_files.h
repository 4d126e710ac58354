#pragma once

#include <functional>

#include <QByteArray>
#include <QString>
#include <vector>

// Writers of the files that users import.
namespace pg::test {

void writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);

struct TarMember {
    enum class Kind { File, SymbolicLink, HardLink };

    QString name;
    QByteArray content;  // a link's target
    Kind kind = Kind::File;
};

// A tar archive, compressed with bzip2. Names go in as they are, however hostile.
QByteArray tarball(const std::vector<TarMember>& members);
// The same, compressed with gzip.
QByteArray gzipTarball(const std::vector<TarMember>& members);
// A zip archive of the files.
QByteArray zipArchive(const std::vector<TarMember>& members);
// The same, with the tar archive changed before it is compressed, as a fuzzer does.
QByteArray tarball(const std::vector<TarMember>& members, const std::function<QByteArray(const QByteArray&)>& damage);

// The ".ifo", ".idx" and ".dict.dz" of a StarDict dictionary, in that order.
std::vector<TarMember> starDictSet(const QString& base, const QString& bookName,
                                   const std::vector<std::pair<QString, QByteArray>>& definitions);

struct Ld2Entry {
    QString headword;
    QString definition;
    std::vector<int> references = {};  // entry numbers
};

struct Ld2Options {
    bool utf16Headwords = false;
    bool utf16Definitions = false;
    bool hasInformationSection = false;  // in front of the dictionary section
    int blockSize = 16384;
    // Changes the index, headwords and definitions before they are compressed, as a fuzzer does.
    std::function<QByteArray(const QByteArray&)> damage = {};
};

QByteArray ld2File(const std::vector<Ld2Entry>& entries, const Ld2Options& options = {});

}  // namespace pg::test
