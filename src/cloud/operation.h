#pragma once

#include "cloud/backend.h"
#include "cloud/cloud_controller.h"

namespace pg {

// A request in the controller's queue. Destroying it cancels it, and silences the reports that are on their way.
class VXCloudOperation : public QObject {
public:
    VXCloudOperation(CloudClass cloudClass, CloudRequest request, QObject* receiver)
        : cloudClass_(cloudClass), request_(request), receiver_(receiver) {}

    CloudRequest request() const { return request_; }
    const QObject* receiver() const { return receiver_; }

    // Does nothing the second time. `onFinished` comes through the event loop, and may destroy the operation.
    void start(std::function<void()> onFinished);
    // Tells the delegate the outcome.
    virtual void report() = 0;

protected:
    virtual void run(std::function<void()> onFinished) = 0;
    // Gives an error of the backend's own the domain of this operation.
    void nameAsReporter(Error& error) const;

private:
    CloudClass cloudClass_;
    CloudRequest request_;
    QPointer<QObject> receiver_;
    bool started_ = false;
};

template <typename T>
class CloudTaskOperation final : public VXCloudOperation {
public:
    CloudTaskOperation(CloudClass cloudClass, CloudRequest request, VXCloudDelegate<T> delegate,
                       const std::function<Task<T>(CloudProgress)>& makeTask)
        : VXCloudOperation(cloudClass, request, delegate.receiver),
          delegate_(std::move(delegate)),
          task_(makeTask(dispatch::mainThreadCallback(this, [this](double done) { reportProgress(done); }))) {}

    void report() override {
        Result<T> result = task_.takeResult();
        if (!result) nameAsReporter(result.error());
        if (receiver() && delegate_.done) delegate_.done(std::move(result));
    }

private:
    void run(std::function<void()> onFinished) override { task_.start(std::move(onFinished)); }

    void reportProgress(double done) const {
        // A copy, because the delegate may cancel this operation.
        const CloudProgress progress = delegate_.progress;
        if (receiver() && progress) progress(done);
    }

    VXCloudDelegate<T> delegate_;
    Task<T> task_;
};

}  // namespace pg
