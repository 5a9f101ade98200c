/*
 * Drives shareToMessenger over a fake launcher through its three outcomes: an installed program
 * gets its own scheme, one that is not installed gets its web page, and when nothing opens the
 * result is false with one critical line logged. One launcher serves all the steps, so its list of
 * opened addresses grows as the test goes on.
 */
#include "features/meetings/domain/messenger_share.h"
#include "support/fake_url_launcher.h"

#include <QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

// The & must arrive as %26: left bare, b would read as another parameter of the messenger's
// address.
const QString kLink = u"https://kelvara.example/room/r1?invite=a&b"_s;
const QByteArray kEncoded = "https%3A%2F%2Fkelvara.example%2Froom%2Fr1%3Finvite%3Da%26b";

// A static behind a function, because the message handler is a plain function pointer and its
// lambda can capture nothing.
QStringList &logged()
{
    static QStringList lines;
    return lines;
}

TEST(MessengerShare, TheProgramWhenInstalledElseTheWebPageElseOneLogLine)
{
    auto launcher = std::make_shared<testing::FakeUrlLauncher>();
    launcher->installed = {u"whatsapp"_s};
    ASSERT_TRUE(QCoro::waitFor(shareToMessenger(launcher, Messenger::whatsApp, kLink)));
    ASSERT_EQ(launcher->opened.size(), 1);
    EXPECT_EQ(launcher->opened[0].toEncoded(), "whatsapp://send?text=" + kEncoded);

    // Telegram is not installed: its web page.
    ASSERT_TRUE(QCoro::waitFor(shareToMessenger(launcher, Messenger::telegram, kLink)));
    ASSERT_EQ(launcher->opened.size(), 2);
    EXPECT_EQ(launcher->opened[1].toEncoded(), "https://t.me/share/url?url=" + kEncoded);

    // Nothing opens: false, and the log says so once.
    launcher->installed.clear();
    launcher->opens = false;
    logged().clear();
    const auto previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &m) {
            if (type == QtCriticalMsg)
                logged() << m;
        });
    const bool shared = QCoro::waitFor(shareToMessenger(launcher, Messenger::whatsApp, kLink));
    qInstallMessageHandler(previous);
    EXPECT_FALSE(shared);
    EXPECT_EQ(launcher->opened.last().toEncoded(),
              "https://api.whatsapp.com/send?text=" + kEncoded);
    EXPECT_EQ(logged(), QStringList{u"Failed to open WhatsApp"_s});
}

} // namespace
} // namespace kelvara::meetings
