/*
 * Drops the regions that look like pieces of a picture, blots or specks rather than text, and caps
 * how many are left. Each region first gets a verdict from its size and shape; then doubtful ones
 * that lie near each other are rejected as a group, while a doubtful one on its own is kept. What
 * survives must still pass a noise test on its lines. Verdicts are matched to regions by index, so
 * the page's list must not change until the last verdict is read.
 */
#include <algorithm>
#include <cmath>

#include "ocr/core/language_profile.h"
#include "ocr/layout/analysis/grouping.h"

namespace pg::ocr::layout {
namespace {

constexpr std::size_t kMostRegions = 70;

enum class Verdict { Rejected, Text, Doubtful };

int longer_side(const Page& page) {
    return std::max(page.width, page.height);
}

// A few lines that are narrow for their size may be a blot.
Verdict judge_by_shape(const Page& page, const Region& region, int size) {
    if (region.line_count() > 4 || region.box.height() >= longer_side(page) / 4) return Verdict::Text;
    const int own_size = region.charSize, width = region.box.width();
    // At a size of 20, a region narrower than 100 is doubtful. From three times the page's size
    // the rule is laxer: at 60, a width of 149 is doubtful and 150 passes, unless that is about
    // half the page's longer side.
    bool doubtful = width < 5 * own_size;
    if (own_size >= 3 * size)
        doubtful = width < 3 * own_size && (width - 1 >= longer_side(page) / 2 || 2 * width < 5 * own_size);
    return doubtful ? Verdict::Doubtful : Verdict::Text;
}

// "Characters" many times the size of the page's are a headline or a picture.
Verdict judge(const Page& page, const Region& region, int size) {
    if (region.charSize <= 5 * size) return judge_by_shape(page, region, size);

    const bool huge = region.charSize > 10 * size;
    int lines = 0, odd = 0, wide = 0, longest = 0;
    for (const LayoutNode& line : children(region)) {
        const int characters = childCount(line), height = typicalChildHeight(line);
        ++lines;
        odd += huge && (hasPictureLikeChildren(line, size) || (characters == 1 && height >= 10 * size));
        wide += 2 * line.box.width() > region.box.span_x();
        if (region.charSize < 5 * height) longest = std::max(longest, characters);
    }
    // Odd lines are counted only in huge type, so below that this holds just for a region without
    // lines, which ends as Doubtful. Three odd lines reject the region, and so does a single one
    // that takes up no more than half its width.
    const bool all_odd = odd == lines;
    if (all_odd && (odd > 2 || wide != odd)) return Verdict::Rejected;
    if (lines <= 5 && longest <= 5) return Verdict::Doubtful;

    const bool regular = 2 * wide >= lines && 2 * odd < lines && !childrenSparseAndMixed(region);
    return !huge || regular || all_odd ? judge_by_shape(page, region, size) : Verdict::Doubtful;
}

// Doubtful regions that lie together are the pieces of a picture.
void reject_clusters(const Page& page, std::vector<Verdict>& verdicts) {
    const int reach = longer_side(page) / 4;
    for (std::size_t i = 0; i < verdicts.size(); ++i) {
        if (verdicts[i] != Verdict::Doubtful) continue;
        LayoutRect cluster = page.regions[i]->box;
        std::vector<std::size_t> members{i};
        for (std::size_t j = i + 1; j < verdicts.size(); ++j) {
            // Gaps mean something only within one frame, so each box is taken into that of the
            // first member. A region already rejected joins at any distance and widens the
            // cluster; a doubtful one is measured against the cluster as grown so far.
            const LayoutRect box = page.in_frame(*page.regions[j], page.regions[i]->vertical);
            const bool far = gapX(cluster, box) > reach || gapY(cluster, box) > reach;
            if (verdicts[j] == Verdict::Text || (verdicts[j] == Verdict::Doubtful && far)) continue;
            members.push_back(j);
            cluster = united(cluster, box);
        }
        if (members.size() > 3)
            for (const std::size_t member : members) verdicts[member] = Verdict::Rejected;
    }
}

// The standard deviation of a side of the boxes, as a share of its mean.
float variation(const std::vector<LayoutRect>& boxes, int (LayoutRect::*side)() const) {
    if (boxes.empty()) return 0;
    const auto count = static_cast<float>(boxes.size());
    float sum = 0, squares = 0;
    for (const LayoutRect& box : boxes) sum += static_cast<float>((box.*side)());
    const float mean = sum / count;
    for (const LayoutRect& box : boxes) {
        const float deviation = static_cast<float>((box.*side)()) - mean;
        squares += deviation * deviation;
    }
    return std::sqrt(squares / count) / mean;
}

// Mostly specks, or pieces of wildly different sizes.
bool is_noise(const LayoutNode& line, int size) {
    size = std::min(size, 50);
    std::vector<LayoutRect> counted;
    int small = 0, tiny = 0;
    for (const LayoutNode& character : children(line)) {
        const int side = std::max(character.box.width(), character.box.height());
        if (side < 12 * size) counted.push_back(character.box);
        small += side < 2 * size / 3;
        tiny += side < size / 3;
    }
    const int count = static_cast<int>(counted.size());
    // The smaller of the two, so both widths and heights must vary. Widths of 10 and 30 give 0.5:
    // a deviation of 10 over a mean of 20.
    const float spread = std::min(variation(counted, &LayoutRect::width), variation(counted, &LayoutRect::height));

    const bool small_and_uneven = 100 * small >= 65 * count && spread >= 0.52F;
    if (!small_and_uneven && count < 3 && tiny == count) return true;
    const bool suspect = small_and_uneven || (count >= 3 && 2 * tiny >= count) || spread >= 0.75F;
    // A line of 20 pieces or more needs further proof: of 30, 12 tiny ones make it noise (10 * 18
    // <= 180), 11 do not.
    return suspect && (count < 20 || 10 * (count - tiny) <= 6 * count);
}

bool is_readable(const Region& region, Language language, int size) {
    const int lines = region.line_count();
    if (lines == 0 || region.box.width() == 1 || region.box.height() == 1) return false;
    // Their dots and marks look like noise.
    const bool has_many_marks = profile_of(language).joined_letters;
    if (!has_many_marks && lines < 3 &&
        std::ranges::all_of(children(region), [=](const LayoutNode& line) { return is_noise(line, size); }))
        return false;

    // Two or three lines pass only if the region's shorter side reaches the page's size or one
    // line has more than five characters.
    return lines > 3 || (lines == 1 && region.box.height() >= region.charSize) ||
           std::min(region.box.width(), region.box.height()) >= size ||
           std::ranges::any_of(children(region), [](const LayoutNode& line) { return childCount(line) > 5; });
}

}  // namespace

void classifyRegions(Page& page, Language language, int size) {
    if (page.regions.size() < 2) return;
    std::vector<Verdict> verdicts;
    for (const Region* region : page.regions) verdicts.push_back(judge(page, *region, size));
    reject_clusters(page, verdicts);

    for (std::size_t i = 0; i < verdicts.size(); ++i)
        page.regions[i]->freed = verdicts[i] == Verdict::Rejected || !is_readable(*page.regions[i], language, size);
    page.sweep();

    // The list is put in order of area only when it is over the limit; otherwise it keeps its
    // order. The page still owns the regions cut off here.
    if (page.regions.size() <= kMostRegions) return;
    std::ranges::stable_sort(page.regions, std::greater(), [](const Region* region) { return area(region->box); });
    page.regions.resize(kMostRegions);
}

}  // namespace pg::ocr::layout
