#include "core/routing/join_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kelvara::core::MeetingLink;
using kelvara::core::meetingOfJoinText;

namespace {

const QString kWeb = u"https://kelvara.test"_s;
const std::optional<MeetingLink> refused;

struct JoinCase {
    QString text;
    std::optional<MeetingLink> expected;
};

TEST(MeetingOfJoinText, CodesAndOurRoomLinksNameAMeetingAndAllElseIsRefused)
{
    const JoinCase cases[] = {
        {u"room-free"_s, MeetingLink{u"room-free"_s, {}}},
        {u"  12345\t\n"_s, MeetingLink{u"12345"_s, {}}},
        {u"https://kelvara.test/room/abc?invite=inv-1"_s, MeetingLink{u"abc"_s, u"inv-1"_s}},
        {u" https://kelvara.test/room/abc "_s, MeetingLink{u"abc"_s, {}}},
        {u"https://KELVARA.Test/room/abc"_s, MeetingLink{u"abc"_s, {}}},
        {u"https://kelvara.test/room/abc/"_s, MeetingLink{u"abc"_s, {}}},
        {u"https://kelvara.test/room/abc/?invite=x"_s, MeetingLink{u"abc"_s, u"x"_s}},
        {u"https://kelvara.test:443/room/abc#top"_s, MeetingLink{u"abc"_s, {}}},
        // Viewer links, other paths and the wrong number of segments.
        {u"https://kelvara.test/broadcast/abc"_s, refused},
        {u"https://kelvara.test/room/abc//"_s, refused},
        {u"https://kelvara.test/room/abc/more"_s, refused},
        {u"https://kelvara.test/room/"_s, refused},
        {u"https://kelvara.test/room"_s, refused},
        {u"https://kelvara.test/Room/abc"_s, refused},
        {u"https://kelvara.test/room/a%2Fb"_s, refused},
        {u"https://kelvara.test/room/abc?invite=a/b"_s, refused},
        {u"https://kelvara.test/room/abc?invite=x&invite=y"_s, refused},
        // Other hosts, ports, schemes and user info in front of our host.
        {u"https://other.test/room/abc"_s, refused},
        {u"https://kelvara.test.other/room/abc"_s, refused},
        {u"https://kelvara.test:8443/room/abc"_s, refused},
        {u"https://me@kelvara.test/room/abc"_s, refused},
        {u"https://kelvara.test@other.test/room/abc"_s, refused},
        {u"kelvara://room/abc"_s, refused},
        {u"javascript:alert(1)//kelvara.test/room/abc"_s, refused},
        {u"file:///room/abc"_s, refused},
        {u"ftp://kelvara.test/room/abc"_s, refused},
        // Texts that are no code: blanks, paths, spaces inside.
        {u""_s, refused},
        {u" \t "_s, refused},
        {u"abc/def"_s, refused},
        {u"kelvara.test/room/abc"_s, refused},
        {u"12 34"_s, refused},
        {QString(129, u'a'), refused},
        {QString(1 << 20, u'1'), refused},
        {u"https://kelvara.test/room/"_s + QString(1 << 20, u'a'), refused},
    };
    for (const JoinCase &c : cases) {
        SCOPED_TRACE(c.text.left(80).toStdString());
        EXPECT_EQ(meetingOfJoinText(kWeb, c.text), c.expected);
    }
}

TEST(MeetingOfJoinText, TheBaseAddressMayEndInASlashButMustBeUsable)
{
    EXPECT_EQ(meetingOfJoinText(kWeb + u'/', u"https://kelvara.test/room/abc"_s),
              (MeetingLink{u"abc"_s, {}}));
    EXPECT_EQ(meetingOfJoinText(u""_s, u"https://kelvara.test/room/abc"_s), refused);
    // A code needs no base address at all.
    EXPECT_EQ(meetingOfJoinText(u""_s, u"abc"_s), (MeetingLink{u"abc"_s, {}}));
}

} // namespace
