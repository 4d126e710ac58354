/*
 * Turns a labelled bitmap into one line whose characters are ink components, and thins that line
 * out. Extraction filters twice, tiny components first and shapes that are no text second, because
 * the second step measures against a mean size that the tiny ones would pull down. The other
 * functions work in place on nodes already in the tree: two free nodes by their size, one folds
 * overlapping characters together and adds up their pixel counts in `tag`.
 */
#include "ocr/layout/cjk/cjk_page.h"

#include "ocr/core/run_labeller.h"

namespace pg::ocr::layout {
namespace {

// The greater of the mean width and the mean height, leaving out sides of one or two pixels; 0 when all are.
int mean_size(const std::vector<InkComponent>& components) {
    int size = 0;
    for (const auto side : {&InkComponent::width, &InkComponent::height}) {
        std::int64_t sum = 0;
        int count = 0;
        for (const InkComponent& component : components) {
            if ((component.*side)() <= 2) continue;
            sum += (component.*side)();
            ++count;
        }
        size = std::max(size, static_cast<int>(sum / std::max(count, 1)));
    }
    return size;
}

bool is_no_text(const InkComponent& component, int mean, const DibImage& page, bool rule_mode) {
    const int width = component.width();
    const int height = component.height();
    const auto [shorter, longer] = std::minmax(width, height);
    // The rule remover is after the wide shapes, so its layout spares them.
    const auto is_thinner_than = [&](int ratio, int slack) {
        return height >= ratio * width + slack || (!rule_mode && width >= ratio * height + slack);
    };
    const bool speck = longer <= 2;
    const bool rule = (width > 150 && height <= 10) || (height > 150 && width <= 14) || (height > 250 && width <= 24);
    // A height of 100 with a width of 4 is a streak, since 100 >= 20 * 4 + 1; with a width of 5 it
    // is not, since 101 would be needed.
    const bool streak = longer > 80 && is_thinner_than(20, 1);
    const bool bar = longer > 5 * mean && shorter > 2 * mean && is_thinner_than(6, 0);
    const bool blot = page.width() >= 1000 && width > page.width() / 3 && height > page.height() / 3 &&
                      !(rule_mode && width > 2 * height);
    return speck || rule || streak || bar || blot;
}

bool are_comparable(const LayoutRect& a, const LayoutRect& b) {
    return within_ratio(a.width(), b.width(), 100) && within_ratio(a.height(), b.height(), 100);
}

}  // namespace

LayoutNode& extractComponents(const DibImage& binary, NodePool& pool, bool rule_mode, LabellingCache* labellings) {
    std::optional<Labelling> own;
    std::vector<InkComponent> components = labelled(labellings, own, binary, ScanOrder::BottomUp).components;
    // Shapes of up to 3 by 3 pixels that end in the last row stay for now; the later filter still
    // takes those with no side above 2.
    std::erase_if(components, [&](const InkComponent& component) {
        return component.width() <= 3 && component.height() <= 3 && component.last_row < binary.height() - 1;
    });
    const int mean = mean_size(components);
    std::erase_if(components,
                  [&](const InkComponent& component) { return is_no_text(component, mean, binary, rule_mode); });
    return *add_component_line(pool, components, binary.bounds());
}

void dropTinyNodes(const CjkPage& page) {
    for (LayoutNode& line : page.lines()) {
        for (LayoutNode& character : children(line))
            if (shorter_side(character.box) < 2) page.pool.freeChar(&character);
        // Tested after its characters, so a line that has just lost its last one goes too.
        if (shorter_side(line.box) < 10 || !line.firstChild) page.pool.freeLine(&line);
    }
}

void dropHugeComponents(const CjkPage& page, LayoutNode& line, bool vertical_frame) {
    const int width = page.frame_width(vertical_frame);
    const int height = page.frame_height(vertical_frame);
    if (std::min(width, height) < 500) return;
    for (LayoutNode& character : children(line)) {
        const LayoutRect& box = character.box;
        // In a frame 900 wide and 1200 high, a box 801 high goes once it is 225 wide: 2403 > 2400
        // and 900 >= 900.
        if ((3 * box.height() > 2 * height && 4 * box.width() >= width) ||
            (3 * box.width() > 2 * width && 4 * box.height() >= height))
            page.pool.freeChar(&character);
    }
}

void mergeOverlappingChars(NodePool& pool, LayoutNode& line) {
    const std::vector<LayoutNode*> characters = child_list(line);
    // The list sweeps across the page, so the box of all that follows a place soon lies clear of a character.
    std::vector<LayoutRect> rest(characters.size());
    // Built from the end, so that rest[i] encloses character i and all after it. Merging does not
    // make it stale: when a character has its turn, those after it have not grown yet.
    for (std::size_t i = rest.size(); i-- > 0;)
        rest[i] = i + 1 < rest.size() ? united(characters[i]->box, rest[i + 1]) : characters[i]->box;

    for (std::size_t i = 0; i < characters.size(); ++i) {
        LayoutNode& character = *characters[i];
        if (character.freed) continue;
        // Sizes are compared with the box as it was before merging, so a character that has grown
        // through several merges does not go on to accept ever larger partners.
        const LayoutRect original = character.box;
        for (std::size_t k = i + 1; k < characters.size() && intersects(rest[k], character.box); ++k) {
            LayoutNode& other = *characters[k];
            if (other.freed || gapX(character.box, other.box) >= 0 || !overlapsY(character.box, other.box) ||
                !are_comparable(original, other.box))
                continue;
            character.box = united(character.box, other.box);
            character.tag += other.tag;
            pool.freeChar(&other);
        }
    }
}

}  // namespace pg::ocr::layout
