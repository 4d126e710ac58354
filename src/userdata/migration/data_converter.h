#pragma once

#include <QString>
#include <functional>

#include "base/result.h"

namespace pg {

// Whom a running step tells of its work, on the step's own thread.
struct VXDataConverterDelegate {
    std::function<void(double)> accessProgress;  // from 0 to 1
    std::function<void(const QString&)> addSubLog;
};

// One step in bringing an older version's data to the current form.
class VXDataConverter {
public:
    explicit VXDataConverter(QString key) : key_(std::move(key)) {}
    virtual ~VXDataConverter() = default;

    // Under this name the settings remember that the step is done.
    const QString& key() const { return key_; }

    // Asked once, before any step has run. It must create nothing.
    virtual bool needConvert() const = 0;
    virtual bool needBackup() const { return true; }

    // Runs on a worker. The program may be killed at any moment, also just after the work is done, and the step then
    // runs again at the next start.
    virtual Status doConvertWithDelegate(const VXDataConverterDelegate& delegate) = 0;

private:
    QString key_;
};

}  // namespace pg
