/*
 * Enciphers and deciphers bytes by XOR with a mask drawn from three running keys, which the
 * password and then each plain byte advance, so one object serves one entry from its header on.
 */
#include "foundation/zip/cipher.h"

#include <zlib.h>

#include <QRandomGenerator>

namespace pg::zip {
namespace {

quint32 advanceCrc(quint32 crc, quint8 byte) {
    static const z_crc_t* const table = get_crc_table();
    return table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
}

}  // namespace

Cipher::Cipher(const QByteArray& password) {
    for (const char byte : password) absorb(byte);
}

QByteArray Cipher::header(quint32 checksum) {
    QByteArray bytes(kHeaderSize, Qt::Uninitialized);
    for (char& byte : bytes) byte = static_cast<char>(QRandomGenerator::system()->generate());
    bytes.back() = static_cast<char>(checksum >> 24);
    return bytes;
}

void Cipher::encrypt(QByteArray& bytes) {
    // `exchange` stores the enciphered byte and hands back the plain one. Both directions must
    // absorb the plain byte, or their keys drift apart.
    for (char& byte : bytes) absorb(std::exchange(byte, static_cast<char>(byte ^ nextMask())));
}

void Cipher::decrypt(QByteArray& bytes) {
    for (char& byte : bytes) absorb(byte ^= nextMask());
}

char Cipher::nextMask() const {
    const quint32 low = (keys_[2] | 2) & 0xFFFF;
    return static_cast<char>((low * (low ^ 1)) >> 8);
}

void Cipher::absorb(char plain) {
    constexpr quint32 kMultiplier = 134775813;
    // The order matters: each key takes in the new value of the one before.
    keys_[0] = advanceCrc(keys_[0], plain);
    keys_[1] = (keys_[1] + (keys_[0] & 0xFF)) * kMultiplier + 1;
    keys_[2] = advanceCrc(keys_[2], keys_[1] >> 24);
}

}  // namespace pg::zip
