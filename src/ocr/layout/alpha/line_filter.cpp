#include "ocr/layout/alpha/alpha_page.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "ocr/core/language_profile.h"

namespace pg::ocr::layout {
namespace {

// Only lines this wide have a say in the page's typical height.
int least_telling_width(const AlphaPage& page) {
    const AlphaLine* widest = nullptr;
    for (const AlphaLine* line = page.lines.first(); line; line = line->next) {
        if (line->coreHeight < page.charHeight / 2 || line->coreHeight > 10 * page.charHeight || line->count() < 2)
            continue;
        if (!widest || (line->width() >= widest->width() && line->count() >= widest->count())) widest = line;
    }
    return widest ? widest->width() / 4 : std::clamp(16 * page.charHeight, page.width() / 8, page.width() / 2);
}

// The core height where the members bear it out, and otherwise their mean height.
int text_height(AlphaLine& line, int char_height) {
    int sum = 0;
    int count = 0;
    for (const AlphaComponent* member : line.members) {
        if (10 * member->height() < 8 * std::min(char_height, line.coreHeight)) continue;
        sum += member->height();
        ++count;
    }
    const int mean = count > 0 ? sum / count : line.coreHeight;
    if (line.coreHeight > 10 && line.coreHeight < 4 * mean && line.coreHeight > mean / 4) return line.coreHeight;
    if (line.count() == 1) line.coreHeight = mean;
    return mean;
}

int typical_height(const HeightHistogram& heights, int line_count, int char_height) {
    struct Peak {
        int bin = 0;
        int count = 0;
    };
    Peak fullest{3, 0};
    Peak rival;
    for (int bin = 3; bin < kHeightBins; ++bin) {
        if (heights[bin] <= 1) continue;
        if (heights[bin] >= fullest.count)
            rival = std::exchange(fullest, {bin, heights[bin]});
        else if (heights[bin] >= rival.count)
            rival = {bin, heights[bin]};
    }
    const bool close_rival =
        fullest.count - rival.count < (line_count > 19 ? line_count / 5 : 3) && 2 * rival.count > fullest.count;
    const int bin = rival.bin - fullest.bin > 5 && close_rival ? rival.bin : fullest.bin;
    if (heights[bin] == 0) return char_height / 2;
    return 3 * bin <= char_height ? 3 * bin : 3 * bin / 2;
}

// The commonest height in an Arabic line may be that of its few small letters, which does not make it a remnant.
bool has_full_arabic_words(const AlphaPage& page, const AlphaLine& line, int typical) {
    const auto is_full = [=](const AlphaComponent* member) { return 3 * member->height() >= 2 * typical; };
    return profile_of(page.language).small_letters_may_be_commonest &&
           std::ranges::count_if(line.members, is_full) >= 3;
}

// The rows that the lines of several members make, each of the lines that stand side by side on one baseline, no
// further apart than three times their size: the pieces of one row of text that wide spaces have parted.
class Rows {
public:
    explicit Rows(const std::vector<AlphaLine*>& lines) : row_of_(lines.size()) {
        std::vector<int> baselines;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            row_of_[i] = i;
            baselines.push_back(baseline_of(*lines[i]));
        }
        // Two pieces of a row have two members each and share rows, or at least touch; so each such line is compared
        // only with those that begin no lower than it and no more than a row below its bottom. The rows that the pairs
        // make do not depend on the order in which they are joined.
        std::vector<std::size_t> by_top;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i]->count() >= 2) by_top.push_back(i);
        std::ranges::sort(by_top, {}, [&](std::size_t i) { return lines[i]->box.top; });
        for (std::size_t a = 0; a < by_top.size(); ++a)
            for (std::size_t b = a + 1;
                 b < by_top.size() && lines[by_top[b]]->box.top <= lines[by_top[a]]->box.bottom + 1; ++b) {
                const auto [i, j] = std::minmax(by_top[a], by_top[b]);
                if (are_pieces_of_a_row(*lines[i], *lines[j], std::abs(baselines[i] - baselines[j])))
                    row_of_[find(j)] = find(i);
            }
        extents_.resize(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::size_t row = find(i);
            extents_[row] = extents_[row] ? united(*extents_[row], lines[i]->box) : lines[i]->box;
        }
    }

    // Of the line at `at` in the lines given.
    const LineBox& row_of(std::size_t at) { return *extents_[find(at)]; }

private:
    // The row under most of its letters, which its descenders do not move.
    static int baseline_of(const AlphaLine& line) {
        std::vector<int> bottoms;
        for (const AlphaComponent* member : line.members)
            if (2 * member->height() >= line.coreHeight) bottoms.push_back(member->box.bottom);
        if (bottoms.empty()) return line.box.bottom;
        std::ranges::nth_element(bottoms, bottoms.begin() + bottoms.size() / 2);
        return bottoms[bottoms.size() / 2];
    }

    // `step` is the height between their baselines.
    static bool are_pieces_of_a_row(const AlphaLine& a, const AlphaLine& b, int step) {
        if (a.count() < 2 || b.count() < 2) return false;
        const int gap = std::max(a.box.left - b.box.right, b.box.left - a.box.right);
        const bool on_one_baseline = 4 * step <= std::min(a.coreHeight, b.coreHeight);
        return gap >= 0 && gap < 3 * std::max(a.size(), b.size()) && on_one_baseline &&
               share_rows_of_either(a.box, b.box, 50);
    }

    std::size_t find(std::size_t i) {
        while (row_of_[i] != i) i = row_of_[i] = row_of_[row_of_[i]];
        return i;
    }

    std::vector<std::size_t> row_of_;
    std::vector<std::optional<LineBox>> extents_;
};

// A wide space after a full stop, or the wide spaces of justified print, can cut a lone letter, such as "I" or the
// initial "O.", from its line. It is a word when it is no lower than the small letters beside it, stands on their
// baseline and is no further from them than twice the line's size, and when the row of that line is wide enough to
// have a say in the page's typical height: a scrap of a picture is not.
// `at` is the place of `line` among the lines of `rows`.
bool is_letter_cut_from(const AlphaLine& lone, const AlphaLine& line, std::size_t at, int mean_height, int least_width,
                        Rows& rows) {
    if (&lone == &line || lone.count() != 1 || line.count() < 2) return false;
    const AlphaComponent& letter = lone.first();
    const int gap = std::max(letter.box.left - line.box.right, line.box.left - letter.box.right);
    const LineBox& row = rows.row_of(at);
    if (gap >= 2 * line.size() || 2 * letter.height() < mean_height || letter.height() > row.height()) return false;
    const bool within_row = 10 * shared_rows(letter.box, row) >= 9 * letter.height();
    if (row.width() < least_width || !within_row) return false;
    return std::ranges::any_of(line.members, [&](const AlphaComponent* member) {
        return 10 * member->height() >= 8 * mean_height &&
               4 * std::abs(member->box.bottom - letter.box.bottom) <= line.coreHeight;
    });
}

// A mark low on the letter's baseline, close after it.
bool is_full_stop_after(const AlphaLine& mark, const AlphaLine& letter) {
    const LineBox& dot = mark.box;
    const LineBox& body = letter.box;
    const int gap = dot.left - body.right;
    return gap >= 0 && gap <= body.width() && 2 * dot.height() <= body.height() &&
           4 * std::abs(dot.bottom - body.bottom) <= body.height();
}

// A mark that reaches from the lower half of the line's box to below it, between its first and last columns, and is
// no taller than the line's letters: the tail of a comma.
bool hangs_below(const AlphaLine& mark, const AlphaLine& line) {
    const LineBox& tail = mark.box;
    const LineBox& body = line.box;
    const bool within_columns = tail.left >= body.left && tail.right <= body.right;
    const bool from_lower_half = 2 * tail.top >= body.top + body.bottom && tail.top <= body.bottom;
    return within_columns && from_lower_half && tail.bottom > body.bottom && tail.height() <= line.coreHeight;
}

// Lines no higher than this are too low to be read. A page laid out to find its regions is laid out at its own size,
// and its small print is read at twice that, so there a line of several pieces is measured at twice its height: a
// line of small letters without ascenders or descenders is text there, and is not lost when no other line of its
// region lies beyond it. A lone piece that low stays a speck.
constexpr int kMostUnreadableHeight = 12;

bool looks_like_text(const AlphaPage& page, const AlphaLine& line, int height, int typical, bool cut_letter) {
    const bool cut_by_edge = line.box.top == 0 || line.box.bottom == page.last_row();
    const bool is_low = height < typical / 3 || (cut_by_edge && 10 * height < 4 * typical);
    const int read_height = page.cuts_at_gutters && line.count() > 1 ? 2 * line.height() : line.height();
    if (read_height <= kMostUnreadableHeight || (is_low && !has_full_arabic_words(page, line, typical))) return false;
    const bool underlined_word = page.ruleMode && line.width() > 2 * line.height();
    // A letter cut from its line is as narrow as a letter, not as wide as a line.
    if (cut_letter) return true;
    if (line.count() == 1 && !page.is_joined_script() && !underlined_word) return false;
    // A word of narrow letters, such as "it" or "if", is narrower than it is high; a line of one piece that narrow is
    // a stroke, but one of several pieces is a word when it is half as wide as high.
    const bool narrow_word = line.count() > 1 && 2 * line.width() >= line.height();
    return line.coreHeight >= height / 4 && line.coreHeight <= 4 * height &&
           (12 * line.width() >= 10 * line.height() || narrow_word);
}

// A crop of a number or of a few words may hold no line that passes for text on its own: the wide space after the
// comma of "3, 1" in a typewriter's face parts its digits, and the heavy print of "5604" joins them into two wide
// pieces, so that each piece is a line of one member. When no line is kept and every line of the page that is at
// least half as tall as the tallest stands level with it, on half of its rows or more, and no further from the next
// than three times its height, that row is the page's text: its level lines, in order from the left. None when the
// page holds more than that row; lower pieces off its rows are marks, which the caller attaches or drops. (A page's
// one tall line among specks is such a row.)
std::vector<AlphaLine*> lone_row(const std::vector<AlphaLine*>& lines) {
    const auto tallest = std::ranges::max_element(lines, {}, [](const AlphaLine* line) { return line->height(); });
    if (tallest == lines.end() || (*tallest)->height() <= kMostUnreadableHeight) return {};
    const LineBox& body = (*tallest)->box;
    std::vector<AlphaLine*> row;
    for (AlphaLine* line : lines) {
        const bool tall = 2 * line->height() >= body.height();
        const bool level = 2 * shared_rows(line->box, body) >= std::min(line->height(), body.height());
        if (level)
            row.push_back(line);
        else if (tall)
            return {};
    }
    std::ranges::sort(row, {}, [](const AlphaLine* line) { return line->box.left; });
    for (std::size_t i = 1; i < row.size(); ++i)
        if (row[i]->box.left - row[i - 1]->box.right > 3 * body.height()) return {};
    return row;
}

// Whether each member of `line` overlaps the box of a member of `host`, as the pieces of one broken letter do.
bool is_made_of_pieces_of(const AlphaLine& line, const AlphaLine& host) {
    return std::ranges::all_of(line.members, [&](const AlphaComponent* piece) {
        return std::ranges::any_of(host.members,
                                   [&](const AlphaComponent* member) { return intersects(piece->box, member->box); });
    });
}

// A line is read from the ink in its box, so a line that lies wholly within the box of another would be read twice,
// with that line and on its own, when it is made of pieces of that line's letters. Worn print leaves such lines of
// the pieces of its broken letters, as the bar of a "7" or the feet of a row of digits, which line building found
// apart from the row that they belong to.
void merge_lines_within_others(AlphaPage& page) {
    for (AlphaLine* line = page.lines.first(); line;) {
        AlphaLine* next = line->next;
        for (AlphaLine* host = page.lines.first(); host; host = host->next) {
            if (host == line || !contains(host->box, line->box) || host->count() < line->count() ||
                !is_made_of_pieces_of(*line, *host))
                continue;
            mergeLines(page, *host, *line);
            break;
        }
        line = next;
    }
}

}  // namespace

void filterLines(AlphaPage& page) {
    if (page.lines.count() < 2) return;
    const std::vector<AlphaLine*> lines = page.lines.all();
    const int least_width = least_telling_width(page);
    std::vector<int> heights;
    HeightHistogram histogram{};
    for (AlphaLine* line : lines) {
        const int height = heights.emplace_back(text_height(*line, page.charHeight));
        if (line->width() >= least_width && height / 3 < kHeightBins) ++histogram[height / 3];
    }
    const int typical = typical_height(histogram, page.lines.count(), page.charHeight);
    Rows rows(lines);
    // The nearest line that the lone letter was cut from.
    const auto cut_from = [&](std::size_t lone) -> AlphaLine* {
        AlphaLine* nearest = nullptr;
        int nearest_gap = 0;
        const LineBox& letter = lines[lone]->box;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!is_letter_cut_from(*lines[lone], *lines[i], i, heights[i], least_width, rows)) continue;
            const int gap = std::max(letter.left - lines[i]->box.right, lines[i]->box.left - letter.right);
            if (!nearest || gap < nearest_gap) nearest = lines[i], nearest_gap = gap;
        }
        return nearest;
    };
    std::vector<AlphaLine*> cut_letters_from(lines.size(), nullptr);
    std::vector<bool> keep(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i]->count() == 1) cut_letters_from[i] = cut_from(i);
        keep[i] = looks_like_text(page, *lines[i], heights[i], typical, cut_letters_from[i] != nullptr);
    }
    // The full stop after an initial goes with it.
    std::vector<std::size_t> cut_letters;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (cut_letters_from[i]) cut_letters.push_back(i);
    for (std::size_t stop = 0; stop < lines.size() && !cut_letters.empty(); ++stop) {
        if (keep[stop] || lines[stop]->count() != 1) continue;
        for (const std::size_t letter : cut_letters) {
            if (!is_full_stop_after(*lines[stop], *lines[letter])) continue;
            cut_letters_from[stop] = cut_letters_from[letter];
            keep[stop] = true;
            break;
        }
    }
    if (std::ranges::none_of(keep, std::identity{})) {
        const std::vector<AlphaLine*> row = lone_row(lines);
        const auto in_row = [&](const AlphaLine* line) { return std::ranges::find(row, line) != row.end(); };
        std::vector<AlphaLine*> marks;
        for (AlphaLine* line : lines)
            if (!in_row(line)) marks.push_back(line);
        for (std::size_t i = 1; i < row.size(); ++i) mergeLines(page, *row.front(), *row[i]);
        for (AlphaLine* mark : marks)
            if (!row.empty() && mark->count() == 1 && hangs_below(*mark, *row.front()))
                mergeLines(page, *row.front(), *mark);
            else
                page.lines.remove(*mark);
        return;
    }
    // A comma that hangs below a line is left out of it, as a small line of its own, when the line has no
    // descenders: a number's line is no lower than its digits. Its ink lies half in the line's box, where it would be
    // read as a point.
    std::vector<AlphaLine*> hanging_marks(lines.size(), nullptr);
    for (std::size_t mark = 0; mark < lines.size(); ++mark) {
        if (keep[mark] || lines[mark]->count() != 1) continue;
        for (std::size_t host = 0; host < lines.size(); ++host)
            if (keep[host] && hangs_below(*lines[mark], *lines[host])) hanging_marks[mark] = lines[host];
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!keep[i] && !hanging_marks[i]) page.lines.remove(*lines[i]);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (hanging_marks[i]) mergeLines(page, *hanging_marks[i], *lines[i]);
    // The letter is read with its line, whose words tell what it is.
    const auto is_kept = [&](const AlphaLine* line) { return keep[std::ranges::find(lines, line) - lines.begin()]; };
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (AlphaLine* line = cut_letters_from[i]; line && keep[i] && is_kept(line)) mergeLines(page, *line, *lines[i]);
    merge_lines_within_others(page);
}

}  // namespace pg::ocr::layout
