#include "ui_kit/notices/root_notice_layers.h"

#include "base/values/value_text.h"
#include "core/root_view/root_view.h"
#include "ui_kit/notices/alert_list_view.h"
#include "ui_kit/notices/in_app_notices.h"

#include <QHash>
#include <QPointer>

namespace kelvara::ui {
namespace {

// The holder keeps equal alerts once, so an alert's text form names it among the shown ones.
class NoticeFeed final : public QObject {
public:
    NoticeFeed(core::NotificationBloc &notices, QObject *parent)
        : QObject(parent)
        , m_notices(&notices)
    {
    }

    void removeAlert(const AlertItem &item)
    {
        if (const auto it = m_alerts.constFind(item.id); it != m_alerts.cend() && m_notices)
            m_notices->add(core::RemoveAlert{*it});
    }

    void removeNotice(const NoticeItem &item)
    {
        if (const auto it = m_banners.constFind(item.id); it != m_banners.cend() && m_notices)
            m_notices->add(core::RemoveNotification{*it});
    }

    [[nodiscard]] std::vector<AlertItem> alertsOf(const QList<core::InAppNotification> &alerts)
    {
        m_alerts.clear();
        std::vector<AlertItem> items;
        for (const core::InAppNotification &alert : alerts) {
            const QString id = toText(alert);
            m_alerts.insert(id, alert);
            // The holder removes every alert by its own timer, so none shows a cross.
            items.push_back({.id = id,
                             .kind = kitKind(alert.kind),
                             .title = alert.title,
                             .description = alert.description,
                             .autoDismiss = true,
                             .iconAsset = alert.icon});
        }
        return items;
    }

    [[nodiscard]] std::vector<NoticeItem> noticesOf(const QList<core::BannerNotice> &banners)
    {
        m_banners.clear();
        std::vector<NoticeItem> items;
        for (const core::BannerNotice &banner : banners) {
            m_banners.insert(banner.id, banner);
            items.push_back({.id = banner.id,
                             .title = banner.title,
                             .iconAsset = banner.iconPath,
                             .closeLabel = banner.closeButtonLabel,
                             .offset = QPointF(banner.offset.dx, banner.offset.dy)});
        }
        return items;
    }

private:
    QPointer<core::NotificationBloc> m_notices;
    QHash<QString, core::InAppNotification> m_alerts;
    QHash<QString, core::BannerNotice> m_banners;
};

} // namespace

QWidget *makeAlertColumn(core::NotificationBloc &notices, QWidget *parent)
{
    auto *feed = new NoticeFeed(notices, nullptr);
    auto *alerts =
        new AlertListView([feed](const AlertItem &item) { feed->removeAlert(item); }, parent);
    feed->setParent(alerts); // goes with the pile
    alerts->setObjectName(QStringLiteral("alertColumn"));
    auto shown = std::make_shared<QList<core::InAppNotification>>();
    notices.watch(alerts, [feed, alerts, shown](const core::NotificationState &state) {
        if (state.alerts == *shown)
            return;
        *shown = state.alerts;
        alerts->setAlerts(feed->alertsOf(state.alerts));
    });
    return alerts;
}

NotificationKind kitKind(core::NotificationKind kind)
{
    switch (kind) {
    case core::NotificationKind::info:
        return NotificationKind::info;
    case core::NotificationKind::success:
        return NotificationKind::success;
    case core::NotificationKind::warn:
        return NotificationKind::warn;
    case core::NotificationKind::critical:
        return NotificationKind::critical;
    case core::NotificationKind::action:
        return NotificationKind::action;
    }
    return NotificationKind::info;
}

void installRootNoticeLayers(core::RootView &root, core::NotificationBloc &notices)
{
    auto *feed = new NoticeFeed(notices, &root);
    auto *banners =
        new NoticeListView([feed](const NoticeItem &item) { feed->removeNotice(item); });
    banners->setObjectName(QStringLiteral("bannerLayer"));
    root.setBannerLayer(banners);
    root.setAlertColumn(makeAlertColumn(notices));
    // Every screen's notices go to the holder this view draws.
    showNoticesThrough(&notices);

    auto shown = std::make_shared<QList<core::BannerNotice>>();
    notices.watch(feed,
                  [feed, banners = QPointer(banners), shown](const core::NotificationState &state) {
                      if (banners && state.notifications != *shown)
                          banners->setNotices(feed->noticesOf(state.notifications));
                      *shown = state.notifications;
                  });
}

} // namespace kelvara::ui
