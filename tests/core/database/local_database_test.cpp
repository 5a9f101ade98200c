#include "base/files/atomic_file.h"
#include "base/values/json_form.h"
#include "core/database/downloaded_backgrounds_table_access.h"
#include "core/database/logs_table_access.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {

class LocalDatabaseTest : public ::testing::Test {
protected:
    QString file() const { return m_dir.filePath(QString::fromLatin1(LocalDatabase::kFileName)); }
    std::shared_ptr<LocalDatabase> database()
    {
        if (!m_database)
            m_database = std::make_shared<LocalDatabase>(file());
        return m_database;
    }
    void closeDatabase() { m_database.reset(); }

    // Direct access for checks, on a connection of the test's own (the database is closed).
    template <class F> void inspect(F f)
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"inspect"_s);
            db.setDatabaseName(file());
            ASSERT_TRUE(db.open());
            f(db);
        }
        QSqlDatabase::removeDatabase(u"inspect"_s);
    }
    static QVariant scalar(QSqlDatabase &db, const QString &sql)
    {
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(sql) && query.next()) << sql.toStdString();
        return query.value(0);
    }
    static LogSqlModel row(const QDateTime &at, const QString &text = u"Join room"_s)
    {
        return LogSqlModel{.id = std::nullopt,
                           .userId = u"u1"_s,
                           .timestamp = at,
                           .description = text,
                           .eventType = u"joinRoom"_s,
                           .type = u"info"_s};
    }

    QTemporaryDir m_dir;
    std::shared_ptr<LocalDatabase> m_database;
};

TEST_F(LocalDatabaseTest, AFirstQueryCreatesBothTablesAtTheCurrentVersion)
{
    EXPECT_FALSE(QFile::exists(file())); // opened lazily
    LogsTableAccess logs(database());
    ASSERT_TRUE(QCoro::waitFor(logs.all()).has_value());
    closeDatabase();
    inspect([](QSqlDatabase &db) {
        EXPECT_EQ(scalar(db, u"PRAGMA user_version"_s).toInt(), 2);
        EXPECT_EQ(scalar(db, u"SELECT count(*) FROM sqlite_master WHERE name IN "
                             u"('logs', 'downloaded_virtual_backgrounds')"_s)
                      .toInt(),
                  2);
    });
}

TEST_F(LocalDatabaseTest, AVersionOneFileGainsTheBackgroundTableAndKeepsItsLogs)
{
    inspect([](QSqlDatabase &db) {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(uR"(CREATE TABLE "logs" ("id" INTEGER PRIMARY KEY AUTOINCREMENT,
            "user_id" TEXT NOT NULL, "timestamp" INTEGER NOT NULL, "description" TEXT NULL,
            "event_type" TEXT NOT NULL, "type" TEXT NOT NULL))"_s));
        ASSERT_TRUE(q.exec(u"INSERT INTO logs (user_id, timestamp, event_type, type) VALUES "
                           u"('old', strftime('%s','now'), 'logout', 'info')"_s));
        ASSERT_TRUE(q.exec(u"PRAGMA user_version = 1"_s));
    });
    LogsTableAccess logs(database());
    const auto rows = QCoro::waitFor(logs.all());
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->first().userId, u"old"_s);
    DownloadedBackgroundsTableAccess backgrounds(database());
    EXPECT_TRUE(QCoro::waitFor(backgrounds.bytesOf(u"1"_s)).has_value());
}

TEST_F(LocalDatabaseTest, ANewerSchemaIsRefusedAndLeftAlone)
{
    inspect([](QSqlDatabase &db) { QSqlQuery(db).exec(u"PRAGMA user_version = 7"_s); });
    LogsTableAccess logs(database());
    EXPECT_FALSE(QCoro::waitFor(logs.all()).has_value());
    closeDatabase();
    inspect([](QSqlDatabase &db) { EXPECT_EQ(scalar(db, u"PRAGMA user_version"_s).toInt(), 7); });
}

TEST_F(LocalDatabaseTest, LogRowsRoundTripInIdOrderAtSecondPrecision)
{
    LogsTableAccess logs(database());
    const QDateTime at = QDateTime(QDate(2026, 12, 30), QTime(12, 0, 0, 750));
    // Hostile text is stored as text: every value is bound.
    const QString hostile = u"x'); DROP TABLE logs; --"_s;
    ASSERT_TRUE(QCoro::waitFor(logs.insert(row(at, hostile))).has_value());
    auto second = row(at.addSecs(1));
    second.description = std::nullopt;
    ASSERT_TRUE(QCoro::waitFor(logs.insert(second)).has_value());

    const auto rows = QCoro::waitFor(logs.all());
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 2);
    EXPECT_LT(*rows->at(0).id, *rows->at(1).id);
    EXPECT_EQ(rows->at(0).timestamp, QDateTime(QDate(2026, 12, 30), QTime(12, 0, 0)));
    EXPECT_EQ(rows->at(0).description, hostile);
    EXPECT_EQ(rows->at(1).description, std::nullopt);
}

// Rows inserted while an earlier write runs share one transaction; a row the table refuses fails
// alone, and every insert answers once its own row is committed.
TEST_F(LocalDatabaseTest, QueuedInsertsAreCommittedTogetherAndFailAlone)
{
    LogsTableAccess logs(database());
    const QDateTime at = QDateTime(QDate(2026, 12, 30), QTime(12, 0));
    auto refused = row(at, u"no user"_s);
    refused.userId = QString(); // NOT NULL
    std::vector<QCoro::Task<FailureOr<qint64>>> inserts;
    for (const auto &each :
         {row(at, u"first"_s), row(at, u"second"_s), refused, row(at, u"last"_s)})
        inserts.push_back(logs.insert(each));
    QList<FailureOr<qint64>> answers;
    for (auto &insert : inserts)
        answers.append(QCoro::waitFor(std::move(insert)));
    ASSERT_TRUE(answers[0] && answers[1] && answers[3]);
    EXPECT_LT(*answers[1], *answers[3]);
    ASSERT_FALSE(answers[2].has_value());
    EXPECT_TRUE(answers[2].error().as<UnexpectedFailure>()->error.contains(u"NOT NULL"_s));

    const auto rows = QCoro::waitFor(logs.all());
    ASSERT_TRUE(rows.has_value());
    QStringList stored;
    for (const auto &each : *rows)
        stored.append(each.description.value_or(QString()));
    EXPECT_EQ(stored, (QStringList{u"first"_s, u"second"_s, u"last"_s}));
    EXPECT_EQ(*rows->last().id, *answers[3]);

    database()->close();
    const auto closed = QCoro::waitFor(logs.insert(row(at)));
    ASSERT_FALSE(closed.has_value());
    EXPECT_EQ(closed.error().as<UnexpectedFailure>()->error, u"the database is closed"_s);
}

TEST_F(LocalDatabaseTest, ARowWithoutTimestampIsRefused)
{
    LogsTableAccess logs(database());
    const auto inserted = QCoro::waitFor(logs.insert(row(QDateTime())));
    ASSERT_FALSE(inserted.has_value());
    EXPECT_TRUE(inserted.error().as<UnexpectedFailure>()->error.contains(
        u"This value was required, but isn't present"_s));
}

TEST_F(LocalDatabaseTest, DeletingOlderRecordsKeepsTheLastThreeDays)
{
    LogsTableAccess logs(database());
    const QDateTime now = QDateTime::currentDateTime();
    QCoro::waitFor(logs.insert(row(now.addSecs(qint64{-71} * 3600), u"recent"_s)));
    QCoro::waitFor(logs.insert(row(now.addSecs(qint64{-73} * 3600), u"old"_s)));
    ASSERT_TRUE(QCoro::waitFor(logs.deleteOlderThan(now.addSecs(qint64{-72} * 3600))).has_value());
    const auto rows = QCoro::waitFor(logs.all());
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->first().description, u"recent"_s);
}

TEST_F(LocalDatabaseTest, OpeningPrunesRecordsTheExportWouldNeverRead)
{
    {
        LogsTableAccess logs(database());
        const QDateTime now = QDateTime::currentDateTime();
        QCoro::waitFor(logs.insert(row(now.addDays(-10), u"ancient"_s)));
        QCoro::waitFor(logs.insert(row(now, u"today"_s)));
    }
    closeDatabase();
    LogsTableAccess logs(database());
    const auto rows = QCoro::waitFor(logs.all());
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->first().description, u"today"_s);
}

// A database is no state file: one grown past a state file's limit opens with all it holds.
TEST_F(LocalDatabaseTest, ALargeDatabaseOpensWithItsRows)
{
    {
        LogsTableAccess logs(database());
        ASSERT_TRUE(QCoro::waitFor(logs.insert(row(QDateTime::currentDateTime(), u"kept"_s))));
    }
    closeDatabase();
    inspect([](QSqlDatabase &db) {
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(u"CREATE TABLE padding (bytes BLOB)"_s));
        query.prepare(u"INSERT INTO padding VALUES (?)"_s);
        query.addBindValue(QByteArray(kMaxStateFileBytes + qint64{1024} * 1024, 'p'));
        ASSERT_TRUE(query.exec());
    });
    ASSERT_GT(QFileInfo(file()).size(), kMaxStateFileBytes);

    LogsTableAccess logs(database());
    const auto rows = QCoro::waitFor(logs.all());
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->first().description, u"kept"_s);
    EXPECT_TRUE(QDir(m_dir.path()).entryList({u"*.broken-*"_s}, QDir::Files).isEmpty());
}

// The export reads through SQLite's own interface: every value must come as Qt's query reads
// it, whatever the row holds (texts that are no UTF-8, bytes, numbers where texts go).
TEST_F(LocalDatabaseTest, TheExportReadsEveryValueAsQtsQueryDoes)
{
    {
        LogsTableAccess logs(database());
        LogSqlModel plain = row(QDateTime::currentDateTime(), u"Ёлка 🎄 \"q\"\n"_s);
        LogSqlModel bare = plain;
        bare.description.reset();
        bare.userId = u""_s;
        ASSERT_TRUE(QCoro::waitFor(logs.insert(plain)).has_value());
        ASSERT_TRUE(QCoro::waitFor(logs.insert(bare)).has_value());
    }
    closeDatabase();
    inspect([](QSqlDatabase &db) {
        QSqlQuery query(db);
        for (const QString &values : {
                 uR"(X'75FF31', 'soon', X'C3A9FE', CAST(X'6A6F696EFF' AS TEXT), 'info')"_s,
                 uR"(CAST(X'61E282' AS TEXT), strftime('%s', 'now') + 0.5, 1.25, 12, '')"_s,
                 uR"('u', X'31', CAST(X'410042' AS TEXT), 'joinRoom', X'')"_s,
             }) {
            ASSERT_TRUE(query.exec(uR"(INSERT INTO "logs" ("user_id", "timestamp", "description",
                "event_type", "type") VALUES ()"_s +
                                   values + u')'))
                << query.lastError().text().toStdString();
        }
    });

    LogsTableAccess logs(database());
    const auto models = QCoro::waitFor(logs.all());
    ASSERT_TRUE(models.has_value());
    ASSERT_EQ(models->size(), 5);
    using Read = std::tuple<std::optional<qint64>, QByteArray, qint64, std::optional<QByteArray>,
                            QByteArray, QByteArray>;
    QList<Read> expected;
    for (const LogSqlModel &model : *models)
        expected.append(
            {model.id, model.userId.toUtf8(), model.timestamp.toSecsSinceEpoch(),
             model.description ? std::optional(model.description->toUtf8()) : std::nullopt,
             model.eventType.toUtf8(), model.type.toUtf8()});
    const auto bytes = [](std::string_view text) {
        return QByteArray(text.data(), qsizetype(text.size()));
    };
    QList<Read> read;
    ASSERT_TRUE(QCoro::waitFor(logs.eachRow([&](const LogRowText &text) {
        read.append({text.id, bytes(text.userId), text.timestamp,
                     text.description ? std::optional(bytes(*text.description)) : std::nullopt,
                     bytes(text.eventType), bytes(text.type)});
        return true;
    })));
    EXPECT_EQ(read, expected);
}

TEST_F(LocalDatabaseTest, BackgroundBytesByIdWithColumnDefaults)
{
    DownloadedBackgroundsTableAccess backgrounds(database());
    EXPECT_EQ(QCoro::waitFor(backgrounds.bytesOf(u"42"_s)).value(), std::optional<QByteArray>());
    const QByteArray image("\x89PNG\0\x01", 6);
    ASSERT_TRUE(QCoro::waitFor(backgrounds.insert({.id = u"42"_s,
                                                   .previewUrl = std::nullopt,
                                                   .url = std::nullopt,
                                                   .isSystem = false,
                                                   .selected = false,
                                                   .createdAt = std::nullopt,
                                                   .bytes = image}))
                    .has_value());
    EXPECT_EQ(QCoro::waitFor(backgrounds.bytesOf(u"42"_s)).value(),
              std::optional<QByteArray>(image));
    closeDatabase();
    inspect([](QSqlDatabase &db) {
        EXPECT_EQ(scalar(db, u"SELECT is_system + selected FROM downloaded_virtual_backgrounds"_s)
                      .toInt(),
                  0);
        EXPECT_TRUE(
            scalar(db, u"SELECT created_at FROM downloaded_virtual_backgrounds"_s).isNull());
    });
}

TEST(DownloadedVirtualBackgroundRow, TextAndJsonForms)
{
    const DownloadedVirtualBackgroundSqlModel row{.id = u"7"_s,
                                                  .previewUrl = std::nullopt,
                                                  .url = u"https://b/7"_s,
                                                  .isSystem = true,
                                                  .selected = false,
                                                  .createdAt =
                                                      QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC),
                                                  .bytes = QByteArray("\x01\x02", 2)};
    EXPECT_TRUE(
        toText(row).startsWith(u"DownloadedVirtualBackgroundSqlModel(id: 7, previewUrl: "_s));
    EXPECT_EQ(
        toJson(row).dump(),
        R"({"id":"7","previewUrl":null,"url":"https://b/7","isSystem":true,"selected":false,"createdAt":1000,"bytes":[1,2]})");
}

} // namespace
} // namespace kelvara::core
