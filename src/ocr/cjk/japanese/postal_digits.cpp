/*
 * Rereads the entries behind a number mark as digits, on upright lines only. One pass from left to
 * right remembers the latest mark and counts the entries since. The first three are read as soon
 * as they are met, the one behind a hyphen in fourth place next, and the whole number again once
 * something ends it. Reading may cut one entry into several, so the path grows during the scan and
 * the helpers answer by how much.
 */
#include "ocr/cjk/japanese/japanese_stages.h"

namespace pg::ocr::cjk {
namespace {

constexpr int kLongestNumber = 8;
constexpr int kFirstGroup = 3;  // digits before the hyphen of a postal code

bool is_digit_like(Code code) {
    return is_digit(code) || contains(sjis(u"〇IOlo"), code);
}

// Changes a glyph only if it is more than 1.3 times as high as wide. At height 20, width 15 is
// forced to a digit (200 > 195) and width 16 is left alone (200 <= 208).
void force_digit(const JapaneseLine& line, Glyph& glyph) {
    if (is_digit_like(glyph.code()) || is_round_bracket(glyph.code()) || 10 * glyph.height() <= 13 * glyph.width())
        return;
    const bool bare_stroke = glyph.height() >= 4 * glyph.width();
    line.place(glyph, bare_stroke ? Code{'1'} : line.read_as_one_of(glyph, sjis(u"0123456789")).best());
}

// Cuts a joined entry after each of its digit-high segments and hyphens. What is left over stays together.
Path cut_into_digits(JapaneseLine& line, const SegHypothesis& entry) {
    Path pieces;
    int start = entry.first;
    for (int index = entry.first; index <= entry.last; ++index) {
        const SegHypothesis& segment = line.segment(index);
        const bool hyphen = 3 * segment.height() < entry.height() && 10 * segment.width() > 15 * segment.height();
        // A low segment does not move `start`, so it is read together with the next segment that
        // is cut.
        if (!hyphen && segment.height() <= 3 * entry.height() / 4) continue;
        pieces.push_back(&line.read(start, index));
        force_digit(line, *pieces.back());
        start = index + 1;
    }
    if (pieces.size() < 2) return {};
    if (start <= entry.last) pieces.push_back(&line.read(start, entry.last));
    return pieces;
}

// Answers how many entries the path has gained.
int read_as_digits(JapaneseLine& line, int i, const Glyph& mark) {
    SegHypothesis& entry = line[i];
    if (is_digit_like(entry.code())) return 0;
    if (entry.single()) {
        if (3 * entry.height() > 2 * mark.height()) force_digit(line, entry);
        return 0;
    }
    const Path pieces = cut_into_digits(line, entry);
    if (pieces.empty()) return 0;
    line.replace({i, i}, pieces);
    return static_cast<int>(pieces.size()) - 1;
}

bool is_hyphen(const JapaneseLine& line, int i, const Glyph& mark) {
    return is_dash(line.code(i)) && 10 * line[i].width() > 15 * line[i].height() &&
           3 * line[i].height() < mark.height();
}

// A wide gap, a place name, or the start of "TEL".
bool ends_the_number(const JapaneseLine& line, int i, const Glyph& mark) {
    if (i == line.length()) return true;
    if (is_digit_like(line.code(i))) return false;
    return step_between(line[i - 1], line[i]) > mark.width() / 2 || contains(sjis(u"/電東大高∇"), line.code(i)) ||
           (line.code(i) == 'T' && is_one_of(line.code(i + 1), "EH"));
}

}  // namespace

void JocrRulePostalDigits(JapaneseLine& line) {
    if (!line.orientation().upright()) return;
    const SegHypothesis* mark = nullptr;
    int mark_entry = 0;
    // Runs one step past the last entry, so that a number at the very end of the line is ended
    // too.
    for (int i = 0; i <= line.length(); ++i) {
        if (is_number_mark(line.code(i))) {
            mark = &line[i];
            mark_entry = i;
            continue;
        }
        if (!mark) continue;
        const int before = i - mark_entry - 1;  // entries between the mark and this one
        if (before < kFirstGroup && i < line.length() && !is_digit_like(line.code(i))) {
            // Steps over the new pieces. If the entry behind the mark becomes three, `i` moves on
            // by two and the next entry is already tested as the hyphen.
            i += read_as_digits(line, i, *mark);
        } else if (before == kFirstGroup && i + 1 < line.length() && is_hyphen(line, i, *mark)) {
            read_as_digits(line, i + 1, *mark);
        } else if (before > 0 && before <= kLongestNumber && ends_the_number(line, i, *mark)) {
            // Goes backwards, so that a cut does not shift the members still to be read. Their
            // growth is added to `i`, which keeps it on the entry that ended the number.
            for (int member = i - 1; member > mark_entry; --member) i += read_as_digits(line, member, *mark);
            mark = nullptr;
        }
    }
}

}  // namespace pg::ocr::cjk
