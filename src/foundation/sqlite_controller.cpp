/*
 * Runs SQL on one SQLite file and keeps a property list beside it for status values such as the
 * number of deletions. The connection opens at first use: prepare() calls open(), and
 * runCommand(), firstRow() and forEachRow() build on prepare(). Failures travel back as Status or
 * Result values. handleMutex_ covers the moments when the handle is set or closed, so that
 * cancel() cannot interrupt a connection that is being freed.
 */
#include "foundation/sqlite_controller.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include "platform/property_list.h"
#include "platform/qt_error.h"

namespace pg {
namespace {

constexpr char kDeleteCountKey[] = "DeleteCount";
constexpr quint32 kDeletionsBeforeCompacting = 3000;
constexpr char kCreateVersionTable[] =
    "CREATE TABLE IF NOT EXISTS Version(Row INTEGER PRIMARY KEY AUTOINCREMENT, Major INTEGER, Minor INTEGER);";

// "notes" in "/data" gives "/data/notes.db". A missing part gives an empty path, which open() and
// setStatusObject() refuse.
QString pathOf(const QString& fileName, const QString& folder, const char* extension) {
    if (fileName.isEmpty() || folder.isEmpty()) return {};
    return QDir::cleanPath(QDir(folder).absolutePath() + '/' + fileName + extension);
}

}  // namespace

VXSQLiteController::VXSQLiteController(const QString& fileName, const QString& folder, std::string errorDomain,
                                       Access access)
    : dbPath_(pathOf(fileName, folder, ".db")),
      plistPath_(pathOf(fileName, folder, ".plist")),
      errorDomain_(std::move(errorDomain)),
      access_(access) {}

VXSQLiteController::~VXSQLiteController() {
    // Unlike sqlite3_close(), this form accepts statements that are still alive; the connection is
    // then freed with the last of them.
    sqlite3_close_v2(dbHandle_);
}

bool VXSQLiteController::isLockedOut(const Error& error) {
    // The low byte of an extended result code is the primary code: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xff is 5, SQLITE_BUSY.
    const int primary = error.code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool VXSQLiteController::isExist() const {
    return QFileInfo::exists(dbPath_);
}

bool VXSQLiteController::isExistFileName(const QString& fileName, const QString& folder) {
    return QFileInfo::exists(pathOf(fileName, folder, ".db"));
}

Status VXSQLiteController::open() {
    if (dbHandle_) return {};
    if (dbPath_.isEmpty()) return parameterInvalidity(errorDomain_);

    // A read-only controller does not create the file, so opening a missing database fails.
    const int mode = access_ == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3* handle = nullptr;
    if (const int result = sqlite3_open_v2(qUtf8Printable(dbPath_), &handle, mode, nullptr); result != SQLITE_OK) {
        // SQLite mostly returns a handle even when the opening fails. It holds the message, which
        // must be copied before the handle is closed.
        const std::string reason =
            handle ? sqlite3_errmsg(handle) : "SQLite is unable to allocate memory to hold the sqlite3 object";
        sqlite3_close(handle);
        return fail(errorDomain_, result, reason);
    }
    // The handler keeps a pointer to this controller, which must therefore stay at its address
    // while the connection is open.
    sqlite3_busy_handler(handle, &VXSQLiteController::waitForLock, this);
    const std::scoped_lock lock(handleMutex_);
    dbHandle_ = handle;
    return {};
}

void VXSQLiteController::setLockWait(std::chrono::milliseconds wait) {
    lockWait_ = wait;
}

void VXSQLiteController::waitNoLaterThan(std::chrono::steady_clock::time_point deadline) {
    lastWaitEnd_ = deadline.time_since_epoch().count();
}

bool VXSQLiteController::isWindowThread() {
    // Without an application object no thread counts as the window's.
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// The engine asks again after each slice while another connection holds its lock; answering 0 ends the wait. The
// window has to answer the user while another program holds a database, so on the main thread the wait is short.
int VXSQLiteController::waitForLock(void* controller, int slicesWaited) {
    constexpr std::chrono::milliseconds kSlice{10};
    const auto& self = *static_cast<const VXSQLiteController*>(controller);
    const std::chrono::milliseconds wait =
        isWindowThread() ? std::min(self.lockWait_.load(), kLongestWaitOfTheWindow) : self.lockWait_.load();
    const std::chrono::steady_clock::time_point lastEnd{std::chrono::steady_clock::duration(self.lastWaitEnd_)};
    // With a wait of 50 ms, the calls numbered 0 to 4 each sleep 10 ms and number 5 gives up, as 5
    // * 10 reaches 50. The common deadline can end the wait sooner, and a wait of 0 gives up at
    // once.
    if (slicesWaited * kSlice >= wait || std::chrono::steady_clock::now() >= lastEnd) return 0;
    sqlite3_sleep(static_cast<int>(kSlice.count()));
    return 1;
}

Status VXSQLiteController::close() {
    const std::scoped_lock lock(handleMutex_);
    // SQLite refuses with SQLITE_BUSY while a statement of this connection is alive, and the
    // handle is kept. Statements must be gone before close() or remove() can succeed.
    if (const int result = sqlite3_close(dbHandle_); result != SQLITE_OK)
        return fail(errorDomain_, result, sqlite3_errmsg(dbHandle_));
    dbHandle_ = nullptr;
    return {};
}

Status VXSQLiteController::remove() {
    if (const Status closed = close(); !closed) return closed;
    // A missing database counts as a failure, a missing property list does not. The list is
    // deleted even when the database could not be.
    const bool isDatabaseRemoved = isExist() && QFile::remove(dbPath_);
    const bool isStatusGone = !QFileInfo::exists(plistPath_) || QFile::remove(plistPath_);
    if (!isDatabaseRemoved || !isStatusGone) return operationFailed(errorDomain_);
    return {};
}

Status VXSQLiteController::createWithCommands(const QStringList& commands) {
    const bool existedBefore = isExist();
    for (const QString& command : commands + QStringList{kCreateVersionTable}) {
        const Status status = runCommand(command);
        if (status) continue;
        // Only a file that this call brought into being is removed again. A database that was
        // there before keeps the effect of the commands that succeeded.
        if (existedBefore || !isExist()) return status;
        const Status removed = remove();
        return removed ? status : fail(removed.error().caused_by(status.error()));
    }
    return {};
}

// Each call adds a row and replaces none. AUTOINCREMENT keeps Row growing, so getVersion() finds
// the latest version at the highest Row.
Status VXSQLiteController::setVersion(DatabaseVersion version) {
    return runCommand("INSERT INTO Version(Major, Minor) VALUES(?, ?);", {version.major, version.minor});
}

Result<DatabaseVersion> VXSQLiteController::getVersion() {
    return firstRow("SELECT Major, Minor FROM Version WHERE Row=(SELECT MAX(Row) FROM Version);", {})
        .map([](const SQLiteStatement& row) {
            return DatabaseVersion{static_cast<int>(row.integer(0)), static_cast<int>(row.integer(1))};
        });
}

Status VXSQLiteController::inTransaction(const std::function<Status()>& work) {
    if (const Status opened = open(); !opened) return opened;
    // SQLite leaves autocommit mode inside a transaction, which tells a nested call from the
    // outermost one.
    const bool isOutermost = sqlite3_get_autocommit(dbHandle_) != 0;
    // A transaction that reads first and writes later cannot wait for another writer: the engine refuses its upgrade
    // at once, to keep two such readers from waiting on each other. So the outermost one takes the write lock first,
    // waiting for it as long as the lock wait allows.
    const bool takesWriteLock = isOutermost && access_ == Access::ReadWrite;
    if (takesWriteLock) {
        if (const Status begun = runCommand("BEGIN IMMEDIATE;"); !begun) return begun;
    }
    // Nested calls reuse the name, and SQLite takes it to mean the innermost savepoint, so a
    // nested failure undoes its own work and leaves the outer work standing. ROLLBACK TO keeps the
    // savepoint itself, which is why a RELEASE follows it below.
    if (const Status begun = runCommand("SAVEPOINT Work;"); !begun) {
        if (takesWriteLock) sqlite3_exec(dbHandle_, "ROLLBACK;", nullptr, nullptr, nullptr);
        return begun;
    }

    // A failed step skips those after it. For a read-only controller the outermost savepoint is
    // itself the transaction, so its RELEASE ends it and no COMMIT is needed.
    const Status status = work().and_then([this] { return runCommand("RELEASE Work;"); }).and_then([&] {
        return takesWriteLock ? runCommand("COMMIT;") : Status();
    });
    // The engine may have rolled back by itself, so the undoing can fail; the first failure is the one to report.
    if (!status)
        sqlite3_exec(dbHandle_, isOutermost ? "ROLLBACK;" : "ROLLBACK TO Work; RELEASE Work;", nullptr, nullptr,
                     nullptr);
    return status;
}

Result<SQLiteStatement> VXSQLiteController::prepare(const QString& command, const SQLParameters& parameters) {
    if (command.isEmpty()) return parameterInvalidity(errorDomain_);
    if (const Status opened = open(); !opened) return fail(opened.error());
    Result<SQLiteStatement> statement = SQLiteStatement::prepare(dbHandle_, command, errorDomain_);
    // Without parameters the statement is left for its user to bind, perhaps many times.
    if (!statement || parameters.isEmpty()) return statement;
    if (const Status bound = statement->bind(parameters); !bound) return fail(bound.error());
    return statement;
}

Status VXSQLiteController::runCommand(const QString& command, const SQLParameters& parameters) {
    Result<SQLiteStatement> statement = prepare(command, parameters);
    if (!statement) return fail(statement.error());
    const Result<bool> hasRow = statement->step();
    if (!hasRow) return fail(hasRow.error());
    // No row is expected from a command; a query belongs in firstRow() or forEachRow().
    if (*hasRow) return statement->lastFailure();
    return {};
}

Result<SQLiteStatement> VXSQLiteController::firstRow(const QString& query, const SQLParameters& parameters) {
    Result<SQLiteStatement> statement = prepare(query, parameters);
    if (!statement) return statement;
    const Result<bool> hasRow = statement->step();
    if (!hasRow) return fail(hasRow.error());
    // An empty result is not a success here, so getVersion() has no version to give for an empty
    // table, whereas forEachRow() takes it as the normal end. On success the statement is returned
    // standing on its first row, ready to be read.
    if (!*hasRow) return statement->lastFailure();
    return statement;
}

Result<qint64> VXSQLiteController::integerResultWithCommand(const QString& command, const SQLParameters& parameters) {
    return firstRow(command, parameters).map([](const SQLiteStatement& row) { return row.integer(0); });
}

Result<qint64> VXSQLiteController::recordCountWithCommand(const QString& command, const SQLParameters& parameters) {
    return integerResultWithCommand(command, parameters);
}

Result<qint64> VXSQLiteController::recordCountWithTableName(const QString& table) {
    return recordCountWithCommand("SELECT COUNT(*) FROM " + quotedIdentifier(table) + ';');
}

Status VXSQLiteController::forEachRow(const QString& query, const SQLParameters& parameters,
                                      const std::function<void(const SQLiteStatement&)>& visit) {
    Result<SQLiteStatement> statement = prepare(query, parameters);
    if (!statement) return fail(statement.error());
    for (;;) {
        const Result<bool> hasRow = statement->step();
        if (!hasRow) return fail(hasRow.error());
        if (!*hasRow) return {};
        // The same statement is passed each time and the next step moves it on, so `visit` must
        // take what it needs before it returns. Rows visited before a failure are not taken back.
        visit(*statement);
    }
}

void VXSQLiteController::cancel() {
    const std::scoped_lock lock(handleMutex_);
    // The lock keeps close() from freeing the handle between the test and the call. Running
    // statements end with SQLITE_INTERRUPT; when none is running, nothing happens.
    if (dbHandle_) sqlite3_interrupt(dbHandle_);
}

Status VXSQLiteController::incrementDeleteCount() {
    // An absent count converts to 0, so the first deletion stores 1.
    return setStatusObject(statusObjectForKey(kDeleteCountKey).toUInt() + 1, kDeleteCountKey);
}

bool VXSQLiteController::needsCompact() const {
    // A count of 3000 is not yet enough; 3001 is.
    return statusObjectForKey(kDeleteCountKey).toUInt() > kDeletionsBeforeCompacting;
}

Status VXSQLiteController::compact() {
    // SQLite refuses VACUUM inside a transaction, so this must not be called from the work of
    // inTransaction(). The count goes back to 0 only after success, which leaves a failed run
    // still due.
    return runCommand("VACUUM;").and_then([this] { return setStatusObject(0, kDeleteCountKey); });
}

QVariant VXSQLiteController::statusObjectForKey(const QString& key) const {
    if (plistPath_.isEmpty()) return {};
    return plist::readDictionary(plistPath_).value_or(QVariantMap()).value(key);
}

Status VXSQLiteController::setStatusObject(const QVariant& object, const QString& key) {
    if (key.isEmpty() || plistPath_.isEmpty()) return parameterInvalidity(errorDomain_);
    // The whole list is read, changed and written back, which preserves the other keys. An invalid
    // object removes its key.
    QVariantMap status = plist::readDictionary(plistPath_).value_or(QVariantMap());
    if (object.isValid())
        status.insert(key, object);
    else
        status.remove(key);
    return plist::write(plistPath_, status);
}

// "O'Brien" becomes "O''Brien"; the quotes around the text are left to the caller.
QString VXSQLiteController::formattedString(const QString& text) {
    return QString(text).replace('\'', "''");
}

// A bound parameter cannot stand for a table name, so the name goes into the command itself, in
// double quotes and with its own doubled: a"b becomes "a""b".
QString VXSQLiteController::quotedIdentifier(const QString& name) {
    return '"' + QString(name).replace('"', "\"\"") + '"';
}

}  // namespace pg
