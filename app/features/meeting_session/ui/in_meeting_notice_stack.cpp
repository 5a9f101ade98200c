#include "features/meeting_session/ui/in_meeting_notice_stack.h"

#include "core/holders/notification_bloc.h"
#include "core/root_view/root_view.h"
#include "ui_kit/notices/root_notice_layers.h"

#include <QEvent>
#include <QWidget>

namespace kelvara::room {
namespace {

QPointer<core::NotificationBloc> &appHolder()
{
    static QPointer<core::NotificationBloc> holder;
    return holder;
}

core::InAppNotification alertOf(const InMeetingNotice &notice)
{
    // On the desktop every alert is closable and sits in the column: the offset has no say.
    return {.kind = notice.kind,
            .icon = notice.icon,
            .title = notice.title,
            .description =
                notice.description.isEmpty() ? std::nullopt : std::optional(notice.description),
            .closable = true};
}

} // namespace

InMeetingNoticeStack &InMeetingNoticeStack::of(QWidget *widget)
{
    QWidget *window = widget->window();
    if (auto *existing =
            window->findChild<InMeetingNoticeStack *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new InMeetingNoticeStack(window);
}

void InMeetingNoticeStack::showThrough(core::NotificationBloc *holder)
{
    appHolder() = holder;
}

InMeetingNoticeStack::InMeetingNoticeStack(QWidget *host)
    : QObject(host)
    , m_host(host)
{
    host->installEventFilter(this);
}

core::NotificationBloc &InMeetingNoticeStack::holder()
{
    if (appHolder())
        return *appHolder();
    if (!m_own) {
        m_own = new core::NotificationBloc(std::chrono::seconds(10), this);
        m_column = ui::makeAlertColumn(*m_own, m_host);
        m_column->setObjectName(QStringLiteral("meetingNotices"));
        m_column->show();
        m_own->watch(this, [this](const core::NotificationState &) { place(); });
    }
    return *m_own;
}

void InMeetingNoticeStack::show(const InMeetingNotice &notice)
{
    core::NotificationBloc &alerts = holder();
    const core::InAppNotification alert = alertOf(notice);
    if (alerts.state().alerts.contains(alert))
        return;
    m_sent.removeIf([&](const InMeetingNotice &sent) { return alertOf(sent) == alert; });
    m_sent.append(notice);
    alerts.add(core::AddAlert{.type = alert.kind,
                              .icon = alert.icon,
                              .title = alert.title,
                              .description = alert.description});
}

QList<InMeetingNotice> InMeetingNoticeStack::shown() const
{
    const core::NotificationBloc *alerts = appHolder() ? appHolder().data() : m_own.data();
    QList<InMeetingNotice> notices;
    if (!alerts)
        return notices;
    for (const InMeetingNotice &sent : m_sent)
        if (alerts->state().alerts.contains(alertOf(sent)))
            notices.append(sent);
    return notices;
}

void InMeetingNoticeStack::dismissAll()
{
    m_sent.clear();
    holder().add(core::ClearAlerts{});
}

bool InMeetingNoticeStack::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host &&
        (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded))
        place();
    return QObject::eventFilter(watched, event);
}

void InMeetingNoticeStack::place()
{
    if (!m_column || !m_host)
        return;
    // Where the root view puts its column, above what the window shows.
    const int inset = core::RootView::alertColumnInset;
    m_column->move(inset, inset);
    m_column->raise();
}

} // namespace kelvara::room
