#include "core/routing/route_location.h"
#include "core/routing/route_resolver.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kelvara::core::RedirectInputs;
using kelvara::core::RouteResolver;

namespace {

struct ResolveCase {
    const char *name;
    QString location;
    bool startupFinished;
    std::optional<QString> deferredBefore;
    QString expectedRoute;
    std::optional<QString> expectedDeferred;
    bool expectedFallback = false;
};

void PrintTo(const ResolveCase &c, std::ostream *out)
{
    *out << c.name;
}

class RouteResolution : public testing::TestWithParam<ResolveCase> {};

TEST_P(RouteResolution, EndsOnTheExpectedRoute)
{
    const ResolveCase &c = GetParam();
    const auto resolution =
        RouteResolver().resolve(c.location, {c.startupFinished, c.deferredBefore});
    ASSERT_NE(resolution.match.route, nullptr);
    EXPECT_EQ(resolution.match.route->name, c.expectedRoute)
        << resolution.history.join(u" -> ").toStdString();
    EXPECT_EQ(resolution.deferredLocation, c.expectedDeferred);
    EXPECT_EQ(resolution.fellBack, c.expectedFallback);
}

const std::optional<QString> none;
const QString huge = u"/meeting/room/"_s + QString(5000, u'a');

INSTANTIATE_TEST_SUITE_P(
    Table, RouteResolution,
    testing::Values(
        // Splash gating while start-up runs.
        ResolveCase{"splashAtStart", u"/splash"_s, false, none, u"splash"_s, none},
        ResolveCase{"pageHeldOnSplash", u"/meeting/roomPage"_s, false, none, u"splash"_s,
                    u"/meeting/roomPage"_s},
        ResolveCase{"laterPageReplacesEarlier", u"/calendarRoute"_s, false, u"/meeting/roomPage"_s,
                    u"splash"_s, u"/calendarRoute"_s},
        ResolveCase{"splashKeepsRemembered", u"/splash?x=1"_s, false, u"/calendarRoute"_s,
                    u"splash"_s, u"/calendarRoute"_s},
        ResolveCase{"meetingLinkHeldWithInvite", u"/room/abc?invite=inv-1"_s, false, none,
                    u"splash"_s, u"/meeting/room/abc?invite=inv-1"_s},
        // Resuming after start-up: once, at or under "/meeting" only.
        ResolveCase{"resumedFromHome", u"/meeting"_s, true, u"/appSettingsPage/appInfoPageRoute"_s,
                    u"appInfoPageName"_s, none},
        ResolveCase{"resumedFromUnderHome", u"/meeting/roomCreateName"_s, true, u"/calendarRoute"_s,
                    u"calendarRouteName"_s, none},
        ResolveCase{"notResumedElsewhere", u"/calendarRoute"_s, true, u"/meeting/roomMenuPage"_s,
                    u"calendarRouteName"_s, u"/meeting/roomMenuPage"_s},
        ResolveCase{"resumedMeetingLink", u"/meeting"_s, true, u"/meeting/room/abc?invite=inv-1"_s,
                    u"roomFromDeeplink"_s, none},
        ResolveCase{"argumentsGoneStaysHome", u"/meeting"_s, true,
                    u"/meeting/prepareRoomRouteName"_s, u"meeting"_s, none},
        ResolveCase{"unknownDeferredGoesHome", u"/meeting"_s, true, u"/nowhere"_s, u"meeting"_s,
                    none, true},
        // Web meeting paths and unknown places after start-up.
        ResolveCase{"webMeetingPath", u"/room/abc"_s, true, none, u"roomFromDeeplink"_s, none},
        ResolveCase{"unknownGoesHome", u"/nowhere"_s, true, none, u"meeting"_s, none, true},
        ResolveCase{"unknownGoesHomeViaSplash", u"/nowhere"_s, false, none, u"splash"_s,
                    u"/nowhere"_s},
        // Hostile locations never match a route.
        ResolveCase{"dotDotSegment", u"/meeting/room/.."_s, true, none, u"meeting"_s, none, true},
        ResolveCase{"encodedDotDot", u"/meeting/room/%2e%2e"_s, true, none, u"meeting"_s, none,
                    true},
        ResolveCase{"traversalOut", u"/meeting/../splash"_s, true, none, u"meeting"_s, none, true},
        ResolveCase{"emptySegment", u"/meeting//roomCreateName"_s, true, none, u"meeting"_s, none,
                    true},
        ResolveCase{"encodedSlashInId", u"/meeting/room/a%2Fb"_s, true, none, u"meeting"_s, none,
                    true},
        ResolveCase{"nulInId", u"/meeting/room/a%00b"_s, true, none, u"meeting"_s, none, true},
        ResolveCase{"newlineInPath", u"/meeting/room/a\nb"_s, true, none, u"meeting"_s, none, true},
        ResolveCase{"notAbsolute", u"meeting"_s, true, none, u"meeting"_s, none, true},
        ResolveCase{"hugeLocation", huge, true, none, u"meeting"_s, none, true},
        ResolveCase{"hugeNotRemembered", huge, false, none, u"splash"_s, none, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RouteResolver, AMeetingLinkKeepsItsRoomIdAndInvite)
{
    const auto resolution = RouteResolver().resolve(u"/room/abc-1?invite=inv-1#x"_s, {true, {}});
    EXPECT_EQ(resolution.match.route->name, u"roomFromDeeplink"_s);
    EXPECT_EQ(resolution.match.parameter(u"roomId"_s), u"abc-1"_s);
    EXPECT_EQ(resolution.match.query.queryItemValue(u"invite"_s), u"inv-1"_s);
    EXPECT_EQ(resolution.history, (QStringList{u"/room/abc-1?invite=inv-1#x"_s,
                                               u"/meeting/room/abc-1?invite=inv-1"_s}));
}

TEST(RouteResolver, DeferredLocationIsResumedExactlyOnce)
{
    const RouteResolver resolver;
    RedirectInputs inputs{false, {}};
    inputs.deferredLocation =
        resolver.resolve(u"/meeting/roomPage/roomMenuPage"_s, inputs).deferredLocation;
    inputs.deferredLocation = resolver.resolve(u"/splash"_s, inputs).deferredLocation;
    inputs.startupFinished = true;

    auto first = resolver.resolve(u"/meeting"_s, inputs);
    EXPECT_EQ(first.match.route->name, u"roomMenuPage"_s);
    inputs.deferredLocation = first.deferredLocation;
    EXPECT_EQ(resolver.resolve(u"/meeting"_s, inputs).match.route->name, u"meeting"_s);
}

TEST(RouteLocation, NamesBecomeEncodedLocationsThatMatchBack)
{
    const auto &table = kelvara::core::RouteTable::instance();
    const auto location =
        kelvara::core::locationFor(table, u"roomFromDeeplink"_s, {{u"roomId"_s, u"a b"_s}});
    ASSERT_TRUE(location);
    EXPECT_EQ(*location, u"/meeting/room/a%20b"_s);
    const auto match = kelvara::core::matchLocation(table, *location);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->parameter(u"roomId"_s), u"a b"_s);

    EXPECT_EQ(kelvara::core::locationFor(table, u"outputVideoQualitySettingsName"_s),
              u"/appSettingsPage/roomLayoutSettingsPageRoute/outputVideoQualitySettingsName"_s);
    EXPECT_FALSE(kelvara::core::locationFor(table, u"roomFromDeeplink"_s)); // no room id
    EXPECT_FALSE(kelvara::core::locationFor(table, u"nowhere"_s));
}

TEST(RouteTable, NamesAreUniqueAndParentsExist)
{
    const auto &table = kelvara::core::RouteTable::instance();
    QSet<QString> names;
    for (const auto &route : table.routes()) {
        EXPECT_FALSE(names.contains(route.name)) << route.name.toStdString();
        names.insert(route.name);
        if (!route.parent.isEmpty()) {
            const auto *parent = table.find(route.parent);
            ASSERT_NE(parent, nullptr) << route.name.toStdString();
            EXPECT_TRUE(route.path.startsWith(parent->path + u'/')) << route.name.toStdString();
        }
    }
}

} // namespace
