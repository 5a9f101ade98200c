#include "core/release_notes/release_notes_bloc.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {

TEST(VersionComparison, NumericPartByPartWithMissingPartsAsZero)
{
    struct Case {
        const char16_t *loaded;
        const char16_t *lastShown;
        std::optional<bool> newer;
    };
    const Case cases[] = {
        {u"5.1.0", u"5.0.0", true},         {u"5.1.0", u"5.1.0", false},
        {u"5.9.1", u"5.10.0", false},       {u"5.1", u"5.0.9", true},
        {u"5.0", u"5.0.0", false},          {u"5.0.0.1", u"5.0", true},
        {u"5.x.0", u"5.0.0", std::nullopt}, {u"", u"5.0.0", std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(isNewerVersion(QString::fromUtf16(c.loaded), QString::fromUtf16(c.lastShown)),
                  c.newer)
            << QString::fromUtf16(c.loaded).toStdString();
    }
}

class ReleaseNotesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto box = QCoro::waitFor(JsonBox::open(m_worker, m_dir.path(), u"preferences"_s));
        ASSERT_TRUE(box.has_value());
        m_preferences = std::make_shared<KeyValueCache>(*box);
    }
    std::shared_ptr<ReleaseNotesBloc> bloc(const QByteArray &asset)
    {
        const QString path = m_dir.filePath(u"notes.json"_s);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(asset);
        file.close();
        auto repository = std::make_shared<ReleaseNotesRepository>(
            m_preferences,
            [this](const QString &type, const QString &level, const QString &text) {
                m_log.append(type + u'/' + level + u": "_s + text);
            },
            path);
        auto made = std::make_shared<ReleaseNotesBloc>(repository);
        made->effects(&m_receiver, [this](const HomeEffect &) { ++m_notices; });
        return made;
    }
    void load(ReleaseNotesBloc &b, const QString &language)
    {
        b.add(LoadReleaseNotes{language});
        QCoro::waitFor(QCoro::sleepFor(std::chrono::milliseconds(100)));
    }
    QString lastSeen() const
    {
        return m_preferences->readString(u"last_seen_release_notes_version"_s).value_or(u"-"_s);
    }

    QTemporaryDir m_dir;
    std::shared_ptr<SerialWorker> m_worker = std::make_shared<SerialWorker>(u"test-storage"_s);
    std::shared_ptr<KeyValueCache> m_preferences;
    QStringList m_log;
    QObject m_receiver;
    int m_notices = 0;
};

TEST_F(ReleaseNotesTest, ANewerShippedVersionIsAnnouncedOnceAndStored)
{
    QCoro::waitFor(m_preferences->writeString(u"last_seen_release_notes_version"_s, u"5.0.0"_s));
    const QByteArray asset = R"({"appVersion": "5.1.0", "whatsAddedEn": ["Links"],
                                 "whatsAddedRu": ["Ссылки"]})";
    auto first = bloc(asset);
    load(*first, u"en"_s);
    EXPECT_EQ(m_notices, 1);
    EXPECT_EQ(first->state().releaseNotes->whatsAdded, QStringList{u"Links"_s});
    // The record follows the write, which a loaded machine may finish after the load's wait.
    EXPECT_TRUE(QTest::qWaitFor([this] {
        return m_log.contains(
            u"releaseNotesUpdated/info: Last shown release notes version set to 5.1.0"_s);
    }));
    EXPECT_EQ(lastSeen(), u"5.1.0"_s);

    auto second = bloc(asset);
    load(*second, u"de"_s);
    EXPECT_EQ(m_notices, 1);
    EXPECT_EQ(second->state().releaseNotes->whatsAdded, QStringList{u"Ссылки"_s});
}

TEST_F(ReleaseNotesTest, AFirstRunComparesWithTheInitialVersion)
{
    auto old = bloc(R"({"whatsFixedRu": ["a"]})"); // appVersion absent: 3.2.0
    load(*old, u"ru"_s);
    EXPECT_EQ(old->state().releaseNotes->appVersion, u"3.2.0"_s);
    EXPECT_EQ(m_notices, 0);
    EXPECT_EQ(lastSeen(), u"-"_s);
    EXPECT_TRUE(m_log.contains(
        u"getReleaseNotesVersion/error: Failed get last seen release notes version: NotFoundFailure()"_s));
}

TEST_F(ReleaseNotesTest, AMalformedAssetKeepsTheStateAndRaisesNothing)
{
    for (const QByteArray &asset : {QByteArray("{\"whatsAddedEn\": [1]}"), QByteArray("[]"),
                                    QByteArray("{\"appVersion\": ")}) {
        auto b = bloc(asset);
        load(*b, u"en"_s);
        EXPECT_EQ(b->state().releaseNotes, initialReleaseNotes());
        EXPECT_EQ(m_notices, 0);
    }
    EXPECT_TRUE(m_log.last().startsWith(u"loadReleaseNotes/error: Failed load release notes: "_s));
}

TEST_F(ReleaseNotesTest, RelaysTheSignInRequiredNotice)
{
    auto b = bloc("{}");
    b->add(NotifyAuthorizationRequiredEvent{});
    EXPECT_EQ(m_notices, 1);
}

TEST(HomeStateTest, NotesCompareByIdentityAndPrintTheirContent)
{
    const HomeState initial;
    EXPECT_EQ(initial, HomeState{});
    const HomeState copy{std::make_shared<const ReleaseNotes>(*initial.releaseNotes)};
    EXPECT_NE(copy, initial);
    EXPECT_EQ(toText(initial),
              u"HomeState(releaseNotes: ReleaseNotes(appVersion: 3.2.0, whatsAdded: [], "
              u"whatsFixed: [], whatsImprovements: []), lastShownReleaseNotesVersion: 5.0.0)"_s);
}

} // namespace
} // namespace kelvara::core
