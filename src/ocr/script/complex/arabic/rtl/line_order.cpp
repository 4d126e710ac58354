/*
 * Puts a line's characters in another order by relinking their nodes, and swaps bracket codes in
 * place. Whole lines and single runs are turned round by the same routine. Runs of Latin text and
 * numbers are found in one walk from the last node to the first, which holds at most one open run
 * and turns it once something closes it.
 */
#include "ocr/script/complex/arabic/rtl/line_order.h"

#include <utility>

#include "ocr/script/complex/arabic/letters.h"
#include "ocr/script/glyph/glyph_class.h"

namespace pg::ocr::script::arabic {
namespace {

// Reverses the stretch from `head` to `tail`.
void RtlReverseRun(LayoutNode& line, LayoutNode* head, LayoutNode* tail) {
    LayoutNode* const before = head->prev;
    LayoutNode* const after = tail->next;
    // The links of a node are swapped before the step, so `prev` leads to what was the next node.
    for (LayoutNode* node = head; node != after; node = node->prev) std::swap(node->prev, node->next);
    tail->prev = before;
    head->next = after;
    (before ? before->next : line.firstChild) = tail;
    if (after) after->prev = head;
}

bool is_in(const LayoutNode* node, Forms range) {
    return node && range.contains(node->code());
}

bool is_sign(char16_t code) {
    return (code > u' ' && code <= u'~' && !is_latin_letter(code) && !kAsciiDigits.contains(code)) || code == kComma ||
           code == kPercent;
}

bool is_unit_sign(char16_t code) {
    return is_one_of(code, u"#$%") || code == kPercent;
}

// Walks a line from its last node to its first.
class RunFinder {
public:
    explicit RunFinder(LayoutNode& line) : line_(line) {}

    void reverse_runs() {
        // Only runs that the walk has already passed are turned, so the current node's `prev`
        // still leads on to untouched nodes.
        for (LayoutNode* node = last_child(line_); node; node = node->prev) visit(*node);
        close();
    }

private:
    enum class LastLetter { None, Latin, Other };

    void visit(LayoutNode& node) {
        const char16_t code = node.code();
        if (code == u' ') {
            // After a Latin letter a run may go on across spaces, while a number by itself ends at
            // one. The space moves with the run only if a later character extends the run past it.
            if (last_letter_ != LastLetter::Latin || (length_ >= 2 && is_in(node.prev, kIndicDigits))) close();
        } else if (is_latin_letter(code)) {
            extend(node);
            last_letter_ = LastLetter::Latin;
        } else if (kAsciiDigits.contains(code) || kIndicDigits.contains(code)) {
            extend(node);
        } else if (is_sign(code)) {
            if (length_ > 0)
                visit_sign_in_run(node);
            else if (last_letter_ == LastLetter::None && is_unit_sign(code) && is_in(node.prev, kAsciiDigits))
                extend(node);
        } else if (code > u' ') {
            close();
            last_letter_ = LastLetter::Other;
        }
    }

    void visit_sign_in_run(LayoutNode& sign) {
        const LayoutNode* ahead = sign.prev;
        const LayoutNode* behind = sign.next;
        if (ahead && is_latin_letter(ahead->code()) && behind->code() < u'\u0600') {
            ++length_;
            return;
        }
        // The run stays open without taking the sign in; a later character that extends it takes
        // the sign along.
        if (last_letter_ == LastLetter::Latin) return;

        const char16_t code = sign.code();
        const auto is_between = [&](Forms digits) { return is_in(ahead, digits) && is_in(behind, digits); };
        const bool before_any_letter = last_letter_ == LastLetter::None;
        const bool is_separator = is_one_of(code, u",./:") || code == kComma;
        if (is_separator || (before_any_letter && is_one_of(code, u"+-"))) {
            // In 1 2 . 5 the walk opens a run at 5, counts the point because digits stand on both
            // sides, and ends with 1 as the head, so the turned run is 5 . 2 1.
            if (is_between(kAsciiDigits) || (is_separator && is_between(kIndicDigits)))
                ++length_;
            else if (ahead)
                close();
        } else if (before_any_letter && is_unit_sign(code) && is_in(behind, kAsciiDigits)) {
            extend(sign);
        } else {
            close();
        }
    }

    void extend(LayoutNode& node) {
        if (length_++ == 0) tail_ = &node;
        head_ = &node;
    }

    void close() {
        // `head_` and `tail_` may stay as they are, since `extend` sets both when the length is 0.
        if (std::exchange(length_, 0) >= 2) RtlReverseRun(line_, head_, tail_);
    }

    LayoutNode& line_;
    LastLetter last_letter_ = LastLetter::None;
    int length_ = 0;  // of the open run
    LayoutNode* head_ = nullptr;
    LayoutNode* tail_ = nullptr;
};

}  // namespace

void RtlReverseChars(LayoutNode& line) {
    if (line.firstChild) RtlReverseRun(line, line.firstChild, last_child(line));
}

void RtlMirrorBrackets(LayoutNode& line) {
    for (LayoutNode& character : children(line)) character.codes[0] = mirrored(character.code());
}

void RtlRestoreLtrRuns(LayoutNode& line) {
    RunFinder(line).reverse_runs();
}

}  // namespace pg::ocr::script::arabic
