/*
 * Makes one picture of a printed number for each call: it writes the number in a language's style,
 * renders it, wears the ink as a kind of print does, and crops the result around the place of the
 * clean ink. The crop's index settles the typeface, and the other choices are drawn from the
 * caller's generator. The ink is framed with paper before it is worn, so that wear has room to
 * spread and the crop can take its margin from within the picture.
 */
#include "tests/ocr/accuracy/number_crops.h"

#include <QRect>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/render/real_print.h"

namespace pg::test {
namespace {

using enum Typeface;
constexpr Typeface kTypefaces[] = {Sans,       SansItalic, Serif,    SerifItalic, Mono,
                                   Devanagari, Chinese,    Japanese, Korean,      KoreanSans};
constexpr const char* kTypefaceNames[] = {"sans",       "sans italic", "serif",    "serif italic", "mono",
                                          "devanagari", "chinese",     "japanese", "korean",       "korean sans"};
// A face and its name are paired by index, so the two arrays must keep the same order as well as
// the same length.
static_assert(std::size(kTypefaces) == std::size(kTypefaceNames));

// How a language writes its numbers.
struct NumberStyle {
    const char* identifier;
    char32_t thousands;  // between groups of three digits
    char32_t decimal;    // before the fraction
    // At 5, as for Polish here, 1234 stays whole and 12345 becomes "12 345"; at 4, 1234 is grouped
    // too.
    int grouped_from;    // the fewest digits that are grouped
};

constexpr NumberStyle kStyles[] = {
    {"MLS_English", U',', U'.', 4},
    {"MLS_Polish", U' ', U',', 5},
    {"MLS_German", U'.', U',', 4},
};

constexpr int kMostDigits = 7;
constexpr double kWornShare = 0.5;
constexpr double kTightShare = 0.5;
constexpr int kMostTightMargin = 2;  // pixels
constexpr int kLeastMargin = 6;
constexpr int kMostMargin = 30;
constexpr int kRoom = kMostMargin + 10;  // paper around the ink while it is worn, more than any margin and blur
constexpr double kSmallestEm = 20;       // pixels
constexpr double kLargestEm = 56;

// Without `leading_zero` a number of several digits starts with 1 to 9; a single digit may still
// be 0.
std::u32string digits(int count, bool leading_zero, render::Random& random) {
    std::u32string number;
    for (int i = 0; i < count; ++i) {
        const bool first = i == 0 && count > 1 && !leading_zero;
        number += static_cast<char32_t>(U'0' + (first ? 1 + random.below(9) : random.below(10)));
    }
    return number;
}

std::u32string grouped(const std::u32string& whole, const NumberStyle& style) {
    if (static_cast<int>(whole.size()) < style.grouped_from) return whole;
    std::u32string result;
    // A separator goes in wherever a multiple of three digits is left. Seven digits get one before
    // the second and one before the fifth, as in 1,234,567.
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) result += style.thousands;
        result += whole[i];
    }
    return result;
}

// A number of `count` digits in one of the forms that print gives numbers.
std::u32string number_text(int count, const NumberStyle& style, render::Random& random) {
    switch (random.below(5)) {
        case 0:  // a code, a year or a page: no separators
            return digits(count, random.chance(0.1), random);
        case 1:  // an amount
            return grouped(digits(count, false, random), style);
        case 2: {  // a round figure, as "170 000"
            // One to three leading digits, and zeros for the rest: a count of 6 with 2 leading
            // digits gives 17 and 0000. With a count of 1 no zeros are added.
            const int leading = std::min<int>(count, 1 + static_cast<int>(random.below(3)));
            return grouped(digits(leading, false, random) + std::u32string(count - leading, U'0'), style);
        }
        case 3: {  // a fraction
            if (count < 2) return digits(count, false, random);
            // At least one digit stays before the decimal sign, so a single digit cannot take this
            // form. The fraction may start with a zero, as in 3.05.
            const int fraction = std::min<int>(count - 1, 1 + static_cast<int>(random.below(2)));
            return grouped(digits(count - fraction, false, random), style) + style.decimal +
                   digits(fraction, true, random);
        }
        default: {  // a list, as "12, 15, 20"
            if (count < 2) return digits(count, false, random);
            std::u32string list;
            // Splits the count into parts of one to three digits, so 5 may become "12, 345". Parts
            // are too short to be grouped, and the commas are not counted as digits.
            for (int left = count; left > 0;) {
                const int part = std::min<int>(left, 1 + static_cast<int>(random.below(3)));
                if (!list.empty()) list += U", ";
                list += digits(part, false, random);
                left -= part;
            }
            return list;
        }
    }
}

// Qt fills whatever part of a copy lies outside the image with zeros, which are black here, so the
// area must stay within the picture. The widest margin is 30 pixels and the frame is 40.
QImage image_of(const render::Grey& grey, const render::Area& area) {
    return QImage(grey.values.data(), grey.width, grey.height, grey.width, QImage::Format_Grayscale8)
        .copy(QRect(area.x, area.y, area.width, area.height));
}

}  // namespace

NumberCrop generate_number_crop(int crop, render::Random& random) {
    // Ten crops in a row go through all ten faces. The index must not be negative.
    const std::size_t face = static_cast<std::size_t>(crop) % std::size(kTypefaces);
    const NumberStyle& style = kStyles[random.below(std::size(kStyles))];
    const int count = 1 + static_cast<int>(random.below(kMostDigits));
    const std::u32string text = number_text(count, style, random);

    const render::PrintKind& kind = render::pick_print_kind(kWornShare, {}, random);
    // Sizes spread evenly on a scale of ratios, from the smallest at which the kind of wear leaves the digits whole.
    const double smallest = std::max(kSmallestEm, kind.smallest_em);
    // The exponent runs evenly from 0 to 1, so equal ratios of size are equally likely: from 20 to
    // 56, a draw of 0.5 gives 20 * sqrt(2.8), about 33.5 pixels, and not 38.
    const double em = smallest * std::pow(kLargestEm / smallest, random.between(0, 1));
    render::Font font = open_font(kTypefaces[face]);
    const render::RenderedText drawn = font.render(text, {.em = em, .weight = kind.weight.draw(random)});
    if (!drawn.complete || drawn.ink.values.empty()) throw std::runtime_error("A number's face lacks a character");

    const render::Ink framed = render::crop(drawn.ink, render::ink_bounds(drawn.ink).grown(kRoom));
    // Measured on the framed ink before wear, so that specks or spreading strokes do not move the
    // crop. A margin is thus counted from the clean digits, and thickened ink may reach into it.
    const render::Area bounds = render::ink_bounds(framed);
    const render::Ink impressed = render::impressed_as(framed, kind, em, random);
    const render::Wear wear = render::wear_of(kind, em, random);
    // A scanner gives grey; a fax or a copier's scan gives black and white.
    const render::Grey grey = random.chance(0.5) ? render::worn_grey(impressed, wear, random)
                                                 : render::scan(render::binarise(impressed, wear, random));

    // A tight margin is 0 to 2 pixels and a loose one 6 to 30, so the two kinds never overlap.
    const bool tight = random.chance(kTightShare);
    const int margin = tight ? static_cast<int>(random.below(kMostTightMargin + 1))
                             : kLeastMargin + static_cast<int>(random.below(kMostMargin - kLeastMargin + 1));
    NumberCrop made{.picture = image_of(grey, bounds.grown(margin)),
                    .identifier = style.identifier,
                    .typeface = kTypefaceNames[face],
                    .tight = tight,
                    .wear = kind.name};
    made.text = QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
    return made;
}

}  // namespace pg::test
