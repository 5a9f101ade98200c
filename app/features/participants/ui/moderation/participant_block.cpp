/*
 * Sends a ban and shows its outcome as a notice on the window. A temporary watcher is subscribed
 * to the moderation effects first, the ban event goes out after it, and the matching answer picks
 * a success or a failure notice and ends the watcher.
 */
#include "features/participants/ui/moderation/participant_block.h"

#include "core/texts/localized_texts.h"
#include "core/texts/texts_table.h"
#include "features/meeting_session/ui/in_meeting_notice_stack.h"
#include "features/meeting_session/ui/in_meeting_notices.h"
#include "features/participants/domain/participants_texts.h"

#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

InMeetingNotice blockedNotice(Language language, const QString &name)
{
    InMeetingNotice notice;
    notice.kind = core::NotificationKind::success;
    const ParticipantsTexts &texts = textsIn<ParticipantsTexts>(language);
    notice.title = texts.participantBlocked;
    notice.description = name + texts.wasExcluded;
    notice.icon = u"assets/new_icons/size24/ic_block.svg"_s;
    return notice;
}

InMeetingNotice refusedNotice(Language language, const Failure &failure)
{
    InMeetingNotice notice;
    notice.kind = core::NotificationKind::critical;
    notice.title = failureMessage(failure, language);
    return notice;
}

} // namespace

void blockParticipant(QWidget *host, ModeratorHolder &moderation, const QString &roomId,
                      const models::ParticipantWithMeta &target)
{
    if (roomId.isEmpty() || !target.participant)
        return;
    // What the answer needs is taken now and captured by value, since the host may be gone by
    // then.
    QWidget *window = host->window();
    const QString participantId = target.participant->identity;
    const QString name = target.participantMeta.displayName;
    // Lives until the answer to this ban comes, on the window rather than the card.
    auto *watch = new QObject(window);
    const auto told = std::make_shared<bool>(false);
    moderation.effects(watch, [=](const models::ModeratorEffect &effect) {
        const auto *answered = std::get_if<models::moderator_effect::BanAnswered>(&effect);
        // Effects for other rooms, other people or an unban are passed over. The flag is needed
        // because deleteLater() only takes effect back in the event loop, and a second match could
        // arrive before; it is shared so that the const lambda can set it.
        if (*told || !answered || !answered->ban || answered->roomId != roomId ||
            answered->participantId != participantId)
            return;
        *told = true;
        const Language language = languageOf(window);
        InMeetingNoticeStack::of(window).show(answered->failure
                                                  ? refusedNotice(language, *answered->failure)
                                                  : blockedNotice(language, name));
        watch->deleteLater();
    });
    // Sent last, so that even an answer given during add() finds the watcher in place.
    moderation.add(models::moderator_event::Banned{roomId, participantId, true});
}

} // namespace kelvara::room
