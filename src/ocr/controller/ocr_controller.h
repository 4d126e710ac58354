#pragma once

#include <span>

#include <QImage>
#include <QStringList>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

#include "base/install_paths.h"
#include "base/result.h"
#include "ocr/controller/context_model.h"
#include "ocr/controller/phrase_info.h"
#include "ocr/core/cancel_token.h"
#include "ocr/core/dib_image.h"
#include "ocr/core/mode_mask.h"

namespace pg {

namespace ocr {
class StarDictIndex;
}

namespace ocr {
class EngineLoader;
enum class TextFlow;
}  // namespace ocr

// Posted on the request's thread while a page is read: before each block, and after each line.
namespace recognize_progress {
inline constexpr char kNotification[] = "VXOCRController_RecognizeImageProcessNotification";
inline constexpr char kRectTypeKey[] = "UserInfoKey_RectType";  // kBlock or kLine
inline constexpr char kRectInfoKey[] = "UserInfoKey_RectInfo";  // a QRectF in the picture's pixels
inline constexpr char kBlock[] = "RectType_Block";
inline constexpr char kLine[] = "RectType_Line";
}  // namespace recognize_progress

struct RecognizedPhrases {
    std::vector<VXPhraseInfo> phrases;  // the best first
    // Of a request at one point only.
    int lineHeight = 0;  // doubled by interpolation
    QRectF firstWordRect;
    // On a line that parts its words: the line as it was read, and where the first phrase begins in it. Empty
    // otherwise.
    QString line;
    qsizetype lineAt = 0;
};

struct RecognizedBand {
    std::vector<VXPhraseInfo> characters;
    int detectedImageRotateAngle = 0;  // degrees clockwise that make the text upright
};

struct BandDiagnostics;  // band_diagnostics.h

// The one door to the OCR engine. Pictures must be upright; points and rectangles are in their pixels.
//
// Requests run on the caller's thread, one at a time, and may wait for a whole page: keep them off the main thread.
// A picture without text gets an empty answer. An error means a bad argument, a cancellation, or language data that
// cannot be loaded; its code is an ocr::EngineError and its reason names the file.
//
// A mode word goes no further than here: each request decodes it into the engine's typed request
// (ocr/core/requests.h).
class VXOCRController {
public:
    // As the second coordinate: the word at the first, or the nearest one.
    static constexpr QPointF kNearestWord{-2, 0};

    explicit VXOCRController(std::filesystem::path dataDirectory = ocr_data_directory());
    ~VXOCRController();

    // The phrases at the first coordinate when its x is positive and the second's is not; otherwise the text between
    // the two, a phrase for each line. Interpolation doubles the picture first.
    Result<RecognizedPhrases> recognizePhraseWithImage(const QImage& image, QPointF coordinate1, QPointF coordinate2,
                                                       ocr::ModeMask modeMask, bool enableInterpolation);

    // A phrase for each line of the picture.
    Result<std::vector<VXPhraseInfo>> recogPhraseWithImage(const QImage& image, ocr::ModeMask modeMask);

    // The characters of the line through the middle of a camera band; see ocr/region/region_request.h.
    Result<RecognizedBand> recognizeSinglePhraseWithImage(const QImage& image, ocr::ModeMask modeMask,
                                                          ocr::TextFlow orientation,
                                                          BandDiagnostics* diagnostics = nullptr);

    // The whole page, with progress notifications. A clip rectangle must lie inside the picture, but does not limit
    // what is read. After a cancellation the answer holds what had been read.
    Result<ContextModel> contextModelWithImage(const QImage& image, ocr::ModeMask modeMask, const QRectF& clipRect = {},
                                               ocr::CancelToken* cancel = nullptr);

    // Lines of a page, or the parts of them that were selected, as running text: the engine joins them as it joins
    // the lines of a page read with `ModeMask::kJoinLines`, with a space or nothing where a line runs on, a line feed
    // where a paragraph ends, and without the hyphen that split a word. The language is that of the mode word.
    static QString paragraphsOfLines(std::span<const LineModel> lines, ocr::ModeMask modeMask);

    // The form under which a dictionary lists the word; nothing for a word that the language does not have.
    std::optional<QString> prototypeWordFromString(const QString& word, ocr::ModeMask modeMask);
    // Every form under which a dictionary may list the word, likeliest first, the word itself not among them:
    // "kulturellen" gives "kulturelle" and "kulturell". Empty when the language has no data.
    QStringList wordFormsFromString(const QString& word, ocr::ModeMask modeMask);
    // The words of which a listed word is mostly a form in print, to be shown first: "einen" gives "ein".
    QStringList commonerReadingsFromString(const QString& word, ocr::ModeMask modeMask);

    // Words that begin with the prefix; nothing for a prefix that cannot be completed in this language. With
    // `headwords`, only those of that imported dictionary.
    std::optional<QStringList> prefixStringWithString(const QString& prefix, ocr::ModeMask modeMask,
                                                      int maxPredictionCount,
                                                      const ocr::StarDictIndex* headwords = nullptr);

    // The picture, or a part that lies inside it, in black and white as the engine sees it.
    static Result<ocr::DibImage> getBinarizationBitmap(const QImage& image, const QRect& clipRect, bool interpolation);
    static Result<QImage> binarizeImageFromImage(const QImage& image, bool interpolation = true);

    static QString versionNumber();

    // Language identifiers, such as "MLS_English"; see ocr/core/language_id.h.
    static ocr::ModeMask modeMaskFromString(const QString& identifierOrDisplayName);
    static ocr::ModeMask modeMaskFromLanguageID(const QString& identifier);
    static std::optional<QString> stringFromModeMask(ocr::ModeMask modeMask);
    static QStringList arrayOfAvailableOCRLanguages();

    // The threads that the lines of a page are read on, at least one; the answer is the same on any number.
    void setPageThreadCount(int count);

private:
    std::recursive_mutex mutex_;  // an observer of the progress may ask for a root form
    std::unique_ptr<ocr::EngineLoader> loader_;
    int pageThreads_;
};

}  // namespace pg
