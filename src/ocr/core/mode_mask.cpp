/*
 * Turns the packed mode word into typed requests. `decode_mode` does the shared part, picking one
 * of two readings of the recogniser options by the language's profile, and the entry functions add
 * the fields their request needs. A band request differs: its word is first rebuilt by
 * `band_mode_of`, then decoded the same way.
 */
#include "ocr/core/mode_mask.h"

#include "ocr/core/language_profile.h"

namespace pg::ocr {
namespace {

RecogniserWord cjk_recogniser_word(ModeMask mode) {
    RecogniserWord word{.ideographs = mode.has(ModeMask::kOwnClassifier),
                        .letters = (mode.recogniser_options() & 1) != 0,
                        .digits = (mode.recogniser_options() & 2) != 0};
    // Nothing selected means everything allowed. The mixed pass is set afterwards, so it neither
    // prevents this fallback nor is wiped by it.
    if (word == RecogniserWord{}) word = {.ideographs = true, .letters = true, .digits = true};
    word.mixed_pass = is_cjk(mode.language()) && mode.has(ModeMask::kMixedPass);
    return word;
}

// Here bit 4 of the options allows signs; the CJK reading above ignores that bit.
RecogniserWord alphabetic_recogniser_word(ModeMask mode) {
    const int options = mode.recogniser_options();
    if (options == 0) return RecogniserWord::all_alphabetic();
    return {.letters = (options & 1) != 0, .digits = (options & 2) != 0, .signs = (options & 4) != 0};
}

// The region pipeline's own mode: horizontal, with the options that its language takes.
ModeMask band_mode_of(ModeMask request) {
    // Builds a fresh word instead of editing the request, so the direction, pass option, band mode
    // and line joining asked for are dropped.
    const Language language = request.language();
    const auto passed_on = [&](std::uint32_t flag, bool applies) { return applies && request.has(flag) ? flag : 0; };
    // Zero becomes 7, that is letters, digits and signs. The result is odd, so the mixed pass
    // below is switched on too; options of 2, digits alone, leave it off.
    const int options = request.recogniser_options() == 0 ? 7 : request.recogniser_options();

    std::uint32_t flags = ModeMask::kHorizontal | ModeMask::of_recogniser_options(options);
    if (is_cjk(language)) flags |= ModeMask::kOwnClassifier;
    if (options % 2 == 1) flags |= ModeMask::kMixedPass;
    flags |= passed_on(ModeMask::kOtherChineseSet, is_chinese(language));
    flags |= passed_on(ModeMask::kJapaneseMark, profile_of(language).takes_japanese_mark);
    flags |= passed_on(ModeMask::kHanCharacters, profile_of(language).takes_han_characters);
    return {language, flags};
}

BandMode band_mode_of_word(ModeMask mode) {
    return static_cast<BandMode>(mode.band_mode());
}

}  // namespace

RecogParams decode_mode(ModeMask mode) {
    RecogParams params{
        .language = mode.language(),
        .vertical = mode.has(ModeMask::kVertical),
        .passOption = mode.pass_option(),
        .japaneseMark = mode.has(ModeMask::kJapaneseMark),
        .hanFlag = mode.has(ModeMask::kHanCharacters),
    };
    if (is_chinese(params.language)) {
        // The flag swaps the set: Simplified without it and Traditional with it both give
        // simplified output. Other languages keep the default of `outputCodeSet`.
        const bool simplified =
            (params.language == Language::ChineseSimplified) != mode.has(ModeMask::kOtherChineseSet);
        params.outputCodeSet = simplified ? OutputCodeSet::Simplified : OutputCodeSet::Traditional;
    }
    params.recogniserWord =
        profile_of(params.language).cjk_options ? cjk_recogniser_word(mode) : alphabetic_recogniser_word(mode);
    return params;
}

PointRequest point_request(ModeMask mode) {
    return {.reading = decode_mode(mode),
            .direction = mode.direction(),
            .band_mode = band_mode_of_word(mode),
            .turn_clockwise = mode.has(ModeMask::kTurnClockwise)};
}

SpanRequest span_request(ModeMask mode) {
    return {.reading = decode_mode(mode), .direction = mode.direction(), .band_mode = band_mode_of_word(mode)};
}

PageRequest page_request(ModeMask mode) {
    return {.reading = decode_mode(mode), .join_lines = mode.has(ModeMask::kJoinLines)};
}

BandRequest band_request(ModeMask mode) {
    return {.reading = decode_mode(band_mode_of(mode))};
}

}  // namespace pg::ocr
