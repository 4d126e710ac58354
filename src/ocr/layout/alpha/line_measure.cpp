/*
 * Measures the core height, ascent and descent of lines, and draws the page's charHeight from the
 * cores. measureLine takes the commonest body height as the core, then goes outwards from a member
 * of about that height to see how far the others reach beyond their bodies. measure_lines does
 * this for the page's ordinary lines and corrects body bands on the way, while mergeLines measures
 * a joined line without that correction, and only when the two cores are not too far apart.
 * Heights are counted in bins of three rows.
 */
#include "ocr/layout/alpha/alpha_page.h"

#include <cmath>
#include <utility>

namespace pg::ocr::layout {
namespace {

constexpr int kLastBin = kHeightBins - 1;

constexpr int height_of_bin(int bin) {
    return 3 * bin + 3;
}

void set_heights(AlphaLine& line, int core_height, int reach) {
    line.coreHeight = core_height;
    line.ascent = line.descent = reach;
}

struct BodyMode {
    int bin = 0;
    int count = 0;
};

// The commonest body height, or a much taller rival when the commonest is that of marks.
BodyMode commonest_body(const AlphaLine& line, int last_bin) {
    HeightHistogram bodies{};
    for (const AlphaComponent* member : line.members)
        if (member->body.span() >= -2 && member->body.span() < 3 * kHeightBins) ++bodies[member->body.span() / 3];

    BodyMode mode;
    BodyMode rival;
    for (int bin = 0; bin <= last_bin; ++bin) {
        // Equal counts go to the taller bin. The rival is not the second fullest bin but the
        // tallest filled one above the mode or, failing that, the mode displaced last.
        if (bodies[bin] >= mode.count)
            rival = std::exchange(mode, {bin, bodies[bin]});
        else if (bodies[bin] > 0)
            rival = {bin, bodies[bin]};
    }
    if (rival.bin - mode.bin >= 6 && mode.count - rival.count < (line.count() < 20 ? 3 : line.count() / 5)) {
        const int halfway = 3 * mode.bin + ((line.height() - 3 * mode.bin) >> 1);
        if (10 * halfway >= 36 * rival.bin || 12 * halfway < 30 * rival.bin) mode.bin = rival.bin;
    }
    return mode;
}

// Fits the body band of `member` to that of its neighbour, which has been settled.
void trackBody(AlphaComponent& member, const AlphaComponent& settled, bool member_is_left, int core, int last_row) {
    const BodyBand left = member_is_left ? member.body : settled.body;
    const BodyBand right = member_is_left ? settled.body : member.body;
    const int dx = std::abs(member.centreX() - settled.centreX());
    const int bottom_angle = angle_of(left.bottom - right.bottom, dx);
    BodyBand& body = member.body;
    const int span = body.span();
    if (std::abs(span - core) <= 1) {
        if (std::abs(bottom_angle) < kLevelAngle) return;
        const auto drop = static_cast<int>(dx * std::tan(radians(std::abs(bottom_angle) - 5)) + 0.5);
        body.bottom = std::min(body.bottom + drop, last_row);
        body.top = std::max(0, body.bottom - span);
    } else if (is_level(bottom_angle)) {
        // The bottoms agree, so the top is set from the core: with a core of 20, a band from 90 to
        // 120 becomes 100 to 120. Level tops settle the bottom in the same way, and when neither
        // edge is level the neighbour's band is taken whole.
        body.top = std::max(0, body.bottom - core);
    } else if (is_level(angle_of(left.top - right.top, dx))) {
        body.bottom = std::min(last_row, body.top + core);
    } else {
        body = settled.body;
    }
}

// Follows the line outwards from a member without ascender or descender, and notes how far the others reach.
void measure_reach(AlphaLine& line, int start, int last_row, BodyBands bands) {
    const int core = line.coreHeight;
    const int limit = std::min({line.height(), core, 99});
    int ascent = 0;
    int descent = 0;
    const auto visit = [&](int index, int settled) {
        AlphaComponent& member = *line.members[index];
        if (bands == BodyBands::Correct) trackBody(member, *line.members[settled], index < settled, core, last_row);
        if (const int above = member.body.top - member.box.top; above <= limit) ascent = std::max(ascent, above);
        if (const int below = member.box.bottom - member.body.bottom; below <= limit)
            descent = std::max(descent, below);
    };
    for (int i = start - 1; i >= 0 && start > 1; --i) visit(i, i + 1);
    for (int i = start + 1; i < line.count(); ++i) visit(i, i - 1);

    // When the smaller reach is less than half the larger, both become their mean: 10 and 3 give
    // 6. Below, a reach that was not found copies the other, and when neither was found a quarter
    // of the core serves for both.
    if (std::min(ascent, descent) > 0 && std::min(ascent, descent) < std::max(ascent, descent) / 2)
        ascent = descent = (ascent + descent) / 2;
    line.ascent = ascent > 0 ? ascent : descent > 0 ? descent : core / 4;
    line.descent = descent > 0 ? descent : line.ascent;

    const auto outgrows_line = [&](int size) { return 10 * size > 15 * line.height(); };
    if (outgrows_line(line.size()) && 10 * core < 15 * line.height()) {
        // The halving must end, because the condition above admits only a core that fits by
        // itself, so a reach of 0 passes.
        int reach = core / 4;
        while (outgrows_line(core + 2 * reach)) reach /= 2;
        set_heights(line, core, reach);
    }
}

void measure_heights(AlphaLine& line, int last_row, BodyBands bands) {
    const int last_bin = std::min(line.height(), kLastBin);
    const BodyMode mode = commonest_body(line, last_bin);
    int tallest = 0;
    int huge = 0;
    for (const AlphaComponent* member : line.members) {
        tallest = std::max(tallest, member->height() - 1);
        huge += member->height() > kHugeLetter;
    }
    // A line without any body to count ends here too: every empty bin equals the count of 0, so
    // the mode climbs to last_bin.
    if (huge >= mode.count || mode.bin == last_bin) return set_heights(line, line.height() - 1, 2);

    const int core = height_of_bin(mode.bin);
    set_heights(line, core, core / 5);
    if (core > 30 && 2 * core < tallest) {
        line.mark = LineMark::Oversized;
        return;
    }
    for (int i = 1; i < line.count(); ++i) {
        AlphaComponent& member = *line.members[i];
        if (overlapsX(member.box, line.first().box) || member.height() < core || member.height() > core + 2) continue;
        if (member.height() <= core + 1) member.body = {member.box.top, member.box.bottom};
        return measure_reach(line, i, last_row, bands);
    }
}

// The fullest bin that is not empty, going from `first` to `last` in steps of `step`; the later of equals. Else -1.
int fullest_bin(const HeightHistogram& lines, int first, int last, int step) {
    int fullest = -1;
    for (int bin = first; (last - bin) * step >= 0; bin += step)
        if (lines[bin] > 0 && (fullest < 0 || lines[bin] >= lines[fullest])) fullest = bin;
    return fullest;
}

int lettered_char_height(const HeightHistogram& lines, int line_count, int char_height) {
    const int start = (char_height + 10) / 3;
    int bin = fullest_bin(lines, start, kLastBin, 1);
    if (bin < 0) bin = fullest_bin(lines, std::min(start, kLastBin), std::max(char_height / 3, 10), -1);
    const bool convincing = bin >= 1 && lines[bin] >= std::min(line_count / 5, 10);
    return convincing ? height_of_bin(bin) : char_height;
}

// In Arabic and Hindi the commonest component is often a dot, so the lines' heights say more than the components'.
int joined_char_height(const HeightHistogram& lines, int line_count, int char_height) {
    constexpr int kLeastTextBin = 6;
    int base = std::clamp(char_height / 3 - 1, 0, kLastBin);
    while (base < kLastBin && lines[base] <= 1) ++base;
    // With one or two lines and no bin of two, every share asked is nought; a bin that holds no line is still no
    // height.
    for (int bin = kLeastTextBin; bin < base; ++bin)
        if (lines[bin] > 0 && lines[bin] >= std::max(6 * lines[base], line_count / 3)) return height_of_bin(bin);

    int start = base;
    int least = lines[base] >= 4 ? lines[base] - 2 : std::min(lines[base] + 1, 2);
    for (const int bin : {base + 1, base + 2}) {
        if (bin > kLastBin || lines[bin] < 4 || lines[bin] <= lines[base] / 10) continue;
        start = bin;
        least = lines[bin] - 2;
    }
    int chosen = -1;
    int fullest = start;
    for (int bin = start; bin <= kLastBin; ++bin) {
        // This leans towards taller lines: a higher bin wins with up to three lines fewer than the
        // last choice, so counts of 9, 7 and 4 in rising bins end at the 4, if `least` allows it.
        if (lines[bin] >= least && (chosen <= 0 || lines[bin] >= lines[chosen] - 3)) chosen = bin;
        if (lines[bin] > lines[fullest]) fullest = bin;
    }
    if (chosen >= fullest + 10 && lines[chosen] < lines[fullest]) {
        chosen = fullest;
        least = lines[fullest];
    }
    if (least <= 3 && chosen >= 0)
        for (int bin = base; bin >= kLeastTextBin; --bin)
            if (lines[bin] >= 10 * lines[chosen]) return height_of_bin(bin);
    return chosen > 0 ? height_of_bin(chosen) : char_height;
}

}  // namespace

void measureLine(AlphaLine& line, int last_row, BodyBands bands) {
    measure_heights(line, last_row, bands);
    if (line.coreHeight > line.height()) set_heights(line, line.height() - 2, 2);
}

void measure_lines(AlphaPage& page) {
    HeightHistogram heights{};
    int counted = 0;
    for (AlphaLine* line = page.lines.first(); line; line = line->next) {
        if (line->mark != LineMark::Ordinary) {
            set_heights(*line, line->first().height(), 0);
            continue;
        }
        measureLine(*line, page.last_row(), BodyBands::Correct);
        if (line->count() < 5 || line->coreHeight / 3 > kLastBin) continue;
        ++heights[line->coreHeight / 3];
        ++counted;
    }
    if (counted == 0) return;
    page.charHeight = page.is_joined_script() ? joined_char_height(heights, counted, page.charHeight)
                                              : lettered_char_height(heights, counted, page.charHeight);
}

void mergeLines(AlphaPage& page, AlphaLine& into, AlphaLine& from) {
    into.take_members_of(from);
    into.resort();

    // The braces matter: this form of minmax returns copies. The form with two arguments returns
    // references, and high_core could then change when measureLine sets into.coreHeight.
    const auto [low_core, high_core] = std::minmax({into.coreHeight, from.coreHeight});
    const int ascent = std::max(into.ascent, from.ascent);
    const int descent = std::max(into.descent, from.descent);
    bool keep_greatest = high_core > 2 * low_core;
    if (!keep_greatest) {
        measureLine(into, page.height(), BodyBands::Keep);
        // Cores of 20 and 30 are measured again. A result of 24 stands, but 18 does not, since 60
        // > 54, and the core goes back to 30.
        keep_greatest = 2 * std::max(into.coreHeight, high_core) > 3 * std::min(into.coreHeight, high_core);
    }
    if (keep_greatest) {
        into.coreHeight = std::max(into.coreHeight, high_core);
        into.ascent = std::max(into.ascent, ascent);
        into.descent = std::max(into.descent, descent);
    }

    // This comparison has to come before the boxes are united, since afterwards `from` could never
    // begin above `into`.
    if (from.box.top < into.box.top) page.lines.move_before(into, from);
    page.lines.remove(from);
    into.box = united(into.box, from.box);
    if (into.height() < into.coreHeight) set_heights(into, into.height() - 2, 1);
}

}  // namespace pg::ocr::layout
