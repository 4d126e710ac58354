/*
 * Collects one text column of an SQLite dictionary into a set of lowered words, so entries that
 * differ only in case become one.
 */
#include "tools/data/baseforms/headwords.h"

#include <sqlite3.h>
#include <unicode/uchar.h>

#include <memory>
#include <stdexcept>

#include "base/unicode.h"

namespace pg::data {
namespace {

using Database = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

bool has_table(sqlite3* database, const char* table) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(database, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1, &raw, nullptr);
    const Statement statement(raw, sqlite3_finalize);
    sqlite3_bind_text(raw, 1, table, -1, SQLITE_STATIC);
    return sqlite3_step(raw) == SQLITE_ROW;
}

}  // namespace

// Maps each UTF-16 unit by itself, so the length never changes and surrogate pairs stay as they
// are.
Word lowered(WordView word) {
    Word result(word);
    for (char16_t& letter : result) letter = static_cast<char16_t>(u_tolower(letter));
    return result;
}

std::unordered_set<Word> read_headwords(const std::filesystem::path& path) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // SQLite can hand back a handle even when opening fails, so it is owned before the check and
    // the throw still closes it.
    const Database database(raw, sqlite3_close);
    if (opened != SQLITE_OK) throw std::runtime_error("cannot open " + path.string());

    const char* query =
        has_table(raw, "tbDictionary") ? "SELECT keyword FROM tbDictionary" : "SELECT English FROM tbTransEng";
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(raw, query, -1, &rows, nullptr) != SQLITE_OK)
        throw std::runtime_error("no headwords in " + path.string());
    // Declared after the database so that it is finalized first; sqlite3_close refuses a
    // connection with live statements.
    const Statement statement(rows, sqlite3_finalize);
    std::unordered_set<Word> headwords;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        // A NULL column yields a null pointer and the row is skipped.
        if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)))
            headwords.insert(lowered(to_utf16(text)));
    }
    return headwords;
}

}  // namespace pg::data
