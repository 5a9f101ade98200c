#include "client_home.h"
#include "support/client_process.h"
#include "x11_window_closer.h"

#include <QDirIterator>
#include <QElapsedTimer>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

using kelvara::testing::ClientProcess;

QStringList layoutFilesUnder(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, {u"windowLayoutBox*"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

// Needs an X server: QT_QPA_PLATFORM=xcb under Xvfb (the host_x11 entry of ctest).
TEST(ClientQuit, ClosingTheWindowEndsTheProcessWithTheLayoutOnDisk)
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != u"xcb"_s)
        GTEST_SKIP() << "no X11 display";
    const X11WindowCloser closer;
    ASSERT_TRUE(closer.connected());
    ClientHome home;
    QProcessEnvironment environment = home.environment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    ClientProcess client(environment);
    ASSERT_TRUE(client.start(QString::fromUtf8(KELVARA_CLIENT_PATH)));

    // The sign-in route comes after every start step, the window's among them.
    ASSERT_TRUE(client.waitForOutput("route: authEnterName")) << client.output().toStdString();
    const auto window = closer.shownWindowOf(client.processId());
    ASSERT_TRUE(window.has_value()) << client.output().toStdString();
    EXPECT_TRUE(layoutFilesUnder(home.dataPath()).isEmpty());

    closer.close(*window);
    QElapsedTimer closing;
    closing.start();
    ASSERT_TRUE(client.waitForExit(std::chrono::seconds(5))) << "still running 5 s after the close";
    EXPECT_LT(closing.elapsed(), 5000);
    EXPECT_EQ(client.exitCode(), 0) << client.output().toStdString();
    // The layout is written on close: the write queued last reached the disk.
    const QStringList layouts = layoutFilesUnder(home.dataPath());
    ASSERT_EQ(layouts.size(), 1) << layouts.join(u' ').toStdString();
    QFile layout(layouts.front());
    ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
    EXPECT_TRUE(layout.readAll().contains("lastIsFullScreen"));
}

// The desktop's mimeapps.list is not ours: a pipe in its place (opening one blocks until a
// writer comes) holds neither the first screen nor the end of the process, and is left be.
TEST(ClientQuit, APipeAtTheDesktopsMimeappsHoldsNeitherTheStartNorTheClose)
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != u"xcb"_s)
        GTEST_SKIP() << "no X11 display";
    const X11WindowCloser closer;
    ASSERT_TRUE(closer.connected());
    ClientHome home;
    QProcessEnvironment environment = home.environment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    const QString config = environment.value(u"XDG_CONFIG_HOME"_s);
    ASSERT_TRUE(QDir().mkpath(config));
    const QByteArray pipe = QFile::encodeName(config + u"/mimeapps.list"_s);
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    ClientProcess client(environment);
    ASSERT_TRUE(client.start(QString::fromUtf8(KELVARA_CLIENT_PATH)));

    ASSERT_TRUE(client.waitForOutput("route: authEnterName")) << client.output().toStdString();
    EXPECT_TRUE(client.waitForOutput("mimeapps.list is not a regular file"))
        << client.output().toStdString();
    const auto window = closer.shownWindowOf(client.processId());
    ASSERT_TRUE(window.has_value()) << client.output().toStdString();
    closer.close(*window);
    ASSERT_TRUE(client.waitForExit(std::chrono::seconds(5))) << "still running 5 s after the close";
    EXPECT_EQ(client.exitCode(), 0) << client.output().toStdString();
    struct stat status {};
    ASSERT_EQ(::lstat(pipe.constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

} // namespace
