#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace pg::ocr {

constexpr char16_t fold_ascii(char16_t code) {
    return code >= u'A' && code <= u'Z' ? static_cast<char16_t>(code + (u'a' - u'A')) : code;
}

// A view of sorted words of one length that lie at a fixed stride in a mapped file.
class WordRun {
public:
    struct Layout {
        std::size_t length = 0;      // Codes a word.
        std::size_t code_bytes = 1;  // 1, or 2 for little-endian UTF-16.
        std::size_t stride = 0;      // Bytes from one word to the next.
    };

    WordRun() = default;
    WordRun(const std::uint8_t* first, std::size_t count, Layout layout)
        : first_(first), count_(count), layout_(layout) {}

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    const std::uint8_t* record(std::size_t index) const { return first_ + index * layout_.stride; }

    char16_t code(std::size_t index, std::size_t position) const {
        const std::uint8_t* bytes = record(index) + position * layout_.code_bytes;
        return static_cast<char16_t>(layout_.code_bytes == 1 ? bytes[0] : load_u16le(bytes));
    }

    std::u16string word(std::size_t index) const {
        std::u16string codes(layout_.length, 0);
        for (std::size_t position = 0; position < codes.size(); ++position) codes[position] = code(index, position);
        return codes;
    }

    struct Range {
        std::size_t begin = 0;
        std::size_t end = 0;
    };

    // The words that begin with `prefix`, which is no longer than they are. The run must be sorted under `fold`.
    template <typename Fold>
    Range starting_with(std::u16string_view prefix, Fold fold) const {
        return {partition_point([&](std::size_t index) { return compare(index, prefix, fold) < 0; }),
                partition_point([&](std::size_t index) { return compare(index, prefix, fold) <= 0; })};
    }

    // The index of a word of the run's length, ignoring ASCII case.
    std::optional<std::size_t> find(std::u16string_view word) const {
        const std::size_t index = partition_point([&](std::size_t at) { return compare(at, word, fold_ascii) < 0; });
        if (index == count_ || compare(index, word, fold_ascii) != 0) return std::nullopt;
        return index;
    }

private:
    template <typename Fold>
    int compare(std::size_t index, std::u16string_view prefix, Fold fold) const {
        for (std::size_t position = 0; position < prefix.size(); ++position) {
            if (const int difference = fold(code(index, position)) - fold(prefix[position])) return difference;
        }
        return 0;
    }

    template <typename Predicate>
    std::size_t partition_point(Predicate is_before) const {
        std::size_t low = 0;
        std::size_t high = count_;
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (is_before(middle)) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        return low;
    }

    const std::uint8_t* first_ = nullptr;
    std::size_t count_ = 0;
    Layout layout_;
};

}  // namespace pg::ocr
