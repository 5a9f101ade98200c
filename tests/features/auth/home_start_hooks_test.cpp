#include "features/auth/domain/home_start_hooks.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::auth {
namespace {

TEST(HomeStartHooks, RoomLinks)
{
    const struct {
        const char *link;
        std::optional<QString> roomId;
    } cases[] = {
        {"kelvara://x/room/abc", u"abc"_s},
        {"https://kelvara.app/room/abc", u"abc"_s},
        {"https://kelvara.app/room", std::nullopt},
        {"https://kelvara.app/room/", std::nullopt},
        {"https://kelvara.app/room/abc/more", std::nullopt},
        {"https://kelvara.app/meet/abc", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(roomIdOfLink(QUrl(QString::fromLatin1(c.link))), c.roomId);
    }
}

TEST(HomeStartHooks, OnlyMessagesWithARoomAreInvitations)
{
    EXPECT_EQ(invitationNoticeOf({{u"roomId"_s, u"r-7"_s}}),
              (InvitationNotice{u"Вас пригласили на встречу: r-7"_s, u"r-7"_s}));
    EXPECT_EQ(invitationNoticeOf({{u"title"_s, u"hello"_s}}), std::nullopt);
}

TEST(HomeStartHooks, RunInOrderAndAskForTheTermsAfterTheFirstFrame)
{
    QStringList calls;
    std::function<void(const QVariantMap &)> push;
    std::vector<InvitationNotice> notices;
    QStringList opened;
    HomeStartServices services{
        .watchHomeEffects = [&] { calls << u"effects"_s; },
        .startVirtualBackgrounds = [&] { calls << u"backgrounds"_s; },
        .watchPushMessages =
            [&](QObject *, auto handler) {
                calls << u"push"_s;
                push = handler;
            },
        .showInvitationNotice = [&](const InvitationNotice &n) { notices.push_back(n); },
        .readInitialLink =
            [&] {
                calls << u"link"_s;
                return std::optional(QUrl(u"kelvara://x/room/r-1"_s));
            },
        .watchLinks = [&](QObject *, auto) { calls << u"links"_s; },
        .openRoomFromLink = [&](const QString &id) { opened << id; },
        .supportChatConnected = [] { return false; },
        .openSupportChat = [&](auto, const std::optional<QString> &name,
                               auto) { calls << u"support:"_s + name.value_or(QString()); },
        .showTermsOfUseDialog = [&] { calls << u"terms"_s; },
    };
    QObject shell;
    runHomeStartHooks(&shell, services, {u"u-1"_s, u"Anna"_s, std::nullopt},
                      core::AppConfigState{});
    EXPECT_EQ(calls, (QStringList{u"effects"_s, u"backgrounds"_s, u"push"_s, u"link"_s, u"links"_s,
                                  u"support:Anna"_s}));
    EXPECT_EQ(opened, QStringList{u"r-1"_s});
    QCoreApplication::processEvents();
    EXPECT_EQ(calls.last(), u"terms"_s);
    push({{u"roomId"_s, u"r-9"_s}});
    push({{u"other"_s, 1}});
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices.front().roomId, u"r-9"_s);

    calls.clear();
    core::AppConfigState accepted;
    accepted.isAgreeWithNewTermsOfUse = true;
    runHomeStartHooks(&shell, services, {}, accepted);
    QCoreApplication::processEvents();
    EXPECT_FALSE(calls.contains(u"terms"_s)) << "accepted terms are not asked again";
}

} // namespace
} // namespace kelvara::auth
