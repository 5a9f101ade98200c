/*
 * Stacks notification cards in a scrolling keyed list and keeps them closed up as the alerts or
 * the width change. showAlerts turns the alerts into keys, reuses the card the list holds for a
 * key or makes one, fills in its texts and passes on keys with vertical offsets. New cards wait in
 * m_made until the list's builder takes them, so m_made has to be filled before setItems.
 * m_stackedWidth is the width the offsets were worked out for; when it no longer fits, restack
 * recomputes them and leaves the texts alone.
 */
#include "features/meeting_screen/ui/panels/alert_entries_view.h"

#include "base/time/wall_clock.h"
#include "core/texts/localization_scope.h"
#include "features/meeting_session/domain/alert_texts.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/person_controls.h"
#include "ui_kit/controls/slim_scroll_bar.h"
#include "ui_kit/layout/animated_keyed_list.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

using Item = ui::AnimatedKeyedList::Item;

class AlertCard final : public QWidget {
public:
    // The name and avatar are set only here: both are part of the entry's key, so a changed name
    // gets a new card. The other two labels stay empty until showTexts.
    explicit AlertCard(const models::AlertEntity &alert)
    {
        setObjectName(u"alertCard"_s);
        auto *avatar = new ui::UserAvatar(alert.displayedName, 20, false, this);
        avatar->setImageUrl(alert.avatarUrl);
        const auto text = [this](const QString &name, const QString &shown, auto style,
                                 auto colour) {
            auto *label = new ui::KitLabel(
                shown, [style](const QWidget *w) { return ui::appTextStylesOf(w).*style; },
                [colour](const QWidget *w) { return ui::appUiColorsOf(w).*colour; }, this);
            label->setObjectName(name);
            return label;
        };
        auto *name = text(u"alertName"_s, alert.displayedName, &ui::AppTextStyles::medium16,
                          &ui::AppUiColors::textPrimary);
        name->setMaxLines(1);
        m_event = text(u"alertEvent"_s, {}, &ui::AppTextStyles::regular14,
                       &ui::AppUiColors::textSecondary);
        m_time =
            text(u"alertTime"_s, {}, &ui::AppTextStyles::regular12, &ui::AppUiColors::textTertiary);
        auto *lines = new QVBoxLayout;
        lines->setSpacing(0);
        lines->addWidget(name);
        lines->addSpacing(2);
        lines->addWidget(m_event);
        lines->addSpacing(4);
        lines->addWidget(m_time);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 12, 16, 12);
        row->setSpacing(16);
        row->addWidget(avatar, 0, Qt::AlignTop);
        row->addLayout(lines, 1);
    }

    // Runs on reused cards too, since the relative time ages and the language can change while the
    // key stays the same.
    void showTexts(const QString &event, const QString &time)
    {
        m_event->setText(event);
        m_time->setText(time);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto &colours = ui::appUiColorsOf(this);
        painter.setPen(QPen(colours.outlineNeutral, 1));
        painter.setBrush(colours.cardBackground);
        // The half-pixel inset keeps the 1-px outline inside the widget: on a card 100 px wide its
        // side lines run at 0.5 and 99.5.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }

private:
    ui::KitLabel *m_event = nullptr;
    ui::KitLabel *m_time = nullptr;
};

// An entry's key: what it says, and how many equal ones came before it, so that the keys of
// the entries already listed stay as new ones come in front.
QStringList keysOf(const QList<models::AlertEntity> &alerts)
{
    QStringList keys(alerts.size());
    QHash<QString, int> seen;
    // Counts from the last entry forwards. A, B, A get the endings #1, #0, #0; another A in front
    // becomes #2 and the other three keep their keys.
    for (qsizetype i = alerts.size() - 1; i >= 0; --i) {
        const models::AlertEntity &alert = alerts[i];
        // Name and avatar URL go in through one arg call, which fills both places in a single
        // pass, so a name that contains "%4" stays as it is.
        const QString what = u"%1|%2|%3|%4"_s.arg(int(alert.alertType))
                                 .arg(alert.timestamp)
                                 .arg(alert.displayedName, alert.avatarUrl);
        keys[i] = what + u'#' + QString::number(seen[what]++);
    }
    return keys;
}

// Wrapped labels make a card taller as it narrows, so the size hint serves only a card whose
// height does not depend on its width.
int heightOf(const QWidget *card, int width)
{
    return card->hasHeightForWidth() ? card->heightForWidth(width) : card->sizeHint().height();
}

} // namespace

AlertEntriesView::AlertEntriesView(QWidget *parent)
    : QScrollArea(parent)
    , m_list(new ui::AnimatedKeyedList({}, [this](const Item &item) -> QWidget * {
        // take also drops the card from m_made, so the clean-up in showAlerts cannot delete a card
        // the list now holds. A key without a waiting card gets a blank widget.
        QWidget *card = m_made.take(item.id);
        return card ? card : new QWidget;
    }))
{
    setObjectName(u"alertEntries"_s);
    m_list->setObjectName(u"alertCards"_s);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new ui::SlimScrollBar(this));
    viewport()->setAutoFillBackground(false);
    setWidget(m_list);
    m_list->setAutoFillBackground(false); // after setWidget, which turns it on
}

void AlertEntriesView::showAlerts(const QList<models::AlertEntity> &alerts)
{
    const Language language = languageOf(this);
    const QDateTime now = wallClockNow();
    const QStringList keys = keysOf(alerts);
    const int width = viewport()->width();
    QList<Item> items;
    int top = 0;
    for (qsizetype i = 0; i < alerts.size(); ++i) {
        QWidget *card = m_list->itemWidget(keys[i]);
        if (!card)
            card = m_made.value(keys[i]);
        if (!card)
            card = m_made[keys[i]] = new AlertCard(alerts[i]);
        // The texts go in before the height is measured below, as a wrapped line makes the card
        // taller.
        static_cast<AlertCard *>(card)->showTexts(
            alertEventText(alerts[i].alertType, language),
            alertRelativeTimeText(alerts[i].timestamp, now, language));
        items.append({keys[i], {0, top}});
        // Cards 60 and 80 px high give the offsets 0, 68 and 156.
        top += heightOf(card, width) + kSpacing;
    }
    m_list->setItems(items);
    // The same length leaves the list as it is: the cards it did not take are not shown.
    qDeleteAll(m_made);
    // qDeleteAll leaves the deleted cards' pointers in the hash, and the next showAlerts looks
    // cards up there.
    m_made.clear();
    m_stackedWidth = width;
}

void AlertEntriesView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // A change of height alone moves no card. The initial -1 matches no real width.
    if (viewport()->width() != m_stackedWidth)
        restack();
}

// The cards' heights follow the width: the shown ones close up again in the order they stand.
void AlertEntriesView::restack()
{
    m_stackedWidth = viewport()->width();
    QList<Item> items = m_list->displayedItems();
    // The offsets give the order on screen, whatever order the items are returned in.
    std::ranges::stable_sort(items, {}, [](const Item &item) { return item.offset.y(); });
    int top = 0;
    for (Item &item : items) {
        item.offset = {0, top};
        if (const QWidget *card = m_list->itemWidget(item.id))
            top += heightOf(card, m_stackedWidth) + kSpacing;
    }
    m_list->moveItems(items);
}

} // namespace kelvara::room
