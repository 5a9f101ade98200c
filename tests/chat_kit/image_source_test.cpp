/*
 * Checks which addresses an image may be loaded from, and by which way.
 */
#include "chat_kit/image_source.h"

#include <gtest/gtest.h>

using namespace kelvara::chat_kit;
using namespace Qt::StringLiterals;

namespace {

TEST(ChatImageSource, NetworkForWebAddressesLocalOnlyForOwnPicks)
{
    struct Case {
        QString address;
        bool ownPick;
        // Compared with index() of the returned variant, so the order of its alternatives matters
        // here.
        int kind; // 0 none, 1 network, 2 local
    };
    // The scheme is matched whole and in either case: "HTTP" passes, "httpx" does not. A network
    // share is refused even as an own pick.
    const Case cases[] = {
        {u"https://files.test/a.png"_s, false, 1},
        {u"HTTP://files.test/a.png"_s, false, 1},
        {u"httpx://files.test/a.png"_s, false, 0},
        {u"/home/me/a.png"_s, false, 0},
        {u"/home/me/a.png"_s, true, 2},
        {uR"(\\server\share\a.png)"_s, true, 0},
        {u"file:///etc/passwd"_s, false, 0},
        {u"ftp://files.test/a.png"_s, false, 0},
    };
    for (const auto &each : cases)
        EXPECT_EQ(int(chatImageSource(each.address, each.ownPick).index()), each.kind)
            << each.address.toStdString();
}

} // namespace
