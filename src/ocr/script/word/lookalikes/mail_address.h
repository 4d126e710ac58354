#pragma once

#include "ocr/script/word/text_runs.h"

namespace pg::ocr::script {

// The at sign of a line and the full stop after it. An e-mail address is Latin, whatever its words look like.
class MailAddress {
public:
    explicit MailAddress(const GlyphLine& line) {
        bool after_at_sign = false;
        int index = 0;
        for (const GlyphNode& node : line) {
            if (node.reads(u'@') && node.prev) {
                at_sign_ = {&node, index};
                after_at_sign = true;
            }
            if (node.blank) after_at_sign = false;
            if (after_at_sign && node.reads(u'.') && !stop_.node) stop_ = {&node, index};
            ++index;
        }
    }

    bool exists() const { return stop_.node != nullptr; }

    // Whether the word is the name, the domain or its ending, in an address of believable length.
    bool includes(const TextRun& word) const {
        if (!exists() || stop_.index - at_sign_.index >= kLongestDomain) return false;
        return word.ender == at_sign_.node || word.ender == stop_.node || word.glyphs.front()->prev == stop_.node;
    }

private:
    static constexpr int kLongestDomain = 16;

    struct Mark {
        const GlyphNode* node = nullptr;
        int index = 0;
    };
    Mark at_sign_;
    Mark stop_;
};

}  // namespace pg::ocr::script
