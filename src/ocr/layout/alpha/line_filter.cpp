#include "ocr/layout/alpha/line_filter.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "ocr/layout/alpha/line_measure.h"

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
    return page.language == Language::Arabic && std::ranges::count_if(line.members, is_full) >= 3;
}

// A wide space after a full stop can cut a lone letter, such as "I", from its line. It is a word when it is as
// tall as the letters beside it, stands on their baseline and is no further from them than twice the line's size,
// and when that line is wide enough to have a say in the page's typical height: a scrap of a picture is not.
bool is_letter_cut_from(const AlphaLine& lone, const AlphaLine& line, int mean_height, int least_width) {
    if (&lone == &line || lone.count() != 1 || line.count() < 2 || line.width() < least_width) return false;
    const AlphaComponent& letter = lone.first();
    const int gap = std::max(letter.box.left - line.box.right, line.box.left - letter.box.right);
    if (gap >= 2 * line.size() || 10 * letter.height() < 8 * mean_height || letter.height() > line.height())
        return false;
    if (letter.box.top < line.box.top || letter.box.bottom > line.box.bottom) return false;
    return std::ranges::any_of(line.members, [&](const AlphaComponent* member) {
        return 10 * member->height() >= 8 * mean_height &&
               4 * std::abs(member->box.bottom - letter.box.bottom) <= line.coreHeight;
    });
}

bool looks_like_text(const AlphaPage& page, const AlphaLine& line, int height, int typical, bool cut_letter) {
    const bool cut_by_edge = line.box.top == 0 || line.box.bottom == page.last_row();
    const bool is_low = height < typical / 3 || (cut_by_edge && 10 * height < 4 * typical);
    if (line.height() <= 12 || (is_low && !has_full_arabic_words(page, line, typical))) return false;
    const bool underlined_word = page.ruleMode && line.width() > 2 * line.height();
    // A letter cut from its line is as narrow as a letter, not as wide as a line.
    if (cut_letter) return true;
    if (line.count() == 1 && !page.is_joined_script() && !underlined_word) return false;
    return line.coreHeight >= height / 4 && line.coreHeight <= 4 * height && 12 * line.width() >= 10 * line.height();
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
    const auto is_cut_letter = [&](std::size_t lone) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (is_letter_cut_from(*lines[lone], *lines[i], heights[i], least_width)) return true;
        return false;
    };
    std::vector<bool> keep(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        keep[i] = looks_like_text(page, *lines[i], heights[i], typical, lines[i]->count() == 1 && is_cut_letter(i));
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!keep[i]) page.lines.remove(*lines[i]);
}

}  // namespace pg::ocr::layout
