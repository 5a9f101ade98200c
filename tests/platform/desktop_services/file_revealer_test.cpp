/*
 * Puts a fake file manager on the session bus and checks how a reveal reaches it. The same path is
 * revealed twice, first with the fake serving and then after it has left, so the answer moves from
 * the fake's list to the launcher's folders. Both lists live through the whole test, and later
 * counts include earlier steps.
 */
#include "bus_peer.h"

#include "platform/files/file_revealer.h"
#include "support/fake_url_launcher.h"

#include <QDBusContext>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kelvara::testing::BusPeer;

namespace {

// The session's file manager as a test sees it.
class FakeFileManager final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QStringList shown;

public Q_SLOTS:
    void ShowItems(const QStringList &uris, const QString &) { shown += uris; }
};

TEST(DesktopFileRevealer, TheFileManagerSelectsTheFileElseItsFolderOpens)
{
    if (!BusPeer::sessionBusAvailable())
        GTEST_SKIP() << "no session bus";
    QTemporaryDir folder;
    // Only a name: no file is created under it.
    const QString path = folder.filePath(u"scan (1).pdf"_s);
    auto launcher = std::make_shared<kelvara::testing::FakeUrlLauncher>();

    const QString service = BusPeer::uniqueServiceName(u"filemanager"_s);
    FakeFileManager manager;
    // Declared after the manager, so the peer goes first and never serves a destroyed object.
    BusPeer peer(service, u"/org/freedesktop/FileManager1"_s, &manager);
    ASSERT_TRUE(peer.isServing());
    kelvara::platform::DesktopFileRevealer(launcher, service).reveal(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !manager.shown.isEmpty(); }, 3000));
    EXPECT_EQ(manager.shown, QStringList{QUrl::fromLocalFile(path).toString()});

    // No file manager on the bus: the folder opens instead.
    peer.leave();
    kelvara::platform::DesktopFileRevealer(launcher, service).reveal(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !launcher->folders.isEmpty(); }, 3000));
    EXPECT_EQ(launcher->folders, QStringList{QFileInfo(path).absolutePath()});
    // Still the one entry from the first reveal.
    EXPECT_EQ(manager.shown.size(), 1);

    // A relative path is refused before anything goes out.
    kelvara::platform::DesktopFileRevealer(launcher, service).reveal(u"scan.pdf"_s);
    EXPECT_EQ(launcher->folders.size(), 1);
}

} // namespace

#include "file_revealer_test.moc"
