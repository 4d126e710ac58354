#pragma once

#include <QByteArray>
#include <array>

namespace pg::zip {

// The zip format's traditional stream cipher, for one entry. It is here because Debian builds minizip without
// deciphering. Every zip program reads it; it keeps out the curious, not an attacker.
class Cipher {
public:
    // An entry's bytes begin with a header of this size, under the same cipher.
    static constexpr qsizetype kHeaderSize = 12;

    explicit Cipher(const QByteArray& password);

    // Random bytes that end in the top byte of the entry's checksum, by which readers tell a wrong password.
    static QByteArray header(quint32 checksum);

    // In place, going on where the last call ended.
    void encrypt(QByteArray& bytes);
    void decrypt(QByteArray& bytes);

private:
    char nextMask() const;
    void absorb(char plain);

    std::array<quint32, 3> keys_{0x12345678, 0x23456789, 0x34567890};
};

}  // namespace pg::zip
