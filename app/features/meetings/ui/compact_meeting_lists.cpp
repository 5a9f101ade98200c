/*
 * Shows the two tabbed lists of meeting cards and keeps them in step with the room list state.
 * show() first copies the state into m_state and then hands both panes a view of their own part;
 * the callbacks that build and refresh cards read that copy, so it has to be replaced before the
 * panes are told. Requests travel the other way: loading more and pulling to refresh add an event
 * to the shared RoomListBloc, and the lists change when a later state is shown. The stacked widget
 * holds the current tab, and showTab() sets the tab marks along with it.
 */
#include "features/meetings/ui/compact_meeting_lists.h"

#include "features/meetings/ui/compact_meeting_card.h"
#include "features/meetings/ui/meeting_list_pane.h"
#include "ui_kit/controls/buttons/kit_control.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/meetings_glyphs.h"
#include "ui_kit/theme/kit_motion.h"
#include "ui_kit/theme/motion_curves.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

namespace event = models::room_list_event;
using models::RoomListState;

// One icon tab: its glyph centred, accent coloured over a line while chosen.
class IconTab final : public ui::KitControl {
public:
    IconTab(const QString &asset, const QString &name, QWidget *parent)
        : KitControl(parent)
        , m_icon(new ui::SvgIcon(asset, {}, 24, this))
    {
        setObjectName(name);
        setFixedHeight(48);
        // The icon lies over the middle of the tab; without this it would be the widget under the
        // pointer and get the press in place of the tab.
        m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Given as a function, the tint reads m_chosen and the theme when it is asked for, so no
        // colour is stored that could go stale.
        m_icon->setTintFrom([this](const QWidget *w) {
            return m_chosen ? ui::appUiColorsOf(w).iconAccent : ui::appUiColorsOf(w).iconSecondary;
        });
        auto *centre = new QHBoxLayout(this);
        centre->addWidget(m_icon, 0, Qt::AlignCenter);
    }
    void setChosen(bool chosen)
    {
        m_chosen = chosen;
        update();
        // The tab's own update() redraws the line; the icon is asked as well because its tint also
        // depends on m_chosen.
        m_icon->update();
    }
    [[nodiscard]] bool chosen() const { return m_chosen; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const ui::AppUiColors &colours = ui::appUiColorsOf(this);
        // The divider takes the bottom row and a chosen tab then paints over it: at the fixed
        // height of 48 the divider is row 47 and the accent covers rows 46 and 47.
        painter.fillRect(QRect(0, height() - 1, width(), 1), colours.divider);
        if (m_chosen)
            painter.fillRect(QRect(0, height() - 2, width(), 2), colours.outlineAccent);
    }

private:
    ui::SvgIcon *m_icon;
    bool m_chosen = false;
};

} // namespace

// makePane() runs while the members are still being initialised, so the panes have to stay
// declared after m_lists, m_actionsOf, m_now and m_state, which their callbacks read.
CompactMeetingLists::CompactMeetingLists(std::shared_ptr<RoomListBloc> lists,
                                         std::function<RoomCardActions(bool)> actionsOf,
                                         std::function<QDateTime()> now, QWidget *parent)
    : QWidget(parent)
    , m_lists(std::move(lists))
    , m_actionsOf(std::move(actionsOf))
    , m_now(std::move(now))
    , m_tabBar(new QWidget)
    , m_panes(new QStackedWidget)
    , m_history(makePane(false))
    , m_favourites(makePane(true))
{
    setObjectName(u"compactMeetingLists"_s);
    // The order of these two calls fixes the page indexes, which must equal the Tab values:
    // showTab() and currentTab() pass the index through unchanged.
    m_panes->addWidget(m_history);
    m_panes->addWidget(m_favourites);
    auto *tabs = new QHBoxLayout(m_tabBar);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(0);
    tabs->addWidget(new IconTab(u"assets/new_icons/size24/ic_clock_history.svg"_s,
                                u"compactTab:history"_s, m_tabBar));
    tabs->addWidget(
        new IconTab(ui::KelvaraIcons::star.asset(), u"compactTab:favourites"_s, m_tabBar));
    // Tabs are found by their place in the layout, so item 0 must be history and item 1
    // favourites. The cast holds because only IconTabs are added to this layout.
    for (int tab : {history, favourites})
        static_cast<IconTab *>(tabs->itemAt(tab)->widget())->setOnTap([this, tab] {
            showTab(tab);
        });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 0);
    column->setSpacing(12);
    // The tab bar and the stack were made without a parent; adding them to this layout makes them
    // children of the widget.
    column->addWidget(m_tabBar);
    column->addWidget(m_panes, 1);
    auto *moveUp = ui::PriorityButton::iconOnly(ui::KelvaraIcons::move_up.asset(),
                                                ui::PriorityButtonSize::large,
                                                ui::PriorityButtonStyle::primary);
    moveUp->setObjectName(u"compactMoveUp"_s);
    moveUp->setCornerRadius(16);
    moveUp->setButtonWidth(-1);
    moveUp->setFixedHeight(56);
    // The local button has the same name as the method, so the call needs this-> to reach the
    // method.
    moveUp->setOnTap([this] { this->moveUp(); });
    column->addWidget(moveUp);
    column->addSpacing(8);
    // Comes after the tabs are in place, because showTab() looks them up in the tab bar's layout.
    showTab(history);
}

// Moves the pane of the current tab only; the other list keeps its scroll position.
void CompactMeetingLists::moveUp()
{
    QScrollBar *bar = pane(currentTab())->scrollArea()->verticalScrollBar();
    if (!ui::kitAnimationsOn()) {
        bar->setValue(bar->minimum());
        return;
    }
    // No start value is set, so the animation begins at the bar's present value. The bar owns it,
    // so it cannot outlive the bar it moves.
    auto *scroll = new QPropertyAnimation(bar, "value", bar);
    scroll->setDuration(kMoveUpMs);
    scroll->setEasingCurve(ui::easeInOutCurve());
    scroll->setEndValue(bar->minimum());
    scroll->start(QAbstractAnimation::DeleteWhenStopped);
}

int CompactMeetingLists::currentTab() const
{
    return m_panes->currentIndex();
}

void CompactMeetingLists::showTab(int tab)
{
    m_panes->setCurrentIndex(tab);
    // Both tabs are set, not just the new one, so that the tab being left loses its mark.
    for (int i : {history, favourites})
        static_cast<IconTab *>(m_tabBar->layout()->itemAt(i)->widget())->setChosen(i == tab);
}

// A value other than favourites gives the history pane, so the result does not depend on the
// caller passing a valid tab.
MeetingListPane *CompactMeetingLists::pane(int tab) const
{
    return tab == favourites ? m_favourites : m_history;
}

void CompactMeetingLists::show(const RoomListState &state)
{
    m_state = state;
    m_history->show(listPaneViewOf(state.historyStatus, state.loadMoreHistoryStatus, state.history,
                                   state.totalHistoryRooms));
    m_favourites->show(listPaneViewOf(state.favouriteStatus, state.loadMoreFavouriteStatus,
                                      state.favourite, state.totalFavouriteRooms));
}

MeetingListPane *CompactMeetingLists::makePane(bool favouritesList)
{
    // A pointer to member picks the list inside whatever m_state holds at the time of the call:
    // row 3 of the favourites is m_state.favourite.at(3). The index must lie within the list last
    // shown.
    const auto rows = favouritesList ? &RoomListState::favourite : &RoomListState::history;
    auto build = [this, rows, favouritesList](int index, QWidget *parent) -> QWidget * {
        auto *card = new CompactMeetingCard(m_actionsOf(favouritesList), m_now, parent);
        card->setRoom((m_state.*rows).at(index));
        return card;
    };
    auto update = [this, rows](QWidget *row, int index) {
        static_cast<CompactMeetingCard *>(row)->setRoom((m_state.*rows).at(index));
    };
    const MeetingListPane::Notice notice =
        favouritesList ? MeetingListPane::Notice{&MeetingListsTexts::noFavouritesTitle,
                                                 &MeetingListsTexts::noFavouritesHint}
                       : MeetingListPane::Notice{&MeetingListsTexts::noHistoryTitle,
                                                 &MeetingListsTexts::noHistoryHint};
    // Both arms are wrapped in RoomListEvent because the two events are different types and a
    // conditional needs a common one.
    const auto loadMore = favouritesList ? models::RoomListEvent{event::LoadMoreRoomsFavorites{}}
                                         : models::RoomListEvent{event::LoadMoreRoomsHistory{}};
    auto *pane = new MeetingListPane(
        notice, CompactMeetingCard::kHeight, std::move(build), std::move(update),
        [this, loadMore] { m_lists->add(loadMore); }, RoomListBloc::pageWindow);
    pane->setObjectName(favouritesList ? u"compactPane:favourites"_s : u"compactPane:history"_s);
    pane->setTrailingSpace(kTrailingSpace);
    const auto refresh = favouritesList ? models::RoomListEvent{event::RefreshRoomsFavorites{}}
                                        : models::RoomListEvent{event::RefreshRoomsHistory{}};
    pane->allowPullToRefresh([this, refresh] { m_lists->add(refresh); });
    return pane;
}

} // namespace kelvara::meetings
