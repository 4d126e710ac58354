#pragma once

#include <QString>
#include <deque>

#include "base/result.h"
#include "userdata/records.h"

namespace pg {

// The lookups that are waiting for the history database, kept in a file beside it so that they outlast the program,
// however it ends, and are written at its next start. The file is a property list: an array of dictionaries, one an
// entry, under the names of the history's columns. It is written aside and renamed, for the user alone. One thread
// at a time.
class WaitingLookupsFile {
public:
    explicit WaitingLookupsFile(QString path) : path_(std::move(path)) {}

    const QString& path() const { return path_; }

    // Oldest first; none when there is no file. Entries that cannot be read are left out.
    std::deque<PGHistoryDataModel> load() const;

    // An empty list removes the file.
    Status save(const std::deque<PGHistoryDataModel>& entries) const;

private:
    QString path_;
};

}  // namespace pg
