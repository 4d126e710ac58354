#pragma once

#include <QHash>
#include <QString>

#include "base/result.h"

namespace pg {

using StringsTable = QHash<QString, QString>;

// Parses the text of a ".strings" file: entries of the form
//
//     "MLS_Cancel" = "Cancel";
//
// among C and C++ comments. The escapes are \n, \r, \t, \", \\ and \Uxxxx; a key of letters, digits and underscores
// may go without quotes. The error of a malformed table names the line.
Result<StringsTable> parseStringsTable(QStringView text);

}  // namespace pg
