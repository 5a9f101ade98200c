#include "features/support/data/support_socket_client.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <memory>

namespace kelvara::support {
namespace {

using namespace Qt::StringLiterals;

// A server that takes the connection and never answers the upgrade: the socket stays opening.
// Letting go of it then must end the open at once, not when its timeout comes; a wait left
// behind would outlive the client and everything that awaits it.
TEST(SupportSocketClient, LettingGoOfAnOpeningSocketEndsTheOpenAtOnce)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QUrl address(u"ws://127.0.0.1:%1/support"_s.arg(silent.serverPort()));
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "the client destroyed" : "the client disconnected");
        auto client = std::make_unique<SupportChatSocketClient>(SupportSocketSettings{});
        auto opening = client->connect(address, {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return silent.hasPendingConnections(); }, 5000));
        const std::unique_ptr<QTcpSocket> held(silent.nextPendingConnection());
        if (destroyed) {
            client.reset();
        } else {
            QCoro::waitFor(client->disconnect());
            EXPECT_FALSE(client->isConnected());
        }
        ASSERT_TRUE(opening.isReady());
        const auto opened = QCoro::waitFor(opening);
        ASSERT_FALSE(opened.has_value());
        EXPECT_TRUE(opened.error().is<CancelledFailure>()) << toText(opened.error()).toStdString();
    }
}

} // namespace
} // namespace kelvara::support
