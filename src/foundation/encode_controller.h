#pragma once

#include <QByteArray>
#include <array>
#include <optional>

namespace pg {

// Where an RC4 key stream stands.
struct RC4Key {
    std::array<quint8, 256> permutation{};
    quint8 i = 0;
    quint8 j = 0;
};

// Codings of byte buffers that file formats ask for. They keep data from casual eyes; none is fit for a secret.
class VXEncodeController {
public:
    // Digits give 0 to 9 and letters 10 to 35; any other character is answered as it is.
    static int intValueOfHexChar(char character);
    static bool isValidHexCharData(QByteArrayView text);
    static std::optional<QByteArray> hexBytesFromHexCharData(QByteArrayView text);

    // Logs the position and the value of each byte.
    static void logBuf(QByteArrayView bytes);

    // Nothing for a key that is empty or begins with a zero byte.
    static std::optional<RC4Key> RC4Init(QByteArrayView key);
    // Enciphers or deciphers in place, going on where the stream stands; false for no data.
    static bool RC4Works(QByteArray& data, RC4Key& key);

    // The scrambler of dictionary entries: as many bytes as the data, then a 16-bit checksum, high byte first.
    // Nothing for empty data or an empty key, nor, when decoding, for a wrong key or damaged bytes.
    static std::optional<QByteArray> encodeData(QByteArrayView source, QByteArrayView key);
    static std::optional<QByteArray> decodeData(QByteArrayView source, QByteArrayView key);
};

}  // namespace pg
