/*
 * Builds the desktop top bar and fills it from the meeting state. Two layers lie in one grid cell:
 * the clock below, and above it the row with title, added controls, recording label and layout
 * menu. showState is the one path for data: it sets the bar's height, the clock's start, the title
 * block and the recording label from the same state. It runs once in the constructor, then from
 * the meeting watch and on a change of language.
 */
#include "features/meeting_screen/ui/bars/room_appbar_desktop.h"

#include "core/texts/localization_scope.h"
#include "core/texts/localized_texts.h"
#include "features/meeting_screen/ui/bars/meeting_elapsed_text.h"
#include "features/meeting_screen/ui/bars/recording_indicator.h"
#include "features/meeting_session/domain/room_title.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

bool isInvitationPending(const models::RoomNewState &state)
{
    // Both must hold: the main room has its sub-rooms started, and the local participant's own
    // metadata carries the invitation.
    return mainRoomMetaOrDefault(state).isSubRoomsStarted &&
           localParticipantMetaOf(state).invitedToSubRoom;
}

// A webinar's recording is its moderators' to see.
std::optional<qint64> shownRecordingStart(const models::RoomNewState &state)
{
    const models::RoomMeta &meta = currentRoomMeta(state);
    if (meta.roomType == models::RoomType::webinar && !isModerator(localParticipantMetaOf(state)))
        return std::nullopt;
    // Two cases give none here: no recording, even if an old start is still in the metadata, and a
    // recording whose start is not known yet.
    return meta.recording ? meta.recordStartTS : std::nullopt;
}

} // namespace

RoomAppbarTitle::RoomAppbarTitle(QString given, QWidget *parent)
    : QWidget(parent)
    , m_given(std::move(given))
    , m_title(new ui::KitLabel(
          m_given, [](const QWidget *w) { return ui::appTextStylesOf(w).medium20; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this))
    , m_count(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; }, this))
{
    setObjectName(u"RoomAppbarTitle"_s);
    setMaximumWidth(320);
    m_title->setObjectName(u"roomTitle"_s);
    m_title->setMaxLines(1);
    m_count->setObjectName(u"participantCount"_s);
    m_count->setMaxLines(1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 12);
    column->setSpacing(4);
    column->addStretch(1);
    column->addWidget(m_title);
    column->addWidget(m_count);
    column->addStretch(1);
}

void RoomAppbarTitle::showState(const models::RoomNewState &state)
{
    // Hiding does not end the update: the texts below are still set, so the block is current when
    // it appears again.
    setVisible(!isLoading(state.requests.moveBetweenRooms));
    const Language language = languageOf(this);
    // In a sub-room the given name is never used, since it names the meeting and not that room.
    QString title = roomDisplayTitle(state, language);
    // The meeting's name from the invitation stands in until the metadata brings one.
    if (!state.rooms.subRoom && currentRoomMeta(state).title.isEmpty() && !m_given.isEmpty())
        title = m_given;
    m_title->setText(title);
    m_count->setText(LocalizedTexts(language).participantsCountText(roomParticipantCount(state)));
}

RoomAppbarDesktop::RoomAppbarDesktop(MeetingRoomHolder &meeting, core::AppConfigHolder &settings,
                                     LayoutMenu::Actions layoutActions, QString givenTitle,
                                     QWidget *parent)
    : QWidget(parent)
    , m_clock(new MeetingElapsedText(this))
    , m_title(new RoomAppbarTitle(std::move(givenTitle), this))
    , m_controls(new QHBoxLayout)
    , m_recording(new RoomAppbarRecordingIndicator(this))
    , m_layoutMenu(new LayoutMenu(settings, std::move(layoutActions), this))
{
    setObjectName(u"RoomAppbarDesktop"_s);
    setFixedHeight(kHeight);

    // The clock is centred over the whole bar, under the row, and lets the pointer through.
    auto *clockLayer = new QWidget(this);
    clockLayer->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *clockColumn = new QVBoxLayout(clockLayer);
    clockColumn->setContentsMargins(0, 0, 0, 2);
    clockColumn->addWidget(m_clock, 0, Qt::AlignCenter);

    auto *content = new QWidget(this);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(32, 0, 32, 0);
    row->setSpacing(0);
    row->addWidget(m_title);
    m_controls->setSpacing(12);
    m_controls->setContentsMargins(16, 0, 0, 0);
    row->addLayout(m_controls);
    row->addStretch(1);
    row->addWidget(m_recording);
    row->addSpacing(16);
    row->addWidget(m_layoutMenu);

    // Both layers take cell (0, 0), so each spans the bar and the clock stays centred whatever the
    // row holds. The content is created after the clock layer and therefore lies above it;
    // creating them the other way round would put the clock on top.
    auto *stack = new QGridLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(clockLayer, 0, 0);
    stack->addWidget(content, 0, 0);

    // The first state is shown directly, so the bar is filled before any change arrives.
    showState(meeting.state());
    // The title counts the participants, so their lists count too; the tiles do not.
    meeting.watch(
        this,
        [](const models::RoomNewState &state) {
            return std::tuple{state.rooms, state.requests.moveBetweenRooms, state.lists};
        },
        [this, &meeting](const auto &) { showState(meeting.state()); });
    // The title and the count are written as finished strings, so a new language has to go through
    // showState again.
    onLanguageChange(this, [this, &meeting] { showState(meeting.state()); });
}

void RoomAppbarDesktop::addControl(QWidget *control)
{
    // Controls stand in the order they were added, between the title and the stretch that pushes
    // the recording label and the menu to the right.
    control->setParent(this);
    m_controls->addWidget(control);
}

void RoomAppbarDesktop::showState(const models::RoomNewState &state)
{
    setFixedHeight(isInvitationPending(state) ? kInvitedHeight : kHeight);
    m_clock->setStart(currentRoomMeta(state).startTS);
    m_title->showState(state);
    m_recording->showRecording(shownRecordingStart(state));
}

} // namespace kelvara::room
