#pragma once

#include "ocr/engine/phrase/phrase_writers.h"

// The engine's requests for phrases. Each is complete in itself: it binarises the picture, finds its lines, loads the
// language and reads. Pictures are of 1, 8, 24 or 32 bits; points and boxes are theirs, counted from the top left.
// The code of an error is an EngineError: NoTextLine and NothingRecognised only mean that there is no text.
namespace pg::ocr {

struct PointAnswer : PointPhrases {
    int line_height = 0;  // in pixels of the binarised image, which interpolation doubles
};

// Interpolation doubles the picture first, which helps with small print.
Result<PointAnswer> OcrRecogPhraseAtPoint(EngineLoader& loader, const DibImage& picture, PointTarget target,
                                          bool interpolate, const PointRequest& request, CancelToken* cancel = nullptr);

// The text between two points, a phrase for each line.
Result<std::vector<Phrase>> OcrRecogPhraseAlongLine(EngineLoader& loader, const DibImage& picture, Point first,
                                                    Point second, const SpanRequest& request,
                                                    CancelToken* cancel = nullptr);

// Every line of the rectangle, which is cut to the picture.
Result<std::vector<Phrase>> OcrRecogPhrasesInRect(EngineLoader& loader, const DibImage& picture, const LineBox& rect,
                                                  const SpanRequest& request, CancelToken* cancel = nullptr);

// "OcrEngine Version : " and the engine's release number, which is the program's.
std::string OcrGetVersion();

}  // namespace pg::ocr
