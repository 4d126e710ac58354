/*
 * Runs the recognition of a photo in the background and turns its progress notifications and its
 * result into signals, both bound to a request object that is replaced for each page.
 */
#include "app/photo/page_reader.h"

#include "app/camera/recognize_operation.h"
#include "ocr/controller/ocr_controller.h"
#include "platform/dispatch.h"
#include "platform/notification_center.h"

namespace pg {

void PageReader::read(const QImage& photo) {
    cancel();
    request_ = std::make_unique<QObject>();

    using namespace recognize_progress;
    NotificationCenter::defaultCenter().addObserver(kNotification, request_.get(), [this](const Notification& step) {
        if (step.userInfo[kRectTypeKey].toString() == kLine) emit didReadLine(step.userInfo[kRectInfoKey].toRectF());
    });

    const auto finish = [this](const std::optional<ContextModel>& page) {
        // Both members are let go before the signal goes out, so a slot may call read() at once
        // without its new request being wiped here.
        operation_.reset();
        request_.reset();
        page ? emit didRecognizeContextModel(*page) : emit didFail();
    };
    operation_ =
        OCRRecognizeOperation::forContextModel(services_, photo, dispatch::mainThreadCallback(request_.get(), finish));
    // The copied pointer keeps the operation alive after cancel() has dropped operation_.
    dispatch::inBackground([operation = operation_] { operation->start(); });
}

void PageReader::cancel() {
    if (operation_) std::exchange(operation_, nullptr)->cancel();
    request_.reset();
}

}  // namespace pg
