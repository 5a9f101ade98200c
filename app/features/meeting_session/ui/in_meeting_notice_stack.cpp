/*
 * Keeps a record per window of the notices sent and passes them to the shared in-app notices for
 * display. The shared side knows only cards, so each comparison goes through cardOf, and shown()
 * finds the visible notices by matching the record against the cards on screen.
 */
#include "features/meeting_session/ui/in_meeting_notice_stack.h"

#include "ui_kit/notices/in_app_notices.h"

#include <QWidget>

namespace kelvara::room {
namespace {

ui::InAppNoticeOptions optionsOf(const InMeetingNotice &notice)
{
    return {.icon = notice.icon,
            .description = notice.description,
            .closable = notice.closable,
            .bottomOffset = notice.bottomOffset};
}

// The card the road makes of a notice: on the desktop every card is closable.
core::InAppNotification cardOf(const InMeetingNotice &notice)
{
    // Has to match the card that showing the notice produces, or duplicates and visible notices
    // are not recognised. The bottom offset is not part of it, so notices that differ only there
    // count as the same.
    return {.kind = notice.kind,
            .icon = notice.icon,
            .title = notice.title,
            .description =
                notice.description.isEmpty() ? std::nullopt : std::optional(notice.description),
            .closable = !ui::compactPlatform() || notice.closable};
}

} // namespace

InMeetingNoticeStack &InMeetingNoticeStack::of(QWidget *widget)
{
    QWidget *window = widget->window();
    // One stack per window, found among its direct children. A new one becomes a child of the
    // window, which deletes it along with itself.
    if (auto *existing =
            window->findChild<InMeetingNoticeStack *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new InMeetingNoticeStack(window);
}

InMeetingNoticeStack::InMeetingNoticeStack(QWidget *host)
    : QObject(host)
    , m_host(host)
{
}

void InMeetingNoticeStack::show(const InMeetingNotice &notice)
{
    if (!m_host)
        return;
    const core::InAppNotification card = cardOf(notice);
    // A card still on screen is not sent a second time.
    if (ui::shownInAppNotifications(m_host).contains(card))
        return;
    // Drops the record of an earlier notice with the same card that has since gone, so shown()
    // does not list it twice.
    m_sent.removeIf([&](const InMeetingNotice &sent) { return cardOf(sent) == card; });
    m_sent.append(notice);
    ui::showInAppNotification(m_host, notice.title, notice.kind, optionsOf(notice));
}

QList<InMeetingNotice> InMeetingNoticeStack::shown() const
{
    QList<InMeetingNotice> notices;
    if (!m_host)
        return notices;
    const QList<core::InAppNotification> onScreen = ui::shownInAppNotifications(m_host);
    // The record can hold notices whose cards have already closed, so it is filtered here; the
    // order is that of sending.
    for (const InMeetingNotice &sent : m_sent)
        if (onScreen.contains(cardOf(sent)))
            notices.append(sent);
    return notices;
}

QWidget *InMeetingNoticeStack::column() const
{
    return m_host ? ui::inAppNoticeColumn(m_host) : nullptr;
}

void InMeetingNoticeStack::dismissAll()
{
    // The record is emptied even when the host is gone.
    m_sent.clear();
    if (m_host)
        ui::dismissInAppNotifications(m_host);
}

} // namespace kelvara::room
