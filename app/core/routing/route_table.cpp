#include "core/routing/route_table.h"

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {

using enum RouteNavigator;
using enum RouteArguments;

RouteDef branchRoute(QString name, QString path, HomeTab tab, QString parent = {},
                     RouteArguments arguments = None)
{
    return {std::move(name), std::move(path), std::move(parent), Branch, tab, arguments, {}};
}

RouteDef rootRoute(QString name, QString path, QString parent = {}, RouteArguments arguments = None,
                   std::optional<HomeTab> tab = std::nullopt,
                   RouteTransition transition = RouteTransition::Plain)
{
    return {std::move(name), std::move(path), std::move(parent), Root, tab, arguments, transition};
}

RouteDef shellRoute(RouteNavigator shell, QString name, QString path, QString parent,
                    RouteArguments arguments = None,
                    RouteTransition transition = RouteTransition::Plain)
{
    std::optional<HomeTab> tab;
    if (shell == RoomShell)
        tab = HomeTab::meetings;
    return {std::move(name), std::move(path), std::move(parent), shell, tab, arguments, transition};
}

QList<RouteDef> kelvaraRoutes()
{
    const auto meetings = HomeTab::meetings;
    const auto settings = HomeTab::settings;
    const QString room = u"/meeting/roomPage"_s;
    const QString roomSettings = room + u"/roomSettingsPageName"_s;
    const QString roomVideo = roomSettings + u"/roomVideoSettingsPageRoute"_s;
    const QString layout = u"/appSettingsPage/roomLayoutSettingsPageRoute"_s;
    return {
        // The home shell: the meetings branch.
        branchRoute(u"meeting"_s, u"/meeting"_s, meetings),
        rootRoute(u"roomFromDeeplink"_s, u"/meeting/room/:roomId"_s, u"meeting"_s, None, meetings),
        branchRoute(u"roomCreateName"_s, u"/meeting/roomCreateName"_s, meetings, u"meeting"_s,
                    Required),
        rootRoute(u"prepareRoomRouteName"_s, u"/meeting/prepareRoomRouteName"_s, u"meeting"_s,
                  Required, meetings),
        rootRoute(u"updatedTermsOfUseName"_s, u"/meeting/updatedTermsOfUseRoute"_s, u"meeting"_s,
                  None, meetings),
        rootRoute(u"feedbackPageName"_s, u"/meeting/feedbackPageName"_s, u"meeting"_s, Required,
                  meetings),
        // The room shell, the last child of "/meeting".
        shellRoute(RoomShell, u"roomPage"_s, room, u"meeting"_s, Required),
        shellRoute(RoomShell, u"alertsPageRouteName"_s, room + u"/alertsPageRouteName"_s,
                   u"roomPage"_s),
        shellRoute(RoomShell, u"roomMenuPage"_s, room + u"/roomMenuPage"_s, u"roomPage"_s),
        shellRoute(RoomShell, u"roomChatPage"_s, room + u"/roomChatPage"_s, u"roomPage"_s),
        shellRoute(RoomShell, u"roomSettingsPageName"_s, roomSettings, u"roomPage"_s),
        shellRoute(RoomShell, u"roomAudioSettingsPageName"_s,
                   roomSettings + u"/roomAudioSettingsPageName"_s, u"roomSettingsPageName"_s),
        shellRoute(RoomShell, u"roomGeneralSettingsPageName"_s,
                   roomSettings + u"/roomGeneralSettingsPageName"_s, u"roomSettingsPageName"_s),
        shellRoute(RoomShell, u"roomVideoSettingsPageName"_s, roomVideo, u"roomSettingsPageName"_s),
        shellRoute(RoomShell, u"roomOutputVideoQualitySettingsName"_s,
                   roomVideo + u"/roomOutputVideoQualitySettingsName"_s,
                   u"roomVideoSettingsPageName"_s, Required),
        shellRoute(RoomShell, u"uniqueLinksPageName"_s, room + u"/uniqueLinksPageName"_s,
                   u"roomPage"_s, Required, RouteTransition::SlideUp),
        // The other three branches.
        branchRoute(u"calendarRouteName"_s, u"/calendarRoute"_s, HomeTab::calendar),
        branchRoute(u"appSettingsPageName"_s, u"/appSettingsPage"_s, settings),
        rootRoute(u"generalSettingsPageName"_s, u"/appSettingsPage/generalSettingsPageRoute"_s,
                  u"appSettingsPageName"_s, None, settings),
        rootRoute(u"roomLayoutSettingsPageName"_s, layout, u"appSettingsPageName"_s, None,
                  settings),
        rootRoute(u"outputVideoQualitySettingsName"_s,
                  layout + u"/outputVideoQualitySettingsName"_s, u"roomLayoutSettingsPageName"_s,
                  Required, settings),
        rootRoute(u"audioSettingsPageName"_s, u"/appSettingsPage/audioSettingsPageRoute"_s,
                  u"appSettingsPageName"_s, None, settings),
        rootRoute(u"videoSettingsPageName"_s, u"/appSettingsPage/videoSettingsPageRoute"_s,
                  u"appSettingsPageName"_s, None, settings),
        rootRoute(u"appInfoPageName"_s, u"/appSettingsPage/appInfoPageRoute"_s,
                  u"appSettingsPageName"_s, None, settings),
        branchRoute(u"meetingsListName"_s, u"/meetingsListRoute"_s, HomeTab::meetingsList, {},
                    Optional),
        // Sign-in start.
        rootRoute(u"authEnterName"_s, u"/authEnterRoute"_s, {}, Required),
        rootRoute(u"authGuest"_s, u"/authEnterRoute/authGuestRoute"_s, u"authEnterName"_s),
        // The sign-in flow shell.
        shellRoute(SignInShell, u"zqAuth"_s, u"/zqAuth"_s, {}, Required),
        shellRoute(SignInShell, u"confirmation"_s, u"/zqAuth/confirmation"_s, u"zqAuth"_s,
                   Required),
        shellRoute(SignInShell, u"tfaNeeded"_s, u"/zqAuth/tfaNeeded"_s, u"zqAuth"_s),
        shellRoute(SignInShell, u"zqAuthCaptcha"_s, u"/zqAuth/zqAuthCaptcha"_s, u"zqAuth"_s,
                   Required),
        shellRoute(SignInShell, u"accountAlreadyExists"_s, u"/zqAuth/accountAlreadyExists"_s,
                   u"zqAuth"_s, Required),
        shellRoute(SignInShell, u"zqAuthRegistration"_s, u"/zqAuth/zqAuthRegistration"_s,
                   u"zqAuth"_s, Required),
        // The profile.
        rootRoute(u"profileMenuName"_s, u"/profileMenuRoute"_s, {}, None, std::nullopt,
                  RouteTransition::SlideUp),
        rootRoute(u"profile"_s, u"/profileMenuRoute/profile"_s, u"profileMenuName"_s),
        rootRoute(u"deleteProfile"_s, u"/profileMenuRoute/profile/deleteProfileRoute"_s,
                  u"profile"_s),
        rootRoute(u"logoutFromProfileName"_s, u"/profileMenuRoute/profile/logoutFromProfileRoute"_s,
                  u"profile"_s),
        // Single top-level screens.
        rootRoute(u"canUpdate"_s, u"/canUpdate"_s),
        rootRoute(u"splash"_s, u"/splash"_s),
        rootRoute(u"forcedUpdate"_s, u"/forcedUpdate"_s),
        rootRoute(u"pdfPage"_s, u"/pdfPage"_s, {}, Required),
        rootRoute(u"exitAppName"_s, u"/exitAppRoute"_s),
        rootRoute(u"supportChatPageName"_s, u"/supportChatPageRoute"_s),
    };
}

} // namespace

const RouteTable &RouteTable::instance()
{
    static const RouteTable table(kelvaraRoutes());
    return table;
}

RouteTable::RouteTable(QList<RouteDef> routes)
    : m_routes(std::move(routes))
{
}

const RouteDef *RouteTable::find(const QString &name) const
{
    for (const RouteDef &route : m_routes)
        if (route.name == name)
            return &route;
    return nullptr;
}

QList<const RouteDef *> RouteTable::chain(const RouteDef &route) const
{
    QList<const RouteDef *> chain{&route};
    // Bounded by the table's size, so a mistaken parent cycle cannot hang.
    for (qsizetype i = 0; i < m_routes.size() && !chain.front()->parent.isEmpty(); ++i) {
        const RouteDef *parent = find(chain.front()->parent);
        if (!parent)
            break;
        chain.prepend(parent);
    }
    return chain;
}

bool RouteTable::isAtOrUnder(const RouteDef &route, const QString &ancestor) const
{
    for (const RouteDef *step : chain(route))
        if (step->name == ancestor)
            return true;
    return false;
}

} // namespace kelvara::core
