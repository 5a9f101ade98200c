#include "ui_kit/notices/alert_list_view.h"

#include "ui_kit/layout/stacked_cards_layout.h"
#include "ui_kit/notices/notice_cards.h"

#include <QEasingCurve>
#include <QRegion>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace kelvara::ui {

namespace {
constexpr int kTickMs = 16;

// A row stays when an item of the new list is its own (same id) or says the same.
template <class Item, class Row, class Same, class Make>
void diffRows(std::vector<Row> &rows, const std::vector<Item> &items, Same same, Make make)
{
    std::vector<bool> kept(items.size(), false);
    for (auto &row : rows) {
        if (row.leaving)
            continue;
        const QString id = row.card->property("kitId").toString();
        auto it =
            std::find_if(items.begin(), items.end(), [&](const Item &i) { return i.id == id; });
        if (it == items.end())
            it = std::find_if(items.begin(), items.end(), [&](const Item &i) {
                return !kept[std::size_t(&i - items.data())] && same(row, i);
            });
        if (it == items.end() || kept[std::size_t(it - items.begin())]) {
            row.leaving = true;
            continue;
        }
        kept[std::size_t(it - items.begin())] = true;
        row.card->setProperty("kitId", it->id);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (kept[i])
            continue;
        // Insert after the rows of the items before it, so the shown order follows the list.
        auto at = rows.begin();
        for (std::size_t j = 0; j < i; ++j) {
            const auto prev = std::find_if(rows.begin(), rows.end(), [&](const Row &r) {
                return !r.leaving && r.card->property("kitId").toString() == items[j].id;
            });
            if (prev != rows.end())
                at = std::max(at, prev + 1);
        }
        rows.insert(at, make(items[i]));
    }
}

template <class Item, class Row, class Make>
void diffById(std::vector<Row> &rows, const std::vector<Item> &items, Make make)
{
    diffRows(
        rows, items, [](const Row &, const Item &) { return false; }, make);
}

QVariantAnimation *makeClock(QObject *owner, std::function<void()> tick)
{
    auto *clock = new QVariantAnimation(owner);
    clock->setStartValue(0.0);
    clock->setEndValue(1.0);
    clock->setDuration(1000);
    clock->setLoopCount(-1);
    QObject::connect(clock, &QVariantAnimation::valueChanged, owner,
                     [tick = std::move(tick)] { tick(); });
    return clock;
}
} // namespace

qreal alertPileScale(int index, int count, bool hovered)
{
    if (hovered)
        return 1;
    return std::clamp(1 - (count - 1 - index) * 0.1, 0.5, 1.0);
}

AlertListView::AlertListView(std::function<void(const AlertItem &)> onRemove, QWidget *parent)
    : QWidget(parent)
    , m_onRemove(std::move(onRemove))
    , m_expand(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_Hover);
    m_expand->setDuration(kExpandMs);
    m_expand->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_expand, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_t = v.toReal();
        relayout();
    });
    m_clock = makeClock(this, [this] { tick(); });
}

void AlertListView::setAlerts(const std::vector<AlertItem> &alerts)
{
    // Only a change of count is followed: a list of the same length is taken as the same.
    if (alerts.size() == m_configured)
        return;
    m_configured = alerts.size();
    const auto sameWords = [](const Row &row, const AlertItem &a) {
        const AlertItem &shown = row.card->alert();
        return shown.kind == a.kind && shown.title == a.title &&
               shown.description == a.description && shown.autoDismiss == a.autoDismiss;
    };
    diffRows(m_rows, alerts, sameWords, [this](const AlertItem &a) {
        auto *card = new AlertCard(a, m_onRemove, this);
        card->setProperty("kitId", a.id);
        card->show();
        return Row{card};
    });
    if (!m_clock->state())
        m_clock->start();
    relayout();
}

void AlertListView::setHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    m_expand->stop();
    m_expand->setStartValue(m_t);
    m_expand->setEndValue(hovered ? 1.0 : 0.0);
    m_expand->start();
    relayout();
}

void AlertListView::enterEvent(QEnterEvent *)
{
    setHovered(true);
}
void AlertListView::leaveEvent(QEvent *)
{
    setHovered(false);
}
void AlertListView::resizeEvent(QResizeEvent *)
{
    relayout();
}

void AlertListView::finishAnimations()
{
    m_expand->stop();
    m_t = m_hovered ? 1 : 0;
    for (auto &row : m_rows) {
        row.enter = 1;
        row.exit = row.leaving ? 1 : 0;
    }
    tick();
}

std::vector<AlertCard *> AlertListView::cards() const
{
    std::vector<AlertCard *> out;
    for (const auto &row : m_rows)
        if (!row.leaving)
            out.push_back(row.card);
    return out;
}

void AlertListView::tick()
{
    const qreal step = qreal(kTickMs) / kEnterMs;
    bool moving = false;
    for (auto &row : m_rows) {
        if (row.enter < 1)
            row.enter = std::min(1.0, row.enter + step), moving = true;
        if (row.leaving && row.exit < 1)
            row.exit = std::min(1.0, row.exit + qreal(kTickMs) / kExitMs), moving = true;
    }
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (it->leaving && it->exit >= 1) {
            it->card->deleteLater();
            it = m_rows.erase(it);
        } else {
            ++it;
        }
    }
    if (!moving)
        m_clock->stop();
    relayout();
}

void AlertListView::relayout()
{
    const int n = int(m_rows.size());
    if (n == 0) {
        setFixedSize(0, 0); // an empty pile takes no input from the page below
        return;
    }
    const int width = AlertCard::kWidth;
    // The newest card is measured at once, so the first frame already has its full size.
    const int newestHeight = m_rows.back().card->heightForWidth(width);
    std::vector<QSizeF> sizes;
    for (int i = 0; i < n; ++i) {
        const auto &row = m_rows[std::size_t(i)];
        const bool newest = i == n - 1;
        // The pile's scales blend towards 1 as it expands.
        const qreal collapsed = alertPileScale(i, n, false);
        const qreal scale = collapsed + (1 - collapsed) * m_t;
        const qreal own = row.card->heightForWidth(width);
        const qreal h = (newest || m_hovered) ? own : newestHeight;
        const qreal visibility = 1 - row.exit;
        // The scale is the card's own drawing: the pile lays its rows out at their full size.
        sizes.emplace_back(width, h * visibility);
        row.card->setShown(newest || m_hovered);
        row.card->setPresentation(scale, visibility);
    }
    const auto layout = layoutStackedCards(sizes, width, {m_t, 0, 16, 5});
    for (int i = 0; i < n; ++i) {
        const auto idx = std::size_t(i);
        auto *card = m_rows[idx].card;
        card->setVisible(layout.visible[idx] && layout.sizes[idx].height() > 0.5);
        const qreal slide = -500 * (1 - m_rows[idx].enter);
        card->setGeometry(
            QRectF(layout.offsets[idx] + QPointF(slide, 0), layout.sizes[idx]).toRect());
        card->raise();
    }
    setFixedSize(width,
                 int(std::ceil(std::min<qreal>(layout.size.height(),
                                               parentWidget() ? parentWidget()->height() : 1e6))) +
                     1);
}

NoticeListView::NoticeListView(std::function<void(const NoticeItem &)> onRemove, QWidget *parent)
    : QWidget(parent)
    , m_onRemove(std::move(onRemove))
{
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_clock = makeClock(this, [this] {
        bool moving = false;
        const qreal step = qreal(kTickMs) / kScaleMs;
        for (auto &row : m_rows) {
            const qreal target = row.leaving ? 0 : 1;
            if (row.scale != target) {
                row.scale =
                    row.leaving ? std::max(0.0, row.scale - step) : std::min(1.0, row.scale + step);
                moving = true;
            }
        }
        std::erase_if(m_rows, [](const Row &r) {
            if (r.leaving && r.scale <= 0) {
                r.card->deleteLater();
                return true;
            }
            return false;
        });
        if (!moving)
            m_clock->stop();
        relayout();
    });
}

void NoticeListView::setNotices(const std::vector<NoticeItem> &notices)
{
    diffById(m_rows, notices, [this](const NoticeItem &n) {
        auto *card = new NoticeCard(n, m_onRemove, this);
        card->setProperty("kitId", n.id);
        card->show();
        return Row{card};
    });
    if (!m_clock->state())
        m_clock->start();
    relayout();
}

std::vector<NoticeCard *> NoticeListView::cards() const
{
    std::vector<NoticeCard *> out;
    for (const auto &row : m_rows)
        if (!row.leaving)
            out.push_back(row.card);
    return out;
}

void NoticeListView::finishAnimations()
{
    for (auto &row : m_rows)
        row.scale = row.leaving ? 0 : 1;
    std::erase_if(m_rows, [](const Row &r) {
        if (r.leaving) {
            r.card->deleteLater();
            return true;
        }
        return false;
    });
    relayout();
}

void NoticeListView::resizeEvent(QResizeEvent *)
{
    relayout();
}

QSize NoticeListView::sizeHint() const
{
    return {parentWidget() ? parentWidget()->width() : width(), m_cardsBottom};
}

void NoticeListView::relayout()
{
    int bottom = 0;
    QRegion hit;
    for (auto &row : m_rows) {
        const QSize full = row.card->sizeHint().boundedTo(QSize(NoticeCard::kMaxWidth, 10000));
        const QPointF centre(width() / 2.0 + row.card->notice().offset.x(),
                             full.height() / 2.0 + row.card->notice().offset.y());
        // Laid out at its full size and drawn scaled, so its title keeps its lines.
        row.card->setGeometry(
            QRectF(centre - QPointF(full.width() / 2.0, full.height() / 2.0), QSizeF(full))
                .toRect());
        row.card->setScale(row.scale);
        row.card->setVisible(row.scale > 0.02);
        bottom = std::max(bottom, int(std::ceil(row.card->notice().offset.y() + full.height())));
        if (row.card->isVisible())
            hit += row.card->geometry();
    }
    // The layer spans the window's width down to its lowest card: only the cards take input,
    // so what lies beside and above them stays usable. (An empty mask would mean none.)
    setMask(hit.isEmpty() ? QRegion(-1, -1, 1, 1) : hit);
    if (bottom != m_cardsBottom) {
        m_cardsBottom = bottom;
        updateGeometry();
    }
}

} // namespace kelvara::ui
