#include "features/meeting_session/ui/in_meeting_notice_stack.h"

#include "ui_kit/notices/notification_stack.h"

#include <QEvent>
#include <QWidget>

namespace kelvara::room {
namespace {

ui::NotificationKind kitKind(core::NotificationKind kind)
{
    switch (kind) {
    case core::NotificationKind::info:
        return ui::NotificationKind::info;
    case core::NotificationKind::success:
        return ui::NotificationKind::success;
    case core::NotificationKind::warn:
        return ui::NotificationKind::warn;
    case core::NotificationKind::critical:
        return ui::NotificationKind::critical;
    case core::NotificationKind::action:
        return ui::NotificationKind::action;
    }
    return ui::NotificationKind::info;
}

constexpr int kStackWidth = 360;

} // namespace

InMeetingNoticeStack &InMeetingNoticeStack::of(QWidget *widget)
{
    QWidget *window = widget->window();
    if (auto *existing =
            window->findChild<InMeetingNoticeStack *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new InMeetingNoticeStack(window);
}

InMeetingNoticeStack::InMeetingNoticeStack(QWidget *host)
    : QObject(host)
    , m_host(host)
    , m_view(new ui::NotificationStackView([this](const QString &id) { dismiss(id); }, host))
{
    m_view->setObjectName(QStringLiteral("meetingNotices"));
    m_view->hide();
    host->installEventFilter(this);
}

void InMeetingNoticeStack::show(const InMeetingNotice &notice)
{
    m_cards.append({QString::number(++m_next), notice});
    refresh();
}

QList<InMeetingNotice> InMeetingNoticeStack::shown() const
{
    QList<InMeetingNotice> notices;
    for (const Card &card : m_cards)
        notices.append(card.notice);
    return notices;
}

bool InMeetingNoticeStack::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && event->type() == QEvent::Resize)
        place();
    return QObject::eventFilter(watched, event);
}

void InMeetingNoticeStack::dismissAll()
{
    m_cards.clear();
    refresh();
}

void InMeetingNoticeStack::dismiss(const QString &id)
{
    m_cards.removeIf([&id](const Card &card) { return card.id == id; });
    refresh();
}

void InMeetingNoticeStack::refresh()
{
    std::vector<ui::AlertItem> items;
    for (const Card &card : m_cards)
        items.push_back({.id = card.id,
                         .kind = kitKind(card.notice.kind),
                         .title = card.notice.title,
                         .description = card.notice.description.isEmpty()
                                            ? std::nullopt
                                            : std::optional(card.notice.description),
                         .autoDismiss = card.notice.closable,
                         .iconAsset = card.notice.icon});
    m_view->setNotifications(items);
    m_view->setVisible(!m_cards.isEmpty());
    place();
}

void InMeetingNoticeStack::place()
{
    if (!m_host || m_cards.isEmpty())
        return;
    const int width = std::min(kStackWidth, m_host->width());
    const int height = m_view->sizeHint().height();
    const int bottom = int(m_cards.constLast().notice.bottomOffset);
    m_view->setGeometry((m_host->width() - width) / 2, m_host->height() - bottom - height, width,
                        height);
    m_view->raise();
}

} // namespace kelvara::room
