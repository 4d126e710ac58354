/*
 * Finds the rectangle of ink in a 1-bit picture, and runs a binarisation ahead of need that can be
 * abandoned from another thread. An EarlyRegion is built with guessed options, binarised, and then
 * either taken, if the guess matches, or dropped. Dropping touches just the atomic flag and the
 * cancel token, never the image, which is left to the thread that binarises.
 */
#include "ocr/engine/page/early_region.h"

#include <algorithm>
#include <bit>

#include "ocr/engine/engine_loader.h"

namespace pg::ocr {

// Works a row at a time, looking at whole bytes from both ends. The edges of the box are
// inclusive, so a single pixel gives left == right and top == bottom.
std::optional<LineBox> ink_box(const DibImage& binary) {
    if (binary.bit_count() != 1 || binary.empty()) return std::nullopt;
    const int width = binary.width();
    const int bytes = (width + 7) / 8;
    // Ink is a 0 bit; the bits of the last byte beyond the width are not pixels.
    const int pixels_in_last = width - 8 * (bytes - 1);
    // For a width of 10 there are 2 bytes and 2 pixels in the last, which gives the mask 0xC0.
    const auto last_mask = static_cast<std::uint8_t>(0xFF << (8 - pixels_in_last));
    std::optional<LineBox> box;
    for (int top = 0; top < binary.height(); ++top) {
        const std::uint8_t* row = binary.row_from_top(top);
        const auto ink_in = [&](int byte) {
            // Inverted, so that ink becomes 1. The cast back to 8 bits matters, because ~ works on
            // int and the zero counts below must be those of one byte.
            return static_cast<std::uint8_t>(~row[byte] & (byte + 1 == bytes ? last_mask : 0xFF));
        };
        int first = 0;
        while (first < bytes && ink_in(first) == 0) ++first;
        if (first == bytes) continue;
        // Needs no bound: the row is known to have ink, so the loop stops at `first` at the
        // latest.
        int last = bytes - 1;
        while (ink_in(last) == 0) --last;
        // The highest bit is the leftmost pixel. Ink bits 0x30 in byte 2 give left = 16 + 2 = 18
        // and right = 16 + 7 - 4 = 19.
        const int left = 8 * first + std::countl_zero(ink_in(first));
        const int right = 8 * last + 7 - std::countr_zero(ink_in(last));
        if (!box) {
            box = LineBox{left, top, right, top};
        } else {
            box->left = std::min(box->left, left);
            box->right = std::max(box->right, right);
            box->bottom = top;
        }
    }
    return box;
}

namespace {

BinarizeOptions stopped_by(BinarizeOptions options, CancelToken* token) {
    options.cancel = token;
    return options;
}

}  // namespace

// The options keep the address of this object's own token, so the object has to stay where it is;
// its atomic member already rules out copying and moving. stop_ is constructed after options_, and
// here its address is merely stored.
EarlyRegion::EarlyRegion(const DibImage& picture, const BinarizeOptions& options)
    : picture_(picture), options_(stopped_by(options, &stop_)) {}

void EarlyRegion::binarize() {
    if (!dropped_) image_ = RequestImage::binarize(picture_, options_);
}

// A new option that changes the image has to be compared here too, or an image made with another
// value would be taken as matching.
bool EarlyRegion::guessed(const BinarizeOptions& options) const {
    return options.clip == options_.clip && options.interpolate == options_.interpolate &&
           options.copy_black_and_white == options_.copy_black_and_white &&
           options.keeps_round_dots == options_.keeps_round_dots && options.band_mode == options_.band_mode &&
           options.rescue_long_components == options_.rescue_long_components && options.threads == options_.threads;
}

// Call it only while holds() is true, since image_ is dereferenced unchecked. The reset makes
// holds() false afterwards, so a moved-from result cannot be taken again.
Result<RequestImage> EarlyRegion::take(CancelToken* cancel) {
    Result<RequestImage> image = std::move(*image_);
    image_.reset();
    // The binarisation watched stop_, not the request's token, so the request's own cancellation
    // is looked at here.
    if (OcrTestCancel(cancel)) return engine_failure(EngineError::Cancelled);
    return image;
}

// The flag keeps a binarisation from starting; the token stops one that is already running.
// Whatever that one leaves in image_, holds() stays false.
void EarlyRegion::drop() {
    dropped_ = true;
    stop_.cancel();
}

}  // namespace pg::ocr
