#include "ocr/core/mode_mask.h"

namespace pg::ocr {
namespace {

int cjk_recogniser_word(ModeMask mode) {
    using namespace recogniser_word;
    const int own_set = mode.language() == Language::ChineseSimplified ? kSimplified : kTraditional;
    int word = 0;
    if (mode.has(ModeMask::kOwnClassifier)) word |= own_set;
    if (mode.recogniser_options() & 1) word |= kLetters;
    if (mode.recogniser_options() & 2) word |= kDigits;
    if (word == 0) word = own_set | kLetters | kDigits;
    if (is_cjk(mode.language()) && mode.has(ModeMask::kMixedPass)) word |= kMixedPass;
    return word;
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
        const bool simplified =
            (params.language == Language::ChineseSimplified) != mode.has(ModeMask::kOtherChineseSet);
        params.outputCodeSet = simplified ? OutputCodeSet::Simplified : OutputCodeSet::Traditional;
    }
    if (profile_of(params.language).cjk_options)
        params.recogniserWord = cjk_recogniser_word(mode);
    else
        params.recogniserWord =
            mode.recogniser_options() != 0 ? mode.recogniser_options() : recogniser_word::kAllAlphabetic;
    return params;
}

}  // namespace pg::ocr
