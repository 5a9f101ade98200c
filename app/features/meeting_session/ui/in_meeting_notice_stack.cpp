#include "features/meeting_session/ui/in_meeting_notice_stack.h"

#include "core/holders/notification_bloc.h"
#include "core/root_view/root_view.h"
#include "ui_kit/notices/notification_stack.h"
#include "ui_kit/notices/root_notice_layers.h"

#include <QEvent>
#include <QVBoxLayout>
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

// Every desktop form shows notices in the alert column.
constexpr NoticeRoad kPlatformRoad = NoticeRoad::alertColumn;

NoticeRoad &chosenRoad()
{
    static NoticeRoad road = kPlatformRoad;
    return road;
}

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

// The bar's place says nothing of what a notice is.
bool sameNotice(const InMeetingNotice &a, const InMeetingNotice &b)
{
    return a.kind == b.kind && a.title == b.title && a.description == b.description &&
           a.icon == b.icon && a.closable == b.closable;
}

} // namespace

NoticeRoad InMeetingNoticeStack::road()
{
    return chosenRoad();
}

void InMeetingNoticeStack::useRoad(NoticeRoad road)
{
    chosenRoad() = road;
}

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
    if (road() == NoticeRoad::floatingBar) {
        queue(notice);
        return;
    }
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
    if (road() == NoticeRoad::floatingBar) {
        QList<InMeetingNotice> queued;
        for (const Queued &card : m_queue)
            queued.append(card.notice);
        return queued;
    }
    const core::NotificationBloc *alerts = appHolder() ? appHolder().data() : m_own.data();
    QList<InMeetingNotice> notices;
    if (!alerts)
        return notices;
    for (const InMeetingNotice &sent : m_sent)
        if (alerts->state().alerts.contains(alertOf(sent)))
            notices.append(sent);
    return notices;
}

QWidget *InMeetingNoticeStack::column() const
{
    if (road() == NoticeRoad::floatingBar || !m_host)
        return nullptr;
    if (m_column)
        return m_column;
    // The root view hosts its column on the window.
    return m_host->findChild<QWidget *>(QStringLiteral("alertColumn"), Qt::FindDirectChildrenOnly);
}

void InMeetingNoticeStack::dismissAll()
{
    if (road() == NoticeRoad::floatingBar) {
        m_queue.clear();
        delete m_bar;
        return;
    }
    m_sent.clear();
    holder().add(core::ClearAlerts{});
}

bool InMeetingNoticeStack::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host &&
        (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
        place();
        placeBar();
    }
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

void InMeetingNoticeStack::queue(const InMeetingNotice &notice)
{
    if (std::ranges::any_of(m_queue,
                            [&](const Queued &card) { return sameNotice(card.notice, notice); }))
        return;
    m_queue.append({QString::number(++m_next), notice});
    if (!m_bar) {
        // The bar keeps the offset of the notice that raised it until it goes.
        m_barOffset = notice.bottomOffset;
        m_bar = new QWidget(m_host);
        m_bar->setObjectName(QStringLiteral("noticeBar"));
        m_bar->setAttribute(Qt::WA_TranslucentBackground);
        m_pile = new ui::NotificationStackView([this](const QString &id) { unqueue(id); }, m_bar);
        m_pile->setObjectName(QStringLiteral("noticePile"));
        auto *fill = new QVBoxLayout(m_bar);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(m_pile);
        m_bar->show();
    }
    refreshBar();
}

void InMeetingNoticeStack::unqueue(const QString &id)
{
    m_queue.removeIf([&id](const Queued &card) { return card.id == id; });
    refreshBar();
    if (!m_queue.isEmpty())
        return;
    // After the frame, so the pile's own dismissal has run out first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_queue.isEmpty())
                delete m_bar;
        },
        Qt::QueuedConnection);
}

void InMeetingNoticeStack::refreshBar()
{
    if (!m_bar)
        return;
    std::vector<ui::AlertItem> items;
    for (const Queued &card : m_queue)
        items.push_back({.id = card.id,
                         .kind = kitKind(card.notice.kind),
                         .title = card.notice.title,
                         .description = card.notice.description.isEmpty()
                                            ? std::nullopt
                                            : std::optional(card.notice.description),
                         .autoDismiss = card.notice.closable,
                         .iconAsset = card.notice.icon});
    m_pile->setNotifications(items);
    placeBar();
}

void InMeetingNoticeStack::placeBar()
{
    if (!m_bar || !m_host)
        return;
    const int width = m_host->width();
    const int margin = width > kBarMaxWidth ? (width - kBarMaxWidth) / 2 : 0;
    const int height = m_pile->sizeHint().height();
    m_bar->setGeometry(margin, m_host->height() - int(m_barOffset) - height, width - 2 * margin,
                       height);
    m_bar->raise();
}

} // namespace kelvara::room
