#pragma once

#include <QString>
#include <functional>

#include "base/error.h"

namespace pg {

// The say that a picker's owner has in its error alerts. Either function may be left out.
struct StorageErrorPolicy {
    std::function<bool(const Error&)> shouldShowAlert = {};
    // An empty answer leaves the wording to the picker.
    std::function<QString(const Error&)> message = {};

    bool shows(const Error& error) const { return !shouldShowAlert || shouldShowAlert(error); }
    QString messageOr(const Error& error, const QString& usual) const {
        const QString own = message ? message(error) : QString();
        return own.isEmpty() ? usual : own;
    }
};

}  // namespace pg
