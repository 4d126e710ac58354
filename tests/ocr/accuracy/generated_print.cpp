/*
 * Turns lexicon words into pictures paired with the text that they show. Words are set into lines
 * by measured ink width, the lines are rendered to ink, and the ink is photographed or scanned
 * into a grey QImage. A page is rendered straight from the text returned with it; a band is put
 * together line by line, so that the word nearest the middle can be found in the ink and the
 * picture cut around it. Random choices come from the caller's generator, so adding, dropping or
 * moving a draw changes whatever is drawn after it.
 */
#include "tests/ocr/accuracy/generated_print.h"

#include <QStringList>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/render/degrade.h"

namespace pg::test {
namespace {

constexpr int kBandLines = 7;  // the band shows four or five of them
constexpr int kMiddleLine = kBandLines / 2;
constexpr int kBandLineWidth = 3 * kBandWidth;  // text runs on past both sides of the band
// A turn of 1.5 degrees moves the ends of a 576 pixel band by about 288 * sin(1.5) = 7.5 pixels up
// or down, so the final cut stays well inside the turned picture.
constexpr int kTurningMargin = 80;              // pixels kept around the band while it is turned
constexpr double kBandTurn = 1.5;               // degrees, either way

constexpr int kPageLines = 12;
constexpr int kPageLineWidth = 1150;  // pixels
constexpr double kPageEm = 34;
constexpr double kPhotoTurn = 1;  // degrees, either way

std::u32string ucs4_of(const QString& text) {
    const QList<uint> codes = text.toUcs4();
    return {codes.begin(), codes.end()};
}

// Sets words into lines of a given width, measuring each word once.
class LineSetter {
public:
    LineSetter(Typeface typeface, const render::TextStyle& style) : font_(open_font(typeface)), style_(style) {
        // A space has no ink to measure, so its width is the difference between two renderings
        // that differ by just the space. A font that shows no difference gets a third of an em, 11
        // pixels at an em of 34.
        const int spaced = font_.render(U"n n", style_).ink.width, unspaced = font_.render(U"nn", style_).ink.width;
        space_ = spaced > unspaced ? spaced - unspaced : static_cast<int>(style_.em / 3);
    }

    // Words until the next would pass the width; at least one.
    QStringList words_to_width(const LexiconText& words, int width, render::Random& random) {
        // The word that would pass the width has already been drawn and is dropped, so it still
        // uses up a draw. A first word is taken however wide it is, so a line is never empty. With
        // 1100 of 1150 pixels used and a space of 10, a word of 60 ends the line.
        QStringList line;
        for (int used = 0;;) {
            QString word = words.word(random);
            const int added = width_of(word) + (line.isEmpty() || words.unspaced() ? 0 : space_);
            if (!line.isEmpty() && used + added > width) return line;
            line << std::move(word);
            used += added;
        }
    }

    render::RenderedText render(const QString& line) { return font_.render(ucs4_of(line), style_); }

private:
    int width_of(const QString& word) {
        // The 0 is a placeholder until the word is rendered. Rendering does not touch the map, so
        // the iterator stays valid meanwhile.
        const auto [known, added] = widths_.try_emplace(word, 0);
        if (added) known->second = render(word).ink.width;
        return known->second;
    }

    render::Font font_;
    render::TextStyle style_;
    int space_ = 0;
    // Ink widths by word. They hold for one font and style, which are set in the constructor and
    // must not change afterwards.
    std::unordered_map<QString, int> widths_;
};

struct WordInLine {
    int x = 0;  // the middle of its ink, in the rendered line's pixels
    int y = 0;
    int covered = 0;  // the cluster nearest that middle
};

// Where each word of the line lies; nothing for a word without ink.
std::vector<std::optional<WordInLine>> locate_words(const QStringList& words, const QString& separator,
                                                    const render::RenderedText& line) {
    // Clusters are compared with positions in code points, so each word owns a half-open range of
    // them: "ab" and "cde" joined by a space own 0 to 2 and 3 to 6. The separator must be the one
    // that the line was joined with, or the ranges drift. Lengths come from toUcs4(), as a QString
    // counts a character beyond U+FFFF twice.
    std::vector<std::optional<WordInLine>> found;
    int start = 0;
    for (const QString& word : words) {
        const int end = start + static_cast<int>(word.toUcs4().size());
        int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
        const auto within = [&](int x, int y) {
            const int cluster = line.clusters.at(x, y);
            return line.ink.is_ink(x, y) && cluster >= start && cluster < end;
        };
        for (int y = 0; y < line.ink.height; ++y) {
            for (int x = 0; x < line.ink.width; ++x) {
                if (!within(x, y)) continue;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
        // The bounds are still crossed when no pixel matched. An empty entry keeps the result in
        // step with the words, so that one index serves both.
        if (left > right) {
            found.emplace_back();
        } else {
            WordInLine place{(left + right) / 2, (top + bottom) / 2, start};
            // The middle of the box may fall on paper, between two letters or inside an "o", so
            // the nearest pixel of the word's own ink decides the cluster. On a tie the first
            // pixel in row order stays.
            long nearest = LONG_MAX;
            for (int y = top; y <= bottom; ++y) {
                for (int x = left; x <= right; ++x) {
                    const long distance =
                        static_cast<long>(x - place.x) * (x - place.x) + (y - place.y) * (y - place.y);
                    if (within(x, y) && distance < nearest) nearest = distance, place.covered = line.clusters.at(x, y);
                }
            }
            found.push_back(place);
        }
        start = end + static_cast<int>(separator.toUcs4().size());
    }
    return found;
}

// The middle of the box around the cluster's ink. The cluster must have ink; the one that
// locate_words reports does, as it was read from an inked pixel.
QPoint centre_of_cluster(const render::RenderedText& line, int cluster) {
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    for (int y = 0; y < line.ink.height; ++y) {
        for (int x = 0; x < line.ink.width; ++x) {
            if (!line.ink.is_ink(x, y) || line.clusters.at(x, y) != cluster) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    return {(left + right) / 2, (top + bottom) / 2};
}

// The QImage constructor only borrows the buffer, so copy() is what lets the picture outlive
// `grey`. The row length is passed because the rows are packed, while Qt would otherwise expect
// them padded to four bytes.
QImage image_of(const render::Grey& grey) {
    return QImage(grey.values.data(), grey.width, grey.height, grey.width, QImage::Format_Grayscale8).copy();
}

GeneratedPage generate_page(const LexiconText& words, Typeface typeface, render::Random& random, bool photographed) {
    render::TextStyle style{.em = kPageEm};
    LineSetter setter(typeface, style);
    QStringList lines;
    for (int line = 0; line < kPageLines; ++line)
        lines << setter.words_to_width(words, kPageLineWidth, random).join(words.separator());

    GeneratedPage page{.text = lines.join(u'\n')};
    // The setter holds its own copy of the style, so lines are measured upright and the turn
    // affects just the rendering.
    if (photographed) style.degrees = random.within(kPhotoTurn);
    const render::Ink ink = render_page(page.text.toStdString(), {.typeface = typeface, .style = style});
    page.picture = image_of(photographed ? photograph(ink) : render::scan(ink));
    return page;
}

}  // namespace

// Renders seven lines, picks the word nearest the middle of the fourth, stamps the lines on one
// page, cuts around the chosen character with room to turn, turns the cut, trims it to size and
// photographs it. The pitch lies between 40 * 1.5 = 60 and 50 * 1.8 = 90 pixels.
GeneratedBand generate_band(const LexiconText& words, Typeface typeface, render::Random& random) {
    const render::TextStyle style{.em = random.between(40, 50)};
    const int pitch = static_cast<int>(std::lround(style.em * random.between(1.5, 1.8)));
    LineSetter setter(typeface, style);

    std::vector<QStringList> lines;
    std::vector<render::RenderedText> rendered;
    for (int line = 0; line < kBandLines; ++line) {
        lines.push_back(setter.words_to_width(words, kBandLineWidth, random));
        rendered.push_back(setter.render(lines.back().join(words.separator())));
    }

    // The word nearest the middle line's middle is the one to read.
    const render::RenderedText& middle = rendered[kMiddleLine];
    const auto places = locate_words(lines[kMiddleLine], words.separator(), middle);
    // Word 0 is a provisional target that may have no ink; the first word with ink then replaces
    // it. The order of the tests matters, as off_middle reads both places and may run only once
    // both are known to exist. On a tie the earlier word stays.
    std::size_t target = 0;
    for (std::size_t word = 0; word < places.size(); ++word) {
        const auto off_middle = [&](std::size_t at) { return std::abs(places[at]->x - middle.ink.width / 2); };
        if (places[word] && (!places[target] || off_middle(word) < off_middle(target))) target = word;
    }

    if (!places[target]) throw std::runtime_error("A band's middle line has no ink");

    const int slack = static_cast<int>(2 * style.em);
    int widest = 0;
    for (const auto& line : rendered) widest = std::max(widest, line.ink.width);
    render::Ink page(widest + 2 * slack, kBandLines * pitch + 2 * slack);
    // Taking off each line's origin sets the lines at an even pitch, whatever the height of their
    // tallest letters.
    for (int line = 0; line < kBandLines; ++line)
        stamp(page, rendered[line].ink, slack - rendered[line].origin_x,
              slack + line * pitch - rendered[line].origin_y);

    // The point goes to the middle of the character there, so that it is plain which one it is on.
    const QPoint on = centre_of_cluster(middle, places[target]->covered);
    // The same offsets as in the stamping above, so that a point in the middle line's ink becomes
    // a point on the page. Change the two together.
    const int centre_x = slack - middle.origin_x + on.x();
    const int centre_y = slack + kMiddleLine * pitch - middle.origin_y + on.y();
    render::Ink band =
        crop(page, {centre_x - kBandWidth / 2 - kTurningMargin, centre_y - kBandHeight / 2 - kTurningMargin,
                    kBandWidth + 2 * kTurningMargin, kBandHeight + 2 * kTurningMargin});
    band = distort(band, {.degrees = random.within(kBandTurn)});
    // Cuts evenly from both sides of whatever size the turned band has, which keeps the chosen
    // character in the middle. From 736 by 560 pixels the cut starts at (80, 80).
    band = crop(band, {(band.width - kBandWidth) / 2, (band.height - kBandHeight) / 2, kBandWidth, kBandHeight});

    // Braced initialisers run from left to right, so these draws come in a fixed order. Paper and
    // ink stay at least 185 - 70 = 115 levels apart before shade and noise.
    const render::Camera camera{.paper = static_cast<int>(random.between(185, 230)),
                                .ink = static_cast<int>(random.between(30, 70)),
                                .shade = random.between(0.05, 0.3),
                                .blur = random.between(0.6, 1.3),
                                .noise = random.between(2, 5)};
    return {.picture = image_of(render::photograph(band, camera, random)),
            .point = QPointF(kBandWidth / 2, kBandHeight / 2),
            .word = lines[kMiddleLine][static_cast<int>(target)],
            .line = lines[kMiddleLine].join(words.separator()),
            .covered = places[target]->covered};
}

GeneratedPage generate_scan(const LexiconText& words, Typeface typeface, render::Random& random) {
    return generate_page(words, typeface, random, false);
}

GeneratedPage generate_photo(const LexiconText& words, Typeface typeface, render::Random& random) {
    return generate_page(words, typeface, random, true);
}

GeneratedPage generate_small_scan(const LexiconText& words, Typeface typeface, double x_height, bool black_and_white,
                                  render::Random& random) {
    constexpr double kProbe = 100;
    // The height of a letter at an em of 100 gives the em for the wanted height: if x is 50 pixels
    // high there, a height of 10 needs an em of 20. The large probe keeps the rounding to whole
    // pixels small, and the floor of 1 avoids a division by zero when the glyph has no ink.
    render::Font font = open_font(typeface);
    const bool devanagari = typeface == Typeface::Devanagari || typeface == Typeface::DevanagariBold;
    const int probe_height =
        std::max(1, render::ink_bounds(font.render(devanagari ? U"क" : U"x", {.em = kProbe}).ink).height);
    render::TextStyle style{.em = kProbe * x_height / probe_height};
    LineSetter setter(typeface, style);
    QStringList lines;
    for (int line = 0; line < kPageLines; ++line)
        lines << setter.words_to_width(words, kPageLineWidth, random).join(words.separator());

    GeneratedPage page{.text = lines.join(u'\n')};
    style.degrees = random.within(0.8);
    const render::Ink ink =
        render_page(page.text.toStdString(), {.typeface = typeface, .style = style, .leading = 1.5, .margin = 60});
    const render::Camera scanner{.paper = static_cast<int>(random.between(232, 248)),
                                 .ink = static_cast<int>(random.between(15, 45)),
                                 .shade = random.between(0, 0.04),
                                 .blur = random.between(0.3, 0.6),
                                 .noise = random.between(1.5, 3.5)};
    render::Grey grey = render::photograph(ink, scanner, random);
    if (black_and_white) {
        // As a scanner's black and white keeps it: ink up to six tenths of the way to paper, so thin strokes stay.
        const int threshold = scanner.ink + 6 * (scanner.paper - scanner.ink) / 10;
        // With ink at 30 and paper at 240 the threshold is 30 + 6 * 210 / 10 = 156: level 155
        // turns black and 156 white.
        for (std::uint8_t& level : grey.values) level = level < threshold ? 0 : 255;
    }
    page.picture = image_of(grey);
    return page;
}

}  // namespace pg::test
