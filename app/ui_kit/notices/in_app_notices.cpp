/*
 * Sends a notice down one of two roads, picked by the compact flag at the time of the call: alerts
 * in a NotificationBloc drawn as a column, or a queue drawn as a bar near the window's bottom
 * edge. The public functions resolve the context widget to its window and share one WindowNotices
 * object per window. On the alerts road an app-wide holder takes precedence over the window's own,
 * which is built when first needed. On the compact road, queue() feeds the pile, the pile reports
 * a dismissed id, and unqueue() drops that notice and removes the bar once nothing is left.
 */
#include "ui_kit/notices/in_app_notices.h"

#include "core/holders/notification_bloc.h"
#include "core/root_view/root_view.h"
#include "core/texts/texts_table.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/kit_texts.h"
#include "ui_kit/notices/notification_stack.h"
#include "ui_kit/notices/root_notice_layers.h"

#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::ui {
namespace {

constexpr int kBarMaxWidth = 600;

// Every desktop form: the alerts road.
bool &compactFlag()
{
    static bool compact = false;
    return compact;
}

// A QPointer, so a holder that is destroyed reads as null here and the windows fall back to their
// own without a further showNoticesThrough() call.
QPointer<core::NotificationBloc> &appHolder()
{
    static QPointer<core::NotificationBloc> holder;
    return holder;
}

// An empty description becomes nullopt, so the bar and the equality check in queue() deal with one
// form of "no description".
core::InAppNotification noticeOf(const QString &title, core::NotificationKind kind,
                                 const InAppNoticeOptions &options)
{
    return {.kind = kind,
            .icon = options.icon,
            .title = title,
            .description =
                options.description.isEmpty() ? std::nullopt : std::optional(options.description),
            .closable = options.closable};
}

// The road's state for one window: its own alert column when the app has no holder, and the
// floating bar of the compact road.
class WindowNotices final : public QObject {
public:
    // Finds the instance among the window's children, or makes one. The new object is not leaked:
    // its constructor parents it to the window, which deletes it and is also where the next call
    // finds it. The search uses dynamic_cast because the class has no Q_OBJECT for qobject_cast to
    // work with. The context must not be null; the public functions check that first.
    static WindowNotices &of(QWidget *context)
    {
        QWidget *window = context->window();
        for (QObject *child : window->children())
            if (auto *existing = dynamic_cast<WindowNotices *>(child))
                return *existing;
        return *new WindowNotices(window);
    }

    // Builds the window's own holder and column on the first call made without an app-wide holder,
    // then keeps both for later calls.
    [[nodiscard]] core::NotificationBloc &holder()
    {
        if (appHolder())
            return *appHolder();
        if (!m_own) {
            m_own = new core::NotificationBloc(std::chrono::seconds(10), this);
            m_column = makeAlertColumn(*m_own, m_host);
            m_column->setObjectName(u"windowNotices"_s);
            m_column->show();
            m_own->watch(this, [this](const core::NotificationState &) { placeColumn(); });
        }
        return *m_own;
    }

    // The read-only counterpart of holder(): it builds nothing, so asking what is shown never
    // creates a column. The result is null while neither holder exists.
    [[nodiscard]] const core::NotificationBloc *currentHolder() const
    {
        return appHolder() ? appHolder().data() : m_own.data();
    }

    // Looks among direct children only, so a widget of the same name deeper in the window is not
    // mistaken for the column. Null when there is none.
    [[nodiscard]] QWidget *column() const
    {
        if (!m_host)
            return nullptr;
        if (m_column)
            return m_column;
        // The root view hosts its column on the window.
        return m_host->findChild<QWidget *>(u"alertColumn"_s, Qt::FindDirectChildrenOnly);
    }

    // Ids come from a counter that clearQueue() does not reset: after cards "1" and "2" are
    // cleared, the next is "3", so an id never names two cards of one window.
    void queue(const core::InAppNotification &notice, double bottomOffset)
    {
        if (std::ranges::any_of(m_queue, [&](const Queued &card) { return card.notice == notice; }))
            return;
        m_queue.append({QString::number(++m_next), notice});
        if (!m_bar) {
            // The bar keeps the offset of the notice that raised it until it goes.
            m_barOffset = bottomOffset;
            // Adding this child sends ChildAdded to the window, so eventFilter() runs before m_bar
            // is assigned. placeBar() then returns on the null m_bar instead of reaching for a
            // pile that is not built yet.
            m_bar = new QWidget(m_host);
            m_bar->setObjectName(u"noticeBar"_s);
            m_bar->setAttribute(Qt::WA_TranslucentBackground);
            m_pile = new NotificationStackView([this](const QString &id) { unqueue(id); }, m_bar);
            m_pile->setObjectName(u"noticePile"_s);
            auto *fill = new QVBoxLayout(m_bar);
            fill->setContentsMargins(0, 0, 0, 0);
            fill->addWidget(m_pile);
            m_bar->show();
        }
        refreshBar();
    }

    void clearQueue()
    {
        m_queue.clear();
        // Takes the pile along with its timer and animations, so no dismissal is reported
        // afterwards. The QPointer turns null by itself, and the next queue() builds a new bar.
        delete m_bar;
    }

    [[nodiscard]] QList<core::InAppNotification> queued() const
    {
        QList<core::InAppNotification> notices;
        for (const Queued &card : m_queue)
            notices.append(card.notice);
        return notices;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A child added later is stacked above its siblings, so the column and the bar are raised
        // again as well as moved. The event still goes on to the window.
        if (watched == m_host &&
            (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
            placeColumn();
            placeBar();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    struct Queued {
        QString id;
        core::InAppNotification notice;
    };

    explicit WindowNotices(QWidget *window)
        : QObject(window)
        , m_host(window)
    {
        window->installEventFilter(this);
    }

    void placeColumn()
    {
        if (!m_column || !m_host)
            return;
        // Where the root view puts its column, above what the window shows.
        const int inset = core::RootView::alertColumnInset;
        m_column->move(inset, inset);
        m_column->raise();
    }

    // Called by the pile from inside its own tick(), so the bar must not be deleted directly here;
    // refreshBar() merely hands the pile a new list.
    void unqueue(const QString &id)
    {
        m_queue.removeIf([&id](const Queued &card) { return card.id == id; });
        refreshBar();
        if (!m_queue.isEmpty())
            return;
        // After the frame, so the pile's own dismissal has run out first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Checked again because a notice may have been queued in the meantime; it then
                // keeps the existing bar.
                if (m_queue.isEmpty())
                    delete m_bar;
            },
            Qt::QueuedConnection);
    }

    void refreshBar()
    {
        if (!m_bar)
            return;
        // The whole queue is passed on. The pile matches cards by id, so those already on show
        // keep their fade state.
        std::vector<AlertItem> items;
        for (const Queued &card : m_queue)
            items.push_back({.id = card.id,
                             .kind = kitKind(card.notice.kind),
                             .title = card.notice.title,
                             .description = card.notice.description,
                             .autoDismiss = card.notice.closable,
                             .iconAsset = card.notice.icon});
        m_pile->setNotifications(items);
        placeBar();
    }

    void placeBar()
    {
        if (!m_bar || !m_host)
            return;
        const int width = m_host->width();
        // Centres the bar once the window is wider than the limit: 800 gives a margin of 100 and a
        // bar of 600, while 400 gives no margin and a bar of 400.
        const int margin = width > kBarMaxWidth ? (width - kBarMaxWidth) / 2 : 0;
        const int height = m_pile->sizeHint().height();
        m_bar->setGeometry(margin, m_host->height() - int(m_barOffset) - height, width - 2 * margin,
                           height);
        m_bar->raise();
    }

    // The window, the column and the bar can be destroyed from outside this object, hence the
    // QPointers and the null checks before use.
    QPointer<QWidget> m_host;
    QPointer<core::NotificationBloc> m_own;
    QPointer<QWidget> m_column;
    QList<Queued> m_queue;
    quint64 m_next = 0;
    QPointer<QWidget> m_bar;
    // Owned by m_bar and not reset when the bar goes: use it only while m_bar is not null.
    NotificationStackView *m_pile = nullptr;
    double m_barOffset = 12;
};

} // namespace

bool compactPlatform()
{
    return compactFlag();
}

void useCompactPlatform(bool compact)
{
    compactFlag() = compact;
}

void showNoticesThrough(core::NotificationBloc *holder)
{
    appHolder() = holder;
}

void showInAppNotification(QWidget *context, const QString &title, core::NotificationKind kind,
                           const InAppNoticeOptions &options)
{
    if (!context)
        return;
    if (compactPlatform()) {
        WindowNotices::of(context).queue(noticeOf(title, kind, options), options.bottomOffset);
        return;
    }
    // The holder makes every card closable and keeps an equal one once.
    core::addAlertNotice(WindowNotices::of(context).holder(), kind, title, options.icon,
                         options.description.isEmpty() ? std::nullopt
                                                       : std::optional(options.description));
}

void dismissInAppNotifications(QWidget *context)
{
    if (!context)
        return;
    if (compactPlatform()) {
        WindowNotices::of(context).clearQueue();
        return;
    }
    // With an app-wide holder set, this clears its alerts whichever window the context belongs to.
    WindowNotices::of(context).holder().add(core::ClearAlerts{});
}

QList<core::InAppNotification> shownInAppNotifications(QWidget *context)
{
    if (!context)
        return {};
    WindowNotices &notices = WindowNotices::of(context);
    if (compactPlatform())
        return notices.queued();
    const core::NotificationBloc *holder = notices.currentHolder();
    return holder ? holder->state().alerts : QList<core::InAppNotification>{};
}

QWidget *inAppNoticeColumn(QWidget *context)
{
    if (!context || compactPlatform())
        return nullptr;
    return WindowNotices::of(context).column();
}

void showTextCopiedNotice(QWidget *context)
{
    if (!context)
        return;
    // The offset counts only if this notice raises the bar. Copying again while it is still queued
    // on the compact road adds no second card, as the notices are equal.
    showInAppNotification(context, textsOf<KitTexts>(context).textCopied,
                          core::NotificationKind::info,
                          {.icon = KelvaraIcons::copy_alt.asset(), .bottomOffset = 100});
}

} // namespace kelvara::ui
