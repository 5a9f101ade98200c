#include "client_home.h"
#include "support/client_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using kelvara::testing::ClientProcess;
using kelvara::testing::librariesNamed;

const QStringList kProtocolStack = {u"libgrpc"_s, u"libgpr"_s,  u"libprotobuf"_s,
                                    u"libabsl"_s, u"libre2."_s, u"libkelvara_protocol"_s};

// The first frame maps only what it draws: gRPC, protobuf, abseil and re2 come with the
// backend module, which the start opens after the splash is painted. Then the module is there
// and the sign-in screen is reached over it.
TEST(FirstPaintMaps, TheProtocolStackComesAfterTheFirstFrame)
{
    ClientHome home;
    ClientProcess client(home.environment());
    ASSERT_TRUE(client.start(QString::fromUtf8(KELVARA_CLIENT_PATH)));
    ASSERT_TRUE(client.waitForOutput("route: authEnterName")) << client.output().toStdString();

    const QStringList atFirstPaint = client.librariesAtFirstPaint();
    // The copy is the process's own: the window system's libraries are in it.
    ASSERT_FALSE(librariesNamed(atFirstPaint, {u"libQt6Widgets"_s}).isEmpty())
        << atFirstPaint.join(u' ').toStdString();
    EXPECT_EQ(librariesNamed(atFirstPaint, kProtocolStack).join(u' ').toStdString(), "");

    const QStringList now = client.librariesNow();
    EXPECT_FALSE(librariesNamed(now, {u"libkelvara_protocol"_s}).isEmpty())
        << now.join(u' ').toStdString();
}

// A broken backend module is a failed start step, told over the splash with Retry and Close:
// the client stays up, and no sign-in is reached without its backend.
TEST(FirstPaintMaps, ABrokenBackendModuleIsToldAndTheClientStaysUp)
{
    // The program looks for its modules beside the platform library; the loader finds that one
    // here first, beside a module that is no library.
    QTemporaryDir modules;
    const QString builtModules =
        QFileInfo(QString::fromUtf8(KELVARA_CLIENT_PATH)).dir().filePath(u"../lib"_s);
    ASSERT_TRUE(QFile::link(QDir(builtModules).absoluteFilePath(u"libkelvara_platform.so"_s),
                            modules.filePath(u"libkelvara_platform.so"_s)));
    QFile broken(modules.filePath(u"libkelvara_protocol.so"_s));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    broken.close();

    ClientHome home;
    QProcessEnvironment environment = home.environment();
    environment.insert(u"LD_LIBRARY_PATH"_s, modules.path());
    ClientProcess client(environment);
    ASSERT_TRUE(client.start(QString::fromUtf8(KELVARA_CLIENT_PATH)));
    const QByteArray told = "The backend module could not be loaded from " +
                            modules.filePath(u"libkelvara_protocol.so"_s).toUtf8();
    ASSERT_TRUE(client.waitForOutput(told)) << client.output().toStdString();
    EXPECT_TRUE(client.isRunning()) << client.output().toStdString();
    EXPECT_FALSE(client.output().contains("route: authEnterName"));
}

} // namespace
