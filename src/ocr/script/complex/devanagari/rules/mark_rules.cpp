// The dots and hooks above and below a syllable are too small for the classifier to be sure of.

#include <algorithm>
#include <ranges>

#include "ocr/core/run_labeller.h"
#include "ocr/script/complex/devanagari/rules/glyph_picture.h"

namespace pg::ocr::script::devanagari {
namespace {

// A glyph's components, with rows from the top.
struct Marks {
    std::optional<InkComponent> above;
    std::optional<InkComponent> body;
    std::optional<InkComponent> below;
};

Marks marks_of(const GlyphPicture& picture) {
    const auto components = label_components(picture.glyph.bitmap.pixels(), picture.width, picture.height).components;
    Marks marks;
    if (components.size() < 2) return marks;
    for (InkComponent part : components) {
        part = {part.left, part.right, picture.height - 1 - part.last_row, picture.height - 1 - part.first_row,
                part.pixel_count};
        auto& kind = 100 * part.last_row < 55 * picture.height    ? marks.above
                     : 100 * part.first_row > 65 * picture.height ? marks.below
                                                                  : marks.body;
        // Of the marks the highest counts; of the rest, the one that begins lowest.
        if (!kind || (&kind == &marks.body ? part.first_row >= kind->first_row : part.last_row < kind->last_row))
            kind = part;
    }
    return marks;
}

bool is_dot(const InkComponent& mark, int typical_height) {
    const auto [shorter, longer] = std::minmax({mark.width(), mark.height()});
    return 10 * longer < 4 * typical_height &&
           (10 * longer <= 14 * shorter || is_small_print_dot(mark.width(), mark.height()));
}

// A dot of its own over the right of the body is an anusvara; one under the body, a nukta.
bool has_dot_over_body(const Marks& marks, int typical_height) {
    const auto& [above, body, below] = marks;
    return above && body && is_dot(*above, typical_height) && 10 * above->last_row < 4 * body->height() &&
           body->width() < 2 * above->left;
}
bool is_under_body(const Marks& marks) {
    const auto& [above, body, below] = marks;
    return body && below && 10 * below->first_row > 10 * body->last_row - 4 * body->height();
}
bool has_dot_under_body(const Marks& marks, int typical_height) {
    return is_under_body(marks) && is_dot(*marks.below, typical_height);
}

// The binarisation of a region widens a small dot sideways and leaves its height, by about a pixel on each side for
// every 30 pixels of the line's glyph height. Over pages of glyphs 17 to 83 pixels high, the nuktas that the classifier
// read and that stood round were 3 by 3 to 5 by 5 up to 30 pixels and 7 by 7 at 65; those that it read and the
// roundness test refused were 6 by 4 at 33 to 39 and 12 by 6 at 61: round again once the widening is taken off. The
// foot of a sign below is as wide, but the sign is then in the reading, and a stroke stays too long.
bool is_widened_dot(const InkComponent& mark, int typical_height) {
    const int widening = 2 * std::max(typical_height / 30, 1);
    return mark.width() > mark.height() && 10 * mark.width() < 4 * typical_height &&
           10 * (mark.width() - widening) <= 14 * mark.height();
}

// A nukta can also binarise taller than wide: in small scanned print one stood 4 by 6 pixels at the page's size and
// 8 by 12 where the region is read doubled, half again as high as wide, which the roundness test (seven to five)
// refuses and the widening above, being sideways, does not explain. So a dot is kept up to three high to two wide,
// the most that such print showed, and under the 0.4 of the line's glyph height that bounds every dot; anything
// taller for its width is taken for a stroke, and the classifier's nukta still goes.
bool is_lengthened_dot(const InkComponent& mark, int typical_height) {
    return mark.height() > mark.width() && 10 * mark.height() < 4 * typical_height &&
           2 * mark.height() <= 3 * mark.width();
}

void set_anusvara(std::u16string& codes, bool wanted) {
    if (codes.ends_with(kAnusvara)) codes.pop_back();
    if (wanted) codes += kAnusvara;
}

// The right outline of a glyph's upper half, row by row from the top: where a dot that touches a vowel sign shows.
struct RightOutline {
    explicit RightOutline(const GlyphPicture& picture) : picture(picture) {
        for (int y = 0; y < picture.height / 2; ++y)
            if (reach(y) > reach(widest)) widest = y;
    }
    int reach(int y) const { return picture.last_ink_column(y, 0, picture.width - 1); }
    // Whether some row above the widest one, and four or more below the top, passes the test.
    bool any_row(auto holds) const { return picture.any(4, widest - 1, holds); }

    const GlyphPicture& picture;
    int widest = 0;  // the row that reaches farthest, usually the head line
};

// A dot that touches the vowel sign shows as a bulge of the right outline.
bool has_bulge_at_upper_right(const GlyphPicture& picture) {
    const RightOutline outline(picture);
    const auto reach = [&](int y) { return outline.reach(y); };
    return outline.any_row([&](int y) {
        return std::min({reach(y - 1), reach(y - 2), reach(y - 3)}) > reach(y) + 2 && reach(y - 1) > picture.width / 2;
    });
}

// The arch of the sign i comes down at the glyph's right end. A dot that touches the arch there widens the right
// outline above a row that the arch's leg still reaches; an arch that stops short of the head line leaves only the
// far stem in the rows below it, which is no dot.
bool has_dot_at_end_of_arch(const GlyphPicture& picture) {
    const RightOutline outline(picture);
    const auto reach = [&](int y) { return outline.reach(y); };
    return outline.any_row([&](int y) {
        return std::min({reach(y - 1), reach(y - 2), reach(y - 3)}) >= reach(y) + 2 && 2 * reach(y) > picture.width;
    });
}

// A dot set close to the arch's leg touches it only lower down: above that, a row crosses the left of the sign, the
// leg, and then the dot, a short run of its own.
bool has_dot_beside_leg_of_arch(const GlyphPicture& picture) {
    const RightOutline outline(picture);
    return outline.any_row([&](int y) {
        int runs = 0;
        int last_run = 0;
        for (int x = 0; x < picture.width;) {
            const int start = picture.ink_column(y, x, picture.width - 1);
            if (start >= picture.width) break;
            const int end = picture.paper_column(y, start, picture.width - 1);
            if (end - start >= 2) ++runs, last_run = end - start;
            x = end + 1;
        }
        return runs >= 3 && last_run <= 2 * picture.unit;
    });
}

constexpr int kDotSeen = 110;  // per cent of the best distance, at which the dotted reading counts as seen
// The arch of the sign I may cross a row three times of itself where it curls; only with a dotted reading in sight is
// a third run a dot.
constexpr int kDotOffered = 125;

// A dot that sits on the arch's leg, short of its end, leaves a notch in the right outline below it: some row of the
// four above reaches farther than the leg does. A rounded end of the arch leaves such a notch too, so this alone does
// not tell a dot.
bool has_notch_in_leg_of_arch(const GlyphPicture& picture) {
    const RightOutline outline(picture);
    const auto reach = [&](int y) { return outline.reach(y); };
    return outline.any_row([&](int y) {
        const int above = std::max({reach(y - 1), reach(y - 2), reach(y - 3), reach(y - 4)});
        return above >= reach(y) + 2 && 2 * reach(y) > picture.width;
    });
}

struct MarksAbove {
    bool reph = false;
    bool dot = false;
};

int row_below_headline(const GlyphPicture& picture) {
    if (picture.parts.upper_box) return picture.row_of(picture.parts.upper_box->bottom) + 3 * picture.unit;
    if (picture.height / 2 <= picture.unit) return picture.height / 2;
    return picture.find_headline(0, picture.width - 1, picture.unit, picture.height / 2).end;
}

// Whether the upper outline drops steeply somewhere, going left.
bool has_step_in_outline(const GlyphPicture& picture, int rows, int leftmost) {
    int previous = rows;
    for (int x = picture.width - 1; x > leftmost; --x) {
        const int top = picture.ink_row(x, 0, rows - 1);
        if (top >= rows) continue;
        if (top - previous > 3 * picture.unit / 2) return true;
        previous = top;
    }
    return false;
}

// A reph is a hook that opens to the right: its right outline steps left and comes back.
MarksAbove marks_above(const GlyphPicture& picture) {
    const int rows = row_below_headline(picture);
    const int unit = picture.unit;
    std::vector<std::pair<int, int>> outline;
    for (int y = 0; y < rows; ++y)
        if (const int right = picture.last_ink_column(y, 1, picture.width - 1); right > 0)
            outline.emplace_back(y, right);
    if (rows - std::ssize(outline) >= unit) return {.dot = true};

    enum class Seen { Nothing, Recess, Return } seen = Seen::Nothing;
    int previous = 0;
    int farthest = 0;
    int nearest = picture.width;
    int recessed_rows = 0;
    for (const auto& [y, right] : outline) {
        if (seen == Seen::Recess) {
            if (right + 2 * unit > farthest) seen = Seen::Return;
        } else if (y + unit < rows) {
            farthest = std::max(farthest, right);
            if (previous > right + unit && seen == Seen::Return) return {.reph = true, .dot = true};
            if (previous > right + unit) seen = Seen::Recess;
        }
        nearest = std::min(nearest, right);
        recessed_rows += right + unit < farthest;
        previous = right;
    }
    if (seen != Seen::Return) return {};
    const bool is_dot_alone =
        3 * recessed_rows < rows && has_step_in_outline(picture, rows, std::max(nearest - unit, 0));
    return {.reph = !is_dot_alone, .dot = is_dot_alone};
}

// Whether the only ink over the head line is a mark apart from it that comes down from its upper left and meets a
// shorter arm that rises on its right.
bool shows_tick(const GlyphPicture& picture) {
    const auto [above, body, below] = marks_of(picture);
    if (!above || !body || above->last_row >= body->first_row) return false;
    int ink_over_body = 0;
    for (int y = 0; y < body->first_row; ++y) ink_over_body += picture.ink_count(y, 0, picture.width - 1);
    if (ink_over_body != above->pixel_count) return false;
    const auto runs_in = [&](int y) {
        int runs = 0;
        for (int x = above->left; x <= above->right;) {
            const int start = picture.ink_column(y, x, above->right);
            if (start > above->right) break;
            ++runs;
            x = picture.paper_column(y, start, above->right);
        }
        return runs;
    };
    // The row from which the mark shows two arms, and where its top row ends.
    const int two_arms = picture.find(above->first_row, above->last_row, [&](int y) { return runs_in(y) >= 2; });
    const int top_end = picture.last_ink_column(above->first_row, above->left, above->right);
    return two_arms < above->last_row && 2 * (two_arms - above->first_row) >= above->height() &&
           2 * top_end < above->left + above->right && runs_in(above->last_row) == 1;
}

// The tip of a hook that broke off may be as square as a dot, but it slants: the middles of its own top and bottom
// rows lie apart by more than half its width.
bool is_slanted(const GlyphPicture& picture, const InkComponent& mark) {
    const GlyphBitmap& bitmap = picture.glyph.bitmap;
    const Labelling labelling = label_components(bitmap.pixels(), picture.width, picture.height);
    const auto own = std::ranges::find_if(labelling.components, [&](const InkComponent& part) {
        return part.left == mark.left && part.right == mark.right &&
               picture.height - 1 - part.last_row == mark.first_row && part.pixel_count == mark.pixel_count;
    });
    if (own == labelling.components.end()) return false;
    const int label = static_cast<int>(own - labelling.components.begin()) + 1;
    const std::vector<int> labels = labelling.label_map(picture.width, picture.height);
    const auto middle = [&](int y) {
        const int row = picture.height - 1 - y;
        int first = mark.right;
        int last = mark.left;
        for (int x = mark.left; x <= mark.right; ++x)
            if (labels[std::size_t(row) * std::size_t(picture.width) + std::size_t(x)] == label)
                first = std::min(first, x), last = std::max(last, x);
        return first + last;
    };
    return std::abs(middle(mark.first_row) - middle(mark.last_row)) > mark.width();
}

}  // namespace

bool shows_dot_of(const GlyphNode& glyph, char16_t mark, int typical_height) {
    if (mark != kAnusvara && mark != kNukta) return false;
    const GlyphPicture picture(glyph);
    const Marks marks = marks_of(picture);
    const auto& dot = mark == kAnusvara ? marks.above : marks.below;
    const bool is_in_place =
        mark == kAnusvara ? has_dot_over_body(marks, typical_height) : has_dot_under_body(marks, typical_height);
    return is_in_place && !is_slanted(picture, *dot);
}

bool shows_candra_of_english_o(const GlyphNode& glyph) {
    return shows_tick(GlyphPicture(glyph));
}

void rule_candra_of_english_o(const GlyphPicture& picture, std::u16string& codes) {
    constexpr std::u16string_view kReadFor[] = {u"\u093E\u0902", u"\u093E\u0901", u"\u094B\u0902"};
    const auto read = std::ranges::find_if(kReadFor, [&](std::u16string_view sign) { return codes.ends_with(sign); });
    if (read != std::end(kReadFor) && shows_tick(picture))
        codes.replace(codes.size() - read->size(), read->size(), 1, kSignEnglishO);
}

void rule_unread_nukta(const GlyphPicture& picture, std::u16string& codes, int typical_height) {
    // Worn print breaks a letter that reads poorly into pieces, and a piece of a stroke is no dot.
    if (picture.glyph.distance() >= kPoorMatch) return;
    const Marks marks = marks_of(picture);
    const bool has_dot =
        is_under_body(marks) && (is_dot(*marks.below, typical_height) || is_widened_dot(*marks.below, typical_height));
    if (!has_dot || is_slanted(picture, *marks.below)) return;
    // A full stop that the segmenter left with the letter stands beside its body, not under it.
    if (marks.below->left < marks.body->left || marks.below->right > marks.body->right) return;
    codes.insert(1, 1, kNukta);
}

void rule_unread_anusvara(const GlyphPicture& picture, std::u16string& codes, int typical_height) {
    if (!codes.starts_with(kReph) || codes.find_first_of(u"\u0901\u0902") != codes.npos) return;
    const Marks marks = marks_of(picture);
    if (!has_dot_over_body(marks, typical_height) || is_slanted(picture, *marks.above)) return;
    // The reading without the reph, with the sign E or AI that it holds or that the reph stood for, and the dot.
    const std::u16string_view rest = std::u16string_view(codes).substr(kReph.size());
    constexpr std::u16string_view kSignsBesideDot = u"\u0947\u0948";
    const auto is_reading_with_dot = [&](std::u16string_view reading) {
        if (!reading.ends_with(kAnusvara)) return false;
        reading.remove_suffix(1);
        if (reading == rest) return !rest.empty() && is_one_of(rest.back(), kSignsBesideDot);
        return reading.size() == rest.size() + 1 && reading.starts_with(rest) &&
               is_one_of(reading.back(), kSignsBesideDot);
    };
    const Candidate* nearest = nullptr;
    for (const Candidate& candidate : picture.glyph.candidates)
        if (is_reading_with_dot(class_to_codes(candidate.cls)) && (!nearest || candidate.distance < nearest->distance))
            nearest = &candidate;
    if (nearest && 100 * nearest->distance <= kDotOffered * picture.glyph.distance())
        codes = class_to_codes(nearest->cls);
}

void rule_nukta(const GlyphPicture& picture, std::u16string& codes, int typical_height) {
    constexpr std::u16string_view kComposed = u"\u0929\u0931\u0934";
    constexpr std::pair<std::u16string_view, std::u16string_view> kMisreadWithDot[] = {
        {u"जा", u"ज्ञा"}, {u"ने", u"रे"}, {u"रा", u"य"}, {u"रो", u"से"}};

    if (const Marks marks = marks_of(picture);
        is_under_body(marks) && (is_dot(*marks.below, typical_height) || is_widened_dot(*marks.below, typical_height) ||
                                 is_lengthened_dot(*marks.below, typical_height)))
        return;
    if (const std::size_t letter = codes.find_first_of(kComposed); letter != codes.npos) {
        codes[letter] = u"नरळ"[kComposed.find(codes[letter])];
        return;
    }
    std::erase(codes, kNukta);
    const auto place_of = [&](std::u16string_view reading) {
        return picture.glyph.candidates.find(devanagari_classes().find(reading)->id)
            .value_or(GlyphCandidates::kCapacity);
    };
    for (const auto& [plain, other] : kMisreadWithDot)
        if (codes == plain && place_of(other) < place_of(plain)) codes = other;
}

void rule_anusvara(const GlyphPicture& picture, std::u16string& codes, int typical_height) {
    const Marks marks = marks_of(picture);
    const bool classifier_saw_dot = is_close_call(picture.glyph, codes + kAnusvara, kDotSeen);
    const bool has_dot =
        marks.above ? has_dot_over_body(marks, typical_height)
        : codes.ends_with(kSignI)
            ? has_dot_at_end_of_arch(picture) || (classifier_saw_dot && has_notch_in_leg_of_arch(picture)) ||
                  (is_close_call(picture.glyph, codes + kAnusvara, kDotOffered) && has_dot_beside_leg_of_arch(picture))
            : has_bulge_at_upper_right(picture);
    if (has_dot) set_anusvara(codes, true);
}

namespace {

// The mark over the head line, as a candra would be measured.
struct CandraMark {
    bool is_candra = false;  // flat, or a stroke, and no dot
    bool is_cup = false;     // flat, and open upwards
};

CandraMark candra_mark_of(const GlyphPicture& picture, int typical_height) {
    const auto [above, body, below] = marks_of(picture);
    if (!above || !body) return {};
    const auto opens_upwards = [&](const InkComponent& mark) {
        return picture.any(mark.first_row, (mark.first_row + mark.last_row) / 2, [&](int y) {
            const int left_arm = picture.paper_column(y, picture.ink_column(y, mark.left, mark.right), mark.right);
            return picture.ink_column(y, left_arm, mark.right) <= mark.right;
        });
    };
    // Only a mark at least twice the size of a dot is a candra, so that in small print a dot that binarises a pixel
    // wider than tall, or as a plus, is still a dot.
    const int dot = std::max(typical_height / 12, 2);
    const bool is_large = above->width() >= 2 * dot || above->height() >= 2 * dot;
    const bool is_flat = 10 * above->width() > 14 * above->height() && above->width() >= 2 * dot;
    const bool is_sparse = is_large && 10 * above->pixel_count < 6 * above->width() * above->height();  // a stroke
    if (is_dot(*above, typical_height) && !is_sparse) return {};
    return {.is_candra = is_flat || is_sparse, .is_cup = is_flat && opens_upwards(*above)};
}

}  // namespace

void rule_candra(const GlyphPicture& picture, std::u16string& codes, int typical_height) {
    constexpr std::u16string_view kAaWithDot = u"\u093E\u0902";
    if (!codes.ends_with(kAnusvara) || codes.size() < 2) return;
    // A vowel or a vowel sign with a stroke above the head line may be the mark that is measured.
    const char16_t sign = codes[codes.size() - 2];
    if (sign == kSignI || sign == kSignIi || in_range(sign, u'\u0945', u'\u094C') || is_one_of(sign, u"ईऍऎऐऑऒओऔ"))
        return;
    const CandraMark mark = candra_mark_of(picture, typical_height);
    if (codes.ends_with(kAaWithDot) && mark.is_cup)
        codes.replace(codes.size() - kAaWithDot.size(), kAaWithDot.size(), u"\u0949");
    else if (mark.is_candra)
        codes.back() = kCandrabindu;
}

bool shows_cup_over_head_line(const GlyphNode& glyph, int typical_height) {
    return candra_mark_of(GlyphPicture(glyph), typical_height).is_cup;
}

// In small print the stroke of the sign O can break where it leaves the stem: what is left of it is a stub that rises
// from the head line over the stem, below and apart from the anusvara, and the classifier reads the sign AA under the
// anusvara.
void rule_sign_o_under_dot(const GlyphPicture& picture, std::u16string& codes) {
    constexpr std::u16string_view kAaWithDot = u"\u093E\u0902";
    if (!codes.ends_with(kAaWithDot)) return;
    const std::u16string with_o = codes.substr(0, codes.size() - kAaWithDot.size()) + u"\u094B\u0902";
    if (!place_of(picture.glyph, with_o)) return;
    // The head line's top: the first row that is mostly ink.
    const int top = picture.first_mostly_inked_row(picture.height / 2 - 1);
    const auto ink_in = [&](int y, int first) { return picture.ink_count(y, first, picture.width - 1); };
    if (top >= picture.height / 2) return;
    const int right_third = 2 * picture.width / 3;
    int rise = 0;
    while (rise < top && ink_in(top - 1 - rise, right_third) > 0) ++rise;
    int gap = top - 1 - rise;
    while (gap >= 0 && ink_in(gap, 0) == 0) --gap;
    const bool has_mark_apart = gap >= 0 && gap < top - 1 - rise;
    if (rise >= 3 && 10 * rise >= picture.height && has_mark_apart) codes = with_o;
}

namespace {

// The sign AA's stem, in the row under the head line, and the columns over it, with a lean of up to its width.
struct StemOfAa {
    int top = 0;  // of the head line: the first row that is mostly ink
    int left = 0;
    int right = 0;
};

std::optional<StemOfAa> stem_of_aa(const GlyphPicture& picture) {
    const int top = picture.first_mostly_inked_row(picture.height / 2 - 1);
    if (top < 2 || top >= picture.height / 2) return std::nullopt;
    int below = top;
    while (below < picture.height && 4 * picture.ink_count(below, 0, picture.width - 1) >= 3 * picture.width) ++below;
    const int stem_end = picture.last_ink_column(below + 1, 0, picture.width - 1);
    int stem_start = stem_end;
    while (stem_start > 0 && picture.ink(stem_start - 1, below + 1)) --stem_start;
    if (stem_end < 0 || 2 * stem_start < picture.width) return std::nullopt;
    return StemOfAa{top, std::max(2 * stem_start - stem_end - 1, 0),
                    std::min(2 * stem_end - stem_start + 1, picture.width - 1)};
}

// How many rows the ink in the columns rises without a break from the head line's top.
int rise_over(const GlyphPicture& picture, int top, int left, int right) {
    int rise = 0;
    while (rise < top && picture.ink_count(top - 1 - rise, left, right) > 0) ++rise;
    return rise;
}

}  // namespace

// The stroke of the sign O leaves the stem of the sign AA over the head line and turns back over the letter. Small
// print loses the thin turn, and what is left is a stub that rises a few rows straight from the head line over that
// stem, with no other ink above the head line, whose top edge may be a row uneven; the sign AA alone has none. The
// classifier may also take the stub for an anusvara over the sign AA: where no dot stands apart and the stub is taller
// than wide, which a dot that ran into the head line is not, it is the sign O if that reading is offered.
void rule_sign_o_stub(const GlyphPicture& picture, std::u16string& codes) {
    constexpr std::u16string_view kAaWithDot = u"\u093E\u0902";
    const bool has_dot = codes.ends_with(kAaWithDot);
    if ((!codes.ends_with(kSignAa) && !has_dot) || codes.starts_with(kReph)) return;
    const std::u16string with_o = codes.substr(0, codes.size() - (has_dot ? 2 : 1)) + u'\u094B';
    if (has_dot && !place_of(picture.glyph, with_o)) return;
    const auto stem = stem_of_aa(picture);
    if (!stem) return;
    const int rise = rise_over(picture, stem->top, stem->left, stem->right);
    const bool only_stub = std::ranges::none_of(std::views::iota(0, stem->top - (has_dot ? 1 : 0)), [&](int y) {
        return picture.ink_count(y, 0, stem->left - 1) + picture.ink_count(y, stem->right + 1, picture.width - 1) > 0;
    });
    int widest = 0;
    for (int y = stem->top - rise; y < stem->top; ++y)
        widest = std::max(widest, picture.ink_count(y, stem->left, stem->right));
    // Some faces let the stem of the sign AA poke a row or two over the head line, which is less than a fifteenth of
    // the glyph's height.
    const bool is_stub =
        rise >= 2 && 15 * rise >= picture.height && 5 * rise <= picture.height && (!has_dot || 4 * rise >= 5 * widest);
    if (is_stub && rise == stem->top && only_stub) codes = with_o;
}

// The arch of the sign II leaves the stem of the sign AA over the head line and comes down to it again over the
// letter. Where small print breaks the arch, what is left of it rises from the head line in two stubs: one over the
// stem, the other over the letter, apart from it. The sign O leaves the stem too, but does not come down again.
void rule_sign_ii_stubs(const GlyphPicture& picture, std::u16string& codes) {
    const std::size_t sign = codes.ends_with(kAnusvara) ? codes.size() - 2 : codes.size() - 1;
    if (codes.size() < 2 || codes[sign] != kSignAa || codes.starts_with(kReph)) return;
    const auto stem = stem_of_aa(picture);
    if (!stem || rise_over(picture, stem->top, stem->left, stem->right) < 2) return;
    const int row = stem->top - 1;  // just over the head line
    const int end_of_arch = picture.last_ink_column(row, 0, stem->left - 2);
    if (end_of_arch < 0) return;
    int start_of_end = end_of_arch;
    while (start_of_end > 0 && picture.ink(start_of_end - 1, row)) --start_of_end;
    const int rise = rise_over(picture, stem->top, start_of_end, end_of_arch);
    // The end of the arch is upright; a stroke that goes on aslant over the letter is some other sign.
    const int width = end_of_arch - start_of_end + 1;
    const int above = stem->top - rise - 1;
    const bool goes_on_aslant =
        above >= 0 && picture.ink_count(above, std::max(start_of_end - width, 0), end_of_arch + width) > 0;
    if (rise >= 2 && !goes_on_aslant) codes[sign] = kSignIi;
}

void rule_sign_ai(const GlyphPicture& picture, std::u16string& codes, int typical_height, int scale) {
    constexpr std::pair<char16_t, char16_t> kDoubled[] = {{u'\u0947', u'\u0948'}, {u'\u094B', u'\u094C'}};
    const bool has_nasal = codes.size() >= 2 && is_one_of(codes.back(), u"\u0901\u0902");
    const std::size_t sign = codes.size() - (has_nasal ? 2 : 1);
    const auto row = std::ranges::find(kDoubled, codes[sign], &std::pair<char16_t, char16_t>::first);
    if (row == std::end(kDoubled) || codes.starts_with(kReph)) return;
    GlyphPicture::Headline headline = picture.find_headline(0, picture.width - 1, 0, picture.height / 2);
    if (!headline.is_found) headline = picture.thin_headline(0, picture.height / 2 + 1);
    if (!headline.is_found) return;
    const int headline_top = headline.end - headline.length;
    // The dot of a nasal sign that stands apart is no stroke. Binarised, it may come out half as tall again as it is
    // wide, and still shorter than half the room over the head line, which a stroke of the sign fills. In a line read
    // at twice its size, where the segmenter keeps the doubled dots of small print, such a dot may come out three
    // pixels wide and five or six high: at the print's own size, each side rounded up, it is a dot of small print.
    std::optional<InkComponent> dot;
    if (has_nasal) {
        const auto above = marks_of(picture).above;
        const auto is_nasal_dot = [&](const InkComponent& mark) {
            const auto [shorter, longer] = std::minmax({mark.width(), mark.height()});
            return 10 * longer <= 16 * shorter && 2 * longer <= headline_top;
        };
        const auto is_doubled_dot = [&](const InkComponent& mark) {
            const auto at_print_size = [&](int side) { return (side + scale - 1) / scale; };
            return scale > 1 && is_small_print_dot(at_print_size(mark.width()), at_print_size(mark.height()));
        };
        if (above && (is_dot(*above, typical_height) || is_nasal_dot(*above) || is_doubled_dot(*above))) dot = above;
    }
    const auto is_stroke_ink = [&](int x, int y) {
        const bool in_dot = dot && in_range(x, dot->left, dot->right) && in_range(y, dot->first_row, dot->last_row);
        return picture.ink(x, y) && !in_dot;
    };
    const auto ink_from = [&](int y, int x) {
        if (!dot) return picture.ink_column(y, x, picture.width - 1);
        return GlyphPicture::find(x, picture.width - 1, [&](int column) { return is_stroke_ink(column, y); });
    };
    const auto paper_from = [&](int y, int x) {
        if (!dot) return picture.paper_column(y, x, picture.width - 1);
        return GlyphPicture::find(x, picture.width - 1, [&](int column) { return !is_stroke_ink(column, y); });
    };
    // Whether the row holds two strokes side by side, each at least two pixels wide and apart by as much; and its
    // first run of ink.
    struct Runs {
        bool two_strokes = false;
        int first = 0;
        int first_end = 0;
    };
    const auto runs_in = [&](int y) {
        Runs runs{.first = ink_from(y, 0)};
        runs.first_end = paper_from(y, runs.first);
        int strokes = 0;
        int last_end = -picture.width;
        for (int start = runs.first, end = runs.first_end; start < picture.width;) {
            if (end - start >= 2) {
                strokes += start - last_end >= 2 ? 1 : 0;
                last_end = end;
            }
            start = ink_from(y, end + 1);
            end = paper_from(y, start);
        }
        runs.two_strokes = strokes >= 2;
        return runs;
    };
    // Where the two strokes run together, the inner one still begins on its own, left of the outer one and apart from
    // it, below the outer one's top. The inner stroke begins at least a third of the room over the head line; the loop
    // of a letter that reaches just over the head line, as that of KSSA or SHA, stands lower beside the one stroke of
    // the sign E.
    int rows = 0;
    bool begins_beside = false;
    for (int y = 0, above = picture.width; y < headline_top - 1 && rows < 3 && !begins_beside; ++y) {
        const bool is_high = 3 * (headline_top - y) >= headline_top;
        const Runs runs = runs_in(y);
        rows += runs.two_strokes && (rows > 0 || is_high);
        const int width = runs.first_end - runs.first;
        // Not the rounded end of a head line thicker than it was measured.
        const bool is_stroke = width >= 2 && 3 * width <= picture.width && y + picture.unit < headline_top && is_high;
        begins_beside = above < picture.width && runs.first < picture.width && is_stroke && runs.first_end < above;
        above = runs.first;
    }
    std::u16string doubled = codes;
    doubled[sign] = row->second;
    // An anusvara beside the stroke makes two as well; the classifier tells which it saw. Where the second stroke of
    // the sign AI is one piece with the first, and nothing stands over the head line apart from them, there is no dot
    // to see, if the classifier sees the sign AI at all: in bold and small print a dot that runs into the stroke beside
    // it is one piece with it too, and the classifier then offers the dotted reading but not the sign AI. (The sign O,
    // whose stroke stands on a stem of its own, is left to the classifier.)
    constexpr int kNowhere = GlyphCandidates::kCapacity;
    const bool may_hold_dot =
        codes[sign] != u'\u0947' || marks_of(picture).above.has_value() || !place_of(picture.glyph, doubled);
    const bool is_dot_likelier = !has_nasal && may_hold_dot &&
                                 place_of(picture.glyph, codes + kAnusvara).value_or(kNowhere) <
                                     place_of(picture.glyph, doubled).value_or(kNowhere);
    if ((rows >= 3 || begins_beside) && !is_dot_likelier) codes = doubled;
    // With no dot of its own, the nasal sign that the classifier read may have been the second stroke; it tells which.
    const std::u16string bare = doubled.substr(0, doubled.size() - 1);
    const bool is_stroke_likelier =
        has_nasal && !dot &&
        place_of(picture.glyph, bare).value_or(kNowhere) < place_of(picture.glyph, doubled).value_or(kNowhere);
    if (codes == doubled && is_stroke_likelier) codes = bare;
}

void rule_reph(const GlyphPicture& picture, std::u16string& codes) {
    if (!codes.starts_with(kReph)) return;
    const MarksAbove marks = marks_above(picture);
    set_anusvara(codes, marks.dot);
    if (!marks.reph) codes.erase(0, kReph.size());
}

void rule_candrabindu(const GlyphPicture& picture, std::u16string& codes) {
    if (!codes.ends_with(kCandrabindu)) return;
    const int unit = picture.unit;
    const int middle = picture.height / 2;
    char16_t& vowel_sign = codes[codes.size() - 2];
    const auto has_empty_row = [&](int first, int last, int right) {
        return picture.any(first, last, [&](int y) { return !picture.row_has_ink(y, 0, right); });
    };
    if (has_empty_row(std::min(4 * unit, middle), middle, picture.width - 1)) {
        vowel_sign = kSignAa;
        return;
    }

    const int start = picture.parts.upper_box ? picture.row_of(picture.parts.upper_box->bottom) + unit : 0;
    const int rows =
        std::max(std::max(start, picture.find_headline(0, picture.width - 1, start, middle).end) - unit, 0);
    int right = picture.width - 1;
    while (right >= 0 && !picture.column_has_ink(right, 0, rows - 1)) --right;
    const int top = picture.ink_row(right, 0, rows - 1);
    const int limit = std::max(right - 7 * unit, 0);
    const auto leftward = [&](int x, auto holds) {
        while (x > limit && !holds(x)) --x;
        return x;
    };
    const auto is_empty = [&](int x) { return !picture.column_has_ink(x, 0, top - 1); };
    const int first_gap = leftward(right - 1, is_empty);
    const int peak = leftward(first_gap - 2 * unit - 1, [&](int x) { return picture.ink_row(x, 0, top) + unit < top; });
    if (leftward(peak - 2 * unit - 1, is_empty) > limit) return;

    if (has_empty_row(std::max(rows - 4 * unit, 0), rows, picture.width - 2))
        vowel_sign = kSignAa;
    else if (first_gap > limit)
        codes.back() = kAnusvara;
    else
        codes.pop_back();
}

}  // namespace pg::ocr::script::devanagari
