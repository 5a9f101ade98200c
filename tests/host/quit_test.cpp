#include "client_home.h"
#include "x11_window_closer.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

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
    QProcess client;
    client.setProcessEnvironment(environment);
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(QString::fromUtf8(KELVARA_CLIENT_PATH), {});
    ASSERT_TRUE(client.waitForStarted(5000));

    // The sign-in route comes after every start step, the window's among them.
    QByteArray seen;
    QElapsedTimer started;
    started.start();
    while (!seen.contains("route: authEnterName") && started.elapsed() < 15000 &&
           client.state() == QProcess::Running) {
        client.waitForReadyRead(100);
        seen += client.readAll();
    }
    ASSERT_TRUE(seen.contains("route: authEnterName")) << seen.toStdString();
    const auto window = closer.shownWindowOf(client.processId());
    ASSERT_TRUE(window.has_value()) << seen.toStdString();
    EXPECT_TRUE(layoutFilesUnder(home.dataPath()).isEmpty());

    closer.close(*window);
    QElapsedTimer closing;
    closing.start();
    const bool ended = client.waitForFinished(5000);
    if (!ended)
        client.kill();
    ASSERT_TRUE(ended) << "still running 5 s after the close";
    EXPECT_LT(closing.elapsed(), 5000);
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    seen += client.readAll();
    EXPECT_EQ(client.exitCode(), 0) << seen.toStdString();
    // The layout is written on close: the write queued last reached the disk.
    const QStringList layouts = layoutFilesUnder(home.dataPath());
    ASSERT_EQ(layouts.size(), 1) << layouts.join(u' ').toStdString();
    QFile layout(layouts.front());
    ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
    EXPECT_TRUE(layout.readAll().contains("lastIsFullScreen"));
}

} // namespace
