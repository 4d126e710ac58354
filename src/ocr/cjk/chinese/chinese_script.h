#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "ocr/cjk/classifier/code_lists.h"
#include "ocr/cjk/line/code_kinds.h"

namespace pg::ocr::cjk {

// One character in both code sets: `u'一'`, or `{u'問', u'问'}` where the simplified form differs.
struct Hanzi {
    consteval Hanzi(char16_t character) : Hanzi(character, character) {}
    consteval Hanzi(char16_t traditional_form, char16_t simplified_form)
        : traditional(big5(traditional_form)), simplified(gb(simplified_form)) {}

    Code traditional;
    Code simplified;
};

// A short list in both code sets: `u"一二三"`, or `{u"號樓", u"号楼"}` where the lists differ.
class HanziList {
public:
    template <std::size_t N>
    consteval HanziList(const char16_t (&text)[N]) : HanziList(text, text) {}

    template <std::size_t N, std::size_t M>
    consteval HanziList(const char16_t (&traditional)[N], const char16_t (&simplified)[M])
        : traditional_count_(N - 1), simplified_count_(M - 1) {
        for (std::size_t i = 0; i + 1 < N; ++i) traditional_[i] = big5(traditional[i]);
        for (std::size_t i = 0; i + 1 < M; ++i) simplified_[i] = gb(simplified[i]);
    }

    std::span<const Code> codes(bool simplified) const {
        return simplified ? std::span(simplified_).first(simplified_count_)
                          : std::span(traditional_).first(traditional_count_);
    }

private:
    static constexpr std::size_t kCapacity = 20;

    std::array<Code, kCapacity> traditional_{};
    std::array<Code, kCapacity> simplified_{};
    std::size_t traditional_count_;
    std::size_t simplified_count_;
};

// The code set of a line, so that one rule can serve both.
struct ChineseScript {
    bool simplified = false;

    Code code(Hanzi character) const { return simplified ? character.simplified : character.traditional; }
    bool is(Code code, const HanziList& list) const { return contains(list.codes(simplified), code); }
};

// The simplified model has ︵ under the code of ⌒.
inline constexpr Hanzi kVerticalOpener{u'︵', u'⌒'};

}  // namespace pg::ocr::cjk
