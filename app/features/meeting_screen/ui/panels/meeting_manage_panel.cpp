/*
 * Builds the host's controls for the meeting and keeps them in step with the meeting holder's
 * state. A tap sends an event to the holder, and the switches get their values back from the state
 * through render. addSwitch only stores what a switch should do; render attaches that action or
 * takes it away, depending on whether the room can be edited now. Texts come separately, from
 * applyTexts, so the labels are built empty. Feature flags, where given, trigger the same render.
 */
#include "features/meeting_screen/ui/panels/meeting_manage_panel.h"

#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/meeting_screen_texts.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/participants/ui/breakout/session_rooms_entry.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/controls/slim_scroll_bar.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace event = models::meeting_room_event;

ui::KitLabel *sectionTitle(QWidget *parent)
{
    return new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; }, parent);
}

// A widget rather than layout spacing, so that it can be hidden with its section. The list's
// spacing of 8 adds to both sides: a gap of 32 puts 48 px between its neighbours.
QWidget *gap(int height, QWidget *parent)
{
    auto *space = new QWidget(parent);
    space->setFixedHeight(height);
    return space;
}

// The loading mark follows the switch's own request, so one running change does not mark the other
// switches.
void showSwitch(ui::AppSwitch *toggle, bool value, const RequestStatus &status)
{
    toggle->setValue(value);
    toggle->setLoading(isLoading(status));
}

} // namespace

// Members are initialised in the order the class declares them, not the order written here. m_list
// must be declared before the titles, switches and gaps, which are created as its children; it has
// no parent itself until the scroll area takes it over.
MeetingManagePanel::MeetingManagePanel(MeetingRoomHolder &meeting, Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_meeting(meeting)
    , m_inputs(std::move(inputs))
    , m_title(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium20; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this))
    , m_muteAll(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                       ui::PriorityButtonStyle::secondary, this))
    , m_list(new QWidget)
    , m_allowTitle(sectionTitle(m_list))
    , m_shareAudio(addSwitch(u"manage:shareAudio"_s,
                             [this](bool on) { m_meeting.add(event::SetUsersCanShareAudio{on}); }))
    , m_shareVideo(addSwitch(u"manage:shareVideo"_s,
                             [this](bool on) { m_meeting.add(event::SetUsersCanShareVideo{on}); }))
    , m_shareScreen(
          addSwitch(u"manage:shareScreen"_s,
                    [this](bool on) { m_meeting.add(event::SetUsersCanShareScreen{on}); }))
    , m_generalGap(gap(32, m_list))
    , m_generalTitle(sectionTitle(m_list))
    , m_sessionRooms(new SessionRoomsEntry(
          [this] {
              // The callback is optional; without it a tap on the entry does nothing.
              if (m_inputs.openSessionRooms)
                  m_inputs.openSessionRooms();
          },
          m_list))
    , m_waitingRoom(addSwitch(u"manage:waitingRoom"_s,
                              [this](bool on) { m_meeting.add(event::SetWaitingRoom{on}); }))
    , m_authorisedOnly(addSwitch(
          u"manage:privacy:zqAuth"_s,
          [this](bool on) {
              m_meeting.add(models::RoomPrivacyChangeEvent{on, models::RoomPrivacy::zqAuth, true});
          }))
    , m_polls(new QWidget(m_list))
{
    setObjectName(u"meetingManagePanel"_s);
    m_muteAll->setObjectName(u"disableAllMicrophones"_s);
    m_muteAll->setButtonWidth(-1);
    m_muteAll->setOnTap([this] { m_meeting.add(event::MuteAll{}); });
    m_polls->setObjectName(u"pollsSection"_s);
    (new QVBoxLayout(m_polls))->setContentsMargins(0, 0, 0, 0);

    auto *close = new ui::SvgIconButton(u"assets/new_icons/size24/ic_xmark.svg"_s, 24, {}, this);
    close->setObjectName(u"closeMeetingManage"_s);
    close->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    // The panel does not hide itself: it asks the holder for no open drawer and leaves the closing
    // to whatever follows that state.
    close->setOnTap([this] { m_meeting.add(event::OpenDrawer{std::nullopt, 0}); });
    auto *header = new QHBoxLayout;
    header->addWidget(m_title, 1);
    header->addWidget(close);

    auto *items = new QVBoxLayout(m_list);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(8);
    items->addWidget(m_allowTitle);
    for (const OptionSwitch *option : {&m_shareAudio, &m_shareVideo, &m_shareScreen})
        items->addWidget(option->row);
    items->addWidget(m_generalGap);
    items->addWidget(m_generalTitle);
    items->addWidget(m_sessionRooms);
    items->addWidget(m_waitingRoom.row);
    items->addWidget(m_authorisedOnly.row);
    items->addWidget(gap(24, m_list));
    items->addWidget(m_polls);
    items->addStretch();
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(u"meetingManageList"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBar(new ui::SlimScrollBar(scroll));
    scroll->setWidget(m_list);
    // After setWidget, which fills the list's background.
    scroll->viewport()->setAutoFillBackground(false);
    m_list->setAutoFillBackground(false);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addLayout(header);
    column->addWidget(m_muteAll);
    column->addWidget(scroll, 1);

    onLanguageChange(this, [this] { applyTexts(); });
    // The tuple picks out the parts of the state that render draws from. If render comes to read
    // another part, add it here too, or changes to it will not be followed.
    m_meeting.watch(
        this,
        [](const models::RoomNewState &state) {
            return std::tuple{state.rooms, state.requests};
        },
        [this](const auto &) { render(); });
    if (m_inputs.featureFlags)
        m_inputs.featureFlags->watch(this, [this](const models::FeatureFlagMap &) { render(); });
}

// The change callback is returned with the widgets and not connected here, so a new switch sends
// nothing until render attaches it. The row holds both label and switch, so hiding it hides the
// whole option.
MeetingManagePanel::OptionSwitch MeetingManagePanel::addSwitch(const QString &name,
                                                               std::function<void(bool)> change)
{
    auto *row = new QWidget(m_list);
    auto *label = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, row);
    auto *toggle = new ui::AppSwitch(false, row);
    toggle->setObjectName(name);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    line->addWidget(label, 1);
    line->addWidget(toggle);
    return {row, label, toggle, std::move(change)};
}

// Adds below what is already there and replaces nothing. The container keeps its own visibility,
// which render sets, so a section added for a user without a marketplace sign-in stays hidden.
void MeetingManagePanel::setPollsSection(QWidget *section)
{
    m_polls->layout()->addWidget(section);
}

// Without a flags holder every option counts as enabled.
bool MeetingManagePanel::flag(const QString &key) const
{
    return !m_inputs.featureFlags ||
           models::featureFlagEnabled(m_inputs.featureFlags->state(), key);
}

// A switch added to the panel needs its label set here as well, since addSwitch leaves it empty.
void MeetingManagePanel::applyTexts()
{
    const MeetingScreenTexts &texts = textsOf<MeetingScreenTexts>(this);
    m_title->setText(texts.meetingManage);
    m_muteAll->setLabel(texts.muteAll);
    m_allowTitle->setText(texts.allowParticipants);
    m_generalTitle->setText(texts.general);
    m_shareAudio.label->setText(texts.allowMicrophone);
    m_shareVideo.label->setText(texts.allowCamera);
    m_shareScreen.label->setText(texts.allowScreenShare);
    m_waitingRoom.label->setText(texts.waitingRoom);
    m_authorisedOnly.label->setText(texts.authorisedOnly);
}

void MeetingManagePanel::render()
{
    const models::RoomNewState &state = m_meeting.state();
    const models::RoomMeta &current = currentRoomMeta(state);
    // The main room decides the type, so the layout stays the same inside a session room. In a
    // room that is not a webinar, only the waiting room row can show, by its flag, and the
    // authorised-only row and polls, by the marketplace sign-in.
    const bool webinar = mainRoomMetaOrDefault(state).roomType == models::RoomType::webinar;

    m_allowTitle->setVisible(webinar);
    m_shareAudio.row->setVisible(webinar);
    m_shareVideo.row->setVisible(webinar);
    m_shareScreen.row->setVisible(webinar && flag(u"sharing"_s));
    m_generalGap->setVisible(webinar);
    m_generalTitle->setVisible(webinar);
    m_sessionRooms->setVisible(webinar && flag(u"sessionRooms"_s));
    m_waitingRoom.row->setVisible(flag(u"waitingRoom"_s));
    m_authorisedOnly.row->setVisible(m_inputs.marketplaceSignIn);
    m_polls->setVisible(m_inputs.marketplaceSignIn);

    // The share permissions are those of the room the user is in now, so in a session room they
    // can differ from the main room's.
    showSwitch(m_shareAudio.toggle, current.usersCanShareAudio, state.requests.audioShare);
    showSwitch(m_shareVideo.toggle, current.usersCanShareVideo, state.requests.videoShare);
    showSwitch(m_shareScreen.toggle, current.usersCanShareScreen, state.requests.screenShare);
    // Read from the main room, unlike the other switches, so it shows the same value from inside a
    // session room.
    showSwitch(m_waitingRoom.toggle, mainRoomMetaOrDefault(state).hasWaitingRoom,
               state.requests.waitingRoom);
    // On for this one privacy value; any other privacy shows as off.
    showSwitch(m_authorisedOnly.toggle, current.roomPrivacy == models::RoomPrivacy::zqAuth,
               state.requests.onlyAuthUsersRoom);

    // In a session room, or while a move between rooms is running, the switches still show their
    // values but get an empty handler, so using one sends no event. The handlers come back with
    // the first render after both conditions have ended, which is why this is set on each render
    // rather than once.
    const bool editable = !state.rooms.subRoom && !isLoading(state.requests.moveBetweenRooms);
    for (const OptionSwitch *option :
         {&m_shareAudio, &m_shareVideo, &m_shareScreen, &m_waitingRoom, &m_authorisedOnly})
        option->toggle->setOnChanged(editable ? option->change : std::function<void(bool)>());
}

} // namespace kelvara::room
