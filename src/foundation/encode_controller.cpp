/*
 * Turns hex text into bytes, runs an RC4 stream over a buffer, and scrambles data with a chained
 * XOR and a checksum. The class keeps no state: RC4Init builds the key state that RC4Works then
 * advances from call to call. encodeData and decodeData mirror each other, so a change to the
 * chain or the order of passes in one needs its counterpart in the other.
 */
#include "foundation/encode_controller.h"

#include <QtEndian>
#include <algorithm>
#include <cctype>
#include <numeric>
#include <ranges>

namespace pg {
namespace {

// Both masks belong to the format: changing one makes all scrambled data unreadable.
constexpr quint8 kKeyMask = 0x5C;
constexpr quint8 kDataMask = 0xA3;
constexpr qsizetype kChecksumSize = 2;

// XOR undoes itself, so the same function masks and unmasks.
void applyDataMask(QByteArray& data) {
    for (char& byte : data) byte = static_cast<char>(byte ^ kDataMask);
}

}  // namespace

int VXEncodeController::intValueOfHexChar(char character) {
    if (character >= '0' && character <= '9') return character - '0';
    if (character >= 'a' && character <= 'z') return character - 'a' + 10;
    if (character >= 'A' && character <= 'Z') return character - 'A' + 10;
    return character;
}

bool VXEncodeController::isValidHexCharData(QByteArrayView text) {
    // Empty text passes as long as it is not null, and then decodes to an empty array.
    return !text.isNull() && text.size() % 2 == 0 &&
           std::ranges::all_of(text, [](unsigned char character) { return std::isxdigit(character) != 0; });
}

std::optional<QByteArray> VXEncodeController::hexBytesFromHexCharData(QByteArrayView text) {
    // fromHex skips characters that are not hex digits, so bad text has to be refused beforehand.
    if (!isValidHexCharData(text)) return std::nullopt;
    return QByteArray::fromHex(text.toByteArray());
}

void VXEncodeController::logBuf(QByteArrayView bytes) {
    for (int index = 0; index < bytes.size(); ++index) qInfo("[%d] %d", index, static_cast<quint8>(bytes[index]));
}

std::optional<RC4Key> VXEncodeController::RC4Init(QByteArrayView key) {
    if (key.isEmpty() || key.front() == 0) return std::nullopt;
    RC4Key state;
    auto& permutation = state.permutation;
    std::iota(permutation.begin(), permutation.end(), 0);
    quint8 j = 0;
    // The counter is wider than a byte, which could never reach 256 and end the loop; j, in
    // contrast, relies on wrapping.
    for (qsizetype i = 0; i < std::ssize(permutation); ++i) {
        j += permutation[i] + key[i % key.size()];
        std::swap(permutation[i], permutation[j]);
    }
    return state;
}

bool VXEncodeController::RC4Works(QByteArray& data, RC4Key& key) {
    auto& [permutation, i, j] = key;
    for (char& byte : data) {
        // Both positions wrap at 256. Deciphering needs a fresh state from the same key, since
        // this one has moved on.
        j += permutation[++i];
        std::swap(permutation[i], permutation[j]);
        byte = static_cast<char>(byte ^ permutation[static_cast<quint8>(permutation[i] + permutation[j])]);
    }
    return !data.isEmpty();
}

std::optional<QByteArray> VXEncodeController::encodeData(QByteArrayView source, QByteArrayView key) {
    if (source.isEmpty() || key.isEmpty()) return std::nullopt;
    QByteArray data = source.toByteArray();
    applyDataMask(data);
    quint16 checksum = 0;
    // One pass for each key byte. Source 01 with key 02, in hex: masking gives A2, the chain
    // starts at 02 ^ 5C = 5E, and the byte becomes 5E ^ A2 = FC. The sum is A2, so the result is
    // FC 00 A2.
    for (const quint8 keyByte : key) {
        quint8 chain = keyByte ^ kKeyMask;
        for (char& byte : data) {
            checksum += static_cast<quint8>(byte);
            chain ^= byte;
            byte = static_cast<char>(chain);
        }
    }
    return data.append(static_cast<char>(checksum >> 8)).append(static_cast<char>(checksum));
}

std::optional<QByteArray> VXEncodeController::decodeData(QByteArrayView source, QByteArrayView key) {
    if (source.size() < kChecksumSize || key.isEmpty()) return std::nullopt;
    QByteArray data = source.chopped(kChecksumSize).toByteArray();
    quint16 checksum = 0;
    // The last pass is undone first. Each pass sums the bytes it restores, the same values that
    // the encoder summed on the way in, so the totals agree despite the reversed order.
    for (const quint8 keyByte : key | std::views::reverse) {
        quint8 chain = keyByte ^ kKeyMask;
        for (char& byte : data) {
            const quint8 scrambled = byte;
            const quint8 plain = std::exchange(chain, scrambled) ^ scrambled;
            checksum += plain;
            byte = static_cast<char>(plain);
        }
    }
    if (checksum != qFromBigEndian<quint16>(source.last(kChecksumSize).data())) return std::nullopt;
    applyDataMask(data);
    return data;
}

}  // namespace pg
