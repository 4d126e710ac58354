#pragma once

#include <QImage>
#include <QPointF>
#include <QString>

#include "tests/ocr/accuracy/lexicon_text.h"
#include "tests/support/print.h"
#include "tools/render/random.h"

// Pictures of lexicon words in fonts that no model is trained on, the same for the same seed. They are made as the
// camera and the scanner give them: a band is what the camera's magnifier shows, grey, 576 by 400 pixels, with the
// word to read at its middle; a scan is a clean page; a photo is a page with a camera's shade, blur and noise.
namespace pg::test {

inline constexpr int kBandWidth = 576;
inline constexpr int kBandHeight = 400;

struct GeneratedBand {
    QImage picture;
    QPointF point;    // the middle of the word
    QString word;     // the word under the point
    QString line;     // the whole line through the point
    int covered = 0;  // the character of `line` under the point, counted in code points
};

struct GeneratedPage {
    QImage picture;
    QString text;  // lines separated by '\n'
};

// Lines of words above and below the band's middle, slightly turned, in sizes that a camera held over a page gives.
GeneratedBand generate_band(const LexiconText& words, Typeface typeface, render::Random& random);

// A page of about a dozen lines, as wide as a scanned letter-sized page at a modest resolution.
GeneratedPage generate_scan(const LexiconText& words, Typeface typeface, render::Random& random);
GeneratedPage generate_photo(const LexiconText& words, Typeface typeface, render::Random& random);

// A page of small print from a flatbed scanner, its text `x_height` pixels high (of the Latin x, or of ka below its
// head line), a little askew, with the scanner's light noise, in grey or thresholded to black and white.
GeneratedPage generate_small_scan(const LexiconText& words, Typeface typeface, double x_height, bool black_and_white,
                                  render::Random& random);

}  // namespace pg::test
