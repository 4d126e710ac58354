/*
 * Converts text between UTF-8 and the code pages with iconv. Both directions share convert and
 * differ in how they treat input that cannot be converted: decoding passes a replacement and goes
 * on, encoding passes none and gives up.
 */
#include "dictionary/offline/legacy_encoding.h"

#include <iconv.h>

#include <algorithm>

namespace pg {
namespace {

const char* nameOf(LegacyEncoding encoding) {
    switch (encoding) {
        case LegacyEncoding::WindowsLatin1: return "CP1252";
        case LegacyEncoding::Big5: return "CP950";
        case LegacyEncoding::GBK: return "CP936";
        case LegacyEncoding::GB18030: return "GB18030";
        case LegacyEncoding::ShiftJIS: return "CP932";
        case LegacyEncoding::Utf8: break;
    }
    return "UTF-8";
}

// Without a replacement, what cannot be converted fails the whole.
std::optional<std::string> convert(std::string_view input, const char* from, const char* to,
                                   std::string_view replacement) {
    // ASCII is the same in all of them, and most of any entry.
    if (std::ranges::all_of(input, [](unsigned char byte) { return byte < 0x80; })) return std::string(input);

    const iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    // Room for the worst case: a CP1252 byte gives at most 3 bytes of UTF-8, and so does the
    // U+FFFD put in for a skipped byte.
    std::string output(4 * input.size(), '\0');
    char* source = const_cast<char*>(input.data());
    char* target = output.data();
    std::size_t sourceLeft = input.size();
    std::size_t targetLeft = output.size();
    // iconv stops with source at the offending bytes; one byte is replaced and the rest is tried
    // again. Decoding 41 FF 42 as UTF-8 gives "A", U+FFFD, "B": 5 of 12 bytes used, 7 left.
    while (iconv(converter, &source, &sourceLeft, &target, &targetLeft) == static_cast<std::size_t>(-1) &&
           !replacement.empty() && sourceLeft > 0 && targetLeft >= replacement.size()) {
        target = std::ranges::copy(replacement, target).out;
        targetLeft -= replacement.size();
        ++source;
        --sourceLeft;
    }
    iconv_close(converter);
    if (sourceLeft > 0) return std::nullopt;
    output.resize(output.size() - targetLeft);
    return output;
}

}  // namespace

QString decodeText(std::string_view bytes, LegacyEncoding encoding) {
    // Empty when iconv has no converter for the pair.
    return QString::fromStdString(convert(bytes, nameOf(encoding), "UTF-8", "\uFFFD").value_or(""));
}

std::optional<std::string> encodeText(const QString& text, LegacyEncoding encoding) {
    return convert(text.toStdString(), "UTF-8", nameOf(encoding), {});
}

}  // namespace pg
