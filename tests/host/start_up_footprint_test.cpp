#include "client_home.h"
#include "support/client_process.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The media engine is loaded at its first use: a started client on the sign-in screen has
// none of its libraries mapped.
TEST(StartUpFootprint, NoMediaLibraryIsMappedAfterStartUp)
{
    ClientHome home;
    kelvara::testing::ClientProcess client(home.environment());
    ASSERT_TRUE(client.start(QString::fromUtf8(KELVARA_CLIENT_PATH)));
    ASSERT_TRUE(client.waitForOutput("route: authEnterName")) << client.output().toStdString();

    const QStringList libraries = client.librariesNow();
    ASSERT_FALSE(libraries.isEmpty());
    EXPECT_EQ(
        kelvara::testing::librariesNamed(libraries, {u"libgstreamer-1.0"_s, u"libnice"_s,
                                                     u"libQt6Multimedia"_s, u"libkelvara_media"_s}),
        QStringList{});
}

} // namespace
