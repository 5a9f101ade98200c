/*
 * Copies a participant or viewer link to the clipboard, then shows a notice in the stack of the
 * context's window.
 */
#include "features/meeting_session/ui/copy_room_link.h"

#include "core/texts/localization_scope.h"
#include "features/meeting_session/domain/prejoin/room_link.h"
#include "features/meeting_session/ui/in_meeting_notice_stack.h"
#include "features/meeting_session/ui/in_meeting_notices.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

namespace kelvara::room {

void copyRoomLink(QWidget *context, const QString &mainUrl, const QString &roomId,
                  bool participants, const std::optional<QString> &noticeTitle)
{
    QGuiApplication::clipboard()->setText(participants ? participantLink(mainUrl, roomId)
                                                       : viewerLink(mainUrl, roomId));
    // The link kind and the context's language give the whole notice, and a given title replaces
    // only that part, even when it is an empty string.
    InMeetingNotice notice = linkCopiedNotice(languageOf(context), participants);
    if (noticeTitle)
        notice.title = *noticeTitle;
    InMeetingNoticeStack::of(context).show(notice);
}

} // namespace kelvara::room
