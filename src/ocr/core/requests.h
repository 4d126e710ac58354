#pragma once

#include "ocr/core/language.h"

// What a request asks of the engine, as named options. The controller decodes a request's mode word into one of
// these once, at its door (ocr/core/mode_mask.h); nothing below it sees the word itself. Each request is a plain value
// that the engine only reads.
namespace pg::ocr {

// Which way the lines of a request run.
enum class TextDirection : std::uint8_t {
    Horizontal,
    Vertical,
    Either,  // the layout decides, line by line
};

// How a picture is binarised.
enum class BandMode {
    None = 0,
    CameraBand = 1,  // no component is removed, and a large central region is judged by its upper part
    KeepFaint = 2,   // components are removed for their shape only, never for weak edges
};

// The characters in which Chinese text is answered.
enum class OutputCodeSet : std::uint8_t { None = 0, Traditional = 16, Simplified = 32 };

// What the line recogniser may answer. For Chinese, Japanese and Korean, either the language's own classifier reads
// the line, or the English recogniser with the letters and digits asked for; the mixed pass follows the first with
// the second and merges the two readings. Every other language is read by its script's recogniser with the sets
// asked for.
struct RecogniserWord {
    bool ideographs = false;  // the language's own classifier: the simplified one for simplified Chinese
    bool letters = false;
    bool digits = false;
    bool signs = false;  // never for Chinese, Japanese and Korean
    bool mixed_pass = false;

    // Every set of an alphabetic script.
    static constexpr RecogniserWord all_alphabetic() { return {.letters = true, .digits = true, .signs = true}; }

    friend constexpr bool operator==(const RecogniserWord&, const RecogniserWord&) = default;
};

// How the recognisers read the lines of a request.
struct RecogParams {
    Language language = Language::None;
    bool vertical = false;  // the request's lines may run down the page
    int passOption = 0;     // clockwise quarter turns of the line's characters
    OutputCodeSet outputCodeSet = OutputCodeSet::None;
    RecogniserWord recogniserWord;
    bool japaneseMark = false;
    bool hanFlag = false;  // Hong Kong characters, or Hanja in Korean
    int scale = 1;         // pixels of the image for one of the picture: 2 where the request doubled it

    // Whether the language's own classifier reads, and reads in that code set: simplified characters for simplified
    // Chinese, traditional ones for the other languages.
    bool reads_ideographs_as(OutputCodeSet set) const {
        const OutputCodeSet own =
            language == Language::ChineseSimplified ? OutputCodeSet::Simplified : OutputCodeSet::Traditional;
        return recogniserWord.ideographs && set == own;
    }
    bool reads_simplified_ideographs() const {
        return recogniserWord.ideographs && language == Language::ChineseSimplified;
    }
};

// The language read with all its recogniser's sets, and, for Chinese, Japanese and Korean, the mixed pass when asked
// for. Nothing else is set: not the Japanese mark either.
RecogParams reading_of(Language language, bool mixed_pass = false);

// The same reading for a line that runs the given way.
inline RecogParams for_line(RecogParams reading, bool vertical) {
    reading.vertical = vertical;
    return reading;
}

// The same reading of an image at `scale` times the picture's size.
inline RecogParams at_scale(RecogParams reading, int scale) {
    reading.scale = scale;
    return reading;
}

// What a point request wants at its point.
enum class PointWanted {
    NearestWord,  // the word there, or the nearest one on the nearest line
    WordAtPoint,  // the word that holds the point, on the line that holds it
    Range,        // the characters from the point to a place further along its line
};

// The phrase at a point of a picture, or the characters from there to a place further along its line.
struct PointRequest {
    RecogParams reading;
    TextDirection direction = TextDirection::Horizontal;
    BandMode band_mode = BandMode::None;
    bool turn_clockwise = false;  // lays a vertical camera band on its side clockwise, else counter-clockwise

    // The language's lines read horizontally, in a picture binarised as a page.
    static PointRequest of(Language language);
};

// The lines between two points of a picture, or all the lines of a rectangle.
struct SpanRequest {
    RecogParams reading;
    TextDirection direction = TextDirection::Horizontal;
    BandMode band_mode = BandMode::None;  // only for a picture that may be binarised doubled
};

// A whole page, region by region. The direction of each region is found on the page.
struct PageRequest {
    RecogParams reading;
    bool join_lines = false;  // the lines of a region become paragraphs

    static PageRequest of(Language language, bool mixed_pass = false);
};

// The line through the middle of a camera band. Its reading is horizontal and turned as the band needs.
struct BandRequest {
    RecogParams reading;

    // Every character set of the language, and the mixed pass for Chinese, Japanese and Korean.
    static BandRequest of(Language language);
};

}  // namespace pg::ocr
