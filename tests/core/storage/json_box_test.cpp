#include "core/storage/json_box.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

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

TEST_F(JsonBoxTest, AFailedWriteIsReportedOnceAndKeepsTheMemoryValue)
{
    writeRaw("{}");
    // A folder below a regular file can never be made, whoever runs the test.
    auto opened = QCoro::waitFor(JsonBox::open(m_worker, path() + u"/settings"_s, u"box"_s));
    ASSERT_TRUE(opened.has_value()) << "the start goes on";
    auto box = *opened;
    QStringList told;
    JsonBox::onChangesNotKept([&told](const QString &file) { told.append(file); });
    const auto written = QCoro::waitFor(box->put("key", "value"));
    ASSERT_FALSE(written.has_value());
    EXPECT_TRUE(written.error().is<UnexpectedFailure>());
    EXPECT_EQ(box->value("key"), Json("value"));
    QCoro::waitFor(box->put("key", "again"));
    EXPECT_EQ(told, QStringList{box->filePath()}) << "told once";
    JsonBox::onChangesNotKept({});
}

// Whatever stands at the file's place, the box opens empty, the thing is moved aside (never
// followed or written through) and the next write makes a regular 0600 file.
TEST_F(JsonBoxTest, AnythingButOurOwnFileIsMovedAsideAndNeverWrittenThrough)
{
    QTemporaryDir outside;
    const QString outsideFile = outside.filePath(u"precious"_s);
    const auto makeOutside = [&] {
        QFile file(outsideFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("precious");
        file.close();
        QFile::setPermissions(outsideFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadOther);
    };
    QByteArray random(4096, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(random.data()), random.size() / 4);
    struct Case {
        const char *name;
        std::function<void()> place;
    };
    const std::vector<Case> cases = {
        {"symlink", [&] { QFile::link(outsideFile, path()); }},
        {"dangling link", [&] { QFile::link(outside.filePath(u"none"_s), path()); }},
        {"folder", [&] { QDir().mkpath(path() + u"/inner"_s); }},
        {"fifo", [&] { ::mkfifo(QFile::encodeName(path()).constData(), 0600); }},
        {"empty", [&] { writeRaw({}); }},
        {"random bytes", [&] { writeRaw(random); }},
        {"50 MB",
         [&] { writeRaw("{\"k\": \"" + QByteArray(qsizetype{50} * 1024 * 1024, 'x') + "\"}"); }},
        {"wrong shape", [&] { writeRaw("[{\"layout\": 1}]"); }},
    };
    for (const Case &c : cases) {
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        makeOutside();
        auto sibling = QCoro::waitFor(JsonBox::open(m_worker, m_dir.path(), u"sibling"_s));
        ASSERT_TRUE(QCoro::waitFor((*sibling)->put("kept", true)).has_value());
        c.place();
        auto box = open();
        ASSERT_TRUE(box) << c.name;
        EXPECT_FALSE(box->contains("k")) << c.name;
        ASSERT_TRUE(QCoro::waitFor(box->put("layout", 1)).has_value()) << c.name;

        const QFileInfo written(path());
        EXPECT_TRUE(written.isFile() && !written.isSymLink()) << c.name;
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &status), 0) << c.name;
        EXPECT_EQ(status.st_mode & 0777, 0600u) << c.name;
        EXPECT_EQ(open()->value("layout"), Json(1)) << c.name;
        QFile precious(outsideFile);
        ASSERT_TRUE(precious.open(QIODevice::ReadOnly));
        EXPECT_EQ(precious.readAll(), "precious") << c.name;
        EXPECT_TRUE(precious.permissions() & QFileDevice::ReadOther) << c.name;
        const QStringList aside = QDir(m_dir.path())
                                      .entryList({u"box.json.broken-*"_s},
                                                 QDir::AllEntries | QDir::System | QDir::Hidden);
        EXPECT_EQ(aside.size(), 1) << c.name;
        // Only the broken file is reset.
        auto reopened = QCoro::waitFor(JsonBox::open(m_worker, m_dir.path(), u"sibling"_s));
        EXPECT_EQ((*reopened)->value("kept"), Json(true)) << c.name;
    }
}

// A file or folder the user made read-only is read and never written or moved; the changes
// live in memory, and the user is told once for all the boxes.
TEST_F(JsonBoxTest, AReadOnlyFileOrFolderIsReadButNeverChanged)
{
    const QByteArray stored = "{\"layout\": 5}";
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    struct Case {
        const char *name;
        QString lockedPath; // made read-only after the file is written
        QFileDevice::Permissions permissions;
    };
    const std::vector<Case> cases = {
        {"read-only file", path(), QFileDevice::ReadOwner},
        {"read-only folder", m_dir.path(), readOnly},
    };
    QStringList told;
    JsonBox::onChangesNotKept([&told](const QString &file) { told.append(file); });
    for (const Case &c : cases) {
        QFile::remove(path());
        writeRaw(stored);
        QFile::setPermissions(c.lockedPath, c.permissions);
        auto box = open();
        ASSERT_TRUE(box) << c.name;
        EXPECT_EQ(box->value("layout"), Json(5)) << c.name;
        const auto written = QCoro::waitFor(box->put("layout", 6));
        EXPECT_FALSE(written.has_value()) << c.name;
        EXPECT_EQ(box->value("layout"), Json(6)) << c.name;
        QFile::setPermissions(c.lockedPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner);
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_EQ(file.readAll(), stored) << c.name;
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{u"box.json"_s})
            << c.name;
    }
    EXPECT_EQ(told.size(), 1);
    JsonBox::onChangesNotKept({});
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
