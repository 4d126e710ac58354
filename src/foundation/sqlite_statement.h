#pragma once

#include <QVariantList>
#include <memory>
#include <optional>

#include "base/result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pg {

// The values of a statement's "?" placeholders, in order: integers, bools, doubles, QStrings and QByteArrays.
// An invalid QVariant is SQL NULL; a null QString is the empty text.
using SQLParameters = QVariantList;

// A prepared statement and the row that it stands on. It must not outlive its connection.
class SQLiteStatement {
public:
    // Prepares the first statement of `sql`. Errors carry `domain`, and the engine's code and message.
    static Result<SQLiteStatement> prepare(sqlite3* connection, const QString& sql, std::string domain);

    // Rewinds the statement and gives it a value for each of its placeholders.
    Status bind(const SQLParameters& parameters);

    // Moves to the next row; false when there is none left.
    Result<bool> step();

    // The columns of the current row, counted from 0. SQL NULL reads as zero or as empty.
    bool isNull(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QString string(int column) const;
    QByteArray data(int column) const;

    // The connection's latest code and message, as an error.
    Failure lastFailure(std::source_location where = std::source_location::current()) const;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };

    SQLiteStatement(sqlite3* connection, sqlite3_stmt* statement, std::string domain);

    sqlite3* connection_;
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
    std::string domain_;
};

}  // namespace pg
