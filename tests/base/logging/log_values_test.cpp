#include "base/logging/log_values.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kelvara::logs::cappedForLog;
using kelvara::logs::commandLineForLog;
using kelvara::logs::kMaxLoggedChars;
using kelvara::logs::linkForLog;

namespace {

TEST(LogValues, CapsLongValuesAndTellsTheirLength)
{
    EXPECT_EQ(cappedForLog(u"short"), u"short"_s);
    const QString exact(kMaxLoggedChars, u'a');
    EXPECT_EQ(cappedForLog(exact), exact);
    const QString huge(120080, u'a');
    EXPECT_EQ(cappedForLog(huge), QString(kMaxLoggedChars, u'a') + u"…(120080 chars)"_s);

    // A huge link is capped the same way after masking: the note gives the link's own length.
    const QString link = u"kelvara:///room/r?token=secret&pad="_s + huge;
    const QString shown = linkForLog(link);
    EXPECT_LE(shown.size(), kMaxLoggedChars + 32);
    EXPECT_TRUE(shown.endsWith(u"…(%1 chars)"_s.arg(link.size()))) << shown.right(40).toStdString();
    EXPECT_FALSE(shown.contains(u"secret"_s));
}

TEST(LogValues, MasksCredentialsAndPhonesInLinks)
{
    struct Case {
        QString link;
        QString shown;
    };
    const Case cases[] = {
        // Left as they are: the shape of ordinary links and locations stays.
        {u"/meeting/room/room-free?invite=invite-one"_s,
         u"/meeting/room/room-free?invite=invite-one"_s},
        {u"https://meet.example/room/123e4567-e89b-12d3-a456-426614174000"_s,
         u"https://meet.example/room/123e4567-e89b-12d3-a456-426614174000"_s},
        {u"not a link at all"_s, u"not a link at all"_s},
        // User info, whoever gives it.
        {u"https://anna:hunter2@meet.example/room/r"_s, u"https://***@meet.example/room/r"_s},
        {u"kelvara://anna@host/room/r"_s, u"kelvara://***@host/room/r"_s},
        {u"https://anna:hunter2@[not-a-host/r"_s, u"https://***@[not-a-host/r"_s},
        // Query values by the field that carries them.
        {u"https://h/x?access_token=abc&invite=i1"_s, u"https://h/x?access_token=***&invite=i1"_s},
        {u"/auth?code=123456&state=s"_s, u"/auth?code=***&state=s"_s},
        {u"https://h/x?inviteCode=Z9&Password=p&api_key=k&phoneNumber=%2B79991234567"_s,
         u"https://h/x?inviteCode=***&Password=***&api_key=***&phoneNumber=***"_s},
        {u"kelvara:///room/r?refresh%5Ftoken=t"_s, u"kelvara:///room/r?refresh_token=***"_s},
        // Phone numbers wherever they stand.
        {u"tel:+7 999 123-45-67"_s, u"tel:***"_s},
        {u"call +79991234567 now"_s, u"call *** now"_s},
        // A value never breaks its line.
        {u"evil\nroute: home"_s, u"evil%0Aroute: home"_s},
    };
    for (const auto &[link, shown] : cases)
        EXPECT_EQ(linkForLog(link), shown) << link.toStdString();
}

TEST(LogValues, ShowsAFewArgumentsOfACommandLineEachMasked)
{
    EXPECT_EQ(commandLineForLog({u"https://a:b@h/room/r?token=t"_s}),
              uR"x(["https://***@h/room/r?token=***"])x"_s);
    const QStringList many(1000, QString(600, u'x'));
    const QString shown = commandLineForLog(many);
    EXPECT_LT(shown.size(), 4 * (kMaxLoggedChars + 32) + 64);
    EXPECT_TRUE(shown.endsWith(uR"x("…(1000 arguments)"])x"_s)) << shown.right(40).toStdString();
}

} // namespace
