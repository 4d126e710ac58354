// Reads pictures through the OCR controller, exactly as the screens do, for measuring and debugging.

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <iostream>

#include "base/allocator.h"
#include "ocr/controller/context_drawing.h"
#include "ocr/controller/ocr_controller.h"
#include "ocr/core/language_profile.h"
#include "ocr/region/region_request.h"
#include "ocr/script/recognizer/script_recognizer.h"
#include "platform/qt_error.h"
#include "tools/probe/profile_listing.h"

namespace pg {
namespace {

constexpr char kDescription[] = R"(Answers each tab-separated request on the standard input with one line of JSON:
  page   LANGUAGE PICTURE              the whole page
  point  LANGUAGE PICTURE X Y          the first phrase at the point
  span   LANGUAGE PICTURE X Y X2 Y2    the text between two points
  lines  LANGUAGE PICTURE              every line, without page analysis
  band   LANGUAGE PICTURE              the middle line of a band, in any orientation
LANGUAGE is an identifier such as MLS_English.)";

const QCommandLineOption kBandMode("band-mode", "Treat pictures as camera bands with a rule under the text.");
const QCommandLineOption kJoinLines("join-lines", "Join the lines of a page into paragraphs.");
const QCommandLineOption kInterpolate("interpolate", "Double the picture before a point request.");
const QCommandLineOption kTrace("trace",
                                "Write each line's reading after every pass of its recogniser to the standard error.");
const QCommandLineOption kBoxes(
    "boxes", "Add the frames of a page's lines and characters, or of the phrases found, to each answer.");
const QCommandLineOption kThreads("threads", "Read the lines of a page on <count> threads; the answer is the same.",
                                  "count");
const QCommandLineOption kProfile(
    "profile", "Print all that sets <language> and its script apart, one field a line, and read nothing.", "language");
const QCommandLineOption kDump("dump", "Save the binarised picture, and a page's boxes and text, in <folder>.",
                               "folder");

// Fails on a name that is no language's.
int print_profile(const QString& name) {
    // Asked before the listing is made, because profile_listing looks the language's row up
    // without a test of its own.
    const ocr::Language language = VXOCRController::modeMaskFromString(name).language();
    if (!ocr::language_info(language)) {
        std::cerr << "Not a language: " << qPrintable(name) << '\n';
        return 2;
    }
    for (const std::string& line : profile_listing(language)) std::cout << line << '\n';
    return 0;
}

// A line's first pass starts a new line of the trace; each pass is told by its name, a repeat marked so.
void tell_pass(std::size_t place, const ocr::script::LinePass& pass, std::u16string_view reading) {
    // Place 0 writes the heading "line", and the passes follow it indented, one on each row, such
    // as "  NAME: reading" and then "  NAME (again): reading".
    std::cerr << (place == 0 ? "line\n" : "") << "  " << pass.name() << (pass.is_repeat() ? " (again)" : "") << ": "
              << QString::fromStdU16String(std::u16string(reading)).toStdString() << '\n';
}

QString joined(const std::vector<VXPhraseInfo>& phrases) {
    QStringList texts;
    for (const VXPhraseInfo& phrase : phrases) texts << phrase.phraseString;
    return texts.join(u'\n');
}

// A frame as [x, y, width, height], in the picture's pixels from its top left corner.
QJsonArray frameOf(const QRectF& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// Each line of the page, block after block: its frame, and its characters' frames.
QJsonArray pageBoxes(const ContextModel& page) {
    // The list is flat; "block" is what lets a reader of the answer group the lines again. The
    // entries called wordModels are the line's characters here.
    QJsonArray lines;
    for (const BlockModel& block : page.blockModels) {
        for (const LineModel& line : block.lineModels) {
            QJsonArray characters;
            for (const WordModel& character : line.wordModels) characters.append(frameOf(character.frame));
            lines.append(
                QJsonObject{{"block", block.index}, {"frame", frameOf(line.frame)}, {"characters", characters}});
        }
    }
    return lines;
}

// Serves every kind of request but "page". After a "band" request the phrases are single
// characters, so these are then the characters' frames.
QJsonArray phraseBoxes(const std::vector<VXPhraseInfo>& phrases) {
    QJsonArray frames;
    for (const VXPhraseInfo& phrase : phrases) frames.append(frameOf(phrase.phraseRect));
    return frames;
}

// Answers one request at a time. recognize leaves what it found in page_ or phrases_, and answer
// and dump take the frames and pictures from there, so recognize has to run first.
class Probe {
public:
    explicit Probe(const QCommandLineParser& options) : options_(options) {
        // Without the option the controller keeps the count it starts with.
        if (options.isSet(kThreads)) controller_.setPageThreadCount(options.value(kThreads).toInt());
    }

    // The request's fields go by position: kind, language, picture, then X and Y, then X2 and Y2.
    // A missing picture field gives an empty path, which ends in the error reply for a picture
    // that cannot be read.
    QJsonObject answer(const QStringList& request) {
        const QString path = request.value(2);
        QImageReader reader(path);
        // Turns the picture as its stored orientation says, which the reader does not do unless
        // told to. Points in requests and frames in answers therefore refer to the upright
        // picture.
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        if (image.isNull()) return {{"text", ""}, {"error", path + ": " + reader.errorString()}};

        // Emptied for each request, so that a failed one or one of another kind does not answer
        // with the frames of the request before it.
        page_ = {};
        phrases_.clear();
        QElapsedTimer clock;
        clock.start();
        // The clock covers the recognition alone: the picture is decoded before it starts, and
        // boxes and dumps are made after it has been read.
        const Result<QString> text = recognize(request, image);
        // "text" is there even after a failure, empty, with the reason beside it in "error".
        QJsonObject reply{{"text", text.value_or("")}, {"ms", static_cast<double>(clock.nsecsElapsed()) / 1e6}};
        if (!text) reply.insert("error", alertMessage(text.error()));
        if (options_.isSet(kBoxes)) {
            if (request.front() == "page")
                reply.insert("lines", pageBoxes(page_));
            else
                reply.insert("phrases", phraseBoxes(phrases_));
        }
        // The name without its folder and last suffix: "scan.old.png" becomes "scan.old". Pictures
        // of the same name from different folders write to the same dump files.
        if (options_.isSet(kDump)) dump(image, QFileInfo(path).completeBaseName());
        return reply;
    }

private:
    Result<QString> recognize(const QStringList& request, const QImage& image) {
        const QString& kind = request.front();
        // A coordinate that is missing or not a number counts as 0, so a short request is answered
        // for a point on the edge instead of refused.
        const auto pointAt = [&](int i) {
            return QPointF(request.value(i).toDouble(), request.value(i + 1).toDouble());
        };
        ocr::ModeMask mode = VXOCRController::modeMaskFromString(request.value(1));
        // with() gives back a new mask, so its result has to be assigned. The two options hold for
        // all kinds of request, while the mixed pass is added for "page" alone.
        if (options_.isSet(kBandMode)) mode = mode.with(ocr::ModeMask::kCameraBand);
        if (options_.isSet(kJoinLines)) mode = mode.with(ocr::ModeMask::kJoinLines);

        if (kind == "page") {
            auto page = controller_.contextModelWithImage(image, mode.with(ocr::ModeMask::kMixedPass));
            if (!page) return fail(page.error());
            // Stored before its text is taken, as the boxes and the dump need the page after this
            // method has returned.
            page_ = std::move(*page);
            return page_.contextString();
        }
        if (kind == "lines") {
            auto lines = controller_.recogPhraseWithImage(image, mode);
            if (!lines) return fail(lines.error());
            phrases_ = std::move(*lines);
            return joined(phrases_);
        }
        if (kind == "band") {
            auto band = controller_.recognizeSinglePhraseWithImage(image, mode, ocr::TextFlow::Either);
            if (!band) return fail(band.error());
            phrases_ = std::move(band->characters);
            // Each character is a phrase of its own, and joined puts a line break between them;
            // taking the breaks out gives the band as one line, while phrases_ keeps the
            // characters apart for --boxes.
            return joined(phrases_).remove(u'\n');
        }
        // The two kinds left share the call below, so any other name has to be turned away here.
        if (kind != "point" && kind != "span")
            return failure("Probe", kParameterInvalidity, "Unknown request: " + kind);

        // A single point is asked for by giving kNearestWord in place of the second one.
        const QPointF second = kind == "span" ? pointAt(5) : VXOCRController::kNearestWord;
        auto found =
            controller_.recognizePhraseWithImage(image, pointAt(3), second, mode, options_.isSet(kInterpolate));
        if (!found) return fail(found.error());
        phrases_ = std::move(found->phrases);
        // Only the text is cut down to the first phrase; --boxes still lists the frames of all
        // that were found. When nothing was found, joined gives an empty text.
        if (kind == "point" && !phrases_.empty()) return phrases_.front().phraseString;
        return joined(phrases_);
    }

    // Writes NAME-binary.png for every kind of request and, for a page with blocks, NAME-boxes.png
    // and NAME-text.png as well.
    void dump(const QImage& image, const QString& name) const {
        const QDir folder(options_.value(kDump));
        const auto save = [&](const QImage& picture, const char* kind) {
            const QString path = folder.filePath(name + '-' + kind + ".png");
            // mkpath(".") makes the folder itself if it is not there yet. A failure is told on the
            // standard error and leaves the answer as it was.
            if (!folder.mkpath(".") || !picture.save(path)) std::cerr << "Cannot write " << qPrintable(path) << '\n';
        };
        // The picture is binarised afresh for the dump, with the same doubling flag that a point
        // request passes on.
        if (const auto binary = VXOCRController::binarizeImageFromImage(image, options_.isSet(kInterpolate)))
            save(*binary, "binary");
        // Only a "page" request fills page_, so the others stop here.
        if (page_.blockModels.empty()) return;
        save(drawContextImage(page_, image, ContextLayer::Blocks | ContextLayer::Lines | ContextLayer::Cells), "boxes");
        save(drawContextImage(page_, image, ContextLayer::Text), "text");
    }

    // A reference, so the parser has to outlive the probe; main declares it first.
    const QCommandLineParser& options_;
    VXOCRController controller_;
    ContextModel page_;                  // of the current request
    std::vector<VXPhraseInfo> phrases_;  // of the current request
};

}  // namespace
}  // namespace pg

int main(int argc, char** argv) {
    using namespace pg;
    // Like the platform below, set before the application is built, since Qt reads the platform
    // while building it.
    qputenv("QT_LOGGING_RULES", "default.warning=false");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    keep_picture_buffers();
    // As large as the program's own photos may be.
    QImageReader::setAllocationLimit(1024);
    const QGuiApplication application(argc, argv);

    QCommandLineParser options;
    options.setApplicationDescription(kDescription);
    options.addHelpOption();
    options.addOptions({kBandMode, kJoinLines, kInterpolate, kBoxes, kThreads, kDump, kTrace, kProfile});
    options.process(application);
    // Returns before a Probe is built, so listing a profile sets up no controller and reads no
    // request.
    if (options.isSet(kProfile)) return print_profile(options.value(kProfile));
    // Set before the first request, so that its passes are told too.
    if (options.isSet(kTrace)) ocr::script::trace_passes(tell_pass);

    Probe probe(options);
    for (std::string line; std::getline(std::cin, line);) {
        const QJsonObject reply = probe.answer(QString::fromStdString(line).split(u'\t'));
        // Flushed after each answer, so a caller may wait for one before sending the next request.
        // A failed request shows in its own "error" and does not change the program's status.
        std::cout << QJsonDocument(reply).toJson(QJsonDocument::Compact).toStdString() << std::endl;
    }
}
