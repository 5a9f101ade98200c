#include "features/auth/domain/home_start_hooks.h"

#include "features/auth/domain/auth_texts.h"

#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace kelvara::auth {

std::optional<QString> roomIdOfLink(const QUrl &link)
{
    // "/room/<id>" exactly: no further segment, not even an empty one.
    const QStringList segments = link.path().split(u'/');
    if (segments.size() != 3 || !segments[0].isEmpty() || segments[1] != u"room"_s ||
        segments[2].isEmpty())
        return std::nullopt;
    return segments[2];
}

std::optional<InvitationNotice> invitationNoticeOf(const QVariantMap &pushData)
{
    const auto roomId = pushData.constFind(u"roomId"_s);
    if (roomId == pushData.cend())
        return std::nullopt;
    const QString id = roomId->toString();
    return InvitationNotice{AuthTexts::russian.invitedToMeeting + id, id};
}

void runHomeStartHooks(QObject *shell, const HomeStartServices &services, const HomeUser &user,
                       const core::AppConfigState &settings)
{
    if (services.watchHomeEffects)
        services.watchHomeEffects();
    if (services.startVirtualBackgrounds)
        services.startVirtualBackgrounds();
    if (services.watchPushMessages && services.showInvitationNotice)
        services.watchPushMessages(shell,
                                   [show = services.showInvitationNotice](const QVariantMap &data) {
                                       if (const auto notice = invitationNoticeOf(data))
                                           show(*notice);
                                   });
    if (services.openRoomFromLink) {
        const auto follow = [open = services.openRoomFromLink](const QUrl &link) {
            if (const auto roomId = roomIdOfLink(link))
                open(*roomId);
        };
        if (services.readInitialLink)
            if (const auto initial = services.readInitialLink())
                follow(*initial);
        if (services.watchLinks)
            services.watchLinks(shell, follow);
    }
    if (services.openSupportChat &&
        !(services.supportChatConnected && services.supportChatConnected()))
        services.openSupportChat(user.userId, user.displayedName, user.avatarUrl);
    if (!settings.isAgreeWithNewTermsOfUse && services.showTermsOfUseDialog) {
        // After the shell's first frame, so the dialog opens over it.
        QTimer::singleShot(0, shell, [show = services.showTermsOfUseDialog] { show(); });
    }
}

} // namespace kelvara::auth
