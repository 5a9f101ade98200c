#include "client_home.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The media engine is loaded at its first use: a started client on the sign-in screen has
// none of its libraries mapped.
TEST(StartUpFootprint, NoMediaLibraryIsMappedAfterStartUp)
{
    ClientHome home;
    QProcess client;
    client.setProcessEnvironment(home.environment());
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(QString::fromUtf8(KELVARA_CLIENT_PATH), {});
    ASSERT_TRUE(client.waitForStarted(5000));
    QByteArray seen;
    QElapsedTimer timer;
    timer.start();
    while (!seen.contains("route: authEnterName") && timer.elapsed() < 15000) {
        client.waitForReadyRead(100);
        seen += client.readAll();
    }
    ASSERT_TRUE(seen.contains("route: authEnterName")) << seen.toStdString();

    QFile maps(u"/proc/%1/maps"_s.arg(client.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    for (const char *library : {"libgstreamer-1.0", "libnice", "libQt6Multimedia", "kelvara_media"})
        EXPECT_FALSE(mapped.contains(library)) << library;

    client.terminate();
    if (!client.waitForFinished(5000))
        client.kill();
}

} // namespace
