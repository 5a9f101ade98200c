#include "features/meeting_screen/ui/panels/alert_entries_view.h"

#include "base/time/wall_clock.h"
#include "core/texts/localization_scope.h"
#include "features/meeting_session/domain/alert_texts.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/person_controls.h"
#include "ui_kit/controls/slim_scroll_bar.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

class AlertCard final : public QWidget {
public:
    AlertCard(const models::AlertEntity &alert, const QString &event, const QString &time)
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
        auto *lines = new QVBoxLayout;
        lines->setSpacing(0);
        lines->addWidget(name);
        lines->addSpacing(2);
        lines->addWidget(text(u"alertEvent"_s, event, &ui::AppTextStyles::regular14,
                              &ui::AppUiColors::textSecondary));
        lines->addSpacing(4);
        lines->addWidget(text(u"alertTime"_s, time, &ui::AppTextStyles::regular12,
                              &ui::AppUiColors::textTertiary));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 12, 16, 12);
        row->setSpacing(16);
        row->addWidget(avatar, 0, Qt::AlignTop);
        row->addLayout(lines, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto &colours = ui::appUiColorsOf(this);
        painter.setPen(QPen(colours.outlineNeutral, 1));
        painter.setBrush(colours.cardBackground);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

} // namespace

AlertEntriesView::AlertEntriesView(QWidget *parent)
    : QScrollArea(parent)
    , m_cards(new QWidget)
    , m_column(new QVBoxLayout(m_cards))
{
    setObjectName(u"alertEntries"_s);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new ui::SlimScrollBar(this));
    viewport()->setAutoFillBackground(false);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(8);
    m_column->addStretch();
    setWidget(m_cards);
    m_cards->setAutoFillBackground(false); // after setWidget, which turns it on
}

void AlertEntriesView::showAlerts(const QList<models::AlertEntity> &alerts)
{
    while (m_column->count() > 1) {
        QLayoutItem *item = m_column->takeAt(0);
        delete item->widget();
        delete item;
    }
    const Language language = languageOf(this);
    const QDateTime now = wallClockNow();
    int at = 0;
    for (const models::AlertEntity &alert : alerts) {
        auto *card = new AlertCard(alert, alertEventText(alert.alertType, language),
                                   alertRelativeTimeText(alert.timestamp, now, language));
        m_column->insertWidget(at++, card);
        card->show(); // at once, not on the layout's next turn
    }
}

} // namespace kelvara::room
