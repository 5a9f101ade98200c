/*
 * Builds the participants drawer and keeps it in step with the meeting and moderation holders.
 * Watched state changes lead to render(), which picks one of three pages (the list, the
 * invitations or the sub-room's list), builds the context the rows share and finishes with
 * applyHeader(). User actions go the other way, as events added to a holder: the search text, for
 * example, is sent to the meeting and reaches the rows when the state brings it back. Search mode
 * and the chosen tab are kept in the panel itself, so changing them calls render() directly.
 */
#include "features/participants/ui/panel/participants_panel.h"

#include "base/state/detach.h"
#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/room_title.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/domain/roster/participant_lists.h"
#include "features/meeting_session/ui/screen_share_dialog.h"
#include "features/participants/domain/participants_texts.h"
#include "features/participants/ui/panel/invitation_links_tab.h"
#include "features/participants/ui/panel/participants_tab_body.h"
#include "features/participants/ui/panel/sub_room_participants_list.h"
#include "ui_kit/controls/buttons/text_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/tab_bars.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace event = models::meeting_room_event;
namespace moderation = models::moderator_event;

// Made without a parent; the layout or text field it is added to adopts it.
ui::SvgIconButton *iconButton(const QString &asset, int size, const QString &name)
{
    auto *button = new ui::SvgIconButton(asset, size);
    button->setObjectName(name);
    button->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    return button;
}

bool inSubRoom(const models::RoomNewState &state)
{
    return bool(state.rooms.subRoom);
}

} // namespace

// The meeting holder is used unchecked throughout and must be set. The moderation, hardware and
// settings holders may be null: without moderation the ban list is empty and moderation events are
// dropped, and the other two have fallbacks in act(). The services parameter has been moved from
// by the time the body runs, so the code there reads m_services.
ParticipantsPanel::ParticipantsPanel(Services services, QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_title(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium20; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }))
    , m_searchButton(iconButton(u"assets/new_icons/size24/ic_magnifyingglass.svg"_s, 24,
                                u"participantsSearchButton"_s))
    , m_close(
          iconButton(u"assets/new_icons/size24/ic_xmark_large.svg"_s, 24, u"participantsClose"_s))
    , m_leaveSearch(localizeText(new ui::AppTextButton, &ui::AppTextButton::setLabel,
                                 &ParticipantsTexts::closeSearch))
    , m_search(new ui::AppTextField({.contentPadding = 16}))
    , m_clearSearch(iconButton(u"assets/new_icons/size20/ic_xmark.svg"_s, 20, u"clearSearch"_s))
    , m_tabsBox(new QWidget)
    , m_tabs(new ui::UnderlineTabBar(
          {}, 0, [this](int index) { selectTab(index); }, m_tabsBox))
    , m_pages(new QStackedWidget)
    , m_topGap(new QWidget)
{
    setObjectName(u"participantsPanel"_s);
    setFixedWidth(kWidth);
    m_title->setObjectName(u"participantsTitle"_s);
    m_title->setMaxLines(2);
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_leaveSearch->setObjectName(u"leaveSearch"_s);
    m_tabs->setObjectName(u"participantTabs"_s);
    onLanguageChange(m_tabs, [this] {
        const ParticipantsTexts &texts = textsOf<ParticipantsTexts>(this);
        m_tabs->setLabels({texts.activeTab, texts.invitations});
    });

    const auto moderate = [this](models::ModeratorEvent e) { this->moderate(std::move(e)); };
    // One set of callbacks serves both the main list and the sub-room list, so a press is handled
    // alike in either.
    const ParticipantRowServices rows{
        .act = [this](RowAction action,
                      const models::ParticipantWithMeta &entry) { act(action, entry); },
        .makeRowMenu = m_services.makeRowMenu,
        .openParticipantCard = m_services.openParticipantCard};
    // The body knows neither holder: its requests come back through these callbacks, and the panel
    // turns them into events. Waiting requests go to the meeting, bans to moderation.
    m_body = new ParticipantsTabBody(
        {.rows = rows,
         .acceptWaiting =
             [this](const QString &identity) {
                 m_services.meeting->add(event::AcceptJoinRequest{identity});
             },
         .rejectWaiting =
             [this](const QString &identity) {
                 m_services.meeting->add(event::RejectJoinRequest{identity});
             },
         .acceptAllWaiting = [this] { m_services.meeting->add(event::AcceptAllJoinRequests{}); },
         .unban =
             [this, moderate](const QString &userId) {
                 // The ban list is the main room's, also from inside a sub-room.
                 moderate(
                     moderation::Banned{mainRoomIdOf(m_services.meeting->state()), userId, false});
             },
         .retryBanList =
             [this, moderate] {
                 // The room id is read when the callback runs, not when it is made, so it belongs
                 // to the state in force then.
                 moderate(moderation::GetBanList{mainRoomIdOf(m_services.meeting->state())});
             },
         .dialogHost = this},
        m_pages);
    m_invitations = new InvitationLinksTab(m_services.mainUrl, m_services.makeUniqueLinks,
                                           m_services.makeSharePanel, m_pages);
    m_invitations->setObjectName(u"invitationLinks"_s);
    m_subRoom = new SubRoomParticipantsList(rows, m_pages);
    m_pages->addWidget(m_body);
    m_pages->addWidget(m_invitations);
    m_pages->addWidget(m_subRoom);

    // Header: the title, then either the search and close buttons or "Close" of search mode.
    auto *header = new QHBoxLayout;
    header->setContentsMargins(24, 24, 24, 0);
    header->setSpacing(12);
    header->addWidget(m_title, 1);
    header->addWidget(m_searchButton);
    header->addWidget(m_close);
    header->addWidget(m_leaveSearch);
    m_searchButton->setOnTap([this] { setSearchMode(true); });
    // The panel doesn't hide itself: it asks the meeting for no drawer and for tab index 0.
    m_close->setOnTap([this] { m_services.meeting->add(event::OpenDrawer{std::nullopt, 0}); });
    m_leaveSearch->setOnTap([this] { setSearchMode(false); });

    m_search->setHint(textsOf<ParticipantsTexts>(this).participantSearchHint);
    searchField()->setObjectName(u"participantSearch"_s);
    m_search->addTrailing(m_clearSearch);
    // Clearing the field emits textChanged, so the handler below hides this button and sends the
    // empty search to the meeting.
    m_clearSearch->setOnTap([this] { searchField()->clear(); });
    m_clearSearch->hide();
    searchField()->installEventFilter(this);
    // The text isn't applied to the lists here. It goes to the meeting and comes back as
    // participantSearchText, which render() uses both for the highlighting and for filtering the
    // banned users.
    connect(searchField(), &QLineEdit::textChanged, this, [this](const QString &text) {
        m_clearSearch->setVisible(!text.isEmpty());
        m_services.meeting->add(event::SearchParticipants{text});
    });
    auto *searchBox = new QWidget;
    // render() finds the box by this name, so the two strings must stay equal.
    searchBox->setObjectName(u"participantSearchBox"_s);
    auto *searchColumn = new QVBoxLayout(searchBox);
    searchColumn->setContentsMargins(24, 16, 24, 24);
    searchColumn->addWidget(m_search);
    searchBox->hide();

    auto *tabsColumn = new QVBoxLayout(m_tabsBox);
    tabsColumn->setContentsMargins(24, 24, 24, 16);
    tabsColumn->addWidget(m_tabs);
    // Stands in for the tab bar's margins when there are no tabs, so that the list doesn't touch
    // the header.
    m_topGap->setFixedHeight(24);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(header);
    column->addWidget(searchBox);
    column->addWidget(m_tabsBox);
    column->addWidget(m_topGap);
    column->addWidget(m_pages, 1);
    // The title and the hint are set as plain strings and don't follow the language by themselves,
    // so both are renewed here.
    onLanguageChange(this, [this] {
        m_search->setHint(textsOf<ParticipantsTexts>(this).participantSearchHint);
        render(m_services.meeting->state());
    });
    // Everything but the video tiles, which speakers re-sort several times a second.
    m_services.meeting->watch(
        this,
        [](const models::RoomNewState &state) {
            // The tuple decides when the panel is redrawn: a state field that render() comes to
            // depend on must be in it, or its changes go unnoticed until something else changes.
            // The callback ignores the tuple and reads the whole state.
            return std::tuple{state.rooms, state.requests, state.view, state.lists};
        },
        [this](const auto &) { render(m_services.meeting->state()); });
    if (m_services.moderation)
        m_services.moderation->watch(
            this,
            [](const models::ModeratorState &held) {
                // Just the two moderation values shown by the list are watched, as other changes
                // there don't alter the panel.
                return std::tuple{held.bannedUsers, held.banListFailure};
            },
            [this](const auto &) { render(m_services.meeting->state()); });
    // Comes last, because render() needs the pages to exist and the search box to be a child of
    // the panel, which it becomes when added to the column.
    render(m_services.meeting->state());
}

QLineEdit *ParticipantsPanel::searchField() const
{
    // The callers use the result unchecked, so the text field's input has to be a QLineEdit.
    return qobject_cast<QLineEdit *>(m_search->input());
}

QString ParticipantsPanel::title() const
{
    return m_title->text();
}

// Esc in the search leaves it, as "Close" does.
bool ParticipantsPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Outside search mode the key is passed on, so Esc keeps its usual effect there.
    if (watched == searchField() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && m_searchMode) {
        setSearchMode(false);
        // Returning true consumes the key, so it goes no further than leaving the search.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ParticipantsPanel::setSearchMode(bool on)
{
    // The text is dropped in both directions: a search starts empty, and leaving one clears the
    // filter in the meeting's state as well, through textChanged.
    searchField()->clear();
    m_searchMode = on;
    render(m_services.meeting->state());
    // Follows render(), which has by then shown the box the field sits in.
    if (on)
        searchField()->setFocus();
}

void ParticipantsPanel::selectTab(int index)
{
    // Choosing the current tab again does nothing. As m_tab is stored before setCurrent(), a
    // callback from the tab bar with the same index would also end here.
    if (index == m_tab)
        return;
    m_tab = index;
    m_tabs->setCurrent(index);
    render(m_services.meeting->state());
}

void ParticipantsPanel::render(const models::RoomNewState &state)
{
    // While another drawer is open the panel keeps what it showed.
    if (state.view.openDrawer != models::OpenDrawer::participants &&
        state.view.openDrawer != models::OpenDrawer::uniqueInvites)
        return;
    // The comparison is with the last index the host gave, not with the tab on show, so the user's
    // own choice survives later states. With the host at 0 and the user on tab 1, further states
    // carrying 0 leave tab 1 open; it moves only when the host's index changes.
    if (state.view.participantTabInitialIndex != m_initialTab) {
        // The host opened the panel for the other drawer: the tab bar slides there.
        m_initialTab = state.view.participantTabInitialIndex;
        // An index outside the two tabs is clamped, so 5 opens tab 1. m_initialTab keeps the raw
        // 5, so the next state with 5 isn't taken for a new request.
        m_tab = std::clamp(m_initialTab, 0, 1);
        m_tabs->setCurrent(m_tab);
    }
    const models::ParticipantMeta &localMeta = localParticipantMetaOf(state);
    const bool moderator = isModerator(localMeta);
    const bool subRoom = inSubRoom(state);
    // Stored in a member because applyHeader() needs it too. A moderator inside a sub-room has no
    // tabs, yet still counts as moderator for the rows below.
    m_moderatorTabs = moderator && !subRoom;
    const models::RoomMeta &roomMeta = currentRoomMeta(state);
    // There may be no local participant; the identity is then empty, and the rows treat nobody as
    // the user.
    const auto local = currentLocalParticipant(state);
    // The lists compare this context with their last one and skip equal ones, so it should carry
    // values that change only when the rows should be redrawn.
    const ParticipantRowContext context{.room = currentRoom(state),
                                        .localIdentity = local ? local->identity : QString(),
                                        .ownerId = roomMeta.ownerId,
                                        .broadcasterId = roomMeta.broadcasterId,
                                        .recorderId = roomMeta.recorderId,
                                        .localIsOwner = isLocalParticipantRoomOwner(state),
                                        .moderatorFlag = moderator,
                                        .broadcastEnabled = roomMeta.broadcastEnabled,
                                        .webinar = roomMeta.roomType == models::RoomType::webinar,
                                        .search =
                                            state.view.participantSearchText.value_or(QString())};

    findChild<QWidget *>(u"participantSearchBox"_s)->setVisible(m_searchMode);
    // At most one of these is visible: a moderator in the main room sees the tabs, others see the
    // gap, and in search mode the search box with its own margins replaces both.
    m_tabsBox->setVisible(m_moderatorTabs && !m_searchMode);
    m_topGap->setVisible(!m_moderatorTabs && !m_searchMode);
    // The sub-room is tested first, so it wins over an invitations tab that was open when the user
    // moved there. m_tab is left alone, and that tab shows again on return to the main room.
    if (subRoom) {
        m_subRoom->show(state.lists.subRoomParticipantsListTile, context);
        m_pages->setCurrentWidget(m_subRoom);
    } else if (m_moderatorTabs && m_tab == 1) {
        m_invitations->show(state);
        m_pages->setCurrentWidget(m_invitations);
    } else {
        // The ban list is the moderation holder's; the panel searches it as the meeting does.
        const auto banned = m_services.moderation
                                ? bannedUsersFound(m_services.moderation->state().bannedUsers,
                                                   state.view.participantSearchText)
                                : QList<models::BannedUserEntity>{};
        // Without a moderation holder the list gets no banned users and no failure, the same as
        // when nobody is banned.
        m_body->show(state, banned, context,
                     m_services.moderation ? m_services.moderation->state().banListFailure
                                           : std::nullopt);
        m_pages->setCurrentWidget(m_body);
    }
    // Runs after the tab and m_moderatorTabs are settled, as both decide which header buttons are
    // visible.
    applyHeader(state);
}

void ParticipantsPanel::applyHeader(const models::RoomNewState &state)
{
    const Language language = languageOf(this);
    // Search mode takes the title before the sub-room does, so searching inside a sub-room shows
    // the search title.
    if (m_searchMode) {
        m_title->setText(textsIn<ParticipantsTexts>(language).searchParticipants);
    } else if (inSubRoom(state)) {
        m_title->setText(roomDisplayTitle(state, language));
    } else {
        // Those still waiting are not in the meeting yet.
        const auto count = std::count_if(state.lists.participantsWithoutSubRooms.cbegin(),
                                         state.lists.participantsWithoutSubRooms.cend(),
                                         [](const models::ParticipantWithMeta &entry) {
                                             return !entry.participantMeta.waiting;
                                         });
        // The closing bracket is added here, so the translated text has to bring the opening one.
        // With five entries of which two are waiting, the number between them is 3.
        m_title->setText(textsIn<ParticipantsTexts>(language).meetingParticipantsSection +
                         QString::number(count) + u')');
    }
    // The title is hidden while a move between rooms is loading; the stretch it holds in the
    // header belongs to it alone, and the buttons remain governed by the flags below.
    m_title->setVisible(!isLoading(state.requests.moveBetweenRooms));
    // m_tab may still be 1 from before when the tabs are gone, for instance in a sub-room, so it
    // counts only while there are tabs. On the invitations tab there is nothing to search, and the
    // button is hidden.
    const bool firstTab = !m_moderatorTabs || m_tab == 0;
    m_searchButton->setVisible(!m_searchMode && firstTab);
    m_close->setVisible(!m_searchMode);
    m_leaveSearch->setVisible(m_searchMode);
}

void ParticipantsPanel::moderate(models::ModeratorEvent e)
{
    // Without a moderation holder the event is dropped silently, so callers needn't check.
    if (m_services.moderation)
        m_services.moderation->add(std::move(e));
}

// Actions on the user's own devices go to the meeting or to the screen share directly, and those
// on another participant go through moderate(). The rows pass the entry with its live metadata, so
// the rights read here are those at the press.
void ParticipantsPanel::act(RowAction action, const models::ParticipantWithMeta &entry)
{
    const models::RoomNewState &state = m_services.meeting->state();
    const auto &who = entry.participant;
    const models::ParticipantMeta &meta = entry.participantMeta;
    switch (action) {
    case RowAction::none:
        return;
    case RowAction::switchOwnMicrophone: {
        // With no hardware holder or no chosen input, a default-constructed MediaDevice is sent
        // instead.
        const auto input =
            m_services.hardware ? m_services.hardware->state().selectedAudioInput : std::nullopt;
        m_services.meeting->add(
            event::SelectAudioInput{input.value_or(platform::media::MediaDevice{})});
        return;
    }
    case RowAction::switchOwnCamera:
        m_services.meeting->add(event::ToggleCamera{
            m_services.settings ? m_services.settings->state().videoOutputQuality
                                : core::VideoOutputQuality::p720});
        return;
    case RowAction::stopOwnScreenShare: {
        // The sub-room's room is taken when there is one, as that is where the user is; otherwise
        // the main room. If neither exists there is nothing to stop. The handle is moved into the
        // detached work, which doesn't depend on this local.
        auto room = state.rooms.subRoom ? state.rooms.subRoom.shared() : state.rooms.room.shared();
        if (room)
            detach(stopScreenShare(std::move(room), this), u"Participants panel: screen share"_s);
        return;
    }
    case RowAction::muteMicrophone:
        return moderate(moderation::MuteMicrophone{who});
    case RowAction::muteCamera:
        return moderate(moderation::MuteCamera{who});
    case RowAction::muteScreenShare:
        return moderate(moderation::MuteScreenShare{who});
    case RowAction::toggleMicrophoneRight:
        // The event carries the right as it stands now along with the moderator flag, not the
        // value wanted after the toggle.
        return moderate(moderation::ToggleMicrophone{who, canShareAudio(meta), isModerator(meta)});
    case RowAction::toggleCameraRight:
        return moderate(moderation::ToggleCamera{who, canShareVideo(meta), isModerator(meta)});
    case RowAction::giveTheFloor:
        // Giving the floor concerns the microphone alone; the last value tells whether the
        // participant may already share audio.
        return moderate(moderation::RequestTurnOnDevice{
            who, platform::media::TrackSource::Microphone, canShareAudio(meta)});
    }
}

void ParticipantsPanel::paintEvent(QPaintEvent *)
{
    // The panel paints its own rounded background.
    ui::fillRoundedRect(*this, 16, ui::appUiColorsOf(this).backgroundRaised);
}

} // namespace kelvara::room
