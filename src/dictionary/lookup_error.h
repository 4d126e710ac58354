#pragma once

#include "platform/qt_error.h"

namespace pg {

// "Parameter Invalidity", with the detail as its cause.
inline Failure invalidParameter(std::string_view domain, const QString& detail,
                                std::source_location where = std::source_location::current()) {
    return fail(parameterInvalidity(domain, where)
                    .value()
                    .caused_by(errorWithDomain(domain, kParameterInvalidity, detail.toStdString(), where)));
}

}  // namespace pg
