/*
 * Revises the line ends already marked, so that lists, verse and tables keep their lines instead
 * of being run together as prose. The flow is cut into groups at paragraph ends, and a group of
 * three lines or more that looks listed or tabular has its inner lines ended as well. It needs the
 * marks of mark_line_ends, including the Paragraph on the last line.
 */
#include "ocr/core/character_classes.h"
#include "ocr/engine/page/text_flow.h"
#include "ocr/engine/phrase/phrase_text.h"

namespace pg::ocr::joining {
namespace {

using Group = std::span<FlowLine>;

// Lines that start together and end anywhere are a list; so are lines that alternate between two scripts.
bool is_list(Group group, Language language) {
    const FlowLine& last = group.back();
    const int pairs = static_cast<int>(group.size()) - 1;
    int start_aligned = 0, end_aligned = 0, uneven = 0, into_latin = 0, out_of_latin = 0;
    int telling_pairs = pairs;  // a short last line says nothing
    for (int i = 0; i < pairs; ++i) {
        const FlowLine &a = group[i], &b = group[i + 1];
        start_aligned += last.lines_up(a.start, b.start);
        if (last.lines_up(a.end, b.end))
            ++end_aligned;
        else if (a.end > b.end && i == pairs - 1)
            --telling_pairs;
        else
            ++uneven;

        const auto is_native = [&](char16_t code) { return !is_latin_letter(code) && !is_symbol(code, language); };
        into_latin += is_native(a.last_code()) && is_latin_letter(b.code(0));
        out_of_latin += is_latin_letter(a.last_code()) && is_native(b.code(0));
    }

    // At least three changes of script, and in at least 60 per cent of the pairs: 3 of 5 are
    // enough, 3 of 6 are not.
    const auto is_frequent = [&](int boundaries) { return boundaries >= 3 && 10 * boundaries >= 6 * pairs; };
    const bool alternates = !last.vertical && (is_frequent(into_latin) || is_frequent(out_of_latin));
    // Without a common start, a group is a list only if the ends line up instead and the scripts
    // alternate.
    if (10 * start_aligned < 9 * pairs) return 10 * end_aligned >= 9 * pairs && alternates;
    // With a common start, uneven ends in half of the telling pairs are enough: 2 of 4.
    return telling_pairs <= 2 * uneven || alternates;
}

struct CharKinds {
    CharKinds(const FlowLine& line, Language language) {
        for (const CharResult& one : line.source->chars) {
            const char16_t code = one.code();
            ++(is_latin_letter(code)       ? letters
               : is_digit(code)            ? digits
               : is_symbol(code, language) ? symbols
                                           : others);
        }
    }

    bool is_mostly_one_kind() const {
        // Symbols side with digits once there is a digit, so "12:30" is all of one kind; otherwise
        // they count against the commonest.
        const int commonest = std::max({others, letters, digits > 0 ? digits + symbols : 0});
        return 6 * commonest >= 5 * (letters + digits + symbols + others);
    }

    int letters = 0, digits = 0, symbols = 0, others = 0;
};

// Two halves of five or seven characters, as classical verse is set.
bool is_couplet(const FlowLine& line, const CharKinds& kinds, Language language) {
    if (kinds.others != 10 && kinds.others != 14) return false;
    const LineBox &last = line.source->chars.back().box, &previous = line.source->chars[line.count() - 2].box;
    // A last character that is not a symbol must not stand far off, or it is no part of the verse.
    // With at least ten characters counted, the one before it exists.
    return is_symbol(line.last_code(), language) || 2 * (last.left - previous.right) <= last.right - line.start;
}

bool are_stacked(const LineBox& a, const LineBox& b) {
    const int shared = std::min(a.right, b.right) - std::max(a.left, b.left);
    return 2 * shared > std::min(a.width(), b.width()) && std::max(a.top, b.top) > std::min(a.bottom, b.bottom);
}

bool is_table(Group group, Language language) {
    const int count = static_cast<int>(group.size());
    int lines_of_ten = 0, lines_of_fourteen = 0, cells = 0;
    for (int i = 0; i < count; ++i) {
        const FlowLine& line = group[i];
        if (line.count() >= 17) continue;
        const CharKinds kinds(line, language);
        if (is_couplet(line, kinds, language))
            ++(kinds.others == 10 ? lines_of_ten : lines_of_fourteen);
        else if (kinds.is_mostly_one_kind())
            cells += are_stacked(line.box(), group[i + 1 < count ? i + 1 : i - 1].box());
    }
    // Longer lines still count in the total, so they weigh against a table. Of 10 lines, 7 of the
    // same verse length or 8 stacked cells are needed.
    return 3 * std::max(lines_of_ten, lines_of_fourteen) > 2 * count || 10 * cells >= 8 * count;
}

void end_lines_if_listed(Group group, const TextFlow& flow) {
    if (group.size() < 3) return;
    const bool may_be_table = is_chinese(flow.language) && !flow.vertical;
    if (!is_list(group, flow.language) && !(may_be_table && is_table(group, flow.language))) return;
    // A column that reaches to within one and a half characters of the furthest end may simply be
    // full, so it keeps its mark. The group's last line already has its ending.
    for (FlowLine& line : group.first(group.size() - 1))
        if (!flow.vertical || 10 * (flow.furthest_end - line.end) > 15 * line.size) line.mark = LineEnd::Paragraph;
}

}  // namespace

void mark_lists_and_tables(TextFlow& flow) {
    for (int first = 0, i = 0; i < flow.count(); ++i) {
        const FlowLine& line = flow.lines[i];
        // A short line followed by one that starts level with it stays in the group, as items of a
        // list do. The last line is marked Paragraph, so line i + 1 is not looked up beyond the
        // end.
        const bool ends_group =
            line.mark == LineEnd::Paragraph ||
            (line.mark == LineEnd::ShortLine && !line.lines_up(line.start, flow.lines[i + 1].start));
        if (!ends_group) continue;
        end_lines_if_listed(Group(flow.lines).subspan(first, i - first + 1), flow);
        first = i + 1;
    }
}

}  // namespace pg::ocr::joining
