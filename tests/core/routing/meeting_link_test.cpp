#include "core/routing/meeting_link.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kelvara::core::MeetingLink;

namespace {

struct LinkCase {
    const char *name;
    QString link;
    std::optional<MeetingLink> expected;
};

void PrintTo(const LinkCase &c, std::ostream *out)
{
    *out << c.name;
}

class MeetingLinks : public testing::TestWithParam<LinkCase> {};

TEST_P(MeetingLinks, AcceptOnlyWellFormedMeetingLinks)
{
    EXPECT_EQ(kelvara::core::parseMeetingLink(GetParam().link), GetParam().expected);
}

const std::optional<MeetingLink> refused;

INSTANTIATE_TEST_SUITE_P(
    Table, MeetingLinks,
    testing::Values(
        LinkCase{"ownScheme", u"kelvara:///room/room-free"_s, MeetingLink{u"room-free"_s, {}}},
        LinkCase{"webLinkWithInvite", u"https://meet.example/room/abc?invite=invite-one"_s,
                 MeetingLink{u"abc"_s, u"invite-one"_s}},
        LinkCase{"plainHttpAndFragment", u"http://meet.example/room/abc#top"_s,
                 MeetingLink{u"abc"_s, {}}},
        LinkCase{"otherQueryIgnored", u"https://x/room/abc?utm=1"_s, MeetingLink{u"abc"_s, {}}},
        LinkCase{"roomAsHost", u"kelvara://room/abc"_s, refused},
        LinkCase{"otherScheme", u"ftp://x/room/abc"_s, refused},
        LinkCase{"fileScheme", u"file:///room/abc"_s, refused},
        LinkCase{"script", u"javascript:alert(1)"_s, refused},
        LinkCase{"noScheme", u"/room/abc"_s, refused},
        LinkCase{"roomAlone", u"https://x/room"_s, refused},
        LinkCase{"emptyId", u"https://x/room/"_s, refused},
        LinkCase{"threeSegments", u"https://x/room/a/b"_s, refused},
        LinkCase{"otherFirstSegment", u"https://x/rooms/abc"_s, refused},
        LinkCase{"encodedSlash", u"https://x/room/a%2Fb"_s, refused},
        LinkCase{"dotDot", u"https://x/room/.."_s, refused},
        LinkCase{"encodedDotDot", u"https://x/room/%2e%2e"_s, refused},
        LinkCase{"controlCharacter", u"https://x/room/a%01b"_s, refused},
        LinkCase{"rawNewline", u"https://x/room/a\nb"_s, refused},
        LinkCase{"spaceInId", u"https://x/room/a%20b"_s, refused},
        LinkCase{"nonAsciiId", u"https://x/room/комната"_s, refused},
        LinkCase{"idTooLong", u"https://x/room/"_s + QString(129, u'a'), refused},
        LinkCase{"hugeLink", u"https://x/room/abc?pad="_s + QString(5000, u'p'), refused},
        LinkCase{"emptyInvite", u"https://x/room/abc?invite="_s, refused},
        LinkCase{"twoInvites", u"https://x/room/abc?invite=a&invite=b"_s, refused},
        LinkCase{"badInvite", u"https://x/room/abc?invite=a%0Ab"_s, refused},
        LinkCase{"empty", QString(), refused}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MeetingLinks, ACommandLineCarriesExactlyOneLink)
{
    const QString link = u"kelvara:///room/abc?invite=inv"_s;
    EXPECT_EQ(kelvara::core::meetingLinkOfCommandLine({link}), (MeetingLink{u"abc"_s, u"inv"_s}));
    EXPECT_FALSE(kelvara::core::meetingLinkOfCommandLine({}));
    EXPECT_FALSE(kelvara::core::meetingLinkOfCommandLine({u"--no-sandbox"_s, link}));
    EXPECT_FALSE(kelvara::core::meetingLinkOfCommandLine({link, u"--remote-debugging"_s}));
    EXPECT_FALSE(kelvara::core::meetingLinkOfCommandLine({u"-x"_s}));
}

TEST(MeetingLinks, BecomeTheLinkRouteLocation)
{
    EXPECT_EQ(kelvara::core::meetingLinkLocation({u"abc"_s, u"inv-1"_s}),
              u"/meeting/room/abc?invite=inv-1"_s);
    EXPECT_EQ(kelvara::core::meetingLinkLocation({u"a~b"_s, {}}), u"/meeting/room/a~b"_s);
}

} // namespace
