/*
 * Looks for a long horizontal rule below the target row of a binary frame, and clears the frame of
 * ink that would disturb the reading. It works in two windows on the same frame: strip_rules first
 * cuts characters loose from an underline around the target, then find_rule_below erases rules,
 * specks and oversized ink from the target row down and answers where the rule lies. The second
 * window must be built after the first has erased, since a window labels its components only once.
 * The frame may be changed even when no rule is found.
 */
#include "ocr/image/band_finder.h"

#include "ocr/core/image_ops.h"
#include "ocr/core/language_profile.h"
#include "ocr/image/junction_cutter.h"
#include "ocr/image/pixel_mask.h"

namespace pg::ocr {
namespace {

// Around the target, from the top left of the frame.
constexpr LineBox kBandWindow{350, 450, 950, 650};
constexpr int kTargetRow = 550;

// A part of the frame and its components, whose rows count from the window's top.
class Window {
public:
    // The window keeps a reference to the frame, which must outlive it. Erasing changes the frame
    // but not regions_, so a loop over the components may erase as it goes.
    Window(DibImage& frame, const LayoutRect& box)
        : frame_(frame), box_(box), regions_(label_components(crop_dib(frame, box), ScanOrder::TopDown)) {}

    int width() const { return box_.width(); }
    int height() const { return box_.height(); }
    const Regions& regions() const { return regions_; }

    void erase(std::span<const InkRun> runs) {
        // Runs count rows downwards from the window's top while the frame counts them upwards,
        // hence the subtraction: with box_.top at 199, run row 3 is frame row 196.
        for (const InkRun& run : runs)
            frame_.fill({box_.left + run.first, box_.top - run.row, box_.left + run.last, box_.top - run.row}, false);
    }

    // 0 when no component is chosen.
    template <typename Chosen>
    int mean_height(Chosen chosen) const {
        int sum = 0;
        int count = 0;
        for (const InkComponent& component : regions_.components()) {
            if (!chosen(component)) continue;
            sum += component.height();
            ++count;
        }
        return sum / std::max(count, 1);
    }

    // The first of the widest; null when no component is chosen.
    template <typename Chosen>
    const InkComponent* widest(Chosen chosen) const {
        // The pointer leads into regions_ and is valid only as long as the window; find_rule_below
        // also derives the component's index from it.
        const InkComponent* found = nullptr;
        for (const InkComponent& component : regions_.components())
            if (chosen(component) && (!found || component.width() > found->width())) found = &component;
        return found;
    }

private:
    DibImage& frame_;
    LayoutRect box_;
    Regions regions_;
};

bool is_text_high(const InkComponent& component) {
    return component.height() > 14;
}

bool is_long(const InkComponent& component) {
    return component.width() > 195;
}

bool is_four_characters_long(const InkComponent& component, int text_height) {
    return component.width() > 170 && component.width() > 4 * text_height;
}

// Cuts the characters loose from an underline that crosses the middle of the window.
void strip_rules(Window& window) {
    // A bare underline is too low to count here; one with characters hanging on it is as high as
    // text.
    const auto is_central_text = [&](const InkComponent& c) {
        return 2 * c.left < window.width() && 2 * c.right > window.width() && is_text_high(c);
    };
    const InkComponent* reference = window.widest([&](const auto& c) { return is_central_text(c) && is_long(c); });
    if (!reference) {
        const int mean = window.mean_height(is_text_high);
        // Averaging again without outliers keeps one tall blot from hiding a rule. Heights 30, 30,
        // 30, 30 and 130 have the mean 50, which would ask for a width over 200; the second mean
        // is 30, and the fixed limit of 170 decides.
        const int usual =
            window.mean_height([&](const auto& c) { return c.height() > mean / 2 && c.height() < 2 * mean; });
        reference =
            window.widest([&](const auto& c) { return is_central_text(c) && is_four_characters_long(c, usual); });
    }
    if (!reference) return;

    // Only components that share more than half of their rows with the reference count, so the
    // height is that of the text on the same line.
    const int text_height = window.mean_height([&](const InkComponent& c) {
        const int shared = std::min(c.last_row, reference->last_row) - std::max(c.first_row, reference->first_row) + 1;
        return &c != reference && is_text_high(c) && 2 * shared > c.height();
    });
    for (int i = 0; i < window.regions().size(); ++i) {
        const InkComponent& component = window.regions()[i];
        const bool fills_window = 10 * component.width() >= 6 * window.width();
        // Text 45 high lets a width of 181 through, 60 high asks for 196 and 70 high for 211.
        // Without neighbouring text the height is 0, and only filling six tenths of the window
        // counts.
        const bool longer_than_text = text_height > 0 && ((is_long(component) && component.width() > 3 * text_height) ||
                                                          is_four_characters_long(component, text_height));
        if (is_central_text(component) && (fills_window || longer_than_text))
            window.erase(find_junction_runs(component, window.regions().runs(i), window.height()));
    }
}

bool is_rule_shaped(const InkComponent& component) {
    // A slope adds rows to a long rule, so it may be relatively higher: one 200 wide can be up to
    // 39 high, one 300 wide up to 99.
    return component.width() >= 170 && component.width() > (component.width() >= 300 ? 3 : 5) * component.height();
}

// A rule may slope, so its top is taken under the target.
int first_row_under_target(const InkComponent& rule, std::span<const InkRun> runs) {
    const auto under =
        std::ranges::find_if(runs, [](const InkRun& run) { return run.first <= 800 && run.last >= 500; });
    return under != runs.end() ? under->row : rule.first_row;
}

// Below the rule, only what looks like text at the sides of the frame stays.
bool lies_beyond_rule(const InkComponent& component, int rule_row, int frame_width) {
    if (component.first_row <= rule_row) return false;
    // In a frame 1200 wide, the middle holds what lies wholly between columns 300 and 900.
    const bool in_middle = 4 * component.left > frame_width && 4 * component.right < 3 * frame_width;
    return in_middle || component.height() < 10 || component.width() > 3 * component.height();
}

std::optional<LayoutRect> find_rule_below(Window& window) {
    const Regions& regions = window.regions();
    const InkComponent* rule = window.widest([&](const InkComponent& c) {
        const bool central = 2 * c.left < window.width() && window.width() < 2 * c.right;
        return central && 2 * c.first_row > window.height() && is_rule_shaped(c);
    });
    // The 0 is never used as a row, since the later uses ask for a rule first.
    const int rule_row =
        rule ? first_row_under_target(*rule, regions.runs(static_cast<int>(rule - regions.components().data()))) : 0;
    // Only roughly square components over 14 on their shorter side count as characters, which
    // keeps rules and strokes out of the mean.
    const int text_height = window.mean_height([](const InkComponent& c) {
        const int shorter = std::min(c.width(), c.height());
        return shorter > 14 && std::max(c.width(), c.height()) < 2 * shorter;
    });

    for (int i = 0; i < regions.size(); ++i) {
        const InkComponent& component = regions[i];
        const bool speck = component.width() <= 2 && component.height() <= 2;
        const bool huge =
            10 * component.height() > 8 * window.height() && text_height > 20 && component.height() > 3 * text_height;
        // The found rule is itself rule-shaped and goes too, as do other rules anywhere in the
        // window; its position survives in regions.
        if (speck || huge || is_rule_shaped(component) ||
            (rule && lies_beyond_rule(component, rule_row, window.width())))
            window.erase(regions.runs(i));
    }
    if (!rule) return std::nullopt;
    // The window reaches down to the frame's last row and starts at column 0, so rows counted up
    // from its bottom are already frame coordinates.
    return to_bottom_up({rule->left, rule_row, rule->right, rule->last_row}, window.height());
}

}  // namespace

std::optional<LayoutRect> find_band_top(DibImage& binary, Language language) {
    if (profile_of(language).joined_letters || !binary.is_binary() || binary.width() <= kBandWindow.left)
        return std::nullopt;
    const int last_row = binary.height() - 1;

    // In a frame too low to hold a window's first row, the window starts at the top.
    const auto from_row = [&](int row) { return row <= last_row ? row : 0; };
    Window band(binary,
                to_bottom_up({kBandWindow.left, from_row(kBandWindow.top),
                              std::min(kBandWindow.right, binary.width() - 1), std::min(kBandWindow.bottom, last_row)},
                             binary.height()));
    strip_rules(band);

    Window below(binary, to_bottom_up({0, from_row(kTargetRow), binary.width() - 1, last_row}, binary.height()));
    return find_rule_below(below);
}

}  // namespace pg::ocr
