/*
 * Builds one meeting screen from two nested stacks: the outer one swaps the meeting for a pushed
 * page, the inner one swaps the regular view for On-The-Go. State and language changes reach
 * render(), which has the menus rebuilt when the layout changes and the single stage moved between
 * the two modes. The toolbar, the stage and the leave button hold lambdas that call back into the
 * page. The poll card and the reactions layer lie outside the layouts and are placed by hand, so
 * changes of mode, page or size end in placePollCard().
 */
#include "features/meeting_screen/ui/handset/handset_meeting_page.h"

#include "base/state/detach.h"
#include "core/texts/localization_scope.h"
#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/handset_texts.h"
#include "features/meeting_screen/domain/meeting_screen_texts.h"
#include "features/meeting_screen/ui/handset/audio_output.h"
#include "features/meeting_screen/ui/handset/compact_leave_button.h"
#include "features/meeting_screen/ui/handset/compact_room_app_bar.h"
#include "features/meeting_screen/ui/handset/compact_webinar_app_bar.h"
#include "features/meeting_screen/ui/handset/handset_meeting_view.h"
#include "features/meeting_screen/ui/handset/meeting_share_dialog.h"
#include "features/meeting_screen/ui/handset/meeting_stage.h"
#include "features/meeting_screen/ui/handset/on_the_go.h"
#include "features/meeting_screen/ui/handset/pull_up_menu_scaffold.h"
#include "features/meeting_screen/ui/panels/notifications_panel.h"
#include "features/meeting_screen/ui/panels/support_chat_panel.h"
#include "features/meeting_session/domain/room_title.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/ui/copy_room_link.h"
#include "features/meeting_session/ui/in_meeting_notice_stack.h"
#include "features/meeting_session/ui/screen_share_dialog.h"
#include "features/participants/ui/moderation/participant_moderation_ui.h"
#include "platform/media/participant.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace event = models::meeting_room_event;

ui::KitLabel *titleLabel(QWidget *parent)
{
    auto *label = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium18; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, parent);
    label->setMaxLines(1);
    return label;
}

// The widget must have no layout yet, since Qt does not replace an existing one. showMode() casts
// the On-The-Go view's layout back to QVBoxLayout, which holds because that layout is made here.
QVBoxLayout *bareColumn(QWidget *widget)
{
    auto *column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

} // namespace

// Members are built in the order the class declares them, so m_services and m_regular exist before
// the widgets that take them. The scaffold stays null in the list and is made in the body, because
// its rows need the layout read from the state and the finished leave button.
HandsetMeetingPage::HandsetMeetingPage(QString title, MeetingRoomPage::Services services,
                                       Extras extras, QWidget *parent)
    : QWidget(parent)
    , m_title(std::move(title))
    , m_services(std::move(services))
    , m_extras(std::move(extras))
    , m_pages(new QStackedLayout(this))
    , m_meetingView(new QWidget)
    , m_modes(new QStackedLayout(m_meetingView))
    , m_regular(new QWidget)
    , m_onTheGoView(new QWidget)
    , m_appBar(new CompactRoomAppBar(*m_services.meeting, *m_services.hardware,
                                     *m_services.settings, m_services.changeRoomLayout, m_title,
                                     m_regular))
    , m_webinarBar(new CompactWebinarAppBar(*m_services.meeting, m_regular))
    , m_stage(new MeetingStage({.meeting = m_services.meeting,
                                .hardware = m_services.hardware,
                                .settings = m_services.settings,
                                .moderation = m_services.moderation,
                                .openCard = [this](const auto &track) { openCard(track); },
                                .share = [this] { share(); }}))
    , m_meetingArea(new HandsetMeetingView(
          *m_services.meeting, m_extras.makeRecentChat ? m_extras.makeRecentChat() : nullptr,
          m_extras.makeWriteToChat ? m_extras.makeWriteToChat() : nullptr))
    , m_leave(new CompactLeaveButton(
          {.leaveMeeting =
               [this](const QString &roomId) {
                   if (m_services.leaveMeeting)
                       m_services.leaveMeeting(roomId);
               },
           .endMeetingForAll = [this](const QString &roomId) { endMeetingForAll(roomId); }}))
    , m_scaffold(nullptr)
    , m_onTheGoTitle(titleLabel(m_onTheGoView))
    , m_onTheGoControls(new OnTheGoControls(
          {.meeting = m_services.meeting,
           .hardware = m_services.hardware,
           .leaveMeeting =
               [this](const QString &roomId) {
                   if (m_services.leaveMeeting)
                       m_services.leaveMeeting(roomId);
               },
           .chooseAudio = [this] { openAudioOutputSheet(this, *m_services.hardware); }},
          m_onTheGoView))
    , m_reactions(new QWidget(this))
{
    setObjectName(u"handsetMeetingPage"_s);
    m_onTheGoTitle->setObjectName(u"onTheGoTitle"_s);
    m_reactions->setObjectName(u"handsetReactionsLayer"_s);
    // The layer covers the whole page, so without this it would take the clicks meant for the
    // meeting under it.
    m_reactions->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Set directly and not through showLayout(), which needs a scaffold to fill. With the value
    // already current, render() rebuilds the rows only once the layout differs.
    m_layout = compactLayoutOf(m_services.meeting->state());
    const CompactToolbarServices toolbar = toolbarServices();
    m_meetingArea->holdStage(m_stage);
    m_scaffold = new PullUpMenuScaffold(m_meetingArea, new CompactControlRow(m_layout, toolbar),
                                        new CompactMenuEntries(m_layout, toolbar),
                                        largestSheetSizeOf(m_layout), m_regular);
    auto *regular = bareColumn(m_regular);
    regular->addWidget(m_appBar);
    regular->addWidget(m_webinarBar);
    regular->addWidget(m_scaffold, 1);

    auto *onTheGo = bareColumn(m_onTheGoView);
    onTheGo->setContentsMargins(16, 12, 16, 0);
    onTheGo->addWidget(m_onTheGoTitle);
    onTheGo->addStretch(1); // the stage takes this place while the mode is on
    onTheGo->addWidget(m_onTheGoControls);

    // A QStackedLayout shows the first widget added to it, so the regular view comes up first, in
    // step with m_onTheGo starting as false.
    m_modes->addWidget(m_regular);
    m_modes->addWidget(m_onTheGoView);
    m_pages->addWidget(m_meetingView);

    if (m_services.moderation) {
        new MeetingModeration(*m_services.meeting, *m_services.moderation, this);
        m_services.moderation->effects(this, [this](const models::ModeratorEffect &effect) {
            std::optional<Failure> failure;
            if (const auto *closing =
                    std::get_if<models::moderator_effect::CloseRoomFailed>(&effect))
                failure = closing->failure;
            else if (const auto *failed =
                         std::get_if<models::moderator_effect::RequestFailed>(&effect))
                failure = failed->failure;
            if (!failure)
                return;
            InMeetingNotice notice;
            notice.kind = core::NotificationKind::critical;
            notice.title = failureMessage(*failure, languageOf(this));
            InMeetingNoticeStack::of(this).show(notice);
        });
    }
    m_services.meeting->watch(
        this,
        [](const models::RoomNewState &state) {
            return std::tuple{state.rooms, state.view.onTheGoEnabled, state.view.isControlsVisible};
        },
        [this](const auto &) { render(); });
    // The menu's labels are made with its rows: a new language makes them anew.
    onLanguageChange(this, [this] {
        showLayout(m_layout);
        render();
    });
}

HandsetMeetingPage::~HandsetMeetingPage()
{
    // The rows hand the hang-up button back as they go; it goes last.
    delete m_scaffold;
    delete m_leave;
}

// May run before the scaffold exists, as it does in the constructor: the lambdas look up
// m_scaffold only when they are called. The same m_leave goes into each result, so successive rows
// share one hang-up button.
CompactToolbarServices HandsetMeetingPage::toolbarServices()
{
    return {.meeting = m_services.meeting,
            .hardware = m_services.hardware,
            .settings = m_services.settings,
            .push = [this](HandsetPage page) { push(page); },
            .share =
                [this] {
                    m_scaffold->animateMenuSheet(PullUpMenuScaffold::kSmallestSize);
                    openMeetingShareDialog(this, m_services.mainUrl,
                                           mainRoomIdOf(m_services.meeting->state()));
                },
            .toggleScreenShare = [this] { toggleScreenShare(); },
            .leave = [this] { leave(); },
            .compactLeave = m_leave,
            .badgeChatButton = m_extras.badgeChatButton,
            .session = m_extras.session,
            .permissions = m_extras.permissions,
            .watchMicrophoneLevels = m_extras.watchMicrophoneLevels};
}

void HandsetMeetingPage::setShareScreen(std::function<void()> open)
{
    m_shareScreen = std::move(open);
}

void HandsetMeetingPage::addAppBarControl(QWidget *control)
{
    m_appBar->addControl(control);
}

void HandsetMeetingPage::render()
{
    const models::RoomNewState &state = m_services.meeting->state();
    const CompactLayout layout = compactLayoutOf(state);
    if (layout != m_layout)
        showLayout(layout);
    showMode(state.view.onTheGoEnabled);
    // Read after showLayout() has updated m_layout. Every layout other than meeting counts as a
    // webinar here, so with the controls visible exactly one bar shows, and with them hidden
    // neither does.
    const bool webinar = m_layout != CompactLayout::meeting;
    m_appBar->setVisible(state.view.isControlsVisible && !webinar);
    m_webinarBar->setVisible(state.view.isControlsVisible && webinar);
    m_onTheGoTitle->setText(roomDisplayTitle(state, languageOf(this)));
}

// Makes new rows even when the layout is the current one: the language handler relies on that to
// get its labels made again. The comparison is left to render(), so a state change with the same
// layout keeps the existing rows.
void HandsetMeetingPage::showLayout(CompactLayout layout)
{
    m_layout = layout;
    const CompactToolbarServices toolbar = toolbarServices();
    m_scaffold->setContent(new CompactControlRow(layout, toolbar),
                           new CompactMenuEntries(layout, toolbar), largestSheetSizeOf(layout));
}

// The one stage moves to the mode shown; incoming reactions are left out of On-The-Go.
void HandsetMeetingPage::showMode(bool onTheGo)
{
    // More than a shortcut: on a second run with the mode on, item 1 of the column would be the
    // stage's own and not the spacer, and it would be taken out and deleted.
    if (onTheGo == m_onTheGo)
        return;
    m_onTheGo = onTheGo;
    if (onTheGo) {
        auto *column = static_cast<QVBoxLayout *>(m_onTheGoView->layout());
        // The column holds title, stretch and controls as items 0, 1 and 2, so the stage replaces
        // item 1. takeAt() leaves the item to the caller, hence the delete; insertWidget() then
        // makes the stage a child of the On-The-Go view.
        QLayoutItem *spacer = column->takeAt(1);
        delete spacer;
        column->insertWidget(1, m_stage, 1);
    } else {
        auto *column = static_cast<QVBoxLayout *>(m_onTheGoView->layout());
        // removeWidget() takes the stage out of the column but leaves it a child of this view;
        // holdStage() below gives it its new parent. The stretch goes back to place 1, where the
        // next switch expects it.
        column->removeWidget(m_stage);
        column->insertStretch(1, 1);
        m_meetingArea->holdStage(m_stage);
    }
    m_modes->setCurrentWidget(onTheGo ? m_onTheGoView : m_regular);
    m_reactions->setVisible(!onTheGo);
    placePollCard();
}

// At most one page is pushed: a new one replaces the old instead of stacking on it, so back()
// leads straight to the meeting.
void HandsetMeetingPage::push(HandsetPage page)
{
    if (m_pushed)
        back();
    m_pushed = makePage(page);
    m_pages->addWidget(m_pushed);
    m_pages->setCurrentWidget(m_pushed);
    // The page just added is a later child of this widget and would otherwise cover the reactions.
    m_reactions->raise();
    placePollCard();
}

void HandsetMeetingPage::back()
{
    if (!m_pushed)
        return;
    m_pages->setCurrentWidget(m_meetingView);
    m_pages->removeWidget(m_pushed);
    // back() can be called by a button inside this very page, so the page has to outlive the
    // click; it is deleted once control returns to the event loop.
    m_pushed->deleteLater();
    m_pushed = nullptr;
    placePollCard();
}

// The factories get a callback to back() for their own back button. Where a factory or the alerts
// holder is absent, the case breaks out to an empty page without a title, which still has the
// header's back button, so the user can return to the meeting.
QWidget *HandsetMeetingPage::makePage(HandsetPage page)
{
    const auto backOut = [this] { back(); };
    switch (page) {
    case HandsetPage::participants:
        if (m_extras.makeParticipantsPage)
            return m_extras.makeParticipantsPage(backOut);
        break;
    case HandsetPage::chat:
        if (m_services.makeChatPanel)
            return m_services.makeChatPanel(backOut);
        break;
    case HandsetPage::support:
        return new SupportChatPanel(backOut);
    case HandsetPage::settings:
        if (m_extras.makeSettingsPage)
            return m_extras.makeSettingsPage(backOut);
        break;
    case HandsetPage::alerts:
        if (m_extras.alerts)
            return withHeader(
                u"notificationsPage"_s, textsOf<MeetingScreenTexts>(this).notifications,
                new AlertsList(*m_extras.alerts, *m_services.settings),
                makeNotificationsSwitch(*m_services.settings, m_services.toggleNotifications));
        break;
    }
    return withHeader(u"handsetEmptyPage"_s, {}, new QWidget);
}

// A pushed page of its own: back, the title and an action over the body.
QWidget *HandsetMeetingPage::withHeader(const QString &name, QString title, QWidget *body,
                                        QWidget *action)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    auto *backButton = new ui::SvgIconButton(u"assets/new_icons/size24/ic_chevron_left.svg"_s, 24,
                                             std::nullopt, page);
    backButton->setObjectName(u"handsetBack"_s);
    backButton->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    backButton->setOnTap([this] { back(); });
    auto *heading = titleLabel(page);
    heading->setText(std::move(title));
    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 12, 16, 12);
    header->setSpacing(12);
    header->addWidget(backButton);
    header->addWidget(heading, 1);
    if (action)
        header->addWidget(action);
    auto *column = bareColumn(page);
    column->addLayout(header);
    column->addWidget(body, 1);
    return page;
}

// The state decides the direction: a local participant who already shares has the share stopped,
// in the sub-room if one is set and else in the main room. Otherwise the menu folds and the
// callback from setShareScreen() runs; with none set, only the menu folds.
void HandsetMeetingPage::toggleScreenShare()
{
    const models::RoomNewState &state = m_services.meeting->state();
    const auto local = currentLocalParticipant(state);
    if (local && isScreenShareOn(*local)) {
        const auto &room = state.rooms.subRoom ? state.rooms.subRoom : state.rooms.room;
        detach(stopScreenShare(room.shared(), this), u"Handset menu: screen share"_s);
        return;
    }
    m_scaffold->animateMenuSheet(PullUpMenuScaffold::kSmallestSize);
    if (m_shareScreen)
        m_shareScreen();
}

// "Link to room" over the meeting where the page has it; otherwise the participant link goes
// to the clipboard, with a notice.
void HandsetMeetingPage::share()
{
    if (m_extras.openLinkToRoom) {
        m_extras.openLinkToRoom(this);
        return;
    }
    copyRoomLink(this, m_services.mainUrl, mainRoomIdOf(m_services.meeting->state()));
}

void HandsetMeetingPage::leave()
{
    if (m_services.leaveMeeting)
        m_services.leaveMeeting(mainRoomIdOf(m_services.meeting->state()));
}

// Dismissing comes first, so a failure notice for this request is raised after the clearing. A
// failed close comes back as CloseRoomFailed to the effects handler set up in the constructor.
void HandsetMeetingPage::endMeetingForAll(const QString &roomId)
{
    if (m_services.dismissNotices)
        m_services.dismissNotices();
    if (m_services.moderation)
        m_services.moderation->add(models::moderator_event::CloseRoom{roomId});
}

void HandsetMeetingPage::openCard(const models::ParticipantTrack &track)
{
    const models::RoomNewState &state = m_services.meeting->state();
    const auto &participant = track.participant.get();
    // The card opens only for a moderator and only on somebody else's track; a track without a
    // participant is ignored.
    if (!participant || !isModerator(localParticipantMetaOf(state)) ||
        participant == currentLocalParticipant(state))
        return;
    ParticipantModerationUi{m_services.meeting, m_services.moderation}.cardOpener(this)(
        {track.participant, track.participantMeta});
}

void HandsetMeetingPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The reactions layer is in no layout, so it has to be given the page's size here.
    m_reactions->setGeometry(rect());
    m_reactions->raise();
    placePollCard();
}

// The page keeps a plain pointer, so the card has to live as long as the page. Set its maximum
// size beforehand, since placePollCard() takes the size from that and not from the size hint.
// setParent() hides a widget; placePollCard() shows it again if the meeting itself is in view.
void HandsetMeetingPage::setPollCard(QWidget *card)
{
    m_pollCard = card;
    card->setParent(this);
    // The stage moves with the app bar and the mode: the card follows it. The menu sheet,
    // pulled out, covers it.
    m_stage->installEventFilter(this);
    connect(m_scaffold, &PullUpMenuScaffold::expandedChanged, this, [this] { placePollCard(); });
    placePollCard();
}

bool HandsetMeetingPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_stage && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placePollCard();
    return QWidget::eventFilter(watched, event);
}

void HandsetMeetingPage::placePollCard()
{
    if (!m_pollCard)
        return;
    constexpr int kInset = 8;
    // The card is a child of the page and not of the meeting view, so it does not disappear along
    // with the meeting: each of the three conditions has to be checked here.
    const bool shown = !m_onTheGo && !m_pushed && !m_scaffold->expanded();
    m_pollCard->setVisible(shown);
    if (!shown)
        return;
    const QRect stage(m_stage->mapTo(this, QPoint()), m_stage->size());
    const QSize room = stage.size() - QSize(2 * kInset, 2 * kInset);
    const QSize size = m_pollCard->maximumSize().boundedTo(room.expandedTo(QSize()));
    // QRect::bottom() is the last row inside the rect, hence the + 1. Take a stage at (0, 56) of
    // 400 x 500 and a card of at most 300 x 200: the room is 384 x 484, the card keeps 300 x 200,
    // and its top is 555 + 1 - 8 - 200 = 348, which leaves 8 free rows under it.
    m_pollCard->setGeometry(stage.left() + kInset, stage.bottom() + 1 - kInset - size.height(),
                            size.width(), size.height());
    m_pollCard->raise();
    // Raising the card puts it over the reactions too, so they are raised again after it.
    m_reactions->raise();
}

} // namespace kelvara::room
