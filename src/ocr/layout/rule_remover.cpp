#include "ocr/layout/rule_remover.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "ocr/core/image_ops.h"
#include "ocr/core/language_profile.h"
#include "ocr/image/ink_profile.h"
#include "ocr/image/pixel_mask.h"
#include "ocr/layout/layout_geometry.h"
#include "ocr/layout/layout_tree.h"
#include "ocr/layout/page_layout.h"
#include "ocr/layout/rules/ruled_component.h"

namespace pg::ocr::layout {
namespace {

// The least widths, in tenths of the text's height, of a rule by itself and of one with characters on it.
struct RuleWidths {
    int separate, merged;
};

RuleWidths rule_widths(Language language) {
    const LanguageProfile& profile = profile_of(language);
    return {profile.rule_least_width, profile.merged_rule_least_width};
}

int line_height(const DibImage& page, const LayoutNode& line) {
    return value_from_largest(slice_ink_heights(page, line.box), 3);
}

// Removes the rules of one line. Lines are tagged with the height of their text.
class LineCleaner {
public:
    LineCleaner(DibImage& page, const LayoutNode& line, Language language)
        : page_(page),
          line_(line),
          language_(language),
          text_height_(line.tag),
          low_level_((line.box.height() + 1) / 2 - line.tag / 4),
          regions_(label_components(crop_dib(page, line.box))),
          positions_(line.box.width()) {}

    bool clean() {
        for (int i = 0; i < regions_.size(); ++i) roles_.push_back(role_of(i));
        for (int i = 0; i < regions_.size(); ++i)
            if (roles_[i] == Role::WideAndLow && is_merged_with_rule(i)) roles_[i] = Role::Merged;

        for (int i = 0; i < regions_.size(); ++i) {
            if (roles_[i] != Role::Rule) continue;
            note_rule(i, component(i).rule_profile(text_height_, positions_));
            erase(regions_.runs(i));
        }
        for (int i = 0; i < regions_.size(); ++i) {
            if (roles_[i] != Role::Merged) continue;
            const int thickness = component(i).rule_profile(text_height_, positions_);
            if (text_height_ >= 4 * thickness && cut_rule(i, thickness)) note_rule(i, thickness);
        }
        if (widest_rule_ == 0) return false;
        if (std::ranges::count_if(roles_, is_doubtful) >= 2)
            while (follow_rule()) continue;
        return true;
    }

private:
    enum class Role {
        Text,
        Rule,        // by itself
        FlatPiece,   // perhaps of a broken rule
        WideAndLow,  // perhaps characters on a piece of rule
        Merged,      // characters on a rule
    };

    static bool is_doubtful(Role role) { return role == Role::FlatPiece || role == Role::WideAndLow; }

    LayoutRect box_of(int index) const { return regions_[index].bottom_up_box(); }
    RuledComponent component(int index) const { return {box_of(index), regions_.runs(index)}; }

    LayoutRect on_page(const LayoutRect& box) const {
        return {box.left + line_.box.left, box.top + line_.box.bottom, box.right + line_.box.left,
                box.bottom + line_.box.bottom};
    }

    void erase(std::span<const InkRun> runs) {
        for (const InkRun& run : runs) page_.fill(on_page({run.first, run.row, run.last, run.row}), false);
    }

    void note_rule(int index, int thickness) {
        if (box_of(index).width() <= widest_rule_) return;
        widest_rule_ = box_of(index).width();
        thickness_ = thickness;
    }

    bool is_text_of_later_line(const LayoutRect& box) const {
        for (const LayoutNode* line = line_.next; line && line->box.top >= box.bottom; line = line->next)
            for (const LayoutNode& character : children(*line))
                if (!line->vertical && contains(character.box, box)) return true;
        return false;
    }

    Role role_of(int index) const {
        const LayoutRect box = box_of(index);
        const RuleWidths widths = rule_widths(language_);
        const bool flat_and_low = 4 * box.height() <= text_height_ && box.top < low_level_;
        if (flat_and_low && 10 * box.width() >= widths.separate * text_height_ && box.width() >= 5 * box.height()) {
            const auto in_its_columns = std::ranges::count_if(regions_.components(), [&](const InkComponent& other) {
                return overlapsX(other.bottom_up_box(), box);
            });
            return in_its_columns > 1 && !is_text_of_later_line(on_page(box)) ? Role::Rule : Role::Text;
        }
        if (flat_and_low && box.width() >= 2 * box.height() && 2 * box.width() >= text_height_) return Role::FlatPiece;
        const bool wide = 10 * box.width() >= widths.merged * text_height_ && 2 * box.height() >= text_height_;
        return wide && box.bottom < low_level_ ? Role::WideAndLow : Role::Text;
    }

    // A Thai underline with the vowel marks that touch it can make a low line of its own, under the real one.
    const LayoutNode* thai_line_above() const {
        for (const LayoutNode& line : siblings_from(line_.prev ? line_.prev : &line_))
            if (2 * line.tag >= 5 * text_height_ && gapY(line.box, line_.box) <= 1 &&
                10 * shared_columns(line.box, line_.box) >= 9 * std::min(line.box.width(), line_.box.width()))
                return &line;
        return nullptr;
    }

    bool is_merged_with_rule(int index) {
        if (profile_of(language_).marks_apart && box_of(index).width() >= 10 * text_height_) {
            if (const LayoutNode* line = thai_line_above()) {
                text_height_ = line->tag;
                return true;
            }
        }
        return 2 * component(index).longest_low_stretch(low_level_) > 3 * text_height_;
    }

    std::optional<LayoutRect> nearest_character(int index) const {
        const LayoutRect box = box_of(index);
        std::optional<LayoutRect> nearest;
        for (int i = 0; i < regions_.size(); ++i) {
            const LayoutRect other = box_of(i);
            const bool part_of_it = is_cjk(language_) && 2 * shared_columns(box, other) > other.width();
            if (i == index || part_of_it || other.height() <= text_height_ / 2 || gapX(box, other) > text_height_ / 2)
                continue;
            if (!nearest || gapX(box, other) < gapX(box, *nearest)) nearest = other;
        }
        return nearest;
    }

    // A short band may be the feet of a few touching characters. A rule runs lower than the character next to it.
    bool band_is_rule(int index, const RuledComponent& split, int thickness) const {
        const LayoutRect& box = split.box();
        if (box.width() >= 5 * text_height_) return true;
        if (!split.band_runs_straight(thickness)) return false;
        const std::optional<LayoutRect> neighbour = nearest_character(index);
        if (!neighbour || (shared_columns(box, *neighbour) == neighbour->width() && neighbour->bottom >= box.bottom))
            return true;
        const int end = text_height_ / 2;
        const int first = neighbour->left + neighbour->right < box.left + box.right ? box.left : box.right - end + 1;
        return split.band_stays_below(neighbour->bottom + std::max(3, 8 * thickness / 10), first, first + end - 1);
    }

    bool cut_rule(int index, int thickness) {
        RuledComponent split = component(index);
        split.split_band(positions_, thickness);
        if (!band_is_rule(index, split, thickness)) return false;
        const std::vector<InkRun> band = split.cut_band(text_height_, {0, line_.box.span_y(), line_.box.span_x(), 0});
        erase(band);
        return !band.empty();
    }

    std::optional<int> nearest_position(const LayoutRect& box) const {
        for (int distance = 1; distance < std::ssize(positions_); ++distance)
            for (const int x : {box.left - distance, box.right + distance})
                if (x >= 0 && x < std::ssize(positions_) && positions_[x]) return positions_[x];
        return std::nullopt;
    }

    // Carries the course of the rules found into the doubtful components; answers whether any of them was rule too.
    bool follow_rule() {
        bool found = false;
        for (int i = 0; i < regions_.size(); ++i) {
            const LayoutRect box = box_of(i);
            const std::optional<int> position = is_doubtful(roles_[i]) ? nearest_position(box) : std::nullopt;
            if (!position) continue;
            const auto columns = std::span(positions_).subspan(box.left, box.width());
            std::ranges::fill(columns, position);
            if (roles_[i] == Role::FlatPiece && 2 * component(i).split_band(positions_, thickness_) > box.width()) {
                erase(regions_.runs(i));
                roles_[i] = Role::Rule;
            } else if (roles_[i] == Role::WideAndLow && cut_rule(i, thickness_)) {
                roles_[i] = Role::Merged;
            } else {
                std::ranges::fill(columns, std::nullopt);
                continue;
            }
            component(i).rule_profile(text_height_, positions_);
            found = true;
        }
        return found;
    }

    DibImage& page_;
    const LayoutNode& line_;
    Language language_;
    int text_height_;
    int low_level_;  // a rule lies below this row of the line
    Regions regions_;
    std::vector<Role> roles_;
    RulePositions positions_;
    int widest_rule_ = 0;
    int thickness_ = 0;  // of the widest rule
};

// The least width, in tenths of the text's height, of anything that the cleaner may take for a rule.
int least_rule_width(Language language) {
    const RuleWidths widths = rule_widths(language);
    return std::min(widths.separate, widths.merged);
}

// The components that the layout labelled last, in stored rows, with the ink of the page that the picture it labelled
// lacks: none when it labelled the page's own pixels, a few when it took some ink away first. Only the components as
// wide as a rule in text of `least_height` are kept.
struct LaidOutComponents {
    std::vector<LayoutRect> boxes;
    std::vector<LayoutRect> missing_ink;  // each a pixel
};

// More pixels of ink missing than this, and the layout labelled another picture.
constexpr std::size_t kMostMissingInk = 4096;

std::optional<LaidOutComponents> laid_out_components(const DibImage& page, const LabellingCache* labellings,
                                                     Language language, int least_height) {
    const auto last = labellings ? labellings->last() : std::nullopt;
    if (!last || last->picture.width() != page.width() || last->picture.height() != page.height() ||
        !last->picture.is_binary() || !std::ranges::equal(last->picture.palette(), page.palette()))
        return std::nullopt;
    LaidOutComponents laid_out;
    const int bytes = (page.width() + 7) / 8;
    for (int y = 0; y < page.height(); ++y) {
        const std::uint8_t* ink = page.row(y);
        const std::uint8_t* also = last->picture.row(y);
        for (int i = 0; i < bytes; ++i) {
            // A clear bit is ink. Eight bytes that lack nothing are passed at once.
            if (i % 8 == 0 && i + 8 <= bytes) {
                std::uint64_t ink_bits, other_bits;
                std::memcpy(&ink_bits, ink + i, sizeof ink_bits);
                std::memcpy(&other_bits, also + i, sizeof other_bits);
                if ((~ink_bits & other_bits) == 0) {
                    i += 7;
                    continue;
                }
            }
            for (int lost = ~ink[i] & also[i] & 0xFF; lost != 0; lost &= lost - 1) {
                const int x = 8 * i + 7 - std::countr_zero(static_cast<unsigned>(lost));
                if (x >= page.width()) continue;
                if (laid_out.missing_ink.size() == kMostMissingInk) return std::nullopt;
                laid_out.missing_ink.push_back({x, y, x, y});
            }
        }
    }
    const int last_row = page.height() - 1;
    for (const InkComponent& component : last->labelling.components)
        if (10 * component.width() >= least_rule_width(language) * least_height)
            laid_out.boxes.push_back(last->order == ScanOrder::BottomUp
                                         ? component.bottom_up_box()
                                         : LayoutRect{component.left, last_row - component.first_row, component.right,
                                                      last_row - component.last_row});
    return laid_out;
}

// Erasing only takes ink away. When the picture that the layout labelled holds all the ink of a line's box, each
// component of the line's crop lies within one of its components, and is no wider than that component's part within
// the box. A rule, alone or with characters on it, is at least the narrower of the two least widths; a line where no
// part of a component is that wide has no rule, and its components need not be labelled.
bool may_hold_rule(const LayoutNode& line, const LaidOutComponents& laid_out, Language language) {
    const int least = least_rule_width(language) * line.tag;
    const bool wide_enough = std::ranges::any_of(laid_out.boxes, [&](const LayoutRect& box) {
        return intersects(box, line.box) && 10 * shared_columns(box, line.box) >= least;
    });
    return wide_enough || std::ranges::any_of(laid_out.missing_ink,
                                              [&](const LayoutRect& pixel) { return contains(line.box, pixel); });
}

}  // namespace

bool remove_rules(DibImage& page, Language language, TextDirection text_direction, LabellingCache* labellings) {
    const LayoutDirection direction = layout_direction(text_direction);
    // The letters of Arabic and Hindi are joined by a long stroke of their own.
    if (profile_of(language).joined_letters) return false;
    if (is_cjk(language) && direction == LayoutDirection::Vertical) return false;
    NodePool pool;
    if (!OcrLayoutPage(page, pool,
                       {.language = language, .direction = direction, .rule_mode = true, .labellings = labellings}))
        return false;

    const int least_height = profile_of(language).marks_apart ? 11 : 16;
    const std::optional<LaidOutComponents> laid_out = laid_out_components(page, labellings, language, least_height);
    bool removed = false;
    for (LayoutNode& block : pool.blocks()) {
        sortLinesTopDown(block);
        for (LayoutNode& line : children(block)) line.tag = line.vertical ? 0 : line_height(page, line);
        for (const LayoutNode& line : children(block))
            if (line.tag >= least_height && (!laid_out || may_hold_rule(line, *laid_out, language)))
                removed |= LineCleaner(page, line, language).clean();
    }
    return removed;
}

}  // namespace pg::ocr::layout
