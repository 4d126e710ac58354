#pragma once

#include <QStringList>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <type_traits>
#include <vector>

#include "foundation/sqlite_statement.h"

namespace pg {

struct DatabaseVersion {
    int major = 0;
    int minor = 0;

    auto operator<=>(const DatabaseVersion&) const = default;
};

// The base of every database: the SQLite file "<name>.db" and, beside it, the status file "<name>.plist".
//
// Whatever runs SQL opens the database on demand, and it stays open. Values go into statements as bound parameters,
// never into their text. One thread at a time may use an object, so a subclass locks around its operations; only
// cancel() may come from another thread.
class VXSQLiteController {
public:
    // A read-only database is never created: opening a missing one fails.
    enum class Access { ReadWrite, ReadOnly };

    // Another process, or another copy of the program, may hold the file for a moment; a lock held longer than a
    // statement waits is a failure. On the main thread of a Qt program a statement waits a third of a second at most.
    static constexpr std::chrono::milliseconds kLockWait{5000};
    static constexpr std::chrono::milliseconds kLongestWaitOfTheWindow{300};

    // Whether this is the thread of the program's window, which must keep answering the user.
    static bool isWindowThread();

    // Touches no file. With an empty name or folder, opening fails with "Parameter Invalidity". A subclass gives its
    // own name as the domain of the errors.
    VXSQLiteController(const QString& fileName, const QString& folder, std::string errorDomain = "VXSQLiteController",
                       Access access = Access::ReadWrite);
    VXSQLiteController(const VXSQLiteController&) = delete;
    VXSQLiteController& operator=(const VXSQLiteController&) = delete;
    virtual ~VXSQLiteController();

    const QString& dbPath() const { return dbPath_; }
    const std::string& errorDomain() const { return errorDomain_; }
    sqlite3* dbHandle() const { return dbHandle_; }  // null while closed

    bool isExist() const;
    static bool isExistFileName(const QString& fileName, const QString& folder);

    Status open();
    Status close();

    // How long each statement from now on waits for another connection's lock; kLockWait until it is set.
    void setLockWait(std::chrono::milliseconds wait);
    // No wait for another connection's lock lasts past the deadline, whatever the lock wait, from now on: the program
    // is ending, whoever holds the database. Any thread, while a statement runs on another.
    void waitNoLaterThan(std::chrono::steady_clock::time_point deadline);

    // Closes the database and deletes both files.
    Status remove();

    // Runs the commands in order and adds the Version table. On failure, a database that this call made is removed.
    Status createWithCommands(const QStringList& commands);

    Status setVersion(DatabaseVersion version);
    Result<DatabaseVersion> getVersion();  // the one set last; fails when there is none

    // Keeps all that `work` wrote, or, when it fails, none of it. Calls may nest. The outermost call of a database
    // that may be written waits for another program's write to end (a few seconds at most) before it begins.
    Status inTransaction(const std::function<Status()>& work);

    // Runs one statement that yields no rows; a row counts as a failure.
    Status runCommand(const QString& command, const SQLParameters& parameters = {});

    // The first column of the first row; no row is a failure.
    Result<qint64> integerResultWithCommand(const QString& command, const SQLParameters& parameters = {});
    Result<qint64> recordCountWithCommand(const QString& command, const SQLParameters& parameters = {});
    Result<qint64> recordCountWithTableName(const QString& table);

    Result<SQLiteStatement> prepare(const QString& command, const SQLParameters& parameters = {});
    Status forEachRow(const QString& query, const SQLParameters& parameters,
                      const std::function<void(const SQLiteStatement&)>& visit);

    // What `readRow` makes of each row of a query.
    template <typename ReadRow, typename Row = std::invoke_result_t<ReadRow&, const SQLiteStatement&>>
    Result<std::vector<Row>> rows(const QString& query, const SQLParameters& parameters, ReadRow readRow) {
        std::vector<Row> all;
        const Status status =
            forEachRow(query, parameters, [&](const SQLiteStatement& row) { all.push_back(readRow(row)); });
        if (!status) return fail(status.error());
        return all;
    }

    // Whether a failure is another connection holding the database, so that the same work may succeed later.
    static bool isLockedOut(const Error& error);

    // Makes the statement that is running fail with the engine's interrupt code.
    void cancel();

    // Subclasses count their deletions; after more than 3000 the file is worth compacting.
    Status incrementDeleteCount();
    bool needsCompact() const;
    Status compact();

    // The status file, read afresh each time. An invalid QVariant stands for no value.
    QVariant statusObjectForKey(const QString& key) const;
    Status setStatusObject(const QVariant& object, const QString& key);

    // For the rare text that cannot be bound: the inside of a quoted literal, and a table or column name.
    static QString formattedString(const QString& text);
    static QString quotedIdentifier(const QString& name);

private:
    Result<SQLiteStatement> firstRow(const QString& query, const SQLParameters& parameters);
    static int waitForLock(void* controller, int slicesWaited);

    QString dbPath_;
    QString plistPath_;
    std::string errorDomain_;
    Access access_;
    sqlite3* dbHandle_ = nullptr;
    std::atomic<std::chrono::milliseconds> lockWait_ = kLockWait;
    std::atomic<std::chrono::steady_clock::rep> lastWaitEnd_ =
        std::chrono::steady_clock::time_point::max().time_since_epoch().count();
    std::mutex handleMutex_;  // keeps cancel() off a connection that is being closed
};

}  // namespace pg
