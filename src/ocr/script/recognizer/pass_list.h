#pragma once

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <string_view>

#include "ocr/script/classify/script_profile.h"

// The alphabetic scripts read their lines by one base list of passes, each with a few edits of its own. The lists
// are worked out while the program compiles: an edit that names a pass the list does not hold, or a list that
// outgrows its room, stops the compilation.
namespace pg::ocr::script {

inline constexpr std::size_t kMostPasses = 40;
inline constexpr std::size_t kMostPassesAnEditAdds = 10;

// One change to a list of passes, at the pass named `anchor` in the list as the edits before it left it.
struct PassEdit {
    enum class Kind {
        InsertAfter,  // after the last pass of that name, its repeats included
        Replace,      // the one pass of that name
        Drop,         // every pass of that name
    };
    Kind kind = Kind::InsertAfter;
    std::string_view anchor;
    std::array<LinePass, kMostPassesAnEditAdds> passes{};
};

constexpr PassEdit insert_after(std::string_view anchor, std::initializer_list<LinePass> passes) {
    PassEdit edit{.kind = PassEdit::Kind::InsertAfter, .anchor = anchor};
    if (passes.size() > edit.passes.size()) throw "an edit adds too many passes";
    std::ranges::copy(passes, edit.passes.begin());
    return edit;
}

constexpr PassEdit replace(std::string_view anchor, std::initializer_list<LinePass> passes) {
    PassEdit edit = insert_after(anchor, passes);
    edit.kind = PassEdit::Kind::Replace;
    return edit;
}

constexpr PassEdit drop(std::string_view anchor) {
    return {.kind = PassEdit::Kind::Drop, .anchor = anchor};
}

// Passes in the order in which they run, held by value so that a list can be a constant.
class PassList {
public:
    template <std::size_t N>
    constexpr explicit PassList(const LinePass (&passes)[N]) {
        for (const LinePass& pass : passes) insert(size_, pass);
    }

    constexpr std::span<const LinePass> passes() const { return {passes_.data(), size_}; }

    // This list with the edits made in their order.
    constexpr PassList edited(std::span<const PassEdit> edits) const {
        PassList list = *this;
        for (const PassEdit& edit : edits) list.apply(edit);
        return list;
    }

private:
    constexpr void insert(std::size_t place, const LinePass& pass) {
        if (size_ == passes_.size()) throw "a pass list outgrows its room";
        for (std::size_t i = size_; i > place; --i) passes_[i] = passes_[i - 1];
        passes_[place] = pass;
        ++size_;
    }

    constexpr void erase(std::size_t place) {
        for (std::size_t i = place; i + 1 < size_; ++i) passes_[i] = passes_[i + 1];
        --size_;
    }

    constexpr std::size_t count(std::string_view name) const {
        std::size_t found = 0;
        for (std::size_t i = 0; i < size_; ++i) found += passes_[i].name() == name;
        return found;
    }

    constexpr void insert_passes(std::size_t place, const PassEdit& edit) {
        for (const LinePass& pass : edit.passes)
            if (!pass.is_empty()) insert(place++, pass);
    }

    constexpr void apply(const PassEdit& edit) {
        const std::size_t found = count(edit.anchor);
        if (found == 0) throw "an edit names a pass that the list does not hold";
        switch (edit.kind) {
            case PassEdit::Kind::InsertAfter: {
                std::size_t last = size_;
                while (passes_[--last].name() != edit.anchor) {
                }
                insert_passes(last + 1, edit);
                break;
            }
            case PassEdit::Kind::Replace: {
                if (found > 1) throw "a replacement names a pass that runs more than once";
                std::size_t place = 0;
                while (passes_[place].name() != edit.anchor) ++place;
                erase(place);
                insert_passes(place, edit);
                break;
            }
            case PassEdit::Kind::Drop:
                for (std::size_t place = size_; place-- > 0;)
                    if (passes_[place].name() == edit.anchor) erase(place);
                break;
        }
    }

    std::array<LinePass, kMostPasses> passes_{};
    std::size_t size_ = 0;
};

}  // namespace pg::ocr::script
