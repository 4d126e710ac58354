/*
 * Builds requests from a language alone by wrapping it in a ModeMask and decoding that.
 */
#include "ocr/core/requests.h"

#include "ocr/core/mode_mask.h"

namespace pg::ocr {

RecogParams reading_of(Language language, bool mixed_pass) {
    return decode_mode(ModeMask(language, mixed_pass ? ModeMask::kMixedPass : 0));
}

PointRequest PointRequest::of(Language language) {
    return point_request(ModeMask(language));
}

PageRequest PageRequest::of(Language language, bool mixed_pass) {
    // Only the reading is set; join_lines keeps its default, false.
    return {.reading = reading_of(language, mixed_pass)};
}

BandRequest BandRequest::of(Language language) {
    return band_request(ModeMask(language));
}

}  // namespace pg::ocr
