#include "client_home.h"
#include "support/started_client.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using kelvara::testing::librariesNamed;
using kelvara::testing::StartedClient;

const QStringList kProtocolStack = {u"libgrpc"_s, u"libgpr"_s,  u"libprotobuf"_s,
                                    u"libabsl"_s, u"libre2."_s, u"libkelvara_protocol"_s};

// The first frame maps only what it draws: gRPC, protobuf, abseil and re2 come with the
// backend module, which the start opens after the splash is painted. Then the module is there
// and the sign-in screen is reached over it.
TEST(FirstPaintMaps, TheProtocolStackComesAfterTheFirstFrame)
{
    ClientHome home;
    StartedClient client(QString::fromUtf8(KELVARA_CLIENT_PATH), home.environment());
    ASSERT_TRUE(client.waitForOutput("route: authEnterName", std::chrono::seconds(20)))
        << client.output().toStdString();

    const QStringList atFirstPaint = client.librariesAtFirstPaint();
    // The copy is the process's own: the window system's libraries are in it.
    ASSERT_FALSE(librariesNamed(atFirstPaint, {u"libQt6Widgets"_s}).isEmpty())
        << atFirstPaint.join(u' ').toStdString();
    EXPECT_EQ(librariesNamed(atFirstPaint, kProtocolStack).join(u' ').toStdString(), "");

    const QStringList now = client.librariesNow();
    EXPECT_FALSE(librariesNamed(now, {u"libkelvara_protocol"_s}).isEmpty())
        << now.join(u' ').toStdString();
}

} // namespace
