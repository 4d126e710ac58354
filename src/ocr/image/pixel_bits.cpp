#include "ocr/image/pixel_bits.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <numeric>

#include "base/vectorised.h"
#include "ocr/core/shared_work.h"

namespace pg::ocr {
namespace {

// The bits of a word from `first` to `last`, both within it.
std::uint64_t bits_between(int first, int last) {
    const std::uint64_t up_to_last = last == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (last + 1)) - 1;
    return up_to_last & ~((std::uint64_t{1} << first) - 1);
}

// The runs of one row, given to `emit`: a run begins or ends wherever a pixel differs from the one before it.
template <typename Emit>
void runs_of_row(const std::uint64_t* words, int count, int width, int y, Emit emit) {
    bool inside = false;  // the pixel before the word is marked
    int start = 0;
    for (int word = 0; word < count; ++word) {
        const std::uint64_t marks = words[word];
        for (std::uint64_t changes = marks ^ (marks << 1 | std::uint64_t{inside}); changes != 0;
             changes &= changes - 1) {
            const int at = 64 * word + std::countr_zero(changes);
            if (!inside)
                start = at;
            else
                emit(InkRun{y, start, at - 1});
            inside = !inside;
        }
        inside = marks >> 63;
    }
    if (inside) emit(InkRun{y, start, width - 1});
}

// Eight pixels of 0 or 1, the leftmost in the lowest byte, as eight bits, the leftmost lowest: the product places each
// byte's bit once in the top byte, and every other copy above or below it.
std::uint64_t eight_bits(const std::uint8_t* flags) {
    constexpr std::uint64_t kGather = 0x0102040810204080u;
    std::uint64_t eight;
    std::memcpy(&eight, flags, sizeof eight);
    return (eight * kGather) >> 56;
}

// The bits of fewer than eight pixels of 0 or 1.
std::uint64_t some_bits(const std::uint8_t* flags, int count) {
    std::uint64_t bits = 0;
    for (int i = 0; i < count; ++i) bits |= std::uint64_t{flags[i]} << i;
    return bits;
}

// The bits of each byte of a word in the reverse order.
std::uint64_t reversed_in_bytes(std::uint64_t bits) {
    bits = (bits & 0xF0F0F0F0F0F0F0F0u) >> 4 | (bits & 0x0F0F0F0F0F0F0F0Fu) << 4;
    bits = (bits & 0xCCCCCCCCCCCCCCCCu) >> 2 | (bits & 0x3333333333333333u) << 2;
    return (bits & 0xAAAAAAAAAAAAAAAAu) >> 1 | (bits & 0x5555555555555555u) << 1;
}

// The runs of a row of `count` words: a run begins at each marked pixel whose left neighbour is clear. Compiled for
// current processors too, which count bits in one step.
PG_VECTORISED std::size_t runs_in_row(const std::uint64_t* words, int count) {
    std::size_t runs = 0;
    std::uint64_t carried = 0;
    for (int word = 0; word < count; ++word) {
        runs += static_cast<std::size_t>(std::popcount(words[word] & ~(words[word] << 1 | carried)));
        carried = words[word] >> 63;
    }
    return runs;
}

}  // namespace

void PixelBits::mark(const InkRun& run) {
    std::uint64_t* words = row(run.row);
    const int first_word = run.first >> 6, last_word = run.last >> 6;
    for (int word = first_word; word <= last_word; ++word)
        words[word] |= bits_between(word == first_word ? run.first & 63 : 0, word == last_word ? run.last & 63 : 63);
}

void PixelBits::clear(const InkRun& run) {
    std::uint64_t* words = row(run.row);
    const int first_word = run.first >> 6, last_word = run.last >> 6;
    for (int word = first_word; word <= last_word; ++word)
        words[word] &= ~bits_between(word == first_word ? run.first & 63 : 0, word == last_word ? run.last & 63 : 63);
}

void PixelBits::mark_flagged(const InkRun& run, const std::uint8_t* flags, bool shared) {
    std::uint64_t* words = row(run.row);
    // Eight flags at a time are gathered into the word that holds their first pixel and the next one, which are
    // added to the map, in one atomic step each when it is shared, as the eights move on to a new word.
    int word = run.first >> 6;
    std::uint64_t bits = 0, next_bits = 0;
    const auto add_to = [&](int place, std::uint64_t added) {
        if (added == 0) return;
        if (shared)
            std::atomic_ref(words[place]).fetch_or(added, std::memory_order_relaxed);
        else
            words[place] |= added;
    };
    const auto add = [&] { add_to(word, bits); };
    for (int x = run.first; x <= run.last; x += 8) {
        const int count = std::min(8, run.last + 1 - x);
        const std::uint64_t eight =
            count == 8 ? eight_bits(flags + (x - run.first)) : some_bits(flags + (x - run.first), count);
        if (x >> 6 != word) {
            add();
            word = x >> 6;
            bits = next_bits;
            next_bits = 0;
        }
        const int place = x & 63;
        bits |= eight << place;
        if (place > 56) next_bits |= eight >> (64 - place);
    }
    add();
    add_to(word + 1, next_bits);
}

void PixelBits::write_flagged(const InkRun& run, const std::uint8_t* flags, bool shared) {
    std::uint64_t* words = row(run.row);
    const int first_word = run.first >> 6, last_word = run.last >> 6;
    for (int word = first_word; word <= last_word; ++word) {
        const std::uint64_t kept =
            ~bits_between(word == first_word ? run.first & 63 : 0, word == last_word ? run.last & 63 : 63);
        if (shared)
            std::atomic_ref(words[word]).fetch_and(kept, std::memory_order_relaxed);
        else
            words[word] &= kept;
    }
    mark_flagged(run, flags, shared);
}

void PixelBits::pack_row(int y, const std::uint8_t* marks) {
    std::uint64_t* words = row(y);
    for (int word = 0; word < words_per_row_; ++word) {
        std::uint64_t bits = 0;
        for (int base = 64 * word, place = 0; place < 64 && base < width_; base += 8, place += 8)
            bits |= (base + 8 <= width_ ? eight_bits(marks + base) : some_bits(marks + base, width_ - base)) << place;
        words[word] = bits;
    }
}

void PixelBits::append_runs(int first, int end, std::vector<InkRun>& runs) const {
    for (int y = first; y < end; ++y)
        runs_of_row(row(y), words_per_row_, width_, y, [&](const InkRun& run) { runs.push_back(run); });
}

template <typename WriteRow>
std::vector<InkRun> PixelBits::counted_runs(int threads, std::size_t more_of_row, WriteRow write_row) const {
    // Counted first, so that the runs take no more memory than they need, and the helpers allocate nothing that their
    // own heaps would keep.
    std::vector<std::size_t> starts(static_cast<std::size_t>(height_) + 1);
    for_each_row_strip(0, height_, threads, [&](int first, int end) {
        for (int y = first; y < end; ++y) starts[y + 1] = runs_in_row(row(y), words_per_row_) + more_of_row;
    });
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    std::vector<InkRun> found(starts.back());
    for_each_row_strip(0, height_, threads, [&](int first, int end) {
        auto out = found.begin() + static_cast<std::ptrdiff_t>(starts[first]);
        for (int y = first; y < end; ++y) out = write_row(y, out);
    });
    return found;
}

std::size_t PixelBits::count_runs(int y) const {
    return runs_in_row(row(y), words_per_row_);
}

std::vector<InkRun> PixelBits::runs(int threads) const {
    return counted_runs(threads, 0, [&](int y, std::vector<InkRun>::iterator out) {
        runs_of_row(row(y), words_per_row_, width_, y, [&](const InkRun& run) { *out++ = run; });
        return out;
    });
}

std::vector<InkRun> PixelBits::clear_runs(int threads) const {
    return counted_runs(threads, 1, [&](int y, std::vector<InkRun>::iterator out) {
        int x = 0;
        runs_of_row(row(y), words_per_row_, width_, y, [&](const InkRun& run) {
            *out++ = {y, x, run.first - 1};
            x = run.last + 1;
        });
        *out++ = {y, x, width_ - 1};
        return out;
    });
}

DibImage PixelBits::to_binary(int dpi) const {
    DibImage binary = DibImage::to_be_written(width_, height_, 1, dpi);
    if (binary.empty()) return binary;
    // The image's leftmost pixel is the highest bit of its byte, and ink is a clear bit. Its rows are whole words of
    // 32 pixels, so the words of 64 cover each of them: the padding is white, from the bits beyond the last pixel,
    // which are clear in the words.
    const std::size_t stride = binary.stride();
    for (int y = 0; y < height_; ++y) {
        const std::uint64_t* words = row(y);
        std::uint8_t* bytes = binary.row(y);
        for (int word = 0; word < words_per_row_; ++word) {
            const std::uint64_t eight_bytes = ~reversed_in_bytes(words[word]);
            const std::size_t at = 8 * static_cast<std::size_t>(word);
            std::memcpy(bytes + at, &eight_bytes, std::min<std::size_t>(8, stride - at));
        }
    }
    return binary;
}

}  // namespace pg::ocr
