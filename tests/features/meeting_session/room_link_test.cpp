/*
 * Checks how pasted text becomes a room id and how a room id becomes a link. parseRoomLink takes
 * the web address and the entered text and yields either the parts of the link or a
 * RoomNotFoundFailure, while roomLinkToOpen is stricter and yields nothing for links that lead
 * elsewhere. participantLink and viewerLink go the other way, and the last test feeds participant
 * links back into parseRoomLink to tie both directions together. The tests are tables of input and
 * expected output and share no state.
 */
#include "features/meeting_session/domain/prejoin/room_link.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kelvara::RoomNotFoundFailure;
using kelvara::room::kMaxRoomLinkBytes;
using kelvara::room::parseRoomLink;
using kelvara::room::participantLink;
using kelvara::room::roomLinkToOpen;
using kelvara::room::viewerLink;

namespace {

// A row of the parsing tables: the text as typed and the parts expected from it.
struct LinkCase {
    QString entered;
    QString roomId;
    // nullopt stands for a link without an invite and does not compare equal to an empty string.
    std::optional<QString> inviteId;
};

// A text that is not one of our links is no error here: it comes back unchanged as the room id,
// and it is left to later steps to find that no such room exists.
TEST(ParseRoomLink, OurLinksGiveTheirPartsAndAnythingElseIsTakenWhole)
{
    const QString web = u"https://web"_s;
    // Port 443 is the default of https, so WEB:443 equals web, whereas 8443 is another origin. One
    // slash after the id is tolerated, two are not.
    const LinkCase cases[] = {
        {u"12345"_s, u"12345"_s, std::nullopt},
        {u"  12345\t"_s, u"12345"_s, std::nullopt},
        {u" https://web/room/abc?invite=x "_s, u"abc"_s, u"x"_s},
        {u"https://WEB:443/room/abc"_s, u"abc"_s, std::nullopt},
        {u"https://web/room/abc#top"_s, u"abc"_s, std::nullopt},
        {u"https://web/room/abc/?invite=x"_s, u"abc"_s, u"x"_s},
        {u""_s, u""_s, std::nullopt},
        // Not ours: another scheme, port, host or path, or user info before our host.
        {u"http://web/room/abc"_s, u"http://web/room/abc"_s, std::nullopt},
        {u"https://web:8443/room/abc"_s, u"https://web:8443/room/abc"_s, std::nullopt},
        {u"https://web/room/"_s, u"https://web/room/"_s, std::nullopt},
        {u"https://web/room/abc/more"_s, u"https://web/room/abc/more"_s, std::nullopt},
        {u"https://web/room/abc//"_s, u"https://web/room/abc//"_s, std::nullopt},
        {u"https://web/broadcast/abc"_s, u"https://web/broadcast/abc"_s, std::nullopt},
        {u"https://other/room/abc?invite=x"_s, u"https://other/room/abc?invite=x"_s, std::nullopt},
        {u"https://web.other/room/abc"_s, u"https://web.other/room/abc"_s, std::nullopt},
        {u"https://me@web/room/abc"_s, u"https://me@web/room/abc"_s, std::nullopt},
        {u"https://web@other/room/abc"_s, u"https://web@other/room/abc"_s, std::nullopt},
        {u"javascript:alert(1)//web/room/abc"_s, u"javascript:alert(1)//web/room/abc"_s,
         std::nullopt},
        {u"web/room/abc"_s, u"web/room/abc"_s, std::nullopt},
    };
    for (const LinkCase &c : cases) {
        SCOPED_TRACE(c.entered.toStdString());
        const auto link = parseRoomLink(web, c.entered);
        // The checks below dereference the result, so a missing value has to end the test here.
        ASSERT_TRUE(link.has_value());
        EXPECT_EQ(link->roomId, c.roomId);
        EXPECT_EQ(link->inviteId, c.inviteId);
        // Parsing fills in the id and the invite only; title and user name stay unset even for our
        // own links.
        EXPECT_FALSE(link->roomTitle.has_value());
        EXPECT_FALSE(link->userName.has_value());
    }
}

// The paste-a-link field opens at once what needs no backend to tell: our links and numbers.
TEST(RoomLinkToOpen, OurLinksAndNumbersOpenAndOtherLinksAreRefused)
{
    const QString web = u"https://web"_s;
    const struct {
        QString text;
        // Only roomId and inviteId of the nested row are compared, so the link rows leave its
        // entered text empty.
        std::optional<LinkCase> opened; // none: refused
    } cases[] = {
        {u"12345"_s, LinkCase{u"12345"_s, u"12345"_s, std::nullopt}},
        {u"12 345"_s, LinkCase{u"12 345"_s, u"12 345"_s, std::nullopt}},
        {u"https://web/room/abc?invite=x"_s, LinkCase{{}, u"abc"_s, u"x"_s}},
        {u"https://web/room/abc"_s, LinkCase{{}, u"abc"_s, std::nullopt}},
        {u"web/room/abc"_s, LinkCase{{}, u"web/room/abc"_s, std::nullopt}},
        {u"https://web/room/"_s, std::nullopt},
        {u"https://web/broadcast/abc"_s, std::nullopt},
        {u"https://other/room/abc"_s, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto opened = roomLinkToOpen(web, c.text);
        // Both sides must agree on whether there is a value before either is dereferenced.
        ASSERT_EQ(opened.has_value(), c.opened.has_value());
        if (!opened)
            continue;
        EXPECT_EQ(opened->roomId, c.opened->roomId);
        EXPECT_EQ(opened->inviteId, c.opened->inviteId);
    }
}

TEST(ParseRoomLink, HostsCompareAfterIdnaAndCaseFolding)
{
    const QString web = u"https://пример.рф"_s;
    // The same host twice, once in capitals and once in its ASCII (punycode) form; both must match
    // the lower-case Cyrillic base.
    for (const QString &entered :
         {u"https://ПРИМЕР.РФ/room/abc"_s, u"https://xn--e1afmkfd.xn--p1ai/room/abc"_s}) {
        SCOPED_TRACE(entered.toStdString());
        const auto link = parseRoomLink(web, entered);
        ASSERT_TRUE(link.has_value());
        EXPECT_EQ(link->roomId, u"abc"_s);
    }
    // Without a usable web address nothing is ours.
    EXPECT_EQ(parseRoomLink(u""_s, u"https://web/room/abc"_s)->roomId, u"https://web/room/abc"_s);
}

TEST(ParseRoomLink, OverLongTextsAndControlCharactersNameNoRoom)
{
    // A digit takes one byte in UTF-8, so this text is exactly at the limit, which is still
    // accepted.
    const QString longest(kMaxRoomLinkBytes, u'7');
    EXPECT_TRUE(parseRoomLink(u"https://web"_s, longest).has_value());
    // Two bytes each in UTF-8: half the characters reach the limit.
    EXPECT_TRUE(parseRoomLink(u"https://web"_s, QString(kMaxRoomLinkBytes / 2, u'ж')));
    // The limit is passed by one digit, by one two-byte letter and by a megabyte of digits. The
    // last two texts are short but hold a control character; the literal keeps its full length, so
    // the embedded NUL reaches the parser instead of ending the text.
    for (const QString &entered :
         {QString(longest + u'7'), QString(kMaxRoomLinkBytes / 2 + 1, u'ж'), QString(1 << 20, u'1'),
          u"123\u000745"_s, u"https://web/room/a\u0000b"_s}) {
        const auto link = parseRoomLink(u"https://web"_s, entered);
        ASSERT_FALSE(link.has_value());
        EXPECT_TRUE(link.error().is<RoomNotFoundFailure>());
    }
}

TEST(RoomLinks, JoinTheBaseAndTheIdWithOneSlashAndKeepTheIdOneSegment)
{
    struct Case {
        QString base, roomId, participant, viewer;
    };
    // Slashes at the end of the base are dropped before joining, so app// still gives app/room.
    // Characters that would end the path segment are escaped: a/b becomes a%2Fb, and a question
    // mark becomes %3F, so that an id cannot add a query of its own.
    const Case cases[] = {
        {u"https://web"_s, u"abc-1"_s, u"https://web/room/abc-1"_s,
         u"https://web/broadcast/abc-1"_s},
        {u"https://web/"_s, u"abc-1"_s, u"https://web/room/abc-1"_s,
         u"https://web/broadcast/abc-1"_s},
        {u"https://web/app//"_s, u"a.b_c~d"_s, u"https://web/app/room/a.b_c~d"_s,
         u"https://web/app/broadcast/a.b_c~d"_s},
        {u"https://web"_s, u"a/b"_s, u"https://web/room/a%2Fb"_s, u"https://web/broadcast/a%2Fb"_s},
        {u"https://web"_s, u"a?invite=x#y"_s, u"https://web/room/a%3Finvite%3Dx%23y"_s,
         u"https://web/broadcast/a%3Finvite%3Dx%23y"_s},
        {u"https://web"_s, u"комната"_s,
         u"https://web/room/%D0%BA%D0%BE%D0%BC%D0%BD%D0%B0%D1%82%D0%B0"_s,
         u"https://web/broadcast/%D0%BA%D0%BE%D0%BC%D0%BD%D0%B0%D1%82%D0%B0"_s},
        {u"https://web"_s, u""_s, u"https://web/room/"_s, u"https://web/broadcast/"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(c.base + u' ' + c.roomId).toStdString());
        EXPECT_EQ(participantLink(c.base, c.roomId), c.participant);
        EXPECT_EQ(viewerLink(c.base, c.roomId), c.viewer);
    }
    // What we hand out reads back as the same meeting.
    for (const QString &id : {u"abc-1"_s, u"a.b_c~d"_s}) {
        // Only participant links make the round trip, since the parser takes a broadcast link as a
        // whole text. The base has a slash at its end here, which must not matter in either
        // direction.
        const auto link = parseRoomLink(u"https://web/"_s, participantLink(u"https://web/"_s, id));
        ASSERT_TRUE(link.has_value());
        EXPECT_EQ(link->roomId, id);
    }
}

} // namespace
