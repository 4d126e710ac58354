/*
 * Decides how each line of a region is tied to the next: run on, joined by a space, joined across
 * a hyphen, or ended. The alignment of the whole flow is found first, because a short line means
 * much in justified text and little in centred text. Then a LineBreak weighs each pair of
 * neighbours by size, distance, indent, length and punctuation, and the first test that applies
 * decides. Start and end are measured along the direction of writing, so most tests serve rows and
 * columns alike. One test also writes to the text: a lone small mark may be turned into a full
 * stop.
 */
#include <optional>

#include "ocr/core/character_classes.h"
#include "ocr/core/language_profile.h"
#include "ocr/engine/code_lists.h"
#include "ocr/engine/page/text_flow.h"
#include "ocr/engine/phrase/phrase_text.h"
#include "ocr/lexicon/letter_case.h"

namespace pg::ocr::joining {
namespace {

enum class Alignment { Ragged, Justified, Centred };

int larger_size(const FlowLine& a, const FlowLine& b) {
    return std::max(a.size, b.size);
}

bool similar_in_size(const FlowLine& a, const FlowLine& b) {
    // Across the page, sizes 12 and 10 are similar (120 < 130) but 13 and 10 are not; in columns
    // 14 and 10 still are (140 < 150).
    return 10 * larger_size(a, b) < (a.vertical ? 15 : 13) * std::min(a.size, b.size);
}

// In tenths of a character.
int paragraph_indent(const TextFlow& flow) {
    return flow.vertical ? 7 : is_cjk(flow.language) ? 10 : 12;
}

// Looks for pairs of lines in one paragraph whose ends line up; one clear counterexample refutes
// it.
bool are_justified(const TextFlow& flow) {
    const auto flow_together = [&](int i) {
        if (i + 1 >= flow.count()) return false;
        const FlowLine &a = flow.lines[i], &b = flow.lines[i + 1];
        return similar_in_size(a, b) && flow.is_close(i, larger_size(a, b));
    };
    bool any_aligned = false;
    for (int i = 0; i + 1 < flow.count(); ++i) {
        const FlowLine &a = flow.lines[i], &b = flow.lines[i + 1];
        // A next line that starts further in than an indent probably opens a paragraph, so the end
        // of the line before it proves nothing.
        if (!flow_together(i) || 10 * (b.start - a.start) > paragraph_indent(flow) * b.size) continue;
        // A differing end is forgiven when the next line may be the last of its paragraph: nothing
        // flows on from it, or the line after it ends level with this one again. Ends at 500, 300,
        // 500 pass, while 500, 300, 420 in one flow do not. flow_together(i + 1) also guarantees
        // that line i + 2 exists.
        if (a.lines_up(a.end, b.end))
            any_aligned = true;
        else if (flow_together(i + 1) && !a.lines_up(a.end, flow.lines[i + 2].end))
            return false;
    }
    return any_aligned;
}

// Centred lines change by about the same amount at both ends. With size 20, a line from 100 to 500
// followed by one from 150 to 455 moves in by 50 and 45: symmetric, and stepped because both
// exceed 20. Flush lines are symmetric but not stepped, hence the second count. Of 10 pairs, at
// least 6 must be symmetric and 3 stepped.
bool are_centred(const TextFlow& flow) {
    int symmetric = 0, stepped = 0;
    const int pairs = flow.count() - 1;
    for (int i = 0; i < pairs; ++i) {
        const FlowLine &a = flow.lines[i], &b = flow.lines[i + 1];
        const int inward_at_start = b.start - a.start, inward_at_end = a.end - b.end;
        if (!similar_in_size(a, b) || std::abs(inward_at_start - inward_at_end) > a.size) continue;
        ++symmetric;
        stepped += std::abs(inward_at_start) > a.size && std::abs(inward_at_end) > a.size;
    }
    return 5 * stepped > pairs && 2 * symmetric > pairs;
}

Alignment find_alignment(const TextFlow& flow) {
    if (are_justified(flow)) return Alignment::Justified;
    return !flow.vertical && are_centred(flow) ? Alignment::Centred : Alignment::Ragged;
}

bool starts_with_chinese_number(const FlowLine& line) {
    return is_any_of(line.code(0), u"一二三四五六七八九十") && line.code(1) == u'、';
}

// The break between a line, a, and the next, b.
class LineBreak {
public:
    LineBreak(const TextFlow& flow, Alignment alignment, int i) : flow_(flow), alignment_(alignment), i_(i) {}

    // The order of the tests carries meaning. Size comes before distance, and a split word comes
    // before the tests of length and indent, which would otherwise end a paragraph in the middle
    // of the word.
    LineEnd between_lines() const {
        if (stand_side_by_side(a_.box(), b_.box())) return LineEnd::Space;
        if (!similar_in_size(a_, b_) && !sizes_differ_by_script()) {
            if (b_.size > a_.size) return LineEnd::Paragraph;
            // Here the next line is the smaller one, since a larger one has returned above; so a
            // full-sized "O" is not turned into a full stop.
            if (is_cjk(flow_.language) && take_as_full_stop()) return LineEnd::RunsOn;
            if (!ends_in_the_size_of_the_next()) return LineEnd::Paragraph;
        }
        if (flow_.is_far(i_, size_)) return LineEnd::Paragraph;
        if (splits_a_word()) return LineEnd::Hyphenated;
        // In centred text of other languages, lines that are short or set in on both sides are
        // normal and say nothing about paragraphs.
        if (alignment_ != Alignment::Centred || is_cjk(flow_.language)) {
            if (is_set_in_from_both_sides()) return LineEnd::Paragraph;
            if (stops_short()) return LineEnd::ShortLine;
        }
        if (next_is_indented() && !is_hanging_indent()) return LineEnd::Paragraph;
        return ends_a_sentence_or_item() ? LineEnd::Paragraph : joint();
    }

    // Columns are never hyphenated, and get a space only between pieces in one column that lie
    // more than two characters apart.
    LineEnd between_columns() const {
        if (stand_side_by_side(column_as_line(a_.box()), column_as_line(b_.box())))
            return b_.start - a_.end > 2 * size_ ? LineEnd::Space : LineEnd::RunsOn;
        const bool closing_marks = b_.count() == 2 && b_.code(0) == u'。' && b_.code(1) == u'﹂';
        // Comes before the test of similar sizes, which a column holding just a small closing mark
        // would fail. The comparison of sizes stands first because take_as_full_stop() changes the
        // text when it succeeds.
        if (b_.size < a_.size && (closing_marks || take_as_full_stop())) return LineEnd::RunsOn;
        if (!similar_in_size(a_, b_) || flow_.is_far(i_, size_) || is_set_in_from_both_sides())
            return LineEnd::Paragraph;
        if (stops_short()) return LineEnd::ShortLine;
        if (next_is_indented() && !is_hanging_column()) return LineEnd::Paragraph;
        return ends_a_sentence_or_item() ? LineEnd::Paragraph : LineEnd::RunsOn;
    }

private:
    // Latin letters are smaller than ideographs of the same type size.
    bool sizes_differ_by_script() const {
        // An ideographic line of 30 over a Latin one of 16 counts as the same type size (3000 <
        // 3120). If the Latin line is mostly capitals, which stand taller, the limit drops and the
        // pair differs (3000 > 2496).
        const FlowLine &larger = a_.size > b_.size ? a_ : b_, &smaller = a_.size > b_.size ? b_ : a_;
        return larger.has_cjk && smaller.has_latin && !smaller.has_cjk &&
               100 * larger.size < (smaller.mostly_capitals ? 156 : 195) * smaller.size;
    }

    // A full stop alone on its line is too small to be read as one; this mends it.
    bool take_as_full_stop() const {
        // Though const, this writes through to the page's own line, so callers put it last in
        // their conditions. It needs a character with at least one candidate.
        if (b_.count() != 1 || !is_any_of(b_.code(0), u"Oo。")) return false;
        b_.source->chars.front().candidates.front() = u'。';
        return true;
    }

    // Catches a line of mixed sizes, such as a large opening followed by text in the size of the
    // next line. With sizes 40 and 20, a last letter 25 high is nearer to 20, and the text goes
    // on. Symbols are passed over because their height tells little; a line of symbols alone gives
    // false.
    bool ends_in_the_size_of_the_next() const {
        for (int i = a_.count() - 1; i >= 0; --i) {
            if (is_symbol(a_.code(i), flow_.language)) continue;
            const int height = a_.source->chars[i].box.height();
            return std::abs(height - b_.size) < std::abs(height - a_.size);
        }
        return false;
    }

    bool is_set_in_from_both_sides() const { return a_.start - b_.start > 5 * a_.size && shortfall_ > 5 * a_.size; }

    // With size 20, a line of 600 before one of 1000 that starts level with it is much shorter:
    // under 70 per cent, and 400 short. CJK text fills its lines, so there a gap of over one and a
    // half characters is enough. If the line above ends at the same place, that is taken for the
    // margin, and the next line merely sticks out.
    bool stops_short() const {
        const bool much_shorter =
            10 * a_.length() < 7 * b_.length() && 10 * shortfall_ > 3 * b_.length() && shortfall_ > 5 * a_.size;
        const bool leaves_room = is_cjk(flow_.language) && 10 * shortfall_ > 15 * a_.size;
        const bool flush_with_previous = i_ > 0 && a_.lines_up(a_.end, flow_.lines[i_ - 1].end);
        return (much_shorter || leaves_room) && !flush_with_previous;
    }

    bool next_is_indented() const { return 10 * (b_.start - a_.start) >= paragraph_indent(flow_) * b_.size; }
    bool next_starts_under(int index) const { return index < a_.count() && a_.lines_up(a_.start_of(index), b_.start); }
    bool reaches_the_margin() const { return 10 * (flow_.furthest_end - a_.end) < 15 * a_.size; }

    // The next two lines share their indent and go on with the text.
    bool indent_continues() const {
        if (i_ + 2 >= flow_.count()) return false;
        const FlowLine& c = flow_.lines[i_ + 2];
        // The colon is excluded because an indented block after it is a new item. The third line
        // may end well before the second, but not reach beyond it by over a fifth of its own
        // length.
        return b_.lines_up(b_.start, c.start) && 5 * std::abs(shortfall_) < b_.length() && a_.last_code() != u':' &&
               !flow_.is_far(i_ + 1, size_) && 5 * (c.end - b_.end) <= c.length();
    }

    bool is_hanging_indent() const {
        // The next line must start under the character that follows the bullet or the number with
        // its point, not merely be indented.
        const bool after_bullet = a_.code(0) == u'.' && next_starts_under(1);
        const bool after_number = is_digit(a_.code(0)) && a_.code(1) == u'.' && next_starts_under(2);
        // A line of 1000 that reaches the margin, followed by one indented by 100 that ends 450
        // earlier, is an item with its short last line hung below it (4500 > 4000).
        const bool short_last_line = 5 * (b_.start - a_.start) < a_.length() && -10 * shortfall_ > 4 * a_.length();
        return after_bullet || after_number || indent_continues() || (short_last_line && reaches_the_margin());
    }

    bool is_hanging_column() const {
        const bool after_number = starts_with_chinese_number(a_) && next_starts_under(2);
        const bool short_last_column = 5 * (b_.start - a_.start) < a_.length() && -5 * shortfall_ > a_.length();
        return after_number || indent_continues() || (short_last_column && reaches_the_margin());
    }

    bool ends_a_sentence_or_item() const {
        const bool could_hold_more = shortfall_ > 2 * a_.size;
        // Room for more than two further characters ends the paragraph after these marks, and in
        // justified text after any character.
        if (could_hold_more && (is_any_of(a_.last_code(), u"。:") || alignment_ == Alignment::Justified)) return true;
        if (flow_.vertical) return starts_with_chinese_number(a_) && starts_with_chinese_number(b_);
        if (!is_cjk(flow_.language) && a_.last_code() == u'.' && 10 * shortfall_ > 3 * b_.length()) return true;
        // "1." followed by "2." separates two items even when the first fills its line. The
        // conditions together admit just the digits 1 to 8 on the first line.
        return a_.code(0) > u'0' && is_digit(b_.code(0)) && b_.code(0) == a_.code(0) + 1 && a_.code(1) == u'.' &&
               b_.code(1) == u'.';
    }

    bool ends_in_a_hyphen_after_a_letter() const {
        return a_.count() >= 2 && a_.last_code() == u'-' && is_word_letter(a_.code(a_.count() - 2), flow_.language);
    }

    // A word that a hyphen broke at the end of the line goes on in small letters on the next, however short the line
    // or indented the next: no paragraph ends in a hyphen after a letter.
    bool splits_a_word() const {
        // A capital after the hyphen is not decided here. It goes through the remaining tests, and
        // joint() still removes the hyphen if none of them ends the paragraph.
        if (!ends_in_a_hyphen_after_a_letter() || !is_word_letter(b_.code(0), flow_.language)) return false;
        return LetterCase::of_engine(flow_.language).is_lower(from_unicode(b_.code(0), code_page_of(flow_.language)));
    }

    LineEnd joint() const {
        const auto is_letter = [&](char16_t code) { return is_word_letter(code, flow_.language); };
        if (ends_in_a_hyphen_after_a_letter() && is_letter(b_.code(0))) return LineEnd::Hyphenated;
        const bool writes_spaces = profile_of(flow_.language).spaces_between_lines;
        // A language without spaces between lines still gets one where a letter meets a letter, so
        // that two words do not fuse.
        return writes_spaces || (is_letter(a_.last_code()) && is_letter(b_.code(0))) ? LineEnd::Space : LineEnd::RunsOn;
    }

    const TextFlow& flow_;
    const Alignment alignment_;
    const int i_;
    // Members are initialised in the order of their declaration: the lines need flow_ and i_, and
    // the two measures need the lines. Line i + 1 must exist.
    const FlowLine& a_ = flow_.lines[i_];
    const FlowLine& b_ = flow_.lines[i_ + 1];
    const int size_ = larger_size(a_, b_);
    const int shortfall_ = b_.end - a_.end;  // how much further the next line reaches
};

}  // namespace

void mark_line_ends(TextFlow& flow) {
    const Alignment alignment = find_alignment(flow);
    for (int i = 0; i + 1 < flow.count(); ++i) {
        const LineBreak line_break(flow, alignment, i);
        flow.lines[i].mark = flow.vertical ? line_break.between_columns() : line_break.between_lines();
    }
    // The last line has no next to compare with. mark_lists_and_tables also relies on this mark to
    // stop at the end of the flow.
    flow.lines.back().mark = LineEnd::Paragraph;
}

}  // namespace pg::ocr::joining
