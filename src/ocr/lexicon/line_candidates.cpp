/*
 * Edits the candidate codes of recognised characters and reads a line out as bytes. The first
 * candidate is what a character reads as, so moving a code to position 0 or merging two nodes
 * changes what lineText returns.
 */
#include "ocr/lexicon/line_candidates.h"

#include <algorithm>
#include <optional>

#include "ocr/lexicon/letter_case.h"

namespace pg::ocr {
namespace {

bool could_be(const LayoutNode& node, Code code) {
    constexpr int kLikelyCandidates = 5;
    const auto end = node.codes.begin() + std::min(node.count, kLikelyCandidates);
    return std::find(node.codes.begin(), end, code) != end;
}

std::optional<Code> letter_made_of(const LayoutNode& left, const LayoutNode& right) {
    if (could_be(left, u'v') && could_be(right, u'v')) return u'w';
    if (could_be(left, u'r') && could_be(right, u'n')) return u'm';
    return std::nullopt;
}

}  // namespace

void setCandidateCode(LayoutNode& node, Code code, int position) {
    const auto first = node.codes.begin();
    // A swap, not a shift: moving c to the front of a b c gives c b a. Positions past the end mean
    // the last candidate.
    if (const auto found = std::find(first, first + node.count, code); found != first + node.count) {
        std::iter_swap(found, first + std::min(position, node.count - 1));
        return;
    }
    // The count grows first to make room for the shift: x at position 1 of a b c gives a x b c. In
    // a full list the shift overwrites the last code.
    node.count = std::min(node.count + 1, kMaxCandidates);
    const auto place = first + std::min(position, node.count - 1);
    std::shift_right(place, first + node.count, 1);
    *place = code;
    node.scriptPass = true;
}

void mergeLetterPairs(NodePool& pool, LayoutNode& line, int pass_option, bool vertical) {
    if (pass_option != 0 || vertical) return;
    for (LayoutNode& node : children(line)) {
        LayoutNode* left = node.prev;
        if (!left || left->box.right != node.box.left) continue;
        if (const auto letter = letter_made_of(*left, node)) {
            node.box = united(left->box, node.box);
            node.codes[0] = *letter;
            // With w as its only candidate the node cannot pair again, so three touching v become
            // w and v.
            node.count = 1;
            // The left node goes and the current one stays, since the loop continues from it.
            pool.freeChar(left);
        }
    }
}

std::string lineText(const LayoutNode& line) {
    const LetterCase& western = LetterCase::of_engine(Language::French);
    std::string text;
    for (const LayoutNode& node : children(line)) {
        text += static_cast<char>(western.to_lower(static_cast<Code>(lead_byte(node.code()))));
    }
    return text;
}

}  // namespace pg::ocr
