#include "core/storage/json_box.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {

class JsonBoxTest : public ::testing::Test {
protected:
    std::shared_ptr<JsonBox> open()
    {
        auto box = QCoro::waitFor(JsonBox::open(m_worker, m_dir.path(), u"box"_s));
        EXPECT_TRUE(box.has_value());
        return box ? *box : nullptr;
    }
    QString path() const { return m_dir.filePath(u"box.json"_s); }
    void writeRaw(const QByteArray &bytes)
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QStringList brokenCopies() const
    {
        return QDir(m_dir.path()).entryList({u"box.json.broken-*"_s}, QDir::Files);
    }

    QTemporaryDir m_dir;
    std::shared_ptr<SerialWorker> m_worker = std::make_shared<SerialWorker>(u"test-storage"_s);
};

TEST_F(JsonBoxTest, ValuesSurviveReopening)
{
    auto box = open();
    ASSERT_TRUE(QCoro::waitFor(box->put("layout", Json{{"w", 800.0}})).has_value());
    ASSERT_TRUE(QCoro::waitFor(box->put("gone", 1)).has_value());
    ASSERT_TRUE(QCoro::waitFor(box->remove("gone")).has_value());

    auto reopened = open();
    EXPECT_EQ(reopened->value("layout"), (Json{{"w", 800.0}}));
    EXPECT_FALSE(reopened->contains("gone"));
}

TEST_F(JsonBoxTest, UnawaitedWritesLandInTheOrderTheyWereMade)
{
    auto box = open();
    for (int i = 0; i < 200; ++i)
        box->put("counter", i); // not awaited, as holders write
    ASSERT_TRUE(QCoro::waitFor(box->put("last", true)).has_value());
    EXPECT_EQ(open()->value("counter"), Json(199));
}

TEST_F(JsonBoxTest, AnUnreadableFileIsKeptAsideAndTheBoxStartsEmpty)
{
    for (const QByteArray &bytes : {QByteArray("{\"layout\": {\"w\": 8"), // cut short
                                    QByteArray("[1, 2]"), QByteArray("\xff\xfe garbage")}) {
        for (const QString &copy : brokenCopies())
            QFile::remove(m_dir.filePath(copy));
        writeRaw(bytes);
        auto box = open();
        ASSERT_TRUE(box);
        EXPECT_FALSE(box->contains("layout"));
        const QStringList copies = brokenCopies();
        ASSERT_EQ(copies.size(), 1) << bytes.toStdString();
        QFile copy(m_dir.filePath(copies.first()));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), bytes);
    }
}

TEST_F(JsonBoxTest, AFailedWriteIsReportedAndKeepsTheMemoryValue)
{
    auto box = open();
    QDir().mkpath(path()); // a folder where the file should go: the rename must fail
    const auto written = QCoro::waitFor(box->put("key", "value"));
    ASSERT_FALSE(written.has_value());
    EXPECT_TRUE(written.error().is<UnexpectedFailure>());
    EXPECT_EQ(box->value("key"), Json("value"));
}

TEST_F(JsonBoxTest, AnEntryKeptAsideIsCopiedBesideTheBox)
{
    auto box = open();
    QCoro::waitFor(box->put("AuthCubit", Json{{"authState", "broken"}}));
    ASSERT_TRUE(QCoro::waitFor(box->keepEntryAside("AuthCubit")).has_value());
    QFile copy(path() + u".AuthCubit.broken.json"_s);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(Json::parse(copy.readAll().toStdString()), (Json{{"authState", "broken"}}));
}

} // namespace
} // namespace kelvara::core
