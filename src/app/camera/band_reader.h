#pragma once

#include <QElapsedTimer>

#include "app/camera/band_geometry.h"
#include "app/camera/recognized_phrase.h"
#include "app/services.h"
#include "platform/operation_queue.h"

namespace pg {

// Has the word under the crosshair, or under a click, read in the background. One reading runs at a time, and what is
// offered meanwhile is dropped. Main thread only.
class BandReader : public QObject {
    Q_OBJECT

public:
    explicit BandReader(const Services& services) : services_(services) {}

    // Takes at most one frame in 0.2 s; the others are never converted. `view` is the size of the camera view. A
    // frame that equals the one read last, under the same band, is not read again: its answer is given once more.
    void readFrame(const CameraFrame& frame, const Magnifier& magnifier, QSize view);
    void readPhoto(const QImage& photo, QPointF point);

    // The running reading gives no answer.
    void cancel();

signals:
    void busyChanged(bool busy);
    void didRecognizePhrases(const std::vector<pg::RecognizedPhrase>& phrases);
    void didFail();

private:
    // What the last frame gave; no phrases is a failure.
    struct LastFrame {
        CameraFrame frame;
        Band band;
        std::optional<std::vector<RecognizedPhrase>> phrases;  // none until the answer is in
    };

    TextDirection textDirection() const;
    void read(const QImage& image, const Band& band);
    void answer(const std::vector<RecognizedPhrase>& phrases);

    const Services& services_;
    QElapsedTimer sinceLastFrame_;
    std::optional<LastFrame> lastFrame_;
    std::unique_ptr<QObject> request_;  // what the answer is addressed to, for as long as it is wanted
    OperationQueue recognizeOperationQueue_;
};

}  // namespace pg
