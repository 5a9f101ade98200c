#include "core/database/log_row_text.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QVariant>

#include <sqlite3.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {

struct CloseConnection {
    void operator()(sqlite3 *connection) const { sqlite3_close_v2(connection); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};

QString errorOf(sqlite3 *connection)
{
    return QString::fromUtf8(sqlite3_errmsg(connection));
}

// A value as Qt's SQLite driver holds it (it reads texts in their UTF-16 form).
QVariant qtValueOf(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_BLOB:
        return QVariant(
            QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                       sqlite3_column_bytes(statement, column)));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default:
        return QVariant(
            QString(static_cast<const QChar *>(sqlite3_column_text16(statement, column)),
                    sqlite3_column_bytes16(statement, column) / qsizetype(sizeof(QChar))));
    }
}

// value(column).toString() in UTF-8. A text that is valid UTF-8 is the stored bytes; anything
// else goes the driver's way, into `converted`.
std::string_view textOf(sqlite3_stmt *statement, int column, QByteArray &converted)
{
    if (sqlite3_column_type(statement, column) == SQLITE_TEXT) {
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        const int size = sqlite3_column_bytes(statement, column);
        if (QByteArrayView(bytes, size).isValidUtf8())
            return {bytes, std::size_t(size)};
    }
    converted = qtValueOf(statement, column).toString().toUtf8();
    return {converted.constData(), std::size_t(converted.size())};
}

// value(column).toLongLong().
qint64 integerOf(sqlite3_stmt *statement, int column)
{
    if (sqlite3_column_type(statement, column) == SQLITE_INTEGER)
        return sqlite3_column_int64(statement, column);
    return qtValueOf(statement, column).toLongLong();
}

} // namespace

QString readLogRowTexts(const QSqlDatabase &database,
                        const std::function<bool(const LogRowText &)> &take)
{
    sqlite3 *opened = nullptr;
    const int openResult = sqlite3_open_v2(database.databaseName().toUtf8().constData(), &opened,
                                           SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    const std::unique_ptr<sqlite3, CloseConnection> connection(opened);
    if (openResult != SQLITE_OK)
        return opened ? errorOf(opened) : u"the database cannot be opened"_s;
    sqlite3_stmt *prepared = nullptr;
    if (sqlite3_prepare_v2(connection.get(),
                           R"(SELECT "id", "user_id", "timestamp", "description", "event_type",
                              "type" FROM "logs" ORDER BY "id")",
                           -1, &prepared, nullptr) != SQLITE_OK)
        return errorOf(connection.get());
    const std::unique_ptr<sqlite3_stmt, FinalizeStatement> statement(prepared);
    QByteArray converted[4];
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(statement.get())) == SQLITE_ROW) {
        sqlite3_stmt *row = statement.get();
        const bool noDescription = sqlite3_column_type(row, 3) == SQLITE_NULL;
        const LogRowText text{
            .id = integerOf(row, 0),
            .userId = textOf(row, 1, converted[0]),
            .timestamp = integerOf(row, 2),
            .description =
                noDescription ? std::nullopt : std::optional(textOf(row, 3, converted[1])),
            .eventType = textOf(row, 4, converted[2]),
            .type = textOf(row, 5, converted[3]),
        };
        if (!take(text))
            return u"the reader stopped"_s;
    }
    if (stepped != SQLITE_DONE)
        return errorOf(connection.get());
    return {};
}

} // namespace kelvara::core
