/*
 * Takes an SQL statement from text to rows. prepare() compiles it and hands out the object that
 * owns the handle, bind() fills the placeholders, step() moves along the rows, and the column
 * readers look at the row where the last step() stopped. Failures of the first three come back as
 * values that carry the statement's domain.
 */
#include "foundation/sqlite_statement.h"

#include <sqlite3.h>

#include "platform/qt_error.h"

namespace pg {
namespace {

int bindValue(sqlite3_stmt* statement, int index, const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr: return sqlite3_bind_null(statement, index);
        case QMetaType::Float:
        case QMetaType::Double: return sqlite3_bind_double(statement, index, value.toDouble());
        case QMetaType::QString:
        case QMetaType::QChar: {
            const QByteArray text = value.toString().toUtf8();
            // The QByteArray dies on return, so SQLITE_TRANSIENT makes SQLite take a copy.
            // constData() is not null even for a null QString, which is therefore bound as empty
            // text and not as NULL.
            return sqlite3_bind_text64(statement, index, text.constData(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            return sqlite3_bind_blob64(statement, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
        }
        default: {
            // Bools and integers arrive here; true is bound as 1. A type with no integer reading,
            // such as a list, is refused instead of being stored as 0.
            bool isInteger = false;
            const qint64 number = value.toLongLong(&isInteger);
            return isInteger ? sqlite3_bind_int64(statement, index, number) : SQLITE_MISMATCH;
        }
    }
}

}  // namespace

void SQLiteStatement::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SQLiteStatement::SQLiteStatement(sqlite3* connection, sqlite3_stmt* statement, std::string domain)
    : connection_(connection), statement_(statement), domain_(std::move(domain)) {}

Result<SQLiteStatement> SQLiteStatement::prepare(sqlite3* connection, const QString& sql, std::string domain) {
    sqlite3_stmt* handle = nullptr;
    const int result = sqlite3_prepare_v2(connection, sql.toUtf8().constData(), -1, &handle, nullptr);
    // Wrapped before the checks, so that the returns below have the domain at hand and the handle
    // an owner.
    SQLiteStatement statement(connection, handle, std::move(domain));
    if (result != SQLITE_OK) return statement.lastFailure();
    // Blank text or a lone comment compiles without error, but to no statement.
    if (!handle) return parameterInvalidity(statement.domain_);
    return statement;
}

Status SQLiteStatement::bind(const SQLParameters& parameters) {
    // SQLite refuses new values while a statement is midway through its rows.
    sqlite3_reset(statement_.get());
    if (parameters.size() != sqlite3_bind_parameter_count(statement_.get())) return parameterInvalidity(domain_);
    for (int index = 0; index < parameters.size(); ++index) {
        // Placeholders count from 1, so parameters[0] goes to 1. The message is made from the
        // code, because SQLITE_MISMATCH can be bindValue()'s own, unknown to the connection.
        if (const int result = bindValue(statement_.get(), index + 1, parameters[index]); result != SQLITE_OK)
            return fail(domain_, result, sqlite3_errstr(result));
    }
    return {};
}

Result<bool> SQLiteStatement::step() {
    const int result = sqlite3_step(statement_.get());
    if (result != SQLITE_ROW && result != SQLITE_DONE) return lastFailure();
    return result == SQLITE_ROW;
}

bool SQLiteStatement::isNull(int column) const {
    // Ask this before reading the column as another type; after a conversion SQLite leaves the
    // type undefined.
    return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL;
}

qint64 SQLiteStatement::integer(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

double SQLiteStatement::real(int column) const {
    return sqlite3_column_double(statement_.get(), column);
}

QString SQLiteStatement::string(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), column));
    // Asked for after the text, the length counts its UTF-8 bytes, even when the column holds a
    // number.
    return QString::fromUtf8(text, sqlite3_column_bytes(statement_.get(), column));
}

QByteArray SQLiteStatement::data(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_.get(), column));
    return {bytes, sqlite3_column_bytes(statement_.get(), column)};
}

Failure SQLiteStatement::lastFailure(std::source_location where) const {
    return fail(domain_, sqlite3_errcode(connection_), sqlite3_errmsg(connection_), where);
}

}  // namespace pg
