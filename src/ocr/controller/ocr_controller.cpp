/*
 * Hands pictures to the OCR engine and translates its answers into the program's own Qt types. A
 * recognition request prepares the pixels as grey, 1-bit or 32-bit, decodes the mode word into a
 * typed engine request, calls the engine, and converts boxes and texts with the helpers at the
 * top. Requests that use the loader or the thread count hold one mutex for their whole run, so
 * they follow one another; the static functions use no member and take no lock. Errors that mean
 * "no text" become empty answers on the way out, and other errors go to the caller.
 */
#include "ocr/controller/ocr_controller.h"

#include <algorithm>
#include <span>

#include "foundation/engine_image.h"
#include "ocr/controller/band_diagnostics.h"
#include "ocr/controller/grey_pixels.h"
#include "ocr/core/language_id.h"
#include "ocr/core/private_use.h"
#include "ocr/engine/page/line_joiner.h"
#include "ocr/engine/page_request.h"
#include "ocr/engine/phrase_requests.h"
#include "ocr/engine/request_image.h"
#include "ocr/region/region_request.h"
#include "platform/bundle.h"
#include "platform/notification_center.h"

namespace pg {
namespace {

// Each pixel must turn out exactly 0 or 255, and white must be in the strict majority: a 10 by 10
// picture needs 51 white pixels, and 50 are not enough. The first row with a level in between ends
// the search.
bool isBlackOnWhite(const QImage& image) {
    if (image.hasAlphaChannel()) return false;
    qsizetype white = 0;
    // A grey picture's rows are read where they are; any other is turned grey a row at a time.
    const bool grey = image.format() == QImage::Format_Grayscale8;
    for (int y = 0; y < image.height(); ++y) {
        const QImage row =
            grey ? QImage() : image.copy(0, y, image.width(), 1).convertToFormat(QImage::Format_Grayscale8);
        // The span covers the pixels only, not the padding that may end a scan line. It points
        // into `row` when the picture is not grey, so `row` must live as long as `levels`.
        const std::span levels(grey ? image.constScanLine(y) : row.constBits(),
                               static_cast<std::size_t>(image.width()));
        const auto whiteInRow = std::ranges::count(levels, 255);
        if (whiteInRow + std::ranges::count(levels, 0) != image.width()) return false;
        white += whiteInRow;
    }
    return 2 * white > qsizetype{image.width()} * image.height();
}

// A scan that is already black and white goes in as it is: binarising it again would thin its hairlines away.
// In a smaller picture the print gains more from being doubled.
ocr::DibImage pagePixelsOf(const QImage& image) {
    constexpr int kSmallestScan = 1600;
    // The size is tested first, so the pixels of a smaller picture are not scanned. The longer
    // side decides: 1200 by 1600 is large enough, 1500 by 1500 is not.
    const bool isScan = std::max(image.width(), image.height()) >= kSmallestScan && isBlackOnWhite(image);
    return isScan ? images::createBitmapPTR(image, 1) : greyPixelsOf(image);
}

// Clamps before the cast, because converting a double beyond the range of int is undefined. The
// fraction is dropped towards zero: 7.9 becomes 7 and -0.5 becomes 0.
ocr::Point truncated(QPointF point) {
    constexpr double kFarOutside = 1 << 20;
    const auto whole = [&](double value) { return static_cast<int>(qBound(-kFarOutside, value, kFarOutside)); };
    return {whole(point.x()), whole(point.y())};
}

// From edge to edge, so one pixel less than the box covers.
QRectF rectOf(const ocr::LineBox& box) {
    // A box from 10 to 14 gets a width of 4, and one whose edges are the wrong way round gets 0
    // instead of a negative width.
    return QRectF(box.left, box.top, std::max(0, box.right - box.left), std::max(0, box.bottom - box.top));
}

QString stringOf(std::u16string_view engineText) {
    return QString::fromStdU16String(ocr::expand_private_use(engineText));
}

QString stringConvertedToSurrogateFromWord(char16_t code) {
    return stringOf({&code, 1});
}

std::vector<VXPhraseInfo> phraseInfos(const std::vector<ocr::Phrase>& phrases) {
    std::vector<VXPhraseInfo> infos;
    for (const ocr::Phrase& phrase : phrases) infos.push_back({stringOf(phrase.text), rectOf(phrase.box)});
    return infos;
}

BlockModel blockModelOf(const ocr::PageBlock& block) {
    BlockModel model{.frame = rectOf(block.box)};
    for (const ocr::PageLine& line : block.lines) {
        const QRectF frame = rectOf(line.box);
        // A line no wider than it is high counts as vertical: 20 by 300 does, and so does 20 by
        // 20.
        model.lineModels.push_back({.frame = frame, .vertical = frame.width() <= frame.height()});
        for (const ocr::CharResult& one : line.chars)
            model.lineModels.back().wordModels.push_back(
                {rectOf(one.box), stringConvertedToSurrogateFromWord(one.code())});
    }
    return model;
}

// Called from within OcrRecogPage while contextModelWithImage holds the mutex, so an observer that
// calls the controller back on the same thread relies on the mutex being recursive. Whatever is
// neither an analysis step nor the start of a region is posted as a line.
void postProgress(const ocr::PageProgress& progress) {
    using namespace recognize_progress;
    if (progress.kind == ocr::PageProgress::Kind::Analysed) return;
    const ocr::LineBox& box = progress.box;
    NotificationCenter::defaultCenter().post(
        kNotification, {{kRectTypeKey, progress.kind == ocr::PageProgress::Kind::RegionBegins ? kBlock : kLine},
                        {kRectInfoKey, QRectF(box.left, box.top, box.width(), box.height())}});
}

// Finding no text is an answer, not a failure.
template <typename Answer>
Result<Answer> emptyOrFailure(const Error& error, Answer empty = {}) {
    // Just these two codes mean a picture without text. The caller may supply the empty answer, as
    // a page request does to keep the picture's size in it.
    const auto code = static_cast<ocr::EngineError>(error.code);
    if (code == ocr::EngineError::NoTextLine || code == ocr::EngineError::NothingRecognised) return empty;
    return fail(error);
}

// Look-ups go on without root forms and completions, so a word list that cannot be loaded is only logged.
const ocr::WordForm* wordsOf(ocr::EngineLoader& loader, ocr::ModeMask modeMask) {
    const auto words = loader.load_words(modeMask.language());
    if (!words) qWarning("No word list: %s", words.error().reason.c_str());
    return words.value_or(nullptr);
}

Failure clipOutsidePicture() {
    return ocr::engine_failure(ocr::EngineError::BadArgument, "The rectangle does not lie inside the picture.");
}

}  // namespace

VXOCRController::VXOCRController(std::filesystem::path dataDirectory)
    : loader_(std::make_unique<ocr::EngineLoader>(std::move(dataDirectory))),
      pageThreads_(ocr::page_reading_threads()) {}

// Defined here, where EngineLoader is complete: the header only declares it, and the unique_ptr
// cannot delete an incomplete type.
VXOCRController::~VXOCRController() = default;

Result<RecognizedPhrases> VXOCRController::recognizePhraseWithImage(const QImage& image, QPointF coordinate1,
                                                                    QPointF coordinate2, ocr::ModeMask modeMask,
                                                                    bool enableInterpolation) {
    const std::scoped_lock lock(mutex_);
    const ocr::Point first = truncated(coordinate1), second = truncated(coordinate2);
    // Decided on the coordinates as given, before truncation. (120, 40) with kNearestWord, (-2,
    // 0), asks for the phrases at a point; a second x of 0.5 asks for the text between the two,
    // although it truncates to 0.
    if (coordinate1.x() > 0 && coordinate2.x() <= 0) {
        const auto answer =
            ocr::OcrRecogPhraseAtPoint(*loader_, greyPixelsOf(image), ocr::PointTarget::of_request(first, second.x),
                                       enableInterpolation, ocr::point_request(modeMask));
        if (!answer) return emptyOrFailure<RecognizedPhrases>(answer.error());
        // The line is converted unit for unit, without the expansion in stringOf, so that line_at
        // still counts to the right place in it.
        return RecognizedPhrases{phraseInfos(answer->phrases), answer->line_height, rectOf(answer->first_word),
                                 QString::fromStdU16String(answer->line), static_cast<qsizetype>(answer->line_at)};
    }
    const auto phrases =
        ocr::OcrRecogPhraseAlongLine(*loader_, greyPixelsOf(image), first, second, ocr::span_request(modeMask));
    if (!phrases) return emptyOrFailure<RecognizedPhrases>(phrases.error());
    return RecognizedPhrases{phraseInfos(*phrases)};
}

Result<std::vector<VXPhraseInfo>> VXOCRController::recogPhraseWithImage(const QImage& image, ocr::ModeMask modeMask) {
    const std::scoped_lock lock(mutex_);
    const auto phrases = ocr::OcrRecogPhrasesInRect(*loader_, greyPixelsOf(image),
                                                    {0, 0, image.width(), image.height()}, ocr::span_request(modeMask));
    if (!phrases) return emptyOrFailure<std::vector<VXPhraseInfo>>(phrases.error());
    return phraseInfos(*phrases);
}

Result<RecognizedBand> VXOCRController::recognizeSinglePhraseWithImage(const QImage& image, ocr::ModeMask modeMask,
                                                                       ocr::TextFlow orientation,
                                                                       BandDiagnostics* diagnostics) {
    const std::scoped_lock lock(mutex_);
    const ocr::DibImage pixels = images::createBitmapPTR(image, 32);
    const auto result = ocr::OcrRecogRegionPhrases(*loader_, pixels, ocr::band_request(modeMask), orientation);
    // Recorded before the result is examined, so that failed requests are kept too. If the record
    // cannot be saved, that error is the answer, even when the recognition succeeded.
    if (diagnostics)
        if (const Status saved = recordBandRequest(*diagnostics, pixels, modeMask, orientation, result); !saved)
            return fail(saved.error());
    if (!result) {
        // Codes from NoComponents upwards count as a band without text and lower ones as failures,
        // so the numeric order of the error codes matters here.
        const bool noText = result.error().code >= static_cast<int>(ocr::RegionError::NoComponents);
        return noText ? Result<RecognizedBand>() : fail(result.error());
    }

    RecognizedBand band{.detectedImageRotateAngle = 90 * static_cast<int>(result->turn)};
    for (const ocr::CharResult& one : result->chars) {
        QRectF rect = rectOf(one.box);
        // The box is turned back into the picture as it was given, which swaps its axes. In a
        // picture 100 high, a box at (10, 20) of 30 by 5 becomes one at (20, 60) of 5 by 30, as
        // 100 - 40 is 60.
        if (result->turn != ocr::QuarterTurn::None)
            rect = {rect.top(), image.height() - rect.right(), rect.height(), rect.width()};
        band.characters.push_back({stringConvertedToSurrogateFromWord(one.code()), rect});
    }
    return band;
}

Result<ContextModel> VXOCRController::contextModelWithImage(const QImage& image, ocr::ModeMask modeMask,
                                                            const QRectF& clipRect, ocr::CancelToken* cancel) {
    // An empty rectangle, the default, means that none was given and passes. In a picture of 100
    // by 100, one that starts at x 50 and is 60 wide ends at 110 and is refused before anything is
    // read.
    if (!clipRect.isEmpty() && !QRectF(image.rect()).contains(clipRect)) return clipOutsidePicture();

    const std::scoped_lock lock(mutex_);
    ContextModel model{.imageSize = image.size()};
    const ocr::PageRequest request = ocr::page_request(modeMask);
    const auto page = ocr::OcrRecogPage(*loader_, pagePixelsOf(image), request, postProgress, cancel, pageThreads_);
    if (!page) return emptyOrFailure(page.error(), model);
    for (const ocr::PageBlock& block : page->blocks) {
        model.blockModels.push_back(blockModelOf(block));
        model.blockModels.back().linesJoined = request.join_lines;
    }
    return model;
}

QString VXOCRController::paragraphsOfLines(std::span<const LineModel> lines, ocr::ModeMask modeMask) {
    const auto boxOf = [](const QRectF& frame) {
        // Undoes rectOf: a frame at 10 with a width of 4 gets its right edge back as 14. It is
        // left plus width because QRect::right() would give 13. Fractional frames are first
        // widened to whole pixels.
        const QRect pixels = frame.toAlignedRect();
        return ocr::LineBox{pixels.left(), pixels.top(), pixels.left() + pixels.width(),
                            pixels.top() + pixels.height()};
    };
    // Each character keeps its whole text where the engine keeps its candidates, for the joiner judges a character by
    // its first unit only, and the characters that it adds have one unit.
    std::vector<ocr::PageLine> pageLines;
    for (const LineModel& line : lines) {
        if (line.wordModels.empty()) continue;
        ocr::PageLine& pageLine = pageLines.emplace_back(ocr::PageLine{boxOf(line.frame), {}});
        for (const WordModel& word : line.wordModels)
            pageLine.chars.push_back({boxOf(word.frame), word.word.toStdU16String()});
    }
    // Works on pageLines in place, and the separators it adds are characters of the lines. The
    // loop below therefore puts nothing between them.
    ocr::join_lines(pageLines, modeMask.language());
    QString text;
    for (const ocr::PageLine& line : pageLines) {
        for (const ocr::CharResult& one : line.chars) text += QString::fromStdU16String(one.candidates);
    }
    return text;
}

void VXOCRController::setPageThreadCount(int count) {
    const std::scoped_lock lock(mutex_);
    // Zero and negative counts become 1. The lock makes a change wait for a running request, so it
    // applies from the next page.
    pageThreads_ = std::max(count, 1);
}

std::optional<QString> VXOCRController::prototypeWordFromString(const QString& word, ocr::ModeMask modeMask) {
    const std::scoped_lock lock(mutex_);
    const ocr::WordForm* words = wordsOf(*loader_, modeMask);
    const auto root = words ? words->rootFormDispatch(word.toStdU16String()) : std::nullopt;
    if (!root) return std::nullopt;
    return stringOf(*root);
}

QStringList VXOCRController::wordFormsFromString(const QString& word, ocr::ModeMask modeMask) {
    const std::scoped_lock lock(mutex_);
    const ocr::WordForm* words = wordsOf(*loader_, modeMask);
    QStringList forms;
    if (!words) return forms;
    // The word goes in both as written and in lower case, "Haus" with "haus", so the word list can
    // try either spelling.
    for (const std::u16string& form : words->word_forms(word.toStdU16String(), word.toLower().toStdU16String()))
        forms << stringOf(form);
    return forms;
}

QStringList VXOCRController::commonerReadingsFromString(const QString& word, ocr::ModeMask modeMask) {
    const std::scoped_lock lock(mutex_);
    const ocr::WordForm* words = wordsOf(*loader_, modeMask);
    QStringList readings;
    if (!words) return readings;
    for (const std::u16string& reading :
         words->commoner_readings(word.toStdU16String(), word.toLower().toStdU16String()))
        readings << stringOf(reading);
    return readings;
}

std::optional<QStringList> VXOCRController::prefixStringWithString(const QString& prefix, ocr::ModeMask modeMask,
                                                                   int maxPredictionCount,
                                                                   const ocr::StarDictIndex* headwords) {
    const std::scoped_lock lock(mutex_);
    const ocr::WordForm* words = wordsOf(*loader_, modeMask);
    // A negative count is raised to 0. A missing word list and a prefix that cannot be completed
    // both give nullopt, which callers can tell from an empty list of completions.
    const auto found =
        words ? words->completions(prefix.toStdU16String(), std::max(0, maxPredictionCount), headwords) : std::nullopt;
    if (!found) return std::nullopt;

    QStringList completions;
    for (const std::u16string& completion : *found) completions << stringOf(completion);
    return completions;
}

Result<ocr::DibImage> VXOCRController::getBinarizationBitmap(const QImage& image, const QRect& clipRect,
                                                             bool interpolation) {
    // Here an empty rectangle is refused, unlike in contextModelWithImage. A null picture is
    // refused with it, since its own rectangle is empty.
    if (clipRect.isEmpty() || !image.rect().contains(clipRect)) return clipOutsidePicture();
    auto binarized = ocr::RequestImage::binarize(greyPixelsOf(image.copy(clipRect)), {.interpolate = interpolation});
    if (!binarized) return fail(binarized.error());
    return std::move(binarized->binary);
}

Result<QImage> VXOCRController::binarizeImageFromImage(const QImage& image, bool interpolation) {
    return getBinarizationBitmap(image, image.rect(), interpolation).map(images::imageWithBitmapPTR);
}

QString VXOCRController::versionNumber() {
    return QString::fromStdString(ocr::OcrGetVersion());
}

ocr::ModeMask VXOCRController::modeMaskFromString(const QString& identifierOrDisplayName) {
    // The engine's lookup gets a function that translates a key, so a display name can be matched
    // in the language of the interface. The key's length is passed on because a string_view need
    // not end with a zero.
    return ocr::modeMaskFromString(identifierOrDisplayName.toStdString(), [](std::string_view key) {
        return Bundle::main().localizedString(QString::fromUtf8(key.data(), std::ssize(key))).toStdString();
    });
}

ocr::ModeMask VXOCRController::modeMaskFromLanguageID(const QString& identifier) {
    return ocr::modeMaskFromLanguageID(identifier.toStdString());
}

std::optional<QString> VXOCRController::stringFromModeMask(ocr::ModeMask modeMask) {
    const std::optional<std::string> identifier = ocr::stringFromModeMask(modeMask);
    if (!identifier) return std::nullopt;
    return QString::fromStdString(*identifier);
}

QStringList VXOCRController::arrayOfAvailableOCRLanguages() {
    QStringList identifiers;
    for (const std::string& identifier : ocr::arrayOfAvailableOCRLanguages())
        identifiers << QString::fromStdString(identifier);
    return identifiers;
}

}  // namespace pg
