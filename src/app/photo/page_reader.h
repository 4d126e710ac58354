#pragma once

#include <QObject>
#include <memory>

#include "ocr/controller/context_model.h"

class QImage;

namespace pg {

class Operation;
struct Services;

// Reads one page at a time in the background, in the translation's from-language. Its signals come on the main thread,
// and none comes for a page that was given up. Giving up never waits for the engine.
class PageReader : public QObject {
    Q_OBJECT

public:
    explicit PageReader(const Services& services) : services_(services) {}
    ~PageReader() override { cancel(); }

    // Gives up the page before.
    void read(const QImage& photo);
    void cancel();

signals:
    // In pixels of the photo.
    void didReadLine(const QRectF& frame);
    void didRecognizeContextModel(const pg::ContextModel& page);
    // Also for a photo without text.
    void didFail();

private:
    const Services& services_;
    std::shared_ptr<Operation> operation_;
    std::unique_ptr<QObject> request_;  // what answers are addressed to, so that late ones are dropped
};

}  // namespace pg
